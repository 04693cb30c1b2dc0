import QtQuick
import QtQuick.Controls
import Daybrook.Controls

// A round header button. Glass is the quiet, translucent one; prominent is the filled accent
// of the main action. An icon-only button is named by its title and explained by its help.
Button {
    id: button

    property string symbol
    property string help
    property bool prominent: false
    readonly property bool iconOnly: symbol.length > 0

    implicitHeight: 30
    implicitWidth: iconOnly ? 30 : Math.max(30, implicitContentWidth + 24)
    padding: 0
    focusPolicy: Qt.TabFocus
    font.pixelSize: Theme.bodySize
    font.weight: Font.DemiBold
    display: iconOnly ? AbstractButton.IconOnly : AbstractButton.TextOnly

    Accessible.name: text
    Accessible.description: help
    HoverTip {
        shown: button.hovered && pointer.moved && (button.help.length > 0 || button.iconOnly)
        text: button.help.length > 0 ? button.help : button.text
    }

    PointerRest { id: pointer }

    // Made at once, not deferred: its parts name one another to lay out.
    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: button.iconOnly ? 16 : label.implicitWidth
        implicitHeight: 16

        SymbolImage {
            anchors.centerIn: parent
            visible: button.iconOnly
            symbol: button.symbol
            size: 15
            color: !button.enabled ? Theme.tertiaryText
                : button.prominent ? Theme.prominentButtonText : Theme.glassButtonText
        }

        Text {
            id: label
            anchors.centerIn: parent
            visible: !button.iconOnly
            text: button.text
            font: button.font
            color: !button.enabled ? Theme.tertiaryText
                : button.prominent ? Theme.prominentButtonText : Theme.glassButtonText
        }
    }

    background: Rectangle {
        radius: height / 2
        color: button.prominent && button.enabled ? Theme.prominentButton : Theme.glassButton
        border.width: button.prominent ? 0 : 1
        border.color: Theme.glassButtonBorder
        opacity: button.down ? 0.7 : 1

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.width: button.visualFocus ? 2 : 0
            border.color: Theme.accent
        }
    }
}
