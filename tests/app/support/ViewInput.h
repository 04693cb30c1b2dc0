#pragma once

#include <QObject>
#include <QPointF>

class QQuickItem;

namespace daybrook::testing {

// Input the view tests' TestCase cannot give, sent to the window under the item as the
// platform sends it (spontaneous events): wheel events with pixel deltas and scroll phases, as
// touchpads give them, next to the angle deltas of a mouse wheel.
class ViewInput : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Each returns whether its events went out as one stroke, no further apart than a hand
    // gives them; false when a busy machine held the test up between two of them.

    // A mouse wheel turned by `notches` (negative: towards the user, scrolling down), one
    // event per notch of 120 eighths of a degree, without phases.
    Q_INVOKABLE bool mouseWheel(QQuickItem* item, qreal x, qreal y, int notches);
    // A touchpad's two-finger scroll of `pixels` (negative: content moves up, the view scrolls
    // down) in `steps` events between a begin and an end phase, with the angle deltas Qt
    // derives from them.
    Q_INVOKABLE bool touchpadScroll(QQuickItem* item, qreal x, qreal y, int pixels, int steps);
    // A scroll with pixel deltas and no phases, as X11 gives for a touchpad.
    Q_INVOKABLE bool pixelScrollWithoutPhases(QQuickItem* item, qreal x, qreal y, int pixels,
                                              int steps);
};

}  // namespace daybrook::testing
