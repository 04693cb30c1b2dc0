import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Shell

// How the current view looks: the day or week style as choices under their title, or the
// month's scrolling with its row height (continuous) or adjacent months (paged) as a submenu.
// The year and the list have no options.
Item {
    id: options
    required property AppModel model
    required property Commands commands

    // Each menu is made the first time it opens: most sessions never open some of them.
    readonly property Component currentComponent: model.preferences.mode === "day" ? dayMenu
                                                : model.preferences.mode === "week" ? weekMenu
                                                : model.preferences.mode === "month" ? monthMenu : null
    property var madeMenus: ({})
    readonly property Menu currentMenu: madeMenus[model.preferences.mode] || null

    function popup(below) {
        if (!currentComponent)
            return
        if (!madeMenus[model.preferences.mode]) {
            const made = Object.assign({}, madeMenus)
            made[model.preferences.mode] = currentComponent.createObject(options)
            madeMenus = made
        }
        currentMenu.popup(below, 0, below.height)
    }

    Component {
        id: dayMenu
        AppMenu {
            objectName: "dayOptions"
            MenuItem { text: qsTr("Day Style"); enabled: false; font.bold: true }
            PickerAction { text: options.commands.dayLayouts[0].title; value: options.commands.dayLayouts[0].value; current: options.model.preferences.dayLayout; onPicked: v => options.model.preferences.dayLayout = v }
            PickerAction { text: options.commands.dayLayouts[1].title; value: options.commands.dayLayouts[1].value; current: options.model.preferences.dayLayout; onPicked: v => options.model.preferences.dayLayout = v }
            PickerAction { text: options.commands.dayLayouts[2].title; value: options.commands.dayLayouts[2].value; current: options.model.preferences.dayLayout; onPicked: v => options.model.preferences.dayLayout = v }
        }
    }

    Component {
        id: weekMenu
        AppMenu {
            objectName: "weekOptions"
            MenuItem { text: qsTr("Week Style"); enabled: false; font.bold: true }
            PickerAction { text: options.commands.weekLayouts[0].title; value: options.commands.weekLayouts[0].value; current: options.model.preferences.weekLayout; onPicked: v => options.model.preferences.weekLayout = v }
            PickerAction { text: options.commands.weekLayouts[1].title; value: options.commands.weekLayouts[1].value; current: options.model.preferences.weekLayout; onPicked: v => options.model.preferences.weekLayout = v }
            PickerAction { text: options.commands.weekLayouts[2].title; value: options.commands.weekLayouts[2].value; current: options.model.preferences.weekLayout; onPicked: v => options.model.preferences.weekLayout = v }
            PickerAction { text: options.commands.weekLayouts[3].title; value: options.commands.weekLayouts[3].value; current: options.model.preferences.weekLayout; onPicked: v => options.model.preferences.weekLayout = v }
        }
    }

    Component {
        id: monthMenu
        AppMenu {
            objectName: "monthOptions"
            readonly property bool continuous: options.model.preferences.monthContinuous

            MonthContinuousToggle { preferences: options.model.preferences }
            RowHeightMenu { id: rowHeight; objectName: "monthRowHeight"; preferences: options.model.preferences; commands: options.commands }
            AdjacentMonthsPicker { id: adjacent; objectName: "monthAdjacent"; preferences: options.model.preferences; commands: options.commands }

            // Only one of the two shows: the row height while continuous, else the adjacent months.
            function showSecondControl() {
                const rowItem = itemAt(1)
                const adjacentItem = itemAt(2)
                if (!rowItem || !adjacentItem)
                    return
                rowItem.visible = continuous
                rowItem.height = continuous ? rowItem.implicitHeight : 0
                adjacentItem.visible = !continuous
                adjacentItem.height = continuous ? 0 : adjacentItem.implicitHeight
            }
            onContinuousChanged: showSecondControl()
            onAboutToShow: showSecondControl()
        }
    }
}
