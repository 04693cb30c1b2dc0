#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QQuickItem;
struct _XDisplay;

namespace daybrook::testing {

class MarkReader;

// Input sent through the X server itself (XTest), as a user's mouse and keyboard give it:
// the server routes it, with its pointer grabs and focus, to the program's windows. Only on
// the xcb platform; elsewhere `available` is false and every call does nothing.
class WindowSystemInput : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool available READ available CONSTANT)

public:
    explicit WindowSystemInput(QObject* parent = nullptr);
    ~WindowSystemInput() override;

    bool available() const;

    // Moves the pointer to the item's point. False when it cannot: no server, or the item is in
    // no window.
    Q_INVOKABLE bool move(QQuickItem* item, qreal x, qreal y);
    // Moves the pointer to the item's point and presses and releases `button` there (1 the
    // left, 3 the right). False as `move` is.
    Q_INVOKABLE bool click(QQuickItem* item, qreal x, qreal y, int button = 1);
    // As `click`, but returns once the server has the click, without turning the event loop:
    // the click acts whenever the loop that runs takes the user's input.
    Q_INVOKABLE bool clickWithoutWaiting(QQuickItem* item, qreal x, qreal y, int button = 1);
    // Presses and releases the key of the X key name ("Escape", "Return", "a").
    Q_INVOKABLE void key(const QString& keyName);

private:
    // The connection to the server, opened on first use (the application, and with it the
    // platform's name, comes after this object).
    _XDisplay* display() const;
    bool pointAt(QQuickItem* item, qreal x, qreal y);
    // Returns once the program has read what was sent (the mark goes to the item's window,
    // or to any window of the program when there is no item).
    void settle(QQuickItem* item);

    mutable _XDisplay* display_ = nullptr;
    mutable bool opened_ = false;
    mutable unsigned long markType_ = 0;
    mutable std::unique_ptr<MarkReader> marks_;
    unsigned long marksSent_ = 0;
};

}  // namespace daybrook::testing
