#include "WindowSystemInput.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace daybrook::testing {

WindowSystemInput::~WindowSystemInput() {
    if (display_) {
        XCloseDisplay(display_);
    }
}

Display* WindowSystemInput::display() const {
    if (opened_ || !qGuiApp) {
        return display_;
    }
    opened_ = true;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    display_ = XOpenDisplay(nullptr);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (display_ && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
    return display_;
}

bool WindowSystemInput::available() const {
    return display() != nullptr;
}

bool WindowSystemInput::move(QQuickItem* item, qreal x, qreal y) {
    if (!pointAt(item, x, y)) {
        return false;
    }
    settle();
    return true;
}

bool WindowSystemInput::click(QQuickItem* item, qreal x, qreal y, int button) {
    if (!pointAt(item, x, y)) {
        return false;
    }
    settle();
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
    settle();
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
    settle();
    return true;
}

bool WindowSystemInput::clickWithoutWaiting(QQuickItem* item, qreal x, qreal y, int button) {
    if (!pointAt(item, x, y)) {
        return false;
    }
    settle();
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
    XSync(display_, False);
    return true;
}

void WindowSystemInput::key(const QString& keyName) {
    if (!display()) {
        return;
    }
    const KeySym symbol = XStringToKeysym(keyName.toLatin1().constData());
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
    if (code == 0) {
        qWarning("WindowSystemInput: no key named %s", qPrintable(keyName));
        return;
    }
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    settle();
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    settle();
}

bool WindowSystemInput::pointAt(QQuickItem* item, qreal x, qreal y) {
    if (!display() || !item || !item->window()) {
        return false;
    }
    // The server counts in device pixels, Qt's global points in device-independent ones.
    const QPoint global =
        item->mapToGlobal(QPointF(x, y)).toPoint() * item->window()->devicePixelRatio();
    XTestFakeMotionEvent(display_, -1, global.x(), global.y(), CurrentTime);
    return true;
}

// The server has taken the events once XSync returns; the program reads them on its own
// connection, so its event loop runs a little before the next step.
void WindowSystemInput::settle() {
    XSync(display_, False);
    QTest::qWait(50);
}

}  // namespace daybrook::testing
