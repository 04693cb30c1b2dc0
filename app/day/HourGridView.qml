import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Day

// The hour timeline of one day, or of a week's days side by side: the header of days, the
// all-day row when a day has such events, then 24 hour rows that scroll under them with the
// timed events as boxes and a red line at the current time in today's column. A pinch sets
// the height of an hour for every timeline.
Item {
    id: view
    objectName: "hourGridView"

    property AppModel model: AppModel
    property var days: []
    property real topInset: 0
    readonly property alias grid: grid
    readonly property alias scroller: scroller
    readonly property real gutter: 64
    readonly property color separatorColor: Qt.rgba(Theme.primaryText.r, Theme.primaryText.g,
                                                    Theme.primaryText.b, 0.07)
    // Made the first time an event's menu is asked for: most visits open none.
    property EventMenu eventMenu: null
    // Whether the view has been drawn since its days came. The boxes within a screen's height
    // of where the timeline stands are made at once, the others after the first frame: the
    // view shows without waiting for the hours out of sight.
    property bool drawn: false
    property bool scrolledIn: false
    property real sightTop: (grid.firstScrollHour() - 1) * grid.hourHeight

    function boxesInSight(boxes, inSight) {
        const bottom = sightTop + Screen.height + 2 * grid.hourHeight
        return boxes.filter(box => (box.y + box.height >= sightTop && box.y <= bottom) === inSight)
    }

    property string shownDays: ""
    onDaysChanged: {
        const now = days.join(",")
        if (!scrolledIn || now === shownDays)
            return
        shownDays = now
        sightTop = scroller.contentY - topInset - grid.hourHeight
        drawn = false
    }

    HourGridModel {
        id: grid
        dayContext: view.model ? view.model.days : null
        preferences: view.model ? view.model.preferences : null
        navigation: view.model ? view.model.navigation : null
        selection: view.model ? view.model.selection : null
        panel: view.model ? view.model.panel : null
        texts: view.model ? view.model.texts : null
        events: view.model ? view.model.events : null
        days: view.days
        width: scroller.width
    }

    Column {
        anchors.fill: parent
        spacing: 0

        DayColumnsHeader {
            id: header
            objectName: "hourGridHeader"
            width: parent.width
            model: view.model
            days: grid.headerDays
            gutter: view.gutter
        }

        Row {
            id: allDayRow
            objectName: "allDayRow"
            visible: grid.showsAllDayRow
            width: parent.width
            height: visible ? cells.height + 4 : 0

            Text {
                width: 58
                text: qsTr("All Day")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                font.pixelSize: Theme.captionSize - 1
                color: Theme.secondaryText
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round((Theme.captionSize - 1) * 0.7)
            }
            Item { width: 6; height: 1 }

            Row {
                id: cells
                width: parent.width - view.gutter

                Repeater {
                    model: grid.allDayCells
                    Column {
                        id: allDayCell
                        required property var modelData
                        objectName: "allDay-" + modelData.day
                        width: cells.width / Math.max(grid.allDayCells.length, 1)
                        spacing: 2
                        leftPadding: 2
                        rightPadding: 2

                        Repeater {
                            model: allDayCell.modelData.chips
                            EventChip {
                                id: chip
                                required property var modelData
                                objectName: "allDayChip-" + modelData.id
                                width: allDayCell.width - 4
                                height: 18
                                title: modelData.title
                                color: modelData.color || Theme.blue
                                filled: true
                                size: 11
                                Accessible.role: Accessible.Button
                                Accessible.name: modelData.accessibleName
                                Accessible.onPressAction: grid.openEvent(modelData.id, allDayCell.modelData.day)

                                TapHandler {
                                    onTapped: grid.openEvent(chip.modelData.id, allDayCell.modelData.day)
                                }
                                TapHandler {
                                    acceptedButtons: Qt.RightButton
                                    onTapped: view.openEventMenu(chip.modelData.id, allDayCell.modelData.day)
                                }
                            }
                        }

                        Text {
                            visible: allDayCell.modelData.more !== ""
                            width: allDayCell.width - 4
                            leftPadding: 4
                            text: allDayCell.modelData.more
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.captionSize - 1
                            color: Theme.secondaryText
                        }
                    }
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.separator
        }

        Flickable {
            id: scroller
            objectName: "hourGridScroller"
            width: parent.width
            height: parent.height - header.height - allDayRow.height - 1
            clip: true
            contentWidth: width
            contentHeight: view.topInset + 24 * grid.hourHeight + 12
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            PinchToScale {
                value: view.model.preferences.hourHeight
                minimum: 26
                maximum: 150
                onScaled: value => view.model.preferences.hourHeight = value
            }

            Item {
                id: timeline
                y: view.topInset
                width: scroller.width
                height: 24 * grid.hourHeight

                Repeater {
                    model: 24
                    Item {
                        required property int index
                        y: index * grid.hourHeight
                        width: timeline.width
                        height: grid.hourHeight

                        Text {
                            objectName: "hourLabel-" + parent.index
                            width: 54
                            y: -7
                            horizontalAlignment: Text.AlignRight
                            text: grid.hourLabels[parent.index] || ""
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.captionSize
                            color: Theme.secondaryText
                            opacity: parent.index === 0 ? 0 : 1
                        }
                        Rectangle {
                            x: view.gutter
                            width: parent.width - view.gutter
                            height: 1
                            color: view.separatorColor
                        }
                    }
                }

                Row {
                    x: view.gutter
                    width: timeline.width - view.gutter
                    height: timeline.height
                    Accessible.ignored: true

                    Repeater {
                        model: view.days
                        Item {
                            id: column
                            required property var modelData
                            required property int index
                            objectName: "column-" + modelData
                            width: grid.dayWidth
                            height: timeline.height

                            Rectangle {
                                visible: column.index > 0
                                width: 1
                                height: parent.height
                                color: view.separatorColor
                            }
                            TapHandler {
                                onTapped: grid.selectDay(column.modelData)
                            }
                        }
                    }
                }

                Repeater {
                    model: view.boxesInSight(grid.boxes, true)
                    TimedEventBox {
                        required property var modelData
                        box: modelData
                        grid: view.grid
                        onMenuRequested: view.openEventMenu(modelData.id, modelData.day)
                    }
                }
                Repeater {
                    model: view.drawn ? view.boxesInSight(grid.boxes, false) : []
                    TimedEventBox {
                        required property var modelData
                        box: modelData
                        grid: view.grid
                        onMenuRequested: view.openEventMenu(modelData.id, modelData.day)
                    }
                }

                Item {
                    id: marker
                    objectName: "timeMarker"
                    visible: grid.markerColumn >= 0
                    x: view.gutter + grid.dayWidth * grid.markerColumn - 4.5
                    y: grid.markerY - 4.5
                    width: grid.dayWidth + 4.5
                    height: 9
                    enabled: false
                    Accessible.ignored: true

                    Rectangle {
                        width: 9
                        height: 9
                        radius: 4.5
                        color: Theme.red
                    }
                    Rectangle {
                        x: 9
                        y: 3.75
                        width: parent.width - 9
                        height: 1.5
                        color: Theme.red
                    }

                    // Counted from the moment the page is built, not from the full minute.
                    Timer {
                        interval: 60000
                        repeat: true
                        running: grid.markerColumn >= 0
                        onTriggered: grid.refreshMarker()
                    }
                }
            }
        }
    }

    function openEventMenu(id, day) {
        if (!eventMenu)
            eventMenu = eventMenuComponent.createObject(view, { model: view.model })
        eventMenu.occurrenceID = id
        eventMenu.popup()
    }

    Component {
        id: eventMenuComponent
        EventMenu {}
    }

    // The rest comes a turn after the frame, not inside the frame's notice, which others wait
    // for to know the view is shown.
    Connections {
        target: view.Window.window
        enabled: !view.drawn
        function onFrameSwapped() { afterFrame.start() }
    }
    Timer {
        id: afterFrame
        interval: 0
        onTriggered: view.drawn = true
    }

    // Only coming on screen scrolls: later changes of the days keep the offset. A timer rather
    // than a deferred call: a view being let go keeps no call that would run without it.
    Timer {
        interval: 0
        running: true
        onTriggered: {
            const top = view.topInset + grid.firstScrollHour() * grid.hourHeight
            scroller.contentY = Math.max(0, Math.min(top, scroller.contentHeight - scroller.height))
            view.shownDays = view.days.join(",")
            view.scrolledIn = true
        }
    }
}
