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

// A pixel delta in the angle unit Qt gives alongside it (a notch is 120 for 15 pixels).
int angleOfPixels(int pixels) {
    return pixels * 8;
}

void send(QQuickItem* item, qreal x, qreal y, QPoint pixels, QPoint angle, Qt::ScrollPhase phase,
          const QPointingDevice* device) {
    QQuickWindow* window = item ? item->window() : nullptr;
    if (!window) {
        qWarning("ViewInput: the item is in no window");
        return;
    }
    const QPointF scenePoint = item->mapToScene(QPointF(x, y));
    const QPointF globalPoint = window->mapToGlobal(scenePoint);
    QWheelEvent event(scenePoint, globalPoint, pixels, angle, Qt::NoButton, Qt::NoModifier, phase,
                      false, Qt::MouseEventNotSynthesized, device);
    event.setTimestamp(now());
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::sendEvent(window, &event);
    QTest::qWait(16);
}

}  // namespace

void ViewInput::mouseWheel(QQuickItem* item, qreal x, qreal y, int notches) {
    const int direction = notches < 0 ? -1 : 1;
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        send(item, x, y, QPoint(), QPoint(0, 120 * direction), Qt::NoScrollPhase,
             QPointingDevice::primaryPointingDevice());
    }
}

void ViewInput::touchpadScroll(QQuickItem* item, qreal x, qreal y, int pixels, int steps) {
    const int step = pixels / std::max(steps, 1);
    send(item, x, y, QPoint(), QPoint(), Qt::ScrollBegin, touchpad());
    for (int index = 0; index < steps; ++index) {
        send(item, x, y, QPoint(0, step), QPoint(0, angleOfPixels(step)), Qt::ScrollUpdate,
             touchpad());
    }
    send(item, x, y, QPoint(), QPoint(), Qt::ScrollEnd, touchpad());
}

void ViewInput::pixelScrollWithoutPhases(QQuickItem* item, qreal x, qreal y, int pixels,
                                         int steps) {
    const int step = pixels / std::max(steps, 1);
    for (int index = 0; index < steps; ++index) {
        send(item, x, y, QPoint(0, step), QPoint(0, angleOfPixels(step)), Qt::NoScrollPhase,
             touchpad());
    }
}

}  // namespace daybrook::testing
