import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import Daybrook.Controls

// An item of the program's menus as desktop menus draw it: greyed while it cannot act (a
// click on it then does nothing and the menu stays), its shortcut on the right, its symbol
// before the title when it has one, tinted like the title so it shows in both looks, and a
// check box whose outline shows in both looks.
MenuItem {
    id: item

    readonly property string shortcutText: item.action ? ShortcutText.of(item.action.shortcut) : ""
    readonly property color textColor: !item.enabled ? Theme.tertiaryText
        : item.down || item.highlighted ? Theme.textOnAccent : Theme.primaryText

    icon.width: 16
    icon.height: 16
    icon.color: textColor

    indicator: Rectangle {
        objectName: "menuItemCheckBox"
        x: item.mirrored ? item.width - width - item.rightPadding : item.leftPadding
        y: item.topPadding + (item.availableHeight - height) / 2
        implicitWidth: 14
        implicitHeight: 14
        visible: item.checkable
        radius: 2
        color: Theme.contentBackground
        border.color: item.enabled ? Theme.secondaryText : Theme.quaternaryText

        SymbolImage {
            anchors.centerIn: parent
            visible: item.checked
            symbol: "checkmark"
            size: 10
            color: item.enabled ? Theme.primaryText : Theme.tertiaryText
        }
    }

    // A submenu's arrow through the symbol table: the style's arrow is an image file, and the
    // first image file read makes the image reader load every image format's plugin, which
    // no start should pay for.
    arrow: SymbolImage {
        x: item.mirrored ? item.padding : item.width - width - item.padding
        y: item.topPadding + (item.availableHeight - height) / 2
        visible: item.subMenu
        symbol: item.subMenu ? (item.mirrored ? "chevron.left" : "chevron.right") : ""
        size: 12
        color: item.textColor
    }

    // Made at once, not deferred: its parts name one another to lay out.
    contentItem: Item { // qmllint disable deferred-property-id
        readonly property real indicatorPadding: item.checkable && item.indicator
            ? item.indicator.width + item.spacing : 0
        readonly property real arrowPadding: item.subMenu && item.arrow
            ? item.arrow.width + item.spacing : 0
        implicitWidth: indicatorPadding + title.implicitWidth
            + (shortcut.text.length > 0 ? 24 + shortcut.implicitWidth : 0) + arrowPadding
        implicitHeight: Math.max(title.implicitHeight, shortcut.implicitHeight)

        IconLabel {
            id: title
            objectName: "menuItemTitle"
            x: parent.indicatorPadding
            width: parent.width - x - parent.arrowPadding
                   - (shortcut.text.length > 0 ? shortcut.implicitWidth + 24 : 0)
            height: parent.height
            spacing: item.spacing
            display: item.display
            alignment: Qt.AlignLeft | Qt.AlignVCenter
            icon: item.icon
            text: item.text
            font: item.font
            color: item.textColor
        }

        Text {
            id: shortcut
            objectName: "menuItemShortcut"
            anchors.right: parent.right
            anchors.rightMargin: parent.arrowPadding
            anchors.verticalCenter: parent.verticalCenter
            text: item.shortcutText
            textFormat: Text.PlainText
            font: item.font
            color: item.enabled && (item.down || item.highlighted) ? Theme.textOnAccent
                                                                   : Theme.tertiaryText
        }
    }
}
