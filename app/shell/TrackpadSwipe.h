#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>

class QWheelEvent;

namespace daybrook {

// One scroll-wheel event as the swipe recogniser sees it.
struct WheelSample {
    Qt::ScrollPhase phase = Qt::NoScrollPhase;
    // A touchpad, not a mouse's wheel; only touchpads swipe.
    bool fromTouchpad = false;
    // The scrolling in points, with Qt's sign (it already holds the natural-scrolling choice).
    QPointF delta;
    qint64 time = 0;
    bool insideArea = false;
};

// The state of one two-finger gesture.
struct SwipeState {
    double dx = 0;
    double dy = 0;
    // The gesture has stepped already, or began outside the swipe area.
    bool fired = false;
    // When the last event without a phase came, to group such events into gestures.
    std::optional<qint64> lastUnphased;
};

inline constexpr double kSwipeDistance = 60;
// X11 delivers touchpad scrolling without phases: a pause this long starts a new gesture.
inline constexpr qint64 kGesturePauseMs = 175;

// Takes one event of a gesture: +1 or −1 the first time the gesture's horizontal travel
// passes the distance and twice its vertical travel, else 0. Momentum never steps.
int recogniseSwipe(SwipeState& state, const WheelSample& sample);

// Reads a wheel event: pixel deltas where the device gives them, else the wheel angle with
// one notch (120) as 20 points.
WheelSample sampleOf(const QWheelEvent& event, bool insideArea);

// Placed behind the calendar: watches every wheel event of its window, consumes none, and
// reports one step for each horizontal two-finger swipe that began over it.
class TrackpadSwipe : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit TrackpadSwipe(QQuickItem* parent = nullptr);
    ~TrackpadSwipe() override;

Q_SIGNALS:
    void stepped(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void watch(QQuickWindow* window);

    QPointer<QQuickWindow> watched_;
    SwipeState state_;
};

}  // namespace daybrook
