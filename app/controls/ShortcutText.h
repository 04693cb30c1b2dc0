#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

namespace daybrook {

// A shortcut as the desktop's menus write it on the right of an item ("Ctrl+N", "Ctrl+Q").
class ShortcutText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ShortcutText(QObject* parent = nullptr);

    // An action's shortcut: a key sequence's text or a standard key; empty for none.
    Q_INVOKABLE static QString of(const QVariant& shortcut);
};

}  // namespace daybrook
