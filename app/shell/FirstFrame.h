#pragma once

#include <functional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

namespace daybrook {

// Says, on the GUI thread whichever thread renders, that a window has drawn its first frame,
// so that what that frame need not show is made right after it. A window not drawn within a
// second (hidden, minimised) passes then, since its content still serves keys and commands.
class FirstFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool passed READ passed NOTIFY passedChanged)

public:
    static constexpr int kLongestWaitMilliseconds = 1000;

    explicit FirstFrame(QObject* parent = nullptr);

    QQuickWindow* window() const { return window_; }
    void setWindow(QQuickWindow* window);
    bool passed() const { return passed_; }
    // Runs the action when the frame passes, before anything that listens to the pass: work
    // that can go on while the window fills starts first.
    void runBeforePassing(std::function<void()> action) { beforePassing_ = std::move(action); }

Q_SIGNALS:
    void windowChanged();
    void passedChanged();

private:
    void pass();

    QPointer<QQuickWindow> window_;
    QTimer fallback_;
    bool passed_ = false;
    std::function<void()> beforePassing_;
};

}  // namespace daybrook
