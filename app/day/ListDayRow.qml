import QtQuick
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Day

// One day's row of the scrolling lists: the date column (the day's hit area: click,
// shift-click, day menu) with its marks, and beside it the day's holiday and day-off names
// and its events, each opening on a click. Vertical spacing follows the list's factor.
Item {
    id: dayRow
    objectName: "listRow-" + (row.key || "")

    property var row: ({})
    property real spacing: 1
    property real timeColumnWidth: 0
    property AppModel model: AppModel
    signal dayMenuRequested(string dayKey, Item item, point position)

    readonly property var forecast: model.weather.forecasts[row.key || ""]

    implicitHeight: Math.max(dateColumn.height, events.height) + 4
    height: implicitHeight

    Item {
        id: dateColumn
        objectName: "dateColumn"
        x: 16
        y: 2
        width: 68
        height: dateStack.height + 16 * dayRow.spacing

        Rectangle {
            anchors.fill: parent
            visible: dayRow.row.isFocused === true
            radius: 10
            color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.16)
        }
        Rectangle {
            objectName: "candidateOutline"
            anchors.fill: parent
            visible: dayRow.row.isCandidate === true
            radius: 10
            color: "transparent"
            border.width: 1.5
            border.color: Theme.accent
        }

        Column {
            id: dateStack
            anchors.centerIn: parent
            spacing: 1

            Text {
                id: number
                anchors.horizontalCenter: parent.horizontalCenter
                text: dayRow.row.number || ""
                textFormat: Text.PlainText
                font.pixelSize: Theme.titleSize
                font.weight: dayRow.row.isToday ? Font.Bold : Font.Medium
                color: dayRow.row.isToday ? Theme.accent
                     : dayRow.row.isOff ? Theme.secondaryText : Theme.primaryText

                FlagMark {
                    objectName: "rowFlag"
                    visible: dayRow.row.isFlagged === true
                    x: parent.width
                    anchors.verticalCenter: parent.verticalCenter
                    size: 11
                }
                WeatherBadge {
                    objectName: "rowWeather"
                    visible: dayRow.forecast !== undefined
                    x: -width
                    anchors.verticalCenter: parent.verticalCenter
                    forecast: dayRow.forecast || ({})
                    size: 11
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: dayRow.row.weekday || ""
                textFormat: Text.PlainText
                font.pixelSize: Theme.captionSize
                font.weight: Font.Medium
                color: dayRow.row.isToday ? Theme.accent : Theme.secondaryText
            }
        }

        DayGestures {
            anchors.fill: parent
            model: dayRow.model
            dayKey: dayRow.row.key || ""
            onMenuRequested: (key, position) => dayRow.dayMenuRequested(key, dateColumn, position)
        }

        Accessible.role: Accessible.Button
        Accessible.name: dayRow.row.accessibleName || ""
        Accessible.selected: dayRow.row.isFocused === true
        Accessible.onPressAction: DayGestureActions.click(dayRow.model.panel, dayRow.model.selection,
                                                          dayRow.model.navigation, dayRow.row.key)
    }

    Column {
        id: events
        x: 16 + 68 + 12
        y: 2
        width: dayRow.width - x - 16
        topPadding: (dayRow.row.events || []).length > 0 ? 2 : 0
        bottomPadding: topPadding
        spacing: 0

        Text {
            objectName: "rowLabel"
            visible: (dayRow.row.label || "") !== ""
            width: parent.width
            topPadding: 8 * dayRow.spacing
            text: dayRow.row.label || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.captionSize
            color: Theme.red
        }

        // Each event is a row of its own: a click opens it on this day, the right button
        // opens its menu.
        Repeater {
            model: dayRow.row.events || []
            EventRow {
                required property var modelData
                width: events.width
                model: dayRow.model
                row: modelData
                showsLocation: true
                verticalPadding: 6 * dayRow.spacing
                stacksTimes: true
                timeColumnWidth: dayRow.timeColumnWidth
            }
        }

        Item {
            visible: (dayRow.row.label || "") === "" && (dayRow.row.events || []).length === 0
            width: parent.width
            height: 1
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        x: 96
        width: parent.width - 96
        height: 1
        color: Theme.separator
    }
}
