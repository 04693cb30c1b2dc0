import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Week

// The week as side-by-side day columns of event cards under a row of day headings that
// stays in place while the columns scroll together.
Item {
    id: columnsView
    objectName: "weekColumnsView"

    property AppModel model: AppModel
    property var days: []
    readonly property alias week: week
    readonly property alias scroller: scroller

    AppDayViewSource {
        id: daySource
        model: columnsView.model
    }

    WeekViewModel {
        id: week
        daySource: daySource
        texts: columnsView.model ? columnsView.model.texts : null
        days: columnsView.days
    }

    DayColumnsHeader {
        id: header
        width: parent.width
        model: columnsView.model
        days: columnsView.days
    }

    Rectangle {
        id: divider
        anchors.top: header.bottom
        width: parent.width
        height: 1
        color: Theme.separator
    }

    Flickable {
        id: scroller
        anchors.top: divider.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentWidth: width
        contentHeight: columns.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Row {
            id: columns
            width: scroller.width
            // Never shorter than the visible area, so tints and gestures reach the bottom.
            height: Math.max(scroller.height, tallest)
            property real tallest: 0

            // Made once per count, each day taking its new value in place: a click selects
            // a day and so redraws the week, and a day made again under the pointer would
            // leave the press held by a handler that is gone.
            Repeater {
                id: repeater
                model: week.dayItems.length
                WeekDayColumn {
                    required property int index
                    width: columns.width / Math.max(1, repeater.count)
                    height: columns.height
                    day: week.dayItems[index] || ({})
                    isFirst: index === 0
                    model: columnsView.model
                    onImplicitHeightChanged: columns.measure()
                    onDayMenuRequested: key => columnsView.openDayMenu(key)
                    onEventMenuRequested: (id, key) => columnsView.openEventMenu(id, key)
                }
            }

            function measure() {
                let most = 0
                for (let i = 0; i < repeater.count; ++i) {
                    const item = repeater.itemAt(i)
                    if (item)
                        most = Math.max(most, item.implicitHeight)
                }
                tallest = most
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
        model: columnsView.model
    }

    EventMenu {
        id: eventMenu
        model: columnsView.model
    }
}
