import QtQuick
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Month

// One day of the month grid, drawn from the cell value its row model worked out: back to
// front the focus or anchor fill, the range band, the weekday tint, the content (faded with
// days of other months) and the corner mark. Its week row shows its tooltip.
Item {
    id: dayCell
    objectName: "day-" + (cell.key || "")

    property var cell: ({})

    readonly property bool visibleDay: cell.visible === true

    // The grounds, and the whole of a day that shows only its number, drawn by one item: a
    // month has hundreds of cells, and the first screen waits for all of them.
    DayCellFace {
        id: face
        objectName: "dayFace"
        anchors.fill: parent
        day: dayCell.cell
        contentOpacity: dayCell.cell.contentOpacity === undefined ? 1 : dayCell.cell.contentOpacity
        accent: Theme.accent
        text: Theme.primaryText
        weekendText: Theme.secondaryText
        textOnAccent: Theme.textOnAccent
        fades: !Theme.reduceMotion
    }

    // The head beyond the number and the corner mark: most days have neither.
    Loader {
        anchors.fill: parent
        active: !face.drawsHead || (dayCell.cell.badge || "") !== ""
        sourceComponent: DayCellDetail {
            day: dayCell.cell
            drawsHead: face.drawsHead
            contentOpacity: face.contentOpacity
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: dayCell.cell.accessibleLabel || ""
    Accessible.selected: dayCell.cell.isFocus === true
    Accessible.ignored: dayCell.cell.takesClicks !== true
    Accessible.onPressAction: DayGestureActions.click(AppModel.panel, AppModel.selection,
                                                      AppModel.navigation, dayCell.cell.key)
}
