import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls

// The context menu of a day: flag, day off, a range to here, copy. Its items are read from
// the model each time it opens.
AppMenu {
    id: menu
    objectName: "dayMenu"
    property AppModel model: AppModel
    property string dayKey
    property var state: ({})

    DayMenuCommands {
        id: commands
        days: menu.model ? menu.model.days : null
        navigation: menu.model ? menu.model.navigation : null
        selection: menu.model ? menu.model.selection : null
        daysOff: menu.model ? menu.model.daysOff : null
        copyTexts: menu.model ? menu.model.copyTexts : null
        texts: menu.model ? menu.model.texts : null
    }

    onAboutToShow: state = commands.dayMenu(dayKey)

    AppMenuItem {
        objectName: "dayMenuFlag"
        text: menu.state.flagTitle || ""
        icon.source: menu.state.flagSymbol ? "image://symbol/" + menu.state.flagSymbol : ""
        onTriggered: commands.toggleFlagOn(menu.dayKey)
    }
    AppMenuItem {
        objectName: "dayMenuDayOff"
        text: menu.state.dayOffTitle || ""
        icon.source: menu.state.dayOffSymbol ? "image://symbol/" + menu.state.dayOffSymbol : ""
        visible: menu.state.showsDayOff === true
        height: (menu.state.showsDayOff === true) ? implicitHeight : 0
        onTriggered: commands.editDayOffOn(menu.dayKey)
    }
    AppMenuItem {
        objectName: "dayMenuRange"
        text: qsTr("Select Range to Here")
        icon.source: "image://symbol/arrow.left.and.right"
        visible: menu.state.showsRange === true
        height: (menu.state.showsRange === true) ? implicitHeight : 0
        onTriggered: commands.extendRangeTo(menu.dayKey)
    }
    AppMenuItem {
        objectName: "dayMenuCopy"
        text: qsTr("Copy")
        icon.source: "image://symbol/doc.on.doc"
        onTriggered: commands.copyDay(menu.dayKey)
    }
}
