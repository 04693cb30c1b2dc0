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
    // Out of the window it stays hovered, with no window for its tip (see CircleButton).
    ToolTip.visible: hovered && Window.window !== null
    ToolTip.text: text
    ToolTip.delay: 600
    Component.onDestruction: ToolTip.hide()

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
