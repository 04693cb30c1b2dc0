import QtQuick
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Week

// One day of the week columns: its holiday or day-off text and its events as cards, top to
// bottom, tinted as the focus day or a day of the range, answering the day gestures on its
// whole height.
Item {
    id: column
    objectName: "column-" + (day.key || "")

    property var day: ({})
    property bool isNarrow: false
    property bool isFirst: false
    property AppModel model: AppModel
    signal dayMenuRequested(string dayKey)
    signal eventMenuRequested(string occurrenceID, string dayKey)

    implicitHeight: stack.implicitHeight + 8

    Rectangle {
        anchors.fill: parent
        visible: (column.day.columnTint || 0) > 0
        color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, column.day.columnTint || 0)
    }

    DayGestures {
        anchors.fill: parent
        model: column.model
        dayKey: column.day.key || ""
        onMenuRequested: column.dayMenuRequested(column.day.key)
    }

    Column {
        id: stack
        x: 2
        y: 4
        width: Math.max(0, column.width - 4)
        spacing: 3

        Text {
            objectName: "dayLabel"
            visible: (column.day.label || "") !== ""
            x: 2
            width: parent.width - 4
            text: column.day.label || ""
            textFormat: Text.PlainText
            font.pixelSize: column.isNarrow ? 9 : 11
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.red
        }

        Repeater {
            model: column.day.events || null
            WeekEventCard {
                width: stack.width
                dayKey: column.day.key
                isNarrow: column.isNarrow
                model: column.model
                onMenuRequested: id => column.eventMenuRequested(id, column.day.key)
            }
        }
    }

    Rectangle {
        visible: !column.isFirst
        width: 1
        height: parent.height
        color: Theme.separator
    }
}
