#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>

#include "year/YearPageModel.h"

namespace daybrook {

// The six weeks of day numbers of one small month, drawn by one item rather than made of
// items: a year page shows more than five hundred days, and three pages are kept. Each day
// still answers assistive technology as a button with its full date and a press action.
class MiniMonthDays : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(daybrook::MiniMonthCells* cells READ cells WRITE setCells NOTIFY cellsChanged)
    Q_PROPERTY(double dayWidth READ dayWidth WRITE setDayWidth NOTIFY lookChanged)
    Q_PROPERTY(double dayHeight READ dayHeight WRITE setDayHeight NOTIFY lookChanged)
    Q_PROPERTY(double numberSize READ numberSize WRITE setNumberSize NOTIFY lookChanged)
    Q_PROPERTY(QColor accent MEMBER accent_ WRITE setAccent NOTIFY lookChanged)
    Q_PROPERTY(QColor flag MEMBER flag_ WRITE setFlag NOTIFY lookChanged)
    Q_PROPERTY(QColor text MEMBER text_ WRITE setText NOTIFY lookChanged)
    Q_PROPERTY(QColor weekendText MEMBER weekendText_ WRITE setWeekendText NOTIFY lookChanged)
    Q_PROPERTY(QColor textOnAccent MEMBER textOnAccent_ WRITE setTextOnAccent NOTIFY lookChanged)

public:
    // Sizes of a day's marks, as parts of its number's size.
    static constexpr double kBox = 1.7;
    static constexpr double kFlagReach = 0.08;
    static constexpr double kFlagBorder = 0.11;
    static constexpr double kCandidateBorder = 1.2;

    explicit MiniMonthDays(QQuickItem* parent = nullptr);

    MiniMonthCells* cells() const { return cells_; }
    void setCells(MiniMonthCells* cells);
    double dayWidth() const { return dayWidth_; }
    void setDayWidth(double width);
    double dayHeight() const { return dayHeight_; }
    void setDayHeight(double height);
    double numberSize() const { return numberSize_; }
    void setNumberSize(double size);
    void setAccent(const QColor& color);
    void setFlag(const QColor& color);
    void setText(const QColor& color);
    void setWeekendText(const QColor& color);
    void setTextOnAccent(const QColor& color);

    // The cell under a point of the item, or -1.
    int cellAt(QPointF position) const;
    // The day under a point of the item, or "".
    Q_INVOKABLE QString keyAt(double x, double y) const;
    // Where a day is drawn, in the item; empty for a day the month does not show.
    Q_INVOKABLE QRectF dayRect(const QString& dayKey) const;
    QRectF cellRect(int cell) const;
    QString keyOf(int cell) const;
    QString accessibleLabel(int cell) const;
    // What assistive technology's press does to a day.
    void press(int cell);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void cellsChanged();
    void lookChanged();
    void dayPressed(const QString& dayKey);

private:
    static void installAccessibleFactory();
    void setLook(QColor& member, const QColor& color);
    void setMeasure(double& member, double size);
    void paintDay(QPainter& painter, int cell) const;

    QPointer<MiniMonthCells> cells_;
    double dayWidth_ = 0;
    double dayHeight_ = 0;
    double numberSize_ = 7;
    QColor accent_;
    QColor flag_;
    QColor text_;
    QColor weekendText_;
    QColor textOnAccent_;
};

}  // namespace daybrook
