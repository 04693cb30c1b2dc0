#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickItem>

namespace daybrook {

// The undo history of a one-line field. The field keeps a step for every character pasted or
// deleted, so a long paste cleared again would hold memory for the rest of the session; once
// the user has emptied the field, there is nothing left worth undoing into.
class TypingHistory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TypingHistory(QObject* parent = nullptr);

    // Drops the undo history of a field the user has emptied, once the edit that emptied it
    // is over; a field holding text again by then keeps it.
    Q_INVOKABLE static void forgetWhenEmpty(QQuickItem* field);
};

}  // namespace daybrook
