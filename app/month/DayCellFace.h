#pragma once

#include <functional>

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariantMap>

class QPainter;
class QSGNode;
class QTimer;

namespace daybrook {

// What one day of the month grid draws of itself in one item rather than in a dozen: its
// grounds (focus or anchor fill, range band, weekday tint, alternate-month shade) and, for
// the many days with nothing but a number, the number with today's circle or the candidate
// ring and the event dots. A month shows hundreds of days and makes them all at once. A day
// with more in its head (a month start, a label, a flag, a forecast) leaves the head to its
// cell's QML, over the grounds drawn here.
//
// Grounds are scene-graph rectangles; only the head, a few dozen pixels square, and the
// focus cell's rounded fill are painted into pictures. A painted item would keep two
// cell-sized pictures for every day of the month.
class DayCellFace : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap day READ day WRITE setDay NOTIFY dayChanged)
    Q_PROPERTY(bool drawsHead READ drawsHead NOTIFY dayChanged)
    // Set to a new value, it fades there when the face fades; read, it gives the value shown.
    Q_PROPERTY(double contentOpacity READ contentOpacity WRITE setContentOpacity NOTIFY
                   contentOpacityChanged)
    Q_PROPERTY(bool fades MEMBER fades_)
    Q_PROPERTY(QColor accent MEMBER accent_ WRITE setAccent NOTIFY lookChanged)
    Q_PROPERTY(QColor text MEMBER text_ WRITE setText NOTIFY lookChanged)
    Q_PROPERTY(QColor weekendText MEMBER weekendText_ WRITE setWeekendText NOTIFY lookChanged)
    Q_PROPERTY(QColor textOnAccent MEMBER textOnAccent_ WRITE setTextOnAccent NOTIFY lookChanged)

public:
    // The parts of a cell value the face draws from.
    struct Look {
        QString number;
        bool isToday = false;
        bool weekendLike = false;
        bool candidateRing = false;
        bool wideHead = false;
        double numberSize = 17;
        double boxFactor = 1.7;
        double labelHeight = 0;  // the blank line under a stacked number, when reserved
        bool showsDots = false;
        QStringList dotColors;
        bool alignTop = false;
        double topPadding = 4;
        double bottomPadding = 4;
        double shade = 0;
        double weekdayTint = 0;
        bool inRange = false;
        double rangeInset = 5;
        double selectionFill = 0;
        double selectionInset = 3;
        bool drawsHead = true;

        static Look of(const QVariantMap& cell);
    };

    static constexpr double kDotSize = 5;
    static constexpr double kDotSpacing = 2;
    static constexpr double kDotTopPadding = 2;
    static constexpr double kHeadSpacing = 4;  // before a wide head's number
    static constexpr double kFillRadius = 10;
    static constexpr double kRingBorder = 1.5;

    explicit DayCellFace(QQuickItem* parent = nullptr);

    QVariantMap day() const { return day_; }
    void setDay(const QVariantMap& day);
    bool drawsHead() const { return look_.drawsHead; }
    double contentOpacity() const { return contentOpacity_; }
    void setContentOpacity(double opacity);
    void setAccent(const QColor& color);
    void setText(const QColor& color);
    void setWeekendText(const QColor& color);
    void setTextOnAccent(const QColor& color);

    // Where the number's square frame is drawn, in the item; empty while the cell's QML
    // draws the head.
    Q_INVOKABLE QRectF numberRect() const;

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

Q_SIGNALS:
    void dayChanged();
    void contentOpacityChanged();
    void lookChanged();

private:
    void setColor(QColor& member, const QColor& color);
    void showContentOpacity(double opacity);
    void stepFade();
    QFont numberFont() const;
    QSizeF numberBox() const;
    double contentHeight() const;
    double contentTop() const;
    QRectF dotsRect(double top) const;
    QRectF headBounds() const;
    void addGrounds(QSGNode& root) const;
    void addContent(QSGNode& root) const;
    void addFill(QSGNode& root, QRectF area, const QColor& color) const;
    void addPicture(QSGNode& root, QRectF area, const std::function<void(QPainter&)>& paint) const;
    void paintSelection(QPainter& painter) const;
    void paintHead(QPainter& painter) const;
    void paintNumber(QPainter& painter, QRectF frame) const;
    void paintDots(QPainter& painter, double top) const;

    QVariantMap day_;
    Look look_;
    double contentOpacity_ = 1;
    double targetOpacity_ = 1;
    bool fades_ = false;
    // Made for a fade and gone after it: a month shows hundreds of faces, few of them fading.
    // A plain timer rather than an animation: a second animation timer beside the QML
    // animations' one can leave the shared animation driver stopped twice (a Qt warning).
    QPointer<QTimer> fade_;
    QElapsedTimer fadeClock_;
    double fadeFrom_ = 1;
    QColor accent_;
    QColor text_;
    QColor weekendText_;
    QColor textOnAccent_;
};

}  // namespace daybrook
