import QtQuick
import Daybrook.Controls
import Daybrook.Day

// One timed event in the hour grid, in the frame the grid worked out: a tinted box with a
// colour bar on its leading edge, the title and, when tall enough, the time. Text that does
// not fit is cut off at the box's edges.
Item {
    id: eventBox
    objectName: "box-" + (eventBox.box.id || "")

    property var box: ({})
    property var grid
    property bool isNarrow: false
    signal menuRequested()

    readonly property color eventColor: eventBox.box.color ? eventBox.box.color : Theme.blue
    readonly property color textColor: Qt.tint(Theme.primaryText, Qt.rgba(eventColor.r, eventColor.g,
                                                                         eventColor.b, 0.4))

    x: eventBox.box.x || 0
    y: eventBox.box.y || 0
    width: eventBox.box.width || 0
    height: eventBox.box.height || 0
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: 5
        color: Qt.rgba(eventBox.eventColor.r, eventBox.eventColor.g, eventBox.eventColor.b, 0.2)
    }

    Item {
        width: 3
        height: parent.height
        clip: true
        Rectangle {
            width: 10
            height: parent.height
            radius: 5
            color: eventBox.eventColor
        }
    }

    Column {
        x: 6
        y: 2
        width: parent.width - 8
        spacing: 1

        Text {
            objectName: "boxTitle"
            width: parent.width
            text: eventBox.box.title ? eventBox.box.title : qsTr("New Event")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: eventBox.box.titleLines || 1
            font.pixelSize: eventBox.isNarrow ? 10 : 12
            font.weight: Font.DemiBold
            color: eventBox.textColor
        }
        Text {
            objectName: "boxTime"
            visible: eventBox.box.showsTime === true && !eventBox.isNarrow
            width: parent.width
            text: eventBox.box.timeText || ""
            textFormat: Text.PlainText
            maximumLineCount: 1
            font.pixelSize: 11
            color: Qt.rgba(eventBox.textColor.r, eventBox.textColor.g, eventBox.textColor.b, 0.62)
        }
    }

    TapHandler {
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onTapped: (eventPoint, button) => {
            if (button === Qt.RightButton)
                eventBox.menuRequested()
            else
                eventBox.grid.openEvent(eventBox.box.id, eventBox.box.day)
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: eventBox.box.accessibleName || ""
    Accessible.onPressAction: eventBox.grid.openEvent(eventBox.box.id, eventBox.box.day)
}
