#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QFont;

namespace daybrook {

// One timed event of the hour timeline drawn in one item rather than in half a dozen: the
// tinted box, the colour bar on its leading edge, the title on up to its lines and, when the
// box is tall enough, the time; text that does not fit is cut off at the box's edges. A week
// shows a hundred of these and makes them all at once. The item takes the frame the grid
// worked out for the box as its own.
class TimedEventBoxFace : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // {id, day, x, y, width, height, title, timeText, color, showsTime, titleLines, ...}; a
    // plain value for QML, which reads its keys.
    Q_PROPERTY(QVariant box READ box WRITE setBox NOTIFY boxChanged)
    Q_PROPERTY(QColor fallbackColor MEMBER fallbackColor_ WRITE setFallbackColor NOTIFY lookChanged)
    Q_PROPERTY(QColor primaryText MEMBER primaryText_ WRITE setPrimaryText NOTIFY lookChanged)
    // The title shown for an event without one.
    Q_PROPERTY(QString untitledText MEMBER untitledText_ WRITE setUntitledText NOTIFY lookChanged)

public:
    static constexpr double kRadius = 5;
    static constexpr double kBarWidth = 3;
    static constexpr double kTextX = 6;
    static constexpr double kTextTop = 2;
    static constexpr double kTextRightInset = 8;
    static constexpr double kLineSpacing = 1;
    static constexpr int kTitleSize = 12;
    static constexpr int kTimeSize = 11;

    explicit TimedEventBoxFace(QQuickItem* parent = nullptr);

    QVariant box() const { return box_; }
    void setBox(const QVariant& box);
    void setFallbackColor(const QColor& color);
    void setPrimaryText(const QColor& color);
    void setUntitledText(const QString& text);

    QColor eventColor() const;
    // The primary text tinted toward the event's colour, as the box's texts are drawn.
    QColor textColor() const;
    QString title() const;
    int titleLines() const;
    bool showsTime() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void boxChanged();
    void lookChanged();

private:
    // Draws the title's first lines at the top; gives their height.
    double paintTitle(QPainter& painter) const;
    void paintTime(QPainter& painter, double top) const;

    QVariantMap box_;
    QColor fallbackColor_;
    QColor primaryText_;
    QString untitledText_;
};

}  // namespace daybrook
