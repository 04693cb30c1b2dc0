import QtQuick
import QtQuick.Controls
import Daybrook.Controls

// A list's "add" row of an editor page: the title with a plus, the whole row clickable. Its
// users act in onClicked: a button's own `action` property is final and takes an Action only.
AbstractButton {
    id: button

    property string title

    text: title
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    topPadding: 4
    bottomPadding: 4
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: title

    contentItem: Row {
        spacing: 6
        opacity: button.down ? 0.6 : 1

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "plus"
            size: 14
            color: button.enabled ? Theme.accent : Theme.tertiaryText
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.title
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodySize
            font.underline: button.visualFocus
            color: button.enabled ? Theme.accent : Theme.tertiaryText
        }
    }
}
