import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Day

// The list mode: consecutive days around the focus, one row each, under month headers that
// scroll away with their month. The window of days moves only when the focus nears its ends
// or the calendar is asked to show the focus; it then scrolls the focus row to the top. A
// pinch scales the rows' spacing.
Item {
    id: view
    objectName: "dayListView"

    property AppModel model: AppModel
    readonly property alias listModel: listModel
    readonly property alias list: list
    property string menuDayKey
    // Whether the view has been drawn once: rows beyond the screen wait for it, so the view
    // shows with only the rows in sight made.
    property bool drawn: false

    DayListModel {
        id: listModel
        days: view.model ? view.model.days : null
        navigation: view.model ? view.model.navigation : null
        selection: view.model ? view.model.selection : null
        panel: view.model ? view.model.panel : null
        texts: view.model ? view.model.texts : null
        daysOff: view.model ? view.model.daysOff : null
        events: view.model ? view.model.events : null
        isUserScrolling: list.moving
        onScrollRequested: index => {
            scrollLater.index = index
            scrollLater.restart()
        }
    }

    // A timer rather than a deferred call: a view being let go keeps no call that would run
    // without it. A view being left (hidden by its loader) makes no rows for a last scroll: a
    // switch to another view reveals the focus on its way.
    Timer {
        id: scrollLater
        property int index: -1
        interval: 0
        onTriggered: {
            if (view.visible)
                list.positionViewAtIndex(scrollLater.index, ListView.Beginning)
        }
    }

    TimeColumnWidth {
        id: timeColumn
        model: view.model
    }

    ListView {
        id: list
        objectName: "dayList"
        anchors.fill: parent
        clip: true
        model: listModel
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: view.drawn ? 400 : 0
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        section.property: "monthTitle"
        section.delegate: ListMonthHeader {
            width: ListView.view.width
        }

        delegate: ListDayRow {
            id: dayRow
            required property string key
            required property bool isMonthStart
            required row
            width: ListView.view.width
            model: view.model
            spacing: view.model.preferences.listSpacing
            timeColumnWidth: timeColumn.implicitWidth
            onDayMenuRequested: (key, item, position) => view.openDayMenu(key, item, position)
            onYChanged: if (isMonthStart) listModel.reportMonthStart(key, y - list.originY)
            Component.onCompleted: if (isMonthStart) listModel.reportMonthStart(key, y - list.originY)
        }

        onContentYChanged: listModel.setScrollY(contentY - originY)

        PinchToScale {
            value: view.model.preferences.listSpacing
            minimum: 0.4
            maximum: 3
            onScaled: value => view.model.preferences.listSpacing = value
        }
    }

    // Made the first time a day's menu is asked for: most visits open none.
    property DayMenu dayMenu: null
    Component {
        id: dayMenuComponent
        DayMenu {}
    }

    function openDayMenu(key, item, position) {
        menuDayKey = key
        if (!dayMenu)
            dayMenu = dayMenuComponent.createObject(view, { model: view.model })
        dayMenu.dayKey = key
        const point = item.mapToItem(view, position.x, position.y)
        dayMenu.popup(view, point.x, point.y)
    }

    Connections {
        target: view.Window.window
        enabled: !view.drawn
        function onFrameSwapped() { view.drawn = true }
    }

    Component.onCompleted: listModel.appear()
}
