import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Year

// The year mode's calendar: one page per year from 1900 to 2199 that comes to rest on whole
// pages. The Flickable only drives the offset; the page on screen and its neighbours are
// placed relative to the viewport, and the scroller model decides pages and resting places.
Item {
    id: yearView
    objectName: "yearView"

    property AppModel model: AppModel
    readonly property alias scroller: years
    // Whether the view has been drawn once: the pages beside the one on screen wait for it, so
    // a switch to the year shows its page without making three.
    property bool drawn: false
    readonly property alias flickable: flick

    YearScroller {
        id: years
        navigation: yearView.model ? yearView.model.navigation : null
        viewHeight: flick.height
    }

    Flickable {
        id: flick
        objectName: "yearScroller"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: years.contentHeight
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        pixelAligned: false

        property bool flickCancelled: false

        onContentYChanged: years.setScrollOffset(contentY)
        // A touchpad moves the Flickable itself, with no drag and no notch: a scroll that
        // outlasts the view's first moments must not be undone by their corrections.
        onMovementStarted: years.beginMovement()
        onDraggingChanged: {
            if (dragging) {
                spring.stop()
                years.beginDrag()
            }
        }
        onFlickStarted: {
            // A mouse wheel's notch reaches the wheel handler below and then the Flickable,
            // which flicks on it: the handler has already sent the view to its page.
            if (spring.running) {
                flickCancelled = true
                cancelFlick()
                flickCancelled = false
                return
            }
            if (Math.abs(verticalVelocity) < 1)
                return
            const velocity = verticalVelocity
            flickCancelled = true
            cancelFlick()
            years.flick(contentY, velocity, flickDeceleration)
            flickCancelled = false
        }
        onMovementEnded: {
            if (!flickCancelled && !spring.running)
                years.settle(contentY)
        }

        // A mouse wheel moves a page a notch; touchpads scroll and settle when they stop.
        WheelHandler {
            acceptedDevices: PointerDevice.Mouse
            onWheel: (event) => years.wheel(event.angleDelta.y)
        }

        NumberAnimation {
            id: spring
            target: flick
            property: "contentY"
            duration: 450
            easing.type: Easing.OutCubic
        }
    }

    // Fixed to the viewport and inside the Flickable, so drags over the days still scroll.
    Item {
        id: pageLayer
        parent: flick
        width: flick.width
        height: flick.height

        Repeater {
            model: 3
            YearPage {
                required property int index
                readonly property int pageIndex: years.slotPages[index]
                visible: pageIndex >= 0
                showsMonths: pageIndex === years.page || yearView.drawn
                year: years.firstYear + Math.max(0, pageIndex)
                y: pageIndex * years.pageHeight - flick.contentY
                width: pageLayer.width
                height: years.pageHeight
                model: yearView.model
                onDayMenuRequested: key => yearView.openDayMenu(key)
            }
        }
    }

    property string menuDayKey
    function openDayMenu(dayKey) {
        menuDayKey = dayKey
        dayMenu.dayKey = dayKey
        dayMenu.popup()
    }

    DayMenu {
        id: dayMenu
        model: yearView.model
    }

    Connections {
        target: years
        function onScrollRequested(y, animated) {
            spring.stop()
            if (!animated || Theme.reduceMotion) {
                flick.contentY = y
                return
            }
            spring.from = flick.contentY
            spring.to = y
            spring.start()
        }
    }

    // The pages beside come a turn after the frame, not inside the frame's notice, which
    // others wait for to know the view is shown.
    Connections {
        target: yearView.Window.window
        enabled: !yearView.drawn
        function onFrameSwapped() { afterFrame.start() }
    }
    Timer {
        id: afterFrame
        interval: 0
        onTriggered: yearView.drawn = true
    }

    Component.onCompleted: years.appear()
}
