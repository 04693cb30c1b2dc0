import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Controls
import Daybrook.Shell

// One event found by the search: its colour, title, date and time, place, and whether it
// repeats. Every text of the event shows as plain text.
AbstractButton {
    id: resultRow
    property var row: ({})
    property bool showsDivider: true

    objectName: "searchResult"
    implicitHeight: content.implicitHeight + 14
    focusPolicy: Qt.NoFocus
    Accessible.name: resultRow.row.title || ""

    contentItem: Item {}
    background: Rectangle { color: resultRow.hovered ? Theme.quaternaryFill : Theme.clear; radius: 6 }

    RowLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            width: 4
            height: 16
            radius: 2
            color: resultRow.row.color ? resultRow.row.color : Theme.blue
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: resultRow.row.title || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: Theme.bodySize
                font.weight: Font.Medium
                color: Theme.primaryText
            }
            Text {
                Layout.fillWidth: true
                text: resultRow.row.dateLine || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: Theme.subheadlineSize
                color: Theme.secondaryText
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: resultRow.row.location || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: Theme.captionSize
                color: Theme.secondaryText
            }
        }

        SymbolImage {
            objectName: "repeats"
            visible: resultRow.row.isRecurring === true
            Layout.alignment: Qt.AlignTop
            symbol: "repeat"
            size: 12
            color: Theme.tertiaryText
            Accessible.ignored: false
            Accessible.name: qsTr("Repeats")
        }
    }

    Rectangle {
        visible: resultRow.showsDivider
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.separator
    }
}
