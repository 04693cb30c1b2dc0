#include "WindowSystemInput.h"

#include <algorithm>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

namespace daybrook::testing {

namespace {

constexpr char kMarkName[] = "DAYBROOK_TEST_INPUT_TAKEN";
// The longest a busy machine may take to hand the program what the server sent it.
constexpr int kLongestDeliveryMs = 20000;

// A window of this program the server can send a mark to.
QWindow* markedWindow(QQuickItem* item) {
    if (item && item->window() && item->window()->handle()) {
        return item->window();
    }
    if (QWindow* focused = QGuiApplication::focusWindow(); focused && focused->handle()) {
        return focused;
    }
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const auto made = std::find_if(windows.begin(), windows.end(),
                                   [](const QWindow* window) { return window->handle(); });
    return made != windows.end() ? *made : nullptr;
}

}  // namespace

// Counts the marks the program has read from its own connection to the server: the server
// sends a client its events in order, so once a mark is read every input sent before it has
// been read too. The marks are this test's own and go no further.
class MarkReader : public QAbstractNativeEventFilter {
public:
    explicit MarkReader(unsigned long type) : type_(type) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
            return false;
        }
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type != type_) {
            return false;
        }
        read_ = std::max<unsigned long>(read_, client->data.data32[0]);
        return true;
    }

    unsigned long read() const { return read_; }

private:
    unsigned long type_;
    unsigned long read_ = 0;
};

WindowSystemInput::WindowSystemInput(QObject* parent) : QObject(parent) {}

WindowSystemInput::~WindowSystemInput() {
    if (marks_ && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(marks_.get());
    }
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
    if (display_) {
        markType_ = XInternAtom(display_, kMarkName, False);
        marks_ = std::make_unique<MarkReader>(markType_);
        QCoreApplication::instance()->installNativeEventFilter(marks_.get());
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
    settle(item);
    return true;
}

bool WindowSystemInput::click(QQuickItem* item, qreal x, qreal y, int button) {
    if (!pointAt(item, x, y)) {
        return false;
    }
    settle(item);
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
    settle(item);
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
    settle(item);
    return true;
}

bool WindowSystemInput::clickWithoutWaiting(QQuickItem* item, qreal x, qreal y, int button) {
    if (!pointAt(item, x, y)) {
        return false;
    }
    settle(item);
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
    settle(nullptr);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    settle(nullptr);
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

// The server has taken the input once XSync returns and has sent the program its events; the
// program reads them on its own connection when its threads get a processor, which on a busy
// machine can take far longer than any fixed pause. So a mark follows the input, and the
// event loop runs until the program has read the mark (and with it the input), then a little
// longer for what the input sets off.
void WindowSystemInput::settle(QQuickItem* item) {
    QWindow* window = markedWindow(item);
    if (window) {
        XEvent mark{};
        mark.xclient.type = ClientMessage;
        mark.xclient.window = static_cast<Window>(window->winId());
        mark.xclient.message_type = markType_;
        mark.xclient.format = 32;
        mark.xclient.data.l[0] = static_cast<long>(++marksSent_);
        XSendEvent(display_, mark.xclient.window, False, NoEventMask, &mark);
    }
    XSync(display_, False);
    if (window) {
        const unsigned long sent = marksSent_;
        if (!QTest::qWaitFor([&] { return marks_->read() >= sent; }, kLongestDeliveryMs)) {
            qWarning("WindowSystemInput: the program did not read its input from the server");
        }
    }
    QTest::qWait(50);
}

}  // namespace daybrook::testing
