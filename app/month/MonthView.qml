import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Month

// The month mode's calendar: the weekday names over every week of the grid. The Flickable
// only drives the offset; the rows are a small window placed relative to the viewport by
// the month model, so they stay exact however deep into the grid the view is.
Item {
    id: monthView
    objectName: "monthView"

    property AppModel model: AppModel
    property real agendaInset: 0
    readonly property alias state: month
    readonly property alias scroller: scroller

    AppDayViewSource {
        id: daySource
        model: monthView.model
    }

    MonthViewModel {
        id: month
        daySource: daySource
        viewportWidth: scroller.width
        viewportHeight: scroller.height
        agendaInset: monthView.agendaInset
    }

    WeekdayHeader {
        id: header
        width: parent.width
        model: monthView.model
        leadingInset: month.leadingInset
    }

    Flickable {
        id: scroller
        objectName: "monthScroller"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentWidth: width
        contentHeight: month.contentHeight
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        pixelAligned: false

        property bool flickCancelled: false

        onContentYChanged: month.setScrollOffset(contentY)
        onMovementStarted: {
            spring.stop()
            month.setPhase("interacting")
        }
        onFlickStarted: {
            // A wheel's flick starts without a velocity: it runs out and settles at its end.
            if (month.isFree || Math.abs(verticalVelocity) < 1) {
                month.setPhase("decelerating")
                return
            }
            const velocity = verticalVelocity
            flickCancelled = true
            cancelFlick()
            month.flick(contentY, velocity, flickDeceleration)
            flickCancelled = false
        }
        onMovementEnded: {
            if (flickCancelled || spring.running)
                return
            if (month.isFree)
                month.setPhase("idle")
            else
                month.settle(contentY)
        }

        NumberAnimation {
            id: spring
            target: scroller
            property: "contentY"
            easing.type: Easing.OutCubic
            onFinished: month.setPhase("idle")
        }
    }

    // A mouse wheel over the paged month turns it a month a notch; a trackpad's scroll (pixel
    // deltas) and every scroll of the continuous month go on to the Flickable.
    MouseArea {
        objectName: "monthWheel"
        anchors.fill: scroller
        acceptedButtons: Qt.NoButton
        onWheel: (wheel) => {
            wheel.accepted = wheel.pixelDelta.y === 0 && wheel.angleDelta.y !== 0
                && month.turnWheel(wheel.angleDelta.y)
        }
    }

    // Fixed to the viewport and inside the Flickable, so drags over the days still scroll.
    Item {
        id: rowLayer
        parent: scroller
        width: scroller.width
        height: scroller.height

        // No rows before the viewport has its size: rows made for an empty viewport would be
        // made again at once for the real one.
        Repeater {
            model: month.viewportWidth > 0 && month.viewportHeight > 0 ? month.rows : null
            MonthWeekRow {
                visible: present
                y: month.windowOffset + (gridRow - month.firstRow) * month.rowHeight
                width: rowLayer.width
                height: month.rowHeight
                grid: month
                showsWeekNumber: month.leadingInset > 0
                leadingInset: month.leadingInset
                cellWidth: month.cellWidth
                onMenuRequested: (key, position) => monthView.openDayMenu(key)
            }
        }
    }

    // One menu for every day of the grid, opened where the click was; made the first time,
    // named by its file, so that a start does not load its types.
    property string menuDayKey
    property var dayMenu: null
    function openDayMenu(dayKey) {
        menuDayKey = dayKey
        if (!dayMenu) {
            dayMenu = Qt.createComponent(Qt.resolvedUrl("../Controls/DayMenu.qml"))
                .createObject(monthView, { model: monthView.model })
        }
        dayMenu.dayKey = dayKey
        dayMenu.popup()
    }

    Connections {
        target: month
        function onScrollRequested(y, animated, response) {
            const interrupted = spring.running
            spring.stop()
            if (!animated || Theme.reduceMotion) {
                scroller.contentY = y
                // A stopped spring never reports its end, and one left out has none: the
                // movement is over here.
                if (interrupted || animated)
                    month.setPhase("idle")
                return
            }
            month.setPhase("decelerating")
            spring.from = scroller.contentY
            spring.to = y
            spring.duration = response * 1400
            spring.start()
        }
    }

    Component.onCompleted: month.appear()
}
