import QtQuick
import QtQuick.Controls
import Daybrook.Controls

// The small remove button of a list row: only its symbol shows; "Remove" is its name.
AbstractButton {
    id: button

    text: qsTr("Remove")
    implicitWidth: 22
    implicitHeight: 22
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    HoverTip {
        shown: button.hovered
        text: button.text
    }

    contentItem: SymbolImage {
        symbol: "minus.circle"
        size: 16
        color: button.enabled ? Theme.red : Theme.tertiaryText
        opacity: button.down ? 0.6 : 1
    }

    background: Rectangle {
        radius: width / 2
        color: "transparent"
        border.width: button.visualFocus ? 2 : 0
        border.color: Theme.accent
    }
}
