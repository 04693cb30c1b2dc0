import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Day

// Only the flagged days, in order under their month headers, with the same rows as the list
// of days; it opens at the first flagged day that is not past.
Item {
    id: view
    objectName: "flagListView"

    property AppModel model: AppModel
    readonly property alias listModel: listModel
    readonly property alias list: list
    property string menuDayKey

    FlagListModel {
        id: listModel
        days: view.model ? view.model.days : null
        navigation: view.model ? view.model.navigation : null
        selection: view.model ? view.model.selection : null
        panel: view.model ? view.model.panel : null
        texts: view.model ? view.model.texts : null
        daysOff: view.model ? view.model.daysOff : null
        events: view.model ? view.model.events : null
    }

    Text {
        objectName: "noFlaggedDays"
        anchors.fill: parent
        visible: listModel.count === 0
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: qsTr("No Flagged Days")
        textFormat: Text.PlainText
        font.pixelSize: Theme.subheadlineSize
        color: Theme.tertiaryText
    }

    TimeColumnWidth {
        id: timeColumn
        model: view.model
    }

    ListView {
        id: list
        objectName: "flagList"
        anchors.fill: parent
        visible: listModel.count > 0
        clip: true
        model: listModel
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        section.property: "monthTitle"
        section.delegate: ListMonthHeader {
            width: ListView.view.width
        }

        delegate: ListDayRow {
            id: dayRow
            required row
            width: ListView.view.width
            model: view.model
            spacing: view.model.preferences.listSpacing
            timeColumnWidth: timeColumn.implicitWidth
            onDayMenuRequested: (key, item, position) => view.openDayMenu(key, item, position)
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

    // Only on coming on screen: flagging a day later leaves the list where it is. A timer
    // rather than a deferred call: a view being let go keeps no call that would run without it.
    Timer {
        interval: 0
        running: true
        onTriggered: {
            const first = listModel.firstUpcomingIndex
            if (first >= 0)
                list.positionViewAtIndex(first, ListView.Beginning)
        }
    }
}
