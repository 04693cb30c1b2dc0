import QtQuick
import QtQuick.Controls
import Daybrook.Controls
import Daybrook.Month

// One week of the month scroller: the week number, seven day cells, the event bars laid over
// them and a thin divider along the top. Everything comes laid out from the row model.
Item {
    id: weekRow

    // The row's values from the month's row model.
    required property double gridRow
    required property bool present
    required property var cells
    required property var chips
    required property var overflows
    required property int weekNumber
    required property string weekNumberText
    required property real fontSize
    required property bool isNarrow

    // The month's model, which finds the day under a point.
    property MonthViewModel grid: null
    property bool showsWeekNumber: false
    property real leadingInset: 0
    property real cellWidth: 0
    signal menuRequested(string dayKey, point position)

    Text {
        objectName: "weekNumber"
        visible: weekRow.showsWeekNumber
        width: weekRow.leadingInset
        height: parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: weekRow.weekNumberText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 11
        color: Theme.tertiaryText
        Accessible.name: qsTr("Week %1").arg(weekRow.weekNumber)
    }

    // The cells and bars are made once per count and take each new value of the row in
    // place: the row's values are new lists at every change, and a list as a repeater's model
    // would make every delegate again.
    Repeater {
        model: weekRow.cells.length
        DayCell {
            required property int index
            x: weekRow.leadingInset + weekRow.cellWidth * index
            width: weekRow.cellWidth
            height: weekRow.height
            cell: weekRow.cells[index] || ({})
        }
    }

    // One pointer watch and one tooltip over the week's days, not one a day: the tooltip
    // stands over the day under the pointer and opens anew, after its delay, on each day.
    Item {
        id: dayTip
        objectName: "dayTip"

        readonly property int index: hover.hovered && weekRow.cellWidth > 0
                                     ? Math.floor(hover.point.position.x / weekRow.cellWidth) : -1
        property int tipIndex: -1

        x: weekRow.leadingInset + weekRow.cellWidth * Math.max(0, index)
        width: weekRow.cellWidth
        height: weekRow.height
        ToolTip.delay: 800

        // Read here rather than bound: a bound text would reach the tooltip after it opened.
        function tipAt(index) {
            const day = weekRow.cells[index] || ({})
            return day.takesClicks === true ? (day.tooltip || "") : ""
        }

        function refresh() {
            const text = tipAt(index)
            if (index === tipIndex && text === ToolTip.text)
                return
            if (index !== tipIndex || text === "")
                ToolTip.hide()
            tipIndex = index
            ToolTip.text = text
            // A row taken out of its window while hovered has no window to open a tip in.
            if (text !== "" && !ToolTip.visible && dayTip.Window.window !== null)
                ToolTip.show(text)
        }

        onIndexChanged: refresh()
        Component.onDestruction: ToolTip.hide()
        Connections {
            target: weekRow
            function onCellsChanged() { dayTip.refresh() }
        }
    }

    Item {
        x: weekRow.leadingInset
        width: weekRow.cellWidth * 7
        height: weekRow.height
        HoverHandler {
            id: hover
        }
    }

    // One set of pointer answers over the week's days, not one a day.
    DayGestures {
        x: weekRow.leadingInset
        width: weekRow.cellWidth * 7
        height: weekRow.height
        keyAt: position => weekRow.grid ? weekRow.grid.dayKeyAt(weekRow.gridRow, position.x) : ""
        onMenuRequested: (key, position) => weekRow.menuRequested(key, mapToItem(weekRow, position))
    }

    Item {
        x: weekRow.leadingInset
        width: weekRow.cellWidth * 7
        height: parent.height
        enabled: false
        Accessible.ignored: true

        Repeater {
            model: weekRow.chips.length
            MonthBar {
                required property int index
                value: weekRow.chips[index] || ({})
                fontSize: weekRow.fontSize
                tight: weekRow.isNarrow
            }
        }

        Repeater {
            model: weekRow.overflows.length
            // At the trailing end of its slot.
            Rectangle {
                required property int index
                readonly property var modelData: weekRow.overflows[index] || ({})
                x: modelData.x + modelData.width - width
                y: modelData.y
                width: count.implicitWidth + 6
                height: modelData.height
                opacity: modelData.opacity
                radius: height / 2
                color: Theme.background

                Text {
                    id: count
                    anchors.centerIn: parent
                    text: parent.modelData.text
                    textFormat: Text.PlainText
                    font.pixelSize: weekRow.fontSize
                    font.weight: Font.DemiBold
                    color: Theme.secondaryText
                }
            }
        }
    }

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.separator
    }
}
