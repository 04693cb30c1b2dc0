import QtQuick
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Year

// One small month of a year page: its name, which opens the month, the weekday letters when
// there is room, and six weeks of day numbers with today, the focus, the range, flags and
// candidate marks.
Item {
    id: mini
    objectName: "miniMonth-" + (month.startKey || "")

    property var page
    property int monthIndex: 0
    property AppModel model: AppModel
    readonly property var month: page.months[monthIndex] || ({})
    signal dayMenuRequested(string dayKey)

    Column {
        width: mini.width

        Item {
            id: title
            objectName: "monthTitle-" + (mini.month.startKey || "")
            width: parent.width
            height: mini.page.titleHeight

            Text {
                x: 4
                width: Math.max(0, parent.width - 4)
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: mini.month.title || ""
                textFormat: Text.PlainText
                font.pixelSize: mini.page.titleFontSize
                font.weight: Font.DemiBold
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: mini.page.titleFontSize * 0.7
                maximumLineCount: 1
                color: mini.month.isCurrent ? Theme.accent : Theme.primaryText
            }

            // The month opens once the tap has reached every handler that holds the point:
            // opening it takes this view out of the window, and a handler that met the
            // release after that would look for a window that is gone.
            TapHandler {
                onTapped: Qt.callLater(mini.page.openMonth, mini.month.startKey)
            }

            Accessible.role: Accessible.Button
            Accessible.name: mini.month.title || ""
            Accessible.onPressAction: mini.page.openMonth(mini.month.startKey)
        }

        Row {
            visible: mini.page.showsWeekdays
            Accessible.ignored: true
            Repeater {
                model: mini.page.weekdayLetters
                Text {
                    required property string modelData
                    width: mini.page.dayWidth
                    height: 16
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    textFormat: Text.PlainText
                    font.pixelSize: Math.round(Theme.captionSize * 0.9)
                    font.weight: Font.Medium
                    color: Theme.tertiaryText
                }
            }
        }

        MiniMonthDays {
            id: days
            objectName: "yearDays-" + (mini.month.startKey || "")
            width: 7 * mini.page.dayWidth
            height: 6 * mini.page.dayHeight
            cells: mini.page.monthCells[mini.monthIndex]
            dayWidth: mini.page.dayWidth
            dayHeight: mini.page.dayHeight
            numberSize: mini.page.numberSize
            accent: Theme.accent
            flag: Theme.orange
            text: Theme.primaryText
            weekendText: Theme.secondaryText
            textOnAccent: Theme.textOnAccent
            Accessible.role: Accessible.Grouping
            onDayPressed: key => DayGestureActions.click(mini.model.panel, mini.model.selection,
                                                         mini.model.navigation, key)

            // One set of pointer answers over the month's days, not one a day: a year page has
            // more than five hundred of them.
            DayGestures {
                anchors.fill: parent
                model: mini.model
                keyAt: position => days.keyAt(position.x, position.y)
                onMenuRequested: key => mini.dayMenuRequested(key)
            }
        }
    }
}
