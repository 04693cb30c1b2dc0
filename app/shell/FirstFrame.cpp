/*
 * Reports a window's first frame once: setWindow ties pass() to the frame swap and starts a
 * fallback timer, and whichever comes first runs the stored action and then signals.
 */
#include "shell/FirstFrame.h"

#include <utility>

namespace daybrook {

FirstFrame::FirstFrame(QObject* parent) : QObject(parent) {
    fallback_.setSingleShot(true);
    fallback_.setInterval(kLongestWaitMilliseconds);
    connect(&fallback_, &QTimer::timeout, this, &FirstFrame::pass);
}

void FirstFrame::setWindow(QQuickWindow* window) {
    if (window_ == window) {
        return;
    }
    if (window_) {
        disconnect(window_, nullptr, this, nullptr);
    }
    window_ = window;
    Q_EMIT windowChanged();
    if (!window_ || passed_) {
        return;
    }
    // Queued: the render thread may swap the frame, and what follows runs on the GUI thread.
    connect(window_, &QQuickWindow::frameSwapped, this, &FirstFrame::pass,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    fallback_.start();
}

void FirstFrame::pass() {
    fallback_.stop();
    if (window_) {
        disconnect(window_, nullptr, this, nullptr);
    }
    // The swap and the timer can both get here, so only the first call goes on.
    if (passed_) {
        return;
    }
    passed_ = true;
    if (beforePassing_) {
        // Emptied before the call, so the action cannot run twice.
        std::exchange(beforePassing_, nullptr)();
    }
    Q_EMIT passedChanged();
}

}  // namespace daybrook
