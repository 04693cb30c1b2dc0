import QtQuick
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Day

// The orange capsule over the list while only flagged days show; a click turns the filter
// off and brings back the view mode it was turned on from.
Item {
    id: bar
    objectName: "flagFilterBar"

    property AppModel model: AppModel

    implicitHeight: content.implicitHeight + 20

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.orange
    }

    Row {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "flag.fill"
            size: Theme.subheadlineSize
            color: "white"
        }
        Text {
            id: showing
            objectName: "flagFilterText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, content.width - 16 - 2 * (Theme.subheadlineSize + 8) - clear.implicitWidth - 8)
            text: qsTr("Showing Flagged Days Only")
            textFormat: Text.PlainText
            font.pixelSize: Theme.subheadlineSize
            font.weight: Font.DemiBold
            color: "white"
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.ceil(Theme.subheadlineSize * 0.8)
        }
        Item {
            width: Math.max(8, content.width - 4 * 8 - 2 * Theme.subheadlineSize - showing.width - clear.width)
            height: 1
        }
        Text {
            id: clear
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Clear Filter")
            textFormat: Text.PlainText
            font.pixelSize: Theme.subheadlineSize
            font.weight: Font.DemiBold
            color: "white"
        }
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "xmark.circle.fill"
            size: Theme.subheadlineSize
            color: "white"
        }
    }

    TapHandler {
        onTapped: bar.model.panel.isFlagFilterOn = false
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    HoverTip {
        shown: hover.hovered
        text: qsTr("Show all days again")
        delay: 800
    }

    activeFocusOnTab: true
    Keys.onSpacePressed: bar.model.panel.isFlagFilterOn = false
    Keys.onReturnPressed: bar.model.panel.isFlagFilterOn = false

    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Clear Filter")
    Accessible.description: qsTr("Showing Flagged Days Only")
    Accessible.onPressAction: bar.model.panel.isFlagFilterOn = false
}
