#include "ViewInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace daybrook::testing {
namespace {

// The test's own connection to the X server of the window, opened on first use.
Display* xDisplay() {
    static Display* const display = [] {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            return static_cast<Display*>(nullptr);
        }
        Display* opened = XOpenDisplay(nullptr);
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 0;
        if (opened && !XTestQueryExtension(opened, &event, &error, &major, &minor)) {
            XCloseDisplay(opened);
            opened = nullptr;
        }
        return opened;
    }();
    return display;
}

bool movePointerTo(QQuickItem* item, qreal x, qreal y) {
    Display* display = xDisplay();
    if (!display || !item || !item->window()) {
        return false;
    }
    const QPoint global =
        item->mapToGlobal(QPointF(x, y)).toPoint() * item->window()->devicePixelRatio();
    XTestFakeMotionEvent(display, -1, global.x(), global.y(), CurrentTime);
    XFlush(display);
    return true;
}

// Lets the window take what the server sends it.
void settle(int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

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

bool ViewInput::hasRealPointer() const {
    return xDisplay() != nullptr;
}

bool ViewInput::realPointerMove(QQuickItem* item, qreal x, qreal y) {
    if (!movePointerTo(item, x, y)) {
        return false;
    }
    settle(50);
    return true;
}

bool ViewInput::realPointerClick(QQuickItem* item, qreal x, qreal y, int button) {
    if (!movePointerTo(item, x, y)) {
        return false;
    }
    settle(30);
    Display* display = xDisplay();
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
    XFlush(display);
    settle(30);
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
    XFlush(display);
    settle(50);
    return true;
}

}  // namespace daybrook::testing
