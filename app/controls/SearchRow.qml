import QtQuick
import QtQuick.Controls
import Daybrook.Controls

// One item of a search list: its title, its second line when it has one, and a check mark
// when the user already has it. Shown as typed, never looked up in the translations.
AbstractButton {
    id: row

    required property int index
    required property string itemID
    required property string title
    required property string subtitle
    required property bool added
    required property bool canPick
    property bool highlighted: false

    objectName: "searchRow_" + itemID
    enabled: canPick
    focusPolicy: Qt.NoFocus
    implicitHeight: Math.max(36, lines.implicitHeight + 12)
    leftPadding: 16
    rightPadding: 16
    hoverEnabled: true
    text: title
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: added ? qsTr("Added") : subtitle

    background: Rectangle {
        color: row.down ? Theme.tertiaryFill
                        : (row.highlighted || (row.hovered && row.enabled)) ? Theme.quaternaryFill
                                                                           : Theme.clear
    }

    // Made at once, not deferred: its parts name one another to lay out.
    contentItem: Item { // qmllint disable deferred-property-id
        Column {
            id: lines
            anchors.left: parent.left
            anchors.right: row.added ? mark.left : parent.right
            anchors.rightMargin: row.added ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                width: parent.width
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.bodySize
                color: row.enabled ? Theme.primaryText : Theme.tertiaryText
            }

            Text {
                width: parent.width
                visible: row.subtitle.length > 0
                text: row.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.captionSize
                color: row.enabled ? Theme.secondaryText : Theme.tertiaryText
            }
        }

        SymbolImage {
            id: mark
            objectName: "addedMark"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: row.added
            symbol: "checkmark"
            size: 14
            color: Theme.secondaryText
            Accessible.ignored: false
            Accessible.name: qsTr("Added")
        }
    }
}
