import QtQuick
import QtQuick.Controls
import Daybrook.Controls

// A menu whose items are made when it first opens: most menus are never opened in a session,
// and their items are the costliest part of a window's menus. The entries are made with the
// menu, so their shortcuts work from the start: actions, a MenuDivider for a divider, and
// components of submenus or plain items. A submenu's item follows the submenu's enabled
// state, which it does not by itself, and shows the submenu's symbol when it names one.
AppMenu {
    id: menu

    property list<QtObject> entries
    property bool hasItems: false

    onAboutToShow: makeItems()

    function makeItems() {
        if (hasItems)
            return
        hasItems = true
        for (let index = 0; index < entries.length; ++index) {
            const entry = entries[index]
            if (entry instanceof Action) {
                addAction(entry)
            } else if (entry instanceof MenuDivider) {
                addItem(divider.createObject(menu.contentItem))
            } else if (entry instanceof Component) {
                const object = entry.createObject(menu.contentItem)
                if (object instanceof Menu) {
                    addMenu(object)
                    const item = itemAt(count - 1)
                    item.enabled = Qt.binding(() => object.enabled)
                    if (object.symbol !== undefined)
                        item.icon.source = Qt.binding(() => object.symbol.length > 0
                                                      ? "image://symbol/" + object.symbol : "")
                } else {
                    addItem(object)
                }
            }
        }
    }

    Component {
        id: divider
        MenuSeparator {}
    }
}
