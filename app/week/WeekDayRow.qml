import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Week

// One day of the week rows: the day block (weekday, number, marks, flag, weather) and the
// day's events beside it, as columns of lines with a "+n" entry for the rest, or as a
// sideways strip of cards.
Item {
    id: row
    objectName: "row-" + (day.key || "")

    property var day: ({})
    property bool showsBlocks: false
    property bool narrowBlocks: false
    property real blockWidth: 104
    property bool isFirst: false
    property AppModel model: AppModel
    signal dayMenuRequested(string dayKey)
    signal eventMenuRequested(string occurrenceID, string dayKey)

    clip: true

    Rectangle {
        anchors.fill: parent
        visible: (row.day.rowTint || 0) > 0
        color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, row.day.rowTint || 0)
    }

    DayGestures {
        anchors.fill: parent
        model: row.model
        dayKey: row.day.key || ""
        onMenuRequested: row.dayMenuRequested(row.day.key)
    }

    Column {
        id: dayBlock
        y: 4
        width: 76

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: row.day.weekday || ""
            textFormat: Text.PlainText
            font.pixelSize: Theme.captionSize
            font.weight: Font.Medium
            color: row.day.dim ? Theme.tertiaryText : Theme.secondaryText
        }

        DayNumber {
            anchors.horizontalCenter: parent.horizontalCenter
            dayKey: row.day.key || ""
            isToday: row.day.isToday === true
            size: 17
            isWeekend: row.day.dim === true
            box: 1.5

            Rectangle {
                anchors.fill: parent
                visible: row.day.candidate === true
                radius: width / 2
                color: "transparent"
                border.width: 1.5
                border.color: Theme.accent
            }
            FlagOverlay {
                model: row.model
                dayKey: row.day.key || ""
                size: 11
            }
            WeatherOverlay {
                model: row.model
                dayKey: row.day.key || ""
                size: 11
            }
        }

        Accessible.role: Accessible.Button
        Accessible.name: row.day.accessibleLabel || ""
        Accessible.selected: row.day.isFocus === true
        Accessible.onPressAction: DayGestureActions.click(row.model.panel, row.model.selection,
                                                          row.model.navigation, row.day.key)
    }

    Item {
        id: area
        x: 76
        y: 4
        width: Math.max(0, row.width - 76 - 8)
        height: Math.max(0, row.height - 4 - (row.showsBlocks ? 4 : 0))

        Text {
            id: label
            objectName: "rowLabel"
            visible: text !== ""
            width: parent.width
            height: visible ? 14 : 0
            text: row.day.label || ""
            textFormat: Text.PlainText
            font.pixelSize: 11
            maximumLineCount: 1
            elide: Text.ElideRight
            color: Theme.red
        }

        // Columns of lines, each event placed by the model; the "+n" entry takes the slot
        // after the last shown line of its column.
        Item {
            id: lines
            visible: !row.showsBlocks
            y: label.height
            width: parent.width
            height: Math.max(0, parent.height - label.height)

            readonly property int columnCount: Math.max(1, row.day.columns || 1)
            readonly property real columnWidth: (width - 10 * (columnCount - 1)) / columnCount

            Repeater {
                model: row.showsBlocks ? null : (row.day.rowEvents || null)
                WeekRowEvent {
                    x: rowColumn * (lines.columnWidth + 10)
                    y: rowLine * 19
                    width: lines.columnWidth
                    height: 19
                    dayKey: row.day.key
                    model: row.model
                    onMenuRequested: id => row.eventMenuRequested(id, row.day.key)
                }
            }

            Text {
                objectName: "overflow"
                visible: (row.day.overflow || 0) > 0
                x: (row.day.overflowColumn || 0) * (lines.columnWidth + 10)
                y: ((row.day.shown || 0) - (row.day.overflowColumn || 0) * (row.day.lines || 1)) * 19
                height: 19
                leftPadding: 7
                verticalAlignment: Text.AlignVCenter
                text: "+" + row.day.overflow
                textFormat: Text.PlainText
                font.pixelSize: Theme.captionSize
                font.weight: Font.DemiBold
                color: Theme.secondaryText
            }
        }

        Flickable {
            id: strip
            visible: row.showsBlocks
            y: label.height
            width: parent.width
            height: Math.max(0, parent.height - label.height)
            contentWidth: blocks.width
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: contentWidth > width ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
            interactive: contentWidth > width
            clip: true

            Row {
                id: blocks
                height: strip.height
                spacing: 4
                rightPadding: 8

                Repeater {
                    model: row.showsBlocks ? (row.day.events || null) : null
                    WeekEventCard {
                        width: row.blockWidth
                        height: blocks.height
                        dayKey: row.day.key
                        isNarrow: row.narrowBlocks
                        fillsHeight: true
                        model: row.model
                        onMenuRequested: id => row.eventMenuRequested(id, row.day.key)
                    }
                }
            }
        }
    }

    Rectangle {
        visible: !row.isFirst
        width: parent.width
        height: 1
        color: Theme.separator
    }
}
