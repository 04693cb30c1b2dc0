import QtQuick
import QtQuick.Controls
import Daybrook.Controls
import Daybrook.Editors

// One copy format: a sample of what it writes, and below it the user's pattern or
// "Standard" for a built-in format. A pattern's row opens its editor. A tap opens it through
// a handler, which leaves the press to the drag row the list moves the row with: a control
// here would hold the press, and the drag would scroll the page instead.
Item {
    id: row

    property var format: ({})
    readonly property bool isPreset: !!format.isPreset
    readonly property bool down: tap.pressed
    signal clicked()

    implicitHeight: lines.implicitHeight + 12
    activeFocusOnTab: !isPreset
    Accessible.role: isPreset ? Accessible.StaticText : Accessible.Button
    Accessible.name: (format.sample || "") + ", " + (isPreset ? qsTr("Standard") : format.pattern)
    Accessible.onPressAction: row.clicked()
    Keys.onSpacePressed: row.clicked()

    TapHandler {
        id: tap
        enabled: !row.isPreset
        onTapped: row.clicked()
    }

    Rectangle {
        anchors.fill: parent
        color: !row.isPreset && row.down ? Theme.quaternaryFill : Theme.clear
        radius: 6
        border.width: row.activeFocus ? 2 : 0
        border.color: Theme.accent
    }

    Item {
        anchors.fill: parent
        Column {
            id: lines
            anchors.left: parent.left
            anchors.right: row.isPreset ? parent.right : chevron.left
            anchors.rightMargin: row.isPreset ? 0 : 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "formatSample"
                width: parent.width
                height: implicitHeight
                text: row.format.sample || ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(Theme.bodySize * 0.8)
                font.pixelSize: Theme.bodySize
                color: Theme.primaryText
            }

            Text {
                objectName: "formatKind"
                width: parent.width
                visible: row.isPreset
                text: qsTr("Standard")
                font.pixelSize: Theme.captionSize
                color: Theme.secondaryText
            }

            Text {
                objectName: "formatPattern"
                width: parent.width
                visible: !row.isPreset
                text: row.format.pattern || ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pixelSize: Theme.captionSize
                font.family: "monospace"
                color: Theme.secondaryText
            }
        }

        SymbolImage {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.isPreset
            symbol: "chevron.right"
            size: 12
            color: Theme.tertiaryText
        }
    }
}
