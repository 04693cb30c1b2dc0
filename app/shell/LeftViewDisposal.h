#pragma once

#include <memory>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace daybrook {

// Lets a view that a loader has just given up go after the frame that shows its successor,
// not before it: tearing a large view down takes as long as making one, and the window would
// otherwise wait for both before it shows the new view. The loader has already cut the view's
// bindings and taken it off the window; it is kept out of the object tree meanwhile, so that
// nothing looking for a view's parts finds the one leaving. A window not drawn within a second
// (hidden, minimised) lets it go then.
class LeftViewDisposal : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)

public:
    static constexpr int kLongestWaitMilliseconds = 1000;

    explicit LeftViewDisposal(QObject* parent = nullptr);
    ~LeftViewDisposal() override;

    QQuickWindow* window() const { return window_; }
    void setWindow(QQuickWindow* window);

    // Takes over a view its loader has just let go (and scheduled for deletion), and deletes
    // it a turn after the window's next frame.
    Q_INVOKABLE void disposeAfterFrame(QQuickItem* view);

Q_SIGNALS:
    void windowChanged();

private:
    void releaseAll();

    QPointer<QQuickWindow> window_;
    std::vector<QPointer<QQuickItem>> waiting_;
    QTimer fallback_;
    QMetaObject::Connection frameLink_;
};

}  // namespace daybrook
