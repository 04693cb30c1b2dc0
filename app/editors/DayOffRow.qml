import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Controls
import Daybrook.Editors

// One day off of the days-off list: its name over its dates, and a chevron; the whole row
// opens the day off in its editor.
AbstractButton {
    id: row
    objectName: "dayOffRow"

    // {id, title, datesText}
    property var entry
    signal opened(string entryID)

    text: entry.title
    Layout.fillWidth: true
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    topPadding: 6
    bottomPadding: 6
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: entry.datesText.length > 0 ? entry.title + ", " + entry.datesText : entry.title
    onClicked: row.opened(entry.id)

    background: Rectangle {
        radius: 6
        color: row.down ? Theme.quaternaryFill : "transparent"
        border.width: row.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    contentItem: RowLayout {
        spacing: 8

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true

            Text {
                objectName: "dayOffTitle"
                text: row.entry.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: Theme.bodySize
                color: row.enabled ? Theme.primaryText : Theme.tertiaryText
                Layout.fillWidth: true
            }

            Text {
                objectName: "dayOffDates"
                visible: row.entry.datesText.length > 0
                text: row.entry.datesText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(Theme.captionSize * 0.8)
                font.pixelSize: Theme.captionSize
                color: Theme.secondaryText
                Layout.fillWidth: true
            }
        }

        SymbolImage {
            symbol: "chevron.right"
            size: Theme.captionSize
            color: Theme.tertiaryText
            Layout.leftMargin: 8
        }
    }
}
