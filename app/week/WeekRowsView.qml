import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Week

// The week as one row per day, each with its day block and its events as lines or as a
// strip of cards. The rows share the visible height and scroll once they would be lower
// than 56 points.
Item {
    id: rowsView
    objectName: "weekRowsView"

    property AppModel model: AppModel
    property var days: []
    property bool showsBlocks: false
    property bool fitsHeight: false
    readonly property alias week: week

    AppDayViewSource {
        id: daySource
        model: rowsView.model
    }

    WeekViewModel {
        id: week
        daySource: daySource
        texts: rowsView.model ? rowsView.model.texts : null
        days: rowsView.days
        width: rowsView.width
        height: rowsView.height
        fitsHeight: rowsView.fitsHeight
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: rows.height
        flickableDirection: Flickable.VerticalFlick
        interactive: !rowsView.fitsHeight && contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: rows
            width: scroller.width

            // Made once per count, each day taking its new value in place: a click selects
            // a day and so redraws the week, and a day made again under the pointer would
            // leave the press held by a handler that is gone.
            Repeater {
                model: week.dayItems.length
                WeekDayRow {
                    required property int index
                    width: rows.width
                    height: week.rowHeight
                    day: week.dayItems[index] || ({})
                    isFirst: index === 0
                    showsBlocks: rowsView.showsBlocks
                    narrowBlocks: week.narrowBlocks
                    blockWidth: week.blockWidth
                    model: rowsView.model
                    onDayMenuRequested: key => rowsView.openDayMenu(key)
                    onEventMenuRequested: (id, key) => rowsView.openEventMenu(id, key)
                }
            }
        }
    }

    property string menuDayKey
    property string menuOccurrenceID
    function openDayMenu(dayKey) {
        menuDayKey = dayKey
        dayMenu.dayKey = dayKey
        dayMenu.popup()
    }
    function openEventMenu(occurrenceID, dayKey) {
        menuOccurrenceID = occurrenceID
        eventMenu.occurrenceID = occurrenceID
        eventMenu.popup()
    }

    DayMenu {
        id: dayMenu
        model: rowsView.model
    }

    EventMenu {
        id: eventMenu
        model: rowsView.model
    }
}
