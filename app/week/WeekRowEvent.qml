import QtQuick
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Week

// One event as a line of a week row: a colour bar, the start time when the event starts on
// the day, and the title. A click opens the event with the row's day, a shift-click
// stretches the range to it, a secondary click asks for the event's menu.
Item {
    id: line
    objectName: "line-" + eventId

    // The roles of the row's event list, its place in the row included.
    required property string eventId
    required property string title
    required property string startTimeText
    required property bool isAllDay
    required property string eventColor
    required property string accessibleLabel
    required property int rowColumn
    required property int rowLine
    property string dayKey
    property AppModel model: AppModel
    signal menuRequested(string occurrenceID)

    readonly property color tint: eventColor !== "" ? eventColor : Theme.blue

    implicitHeight: 19
    clip: true

    Row {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 5

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 3
            height: 13
            radius: 1.5
            color: line.tint
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            text: line.startTimeText
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.secondaryText
        }

        Text {
            objectName: "lineTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, line.width - x)
            text: line.title
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: line.isAllDay ? Font.DemiBold : Font.Normal
            maximumLineCount: 1
            elide: Text.ElideRight
            color: Theme.primaryText
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: (mouse) => {
            if (mouse.button === Qt.RightButton)
                line.menuRequested(line.eventId)
            else if (mouse.modifiers & Qt.ShiftModifier)
                DayGestureActions.shiftClick(line.model.selection, line.dayKey)
            else
                line.model.panel.open(line.eventId, line.dayKey)
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: accessibleLabel
    Accessible.onPressAction: model.panel.open(eventId, dayKey)
}
