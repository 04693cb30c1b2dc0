#include "shell/LeftViewDisposal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQmlEngine>
#include <utility>

namespace daybrook {

LeftViewDisposal::LeftViewDisposal(QObject* parent) : QObject(parent) {
    fallback_.setSingleShot(true);
    fallback_.setInterval(kLongestWaitMilliseconds);
    connect(&fallback_, &QTimer::timeout, this, &LeftViewDisposal::releaseAll);
}

LeftViewDisposal::~LeftViewDisposal() {
    for (const QPointer<QQuickItem>& view : waiting_) {
        delete view.data();
    }
}

void LeftViewDisposal::setWindow(QQuickWindow* window) {
    if (window_ == window) {
        return;
    }
    window_ = window;
    Q_EMIT windowChanged();
}

void LeftViewDisposal::disposeAfterFrame(QQuickItem* view) {
    // Without a window no frame comes: the loader's own deletion stands.
    if (!view || !window_) {
        return;
    }
    QCoreApplication::removePostedEvents(view, QEvent::DeferredDelete);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    view->setParentItem(nullptr);
    view->setParent(nullptr);
    waiting_.emplace_back(view);
    if (!frameLink_) {
        // Queued: the render thread may swap the frame, and the deletion comes a turn after it
        // rather than inside the frame's own notice.
        frameLink_ = connect(window_, &QQuickWindow::frameSwapped, this,
                             &LeftViewDisposal::releaseAll, Qt::QueuedConnection);
    }
    fallback_.start();
}

void LeftViewDisposal::releaseAll() {
    fallback_.stop();
    disconnect(frameLink_);
    frameLink_ = {};
    for (const QPointer<QQuickItem>& view : std::exchange(waiting_, {})) {
        delete view.data();
    }
}

}  // namespace daybrook
