import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Shell

// The month row height levels as a picker submenu, "Smallest" (0) to "Largest" (4).
AppMenu {
    id: menu
    required property Preferences preferences
    required property Commands commands
    title: qsTr("Row Height")

    PickerAction { text: menu.commands.rowHeights[0].title; value: 0; current: menu.preferences.monthRowLevel; onPicked: v => menu.preferences.monthRowLevel = v }
    PickerAction { text: menu.commands.rowHeights[1].title; value: 1; current: menu.preferences.monthRowLevel; onPicked: v => menu.preferences.monthRowLevel = v }
    PickerAction { text: menu.commands.rowHeights[2].title; value: 2; current: menu.preferences.monthRowLevel; onPicked: v => menu.preferences.monthRowLevel = v }
    PickerAction { text: menu.commands.rowHeights[3].title; value: 3; current: menu.preferences.monthRowLevel; onPicked: v => menu.preferences.monthRowLevel = v }
    PickerAction { text: menu.commands.rowHeights[4].title; value: 4; current: menu.preferences.monthRowLevel; onPicked: v => menu.preferences.monthRowLevel = v }
}
