import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Shell

// How the month view shows the days of neighbouring months; disabled while the months scroll
// continuously, where it has no effect.
AppMenu {
    id: menu
    required property Preferences preferences
    required property Commands commands
    title: qsTr("Adjacent Months")
    enabled: menu.commands.adjacentMonthsEnabled

    PickerAction { text: menu.commands.adjacentMonthStyles[0].title; value: menu.commands.adjacentMonthStyles[0].value; current: menu.preferences.adjacentMonthStyle; onPicked: v => menu.preferences.adjacentMonthStyle = v }
    PickerAction { text: menu.commands.adjacentMonthStyles[1].title; value: menu.commands.adjacentMonthStyles[1].value; current: menu.preferences.adjacentMonthStyle; onPicked: v => menu.preferences.adjacentMonthStyle = v }
    PickerAction { text: menu.commands.adjacentMonthStyles[2].title; value: menu.commands.adjacentMonthStyles[2].value; current: menu.preferences.adjacentMonthStyle; onPicked: v => menu.preferences.adjacentMonthStyle = v }
}
