import QtQuick
import Daybrook.Model
import Daybrook.Controls

// The day of the month of one day, with today's number white on an accent circle.
Item {
    id: number
    objectName: "dayNumber"
    property string dayKey
    property bool isToday: false
    property real size: Theme.bodySize
    property bool isWeekend: false
    // The number's square frame is at least size × box on each side.
    property real box: 1.6

    implicitWidth: Math.max(size * box, label.implicitWidth)
    implicitHeight: Math.max(size * box, label.implicitHeight)

    // Made only for today: views show many numbers.
    Loader {
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height)
        height: width
        active: number.isToday
        sourceComponent: Rectangle {
            radius: width / 2
            color: Theme.accent
        }
    }

    Text {
        id: label
        anchors.centerIn: parent
        text: ShellText.dayNumber(number.dayKey)
        textFormat: Text.PlainText
        font.pixelSize: number.size
        font.weight: number.isToday ? Font.DemiBold : Font.Normal
        color: number.isToday ? Theme.textOnAccent
             : number.isWeekend ? Theme.secondaryText : Theme.primaryText
    }
}
