import QtQuick
import Daybrook.Controls
import Daybrook.Panel

// Shown in place of the rows while the base place's clocks skip the chosen time.
Rectangle {
    id: note

    property string explanation

    implicitHeight: content.implicitHeight + 20
    radius: 8
    color: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.12)
    Accessible.role: Accessible.StaticText
    Accessible.name: title.text + ". " + explanation

    Column {
        id: content
        x: 10
        y: 10
        width: note.width - 20
        spacing: 4

        Row {
            spacing: 6
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "exclamationmark.triangle.fill"
                size: Theme.calloutSize
                color: Theme.orange
            }
            Text {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("This time does not exist on this day")
                font.pixelSize: Theme.calloutSize
                font.weight: Font.Medium
                color: Theme.primaryText
                Accessible.ignored: true
            }
        }
        Text {
            objectName: "explanation"
            width: parent.width
            text: note.explanation
            wrapMode: Text.Wrap
            font.pixelSize: Theme.captionSize
            color: Theme.secondaryText
            Accessible.ignored: true
        }
    }
}
