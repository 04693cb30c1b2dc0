import QtQuick
import QtQuick.Controls
import Daybrook.Controls

// A small bordered round button that shows only its symbol; its title is its accessible name
// and its help text the tooltip.
AbstractButton {
    id: button

    property string symbol
    property string help
    property color tint: Theme.primaryText

    implicitWidth: 28
    implicitHeight: 28
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: help
    HoverTip {
        shown: button.hovered && pointer.moved
        text: button.help.length > 0 ? button.help : button.text
    }

    PointerRest { id: pointer }

    contentItem: SymbolImage {
        symbol: button.symbol
        size: 14
        color: button.enabled ? button.tint : Theme.quaternaryText
    }

    background: Rectangle {
        radius: width / 2
        color: button.down ? Theme.secondaryFill : Theme.quaternaryFill
        border.width: button.visualFocus ? 2 : 1
        border.color: button.visualFocus ? Theme.accent : Theme.glassButtonBorder
    }
}
