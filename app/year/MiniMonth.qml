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

            TapHandler {
                onTapped: mini.page.openMonth(mini.month.startKey)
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

        Item {
            width: days.width
            height: days.height

            Grid {
                id: days
                columns: 7

                Repeater {
                    id: dayCells
                    model: mini.page.monthCells[mini.monthIndex]
                    Item {
                        id: day
                        required property string key
                        required property bool isToday
                        required property bool isWeekend
                        required property bool focusCircle
                        required property bool rangeSquare
                        required property bool flagged
                        required property real flagFill
                        required property bool candidate
                        required property string accessibleLabel
                        readonly property real numberSize: mini.page.numberSize
                        readonly property real box: numberSize * 1.7
                        objectName: key !== "" ? "yearDay-" + key : ""

                        width: mini.page.dayWidth
                        height: mini.page.dayHeight

                        Rectangle {
                            readonly property real reach: Math.max(0.08 * day.numberSize, 1)
                            anchors.centerIn: parent
                            visible: day.flagged
                            width: day.box + 2 * reach
                            height: width
                            radius: width / 2
                            color: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, day.flagFill)
                            border.width: Math.max(0.11 * day.numberSize, 1.2)
                            border.color: Theme.orange
                        }

                        Rectangle {
                            anchors.centerIn: parent
                            visible: day.focusCircle || day.rangeSquare
                            width: day.box
                            height: day.box
                            radius: day.focusCircle ? width / 2 : 0
                            color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b,
                                           day.focusCircle ? 0.18 : 0.12)
                        }

                        DayNumber {
                            anchors.centerIn: parent
                            visible: day.key !== ""
                            dayKey: day.key
                            isToday: day.isToday
                            size: day.numberSize
                            isWeekend: day.isWeekend
                            box: 1.7

                            Rectangle {
                                anchors.fill: parent
                                visible: day.candidate
                                radius: width / 2
                                color: "transparent"
                                border.width: 1.2
                                border.color: Theme.accent
                            }
                        }

                        Accessible.role: Accessible.Button
                        Accessible.ignored: key === ""
                        Accessible.name: accessibleLabel
                        Accessible.onPressAction: DayGestureActions.click(mini.model.panel, mini.model.selection,
                                                                          mini.model.navigation, key)
                    }
                }
            }

            // One set of pointer answers over the month's days, not one a day: a year page has
            // more than five hundred of them.
            DayGestures {
                anchors.fill: parent
                model: mini.model
                keyAt: position => {
                    const column = Math.floor(position.x / mini.page.dayWidth)
                    const row = Math.floor(position.y / mini.page.dayHeight)
                    const cell = column >= 0 && column < 7 ? dayCells.itemAt(row * 7 + column)
                                                      : null
                    return cell ? cell.key : ""
                }
                onMenuRequested: key => mini.dayMenuRequested(key)
            }
        }
    }
}
