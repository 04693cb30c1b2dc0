#include "ViewInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QtTest>

namespace daybrook::testing {
namespace {

const QPointingDevice* touchpad() {
    static const QPointingDevice device(
        QStringLiteral("view test touchpad"), 7101, QInputDevice::DeviceType::TouchPad,
        QPointingDevice::PointerType::Finger,
        QInputDevice::Capability::Position | QInputDevice::Capability::Scroll |
            QInputDevice::Capability::PixelScroll,
        2, 0);
    return &device;
}

// Event times as the platform gives them: the views (and Flickable) read speeds and pauses
// from them, so every event carries the time it was sent.
ulong now() {
    static QElapsedTimer clock;
    if (!clock.isValid()) {
        clock.start();
    }
    return ulong(clock.elapsed()) + 1000;
}

// Longer than any pause between the events of one stroke of a hand, and shorter than the
// pause after which a view takes a scroll to have ended.
constexpr qint64 kLongestStepMs = 90;

// Tells whether the events of one scroll were sent no further apart than a hand sends them: a
// busy machine can hold the test up between two of them for longer, which breaks the one
// scroll into two, as no hand does.
class Stroke {
public:
    void step() {
        if (clock_.isValid() && clock_.restart() > kLongestStepMs) {
            broken_ = true;
        } else if (!clock_.isValid()) {
            clock_.start();
        }
    }
    bool isWhole() const { return !broken_; }

private:
    QElapsedTimer clock_;
    bool broken_ = false;
};

// A pixel delta in the angle unit Qt gives alongside it (a notch is 120 for 15 pixels).
int angleOfPixels(int pixels) {
    return pixels * 8;
}

void send(QQuickItem* item, qreal x, qreal y, QPoint pixels, QPoint angle, Qt::ScrollPhase phase,
          const QPointingDevice* device, Stroke& stroke) {
    QQuickWindow* window = item ? item->window() : nullptr;
    if (!window) {
        qWarning("ViewInput: the item is in no window");
        return;
    }
    const QPointF scenePoint = item->mapToScene(QPointF(x, y));
    const QPointF globalPoint = window->mapToGlobal(scenePoint);
    QWheelEvent event(scenePoint, globalPoint, pixels, angle, Qt::NoButton, Qt::NoModifier, phase,
                      false, Qt::MouseEventNotSynthesized, device);
    stroke.step();
    event.setTimestamp(now());
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::sendEvent(window, &event);
    QTest::qWait(16);
}

}  // namespace

bool ViewInput::mouseWheel(QQuickItem* item, qreal x, qreal y, int notches) {
    const int direction = notches < 0 ? -1 : 1;
    Stroke stroke;
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        send(item, x, y, QPoint(), QPoint(0, 120 * direction), Qt::NoScrollPhase,
             QPointingDevice::primaryPointingDevice(), stroke);
    }
    return stroke.isWhole();
}

bool ViewInput::touchpadScroll(QQuickItem* item, qreal x, qreal y, int pixels, int steps) {
    const int step = pixels / std::max(steps, 1);
    Stroke stroke;
    send(item, x, y, QPoint(), QPoint(), Qt::ScrollBegin, touchpad(), stroke);
    for (int index = 0; index < steps; ++index) {
        send(item, x, y, QPoint(0, step), QPoint(0, angleOfPixels(step)), Qt::ScrollUpdate,
             touchpad(), stroke);
    }
    send(item, x, y, QPoint(), QPoint(), Qt::ScrollEnd, touchpad(), stroke);
    return stroke.isWhole();
}

bool ViewInput::pixelScrollWithoutPhases(QQuickItem* item, qreal x, qreal y, int pixels,
                                         int steps) {
    const int step = pixels / std::max(steps, 1);
    Stroke stroke;
    for (int index = 0; index < steps; ++index) {
        send(item, x, y, QPoint(0, step), QPoint(0, angleOfPixels(step)), Qt::NoScrollPhase,
             touchpad(), stroke);
    }
    return stroke.isWhole();
}

}  // namespace daybrook::testing
