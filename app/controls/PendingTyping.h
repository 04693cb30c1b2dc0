#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickItem>

namespace daybrook {

// What a user has typed into a field and not yet left. A number or time field takes its text
// only when the typing ends (Return, Tab, a click elsewhere); a save started by a button that
// takes no focus, or by a shortcut, ends that typing first so the save holds what the field
// shows.
class PendingTyping : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PendingTyping(QObject* parent = nullptr);

    // Ends the typing in the focused field of the item's window as leaving the field would,
    // and keeps the focus where it is.
    Q_INVOKABLE static void finish(QQuickItem* anyItemOfWindow);
};

}  // namespace daybrook
