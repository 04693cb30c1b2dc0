#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickItem>

namespace daybrook {

// Puts a menu bar back at rest after its menu closed from outside the bar. The controls' menu
// bar counts its menu as still open, and keeps its title highlighted, when the menu closes
// through Escape or a click elsewhere while the pointer rests on the title (as it does with
// a real mouse): the next click on a title then only "closes" the menu that is already gone.
// The bar's own keys undo that state: Up closes the menu it thinks open, Escape leaves the
// bar; a bar already at rest ignores both.
class MenuBarSettling : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MenuBarSettling(QObject* parent = nullptr);

    Q_INVOKABLE static void settle(QQuickItem* menuBar);
};

}  // namespace daybrook
