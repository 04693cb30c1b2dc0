import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Shell

// Whose events the calendar shows: the standard calendars, none, or a saved set. The checks
// come from the event service each time; choosing a checked item changes nothing, except
// "Don’t Show", which shows the events again.
AppMenu {
    id: menu
    required property AppModel model
    readonly property alias items: items
    // The calendar, with a minus while events are concealed.
    readonly property string symbol: items.symbol
    title: qsTr("Calendar Display")

    CalendarDisplayItems {
        id: items
        events: menu.model ? menu.model.events : null
        panel: menu.model ? menu.model.panel : null
    }

    CheckAction {
        objectName: "displayStandard"
        text: qsTr("Standard")
        on: items.standardChecked
        onChosen: items.chooseStandard()
    }
    CheckAction {
        objectName: "displayConceal"
        text: qsTr("Don’t Show")
        on: items.concealed
        onChosen: items.toggleConcealed()
    }
    MenuSeparator {}
    MenuItem {
        objectName: "displayOther"
        text: qsTr("Other…")
        visible: items.sets.length === 0
        height: (items.sets.length === 0) ? implicitHeight : 0
        onTriggered: items.makeSet()
    }

    Instantiator {
        model: items.sets
        delegate: PlainMenuItem {
            required property var modelData
            objectName: "displaySet-" + modelData.id
            text: modelData.name
            checkable: true
            checked: modelData.checked
            onTriggered: {
                checked = Qt.binding(() => modelData.checked)
                items.chooseSet(modelData.id)
            }
        }
        onObjectAdded: (index, object) => menu.insertItem(4 + index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}
