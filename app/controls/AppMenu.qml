import QtQuick
import QtQuick.Controls
import Daybrook.Controls

// A menu of the program: its actions drawn as AppMenuItem, and as wide as its widest shown
// item, so that no title or shortcut is cut (the controls' menus keep one width whatever
// their items hold).
Menu {
    id: menu
    delegate: AppMenuItem {}

    // A menu of the menu bar does not take the window's palette: every menu follows the look
    // itself.
    Component.onCompleted: Theme.followLook(menu.palette)

    // An item left out of the menu has no height (its `visible` reads false for every item
    // while the menu is closed, and the width must be known before it opens).
    contentWidth: {
        let widest = 0
        for (let index = 0; index < menu.count; ++index) {
            const item = menu.itemAt(index)
            if (item && item.height > 0)
                widest = Math.max(widest, item.implicitWidth)
        }
        return widest
    }
}
