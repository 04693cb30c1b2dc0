import QtQuick
import Daybrook.Controls
import Daybrook.Day

// What is printed on a day's page: the weekday, a very large day number, the month and year,
// the holiday and day-off names in red, and the week and the day of the year.
Item {
    id: pageFace
    property var face: ({})

    Column {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.topMargin: 28
        anchors.bottomMargin: 28
        spacing: 0

        Text {
            objectName: "pageWeekday"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: pageFace.face.weekday || ""
            textFormat: Text.PlainText
            font.pixelSize: 34
            font.weight: Font.DemiBold
            color: pageFace.face.isToday ? Theme.accent : Theme.primaryText
        }
        Text {
            objectName: "pageNumber"
            width: parent.width
            height: Math.max(60, parent.height - 34 * 1.3 - 30 - (label.visible ? label.height + 6 : 0) - 40)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: pageFace.face.number || ""
            textFormat: Text.PlainText
            font.pixelSize: 220
            font.bold: true
            fontSizeMode: Text.Fit
            minimumPixelSize: 66
            maximumLineCount: 1
            color: Theme.primaryText
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: pageFace.face.monthYear || ""
            textFormat: Text.PlainText
            font.pixelSize: Theme.titleSize
            color: Theme.secondaryText
        }
        Item { width: 1; height: label.visible ? 6 : 0 }
        Text {
            id: label
            objectName: "pageLabel"
            visible: (pageFace.face.label || "") !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: pageFace.face.label || ""
            textFormat: Text.PlainText
            font.pixelSize: Theme.headlineSize
            font.weight: Font.DemiBold
            color: Theme.red
        }
        Item { width: 1; height: 14 }
        Row {
            objectName: "pageFooter"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            Text {
                text: pageFace.face.week || ""
                textFormat: Text.PlainText
                font.pixelSize: Theme.calloutSize
                color: Theme.tertiaryText
            }
            Text {
                text: "·"
                font.pixelSize: Theme.calloutSize
                color: Theme.tertiaryText
            }
            Text {
                text: pageFace.face.dayOfYear || ""
                textFormat: Text.PlainText
                font.pixelSize: Theme.calloutSize
                color: Theme.tertiaryText
            }
        }
    }
}
