import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Shell

// The menus of the main window: File, Edit, View and Go. Titles, enabled states and checks
// come from the commands object; every item acts on the model through it.
MenuBar {
    id: bar

    required property Commands commands
    required property AppModel model
    required property Window hostWindow
    signal settingsRequested()
    signal quitRequested()

    // The text field (a TextInput or a TextEdit) the edit commands act on: the focused one,
    // kept while the focus is in the bar or one of its menus (which take it while open).
    property var editField: null
    readonly property bool canCopy: !!editField && editField.selectedText.length > 0
    readonly property bool canCut: canCopy && !editField.readOnly
    readonly property bool canPaste: !!editField && editField.canPaste && !editField.readOnly

    Connections {
        target: bar.hostWindow
        function onActiveFocusItemChanged() {
            const focused = bar.hostWindow.activeFocusItem
            if (bar.isTextField(focused))
                bar.editField = focused
            else if (!bar.holdsFocusForMenus(focused))
                bar.editField = null
        }
    }

    function isTextField(item) {
        return !!item && typeof item.cut === "function" && typeof item.paste === "function"
            && item.selectedText !== undefined
    }

    function holdsFocusForMenus(item) {
        for (let inside = item; inside; inside = inside.parent) {
            if (inside === bar || inside === bar.Overlay.overlay)
                return true
        }
        return false
    }

    function editCommand(command) {
        const field = bar.editField
        if (!field)
            return
        field.forceActiveFocus()
        field[command]()
    }

    // A menu closed from outside the bar leaves the bar as if it were still open.
    Component.onCompleted: {
        for (let index = 0; index < bar.count; ++index) {
            const menu = bar.menuAt(index)
            const title = bar.itemAt(index)
            menu.closed.connect(() => Qt.callLater(() => {
                if (title.highlighted && !menu.visible)
                    MenuBarSettling.settle(bar)
            }))
        }
    }

    LazyMenu {
        objectName: "fileMenu"
        title: qsTr("&File")
        entries: [
            Action { objectName: "newEvent"; text: qsTr("New Event…"); shortcut: "Ctrl+N"; onTriggered: bar.commands.newEvent() },
            Action { objectName: "importCalendar"; text: qsTr("Import Calendar…"); onTriggered: bar.commands.importCalendar() },
            MenuDivider {},
            Action { objectName: "calendars"; text: qsTr("Calendars…"); onTriggered: bar.commands.openCalendars() },
            MenuDivider {},
            Action { objectName: "settings"; text: qsTr("Settings…"); shortcut: "Ctrl+,"; onTriggered: bar.settingsRequested() },
            Action { objectName: "quit"; text: qsTr("Quit"); shortcut: StandardKey.Quit; onTriggered: bar.quitRequested() }
        ]
    }

    LazyMenu {
        objectName: "editMenu"
        title: qsTr("&Edit")
        // Cut, copy and paste act on the focused text field; a field takes these keys itself.
        entries: [
            Action {
                text: qsTr("Cut"); shortcut: StandardKey.Cut; enabled: bar.canCut
                onTriggered: bar.editCommand("cut")
            },
            Action {
                text: qsTr("Copy"); shortcut: StandardKey.Copy; enabled: bar.canCopy
                onTriggered: bar.editCommand("copy")
            },
            Action {
                text: qsTr("Paste"); shortcut: StandardKey.Paste; enabled: bar.canPaste
                onTriggered: bar.editCommand("paste")
            },
            MenuDivider {},
            Action { objectName: "pasteAndCheck"; text: qsTr("Paste and Check Dates"); shortcut: "Ctrl+Shift+V"; onTriggered: bar.commands.pasteAndCheckDates() },
            Action { objectName: "flag"; text: bar.commands.flagTitle; shortcut: "Ctrl+Shift+F"; onTriggered: bar.commands.toggleFlag() },
            MenuDivider {},
            Action { objectName: "dayOff"; text: bar.commands.dayOffTitle; enabled: bar.commands.canEditDaysOff; onTriggered: bar.commands.editDayOff() },
            Action { objectName: "daysOff"; text: qsTr("Days Off…"); onTriggered: bar.commands.openDaysOff() }
        ]
    }

    LazyMenu {
        id: viewMenu
        objectName: "viewMenu"
        title: qsTr("&View")
        entries: [
            ModeAction { index: 0; commands: bar.commands; model: bar.model },
            ModeAction { index: 1; commands: bar.commands; model: bar.model },
            ModeAction { index: 2; commands: bar.commands; model: bar.model },
            ModeAction { index: 3; commands: bar.commands; model: bar.model },
            ModeAction { index: 4; commands: bar.commands; model: bar.model },
            MenuDivider {},
            Component { MenuItem { text: qsTr("View Options"); enabled: false } },
            CheckAction {
                objectName: "timeline"
                text: qsTr("Timeline"); shortcut: "Ctrl+L"
                enabled: bar.commands.timelineEnabled
                on: bar.model.preferences.showsTimeline
                onChosen: checked => bar.model.preferences.showsTimeline = checked
            },
            Component {
                AppMenu {
                    objectName: "dayStyleMenu"
                    title: qsTr("Day Style")
                    PickerAction { text: bar.commands.dayLayouts[0].title; value: bar.commands.dayLayouts[0].value; current: bar.model.preferences.dayLayout; onPicked: v => bar.model.preferences.dayLayout = v }
                    PickerAction { text: bar.commands.dayLayouts[1].title; value: bar.commands.dayLayouts[1].value; current: bar.model.preferences.dayLayout; onPicked: v => bar.model.preferences.dayLayout = v }
                    PickerAction { text: bar.commands.dayLayouts[2].title; value: bar.commands.dayLayouts[2].value; current: bar.model.preferences.dayLayout; onPicked: v => bar.model.preferences.dayLayout = v }
                }
            },
            Component {
                AppMenu {
                    objectName: "weekStyleMenu"
                    title: qsTr("Week Style")
                    PickerAction { text: bar.commands.weekLayouts[0].title; value: bar.commands.weekLayouts[0].value; current: bar.model.preferences.weekLayout; onPicked: v => bar.model.preferences.weekLayout = v }
                    PickerAction { text: bar.commands.weekLayouts[1].title; value: bar.commands.weekLayouts[1].value; current: bar.model.preferences.weekLayout; onPicked: v => bar.model.preferences.weekLayout = v }
                    PickerAction { text: bar.commands.weekLayouts[2].title; value: bar.commands.weekLayouts[2].value; current: bar.model.preferences.weekLayout; onPicked: v => bar.model.preferences.weekLayout = v }
                    PickerAction { text: bar.commands.weekLayouts[3].title; value: bar.commands.weekLayouts[3].value; current: bar.model.preferences.weekLayout; onPicked: v => bar.model.preferences.weekLayout = v }
                }
            },
            CheckAction {
                objectName: "continuousMonth"
                text: qsTr("Continuous Month Scrolling")
                on: bar.model.preferences.monthContinuous
                onChosen: checked => bar.model.preferences.monthContinuous = checked
            },
            Component {
                RowHeightMenu {
                    objectName: "rowHeightMenu"
                    title: qsTr("Month Row Height")
                    preferences: bar.model.preferences
                    commands: bar.commands
                    enabled: bar.commands.rowHeightEnabled
                }
            },
            Component {
                AdjacentMonthsPicker {
                    objectName: "adjacentMonthsMenu"
                    preferences: bar.model.preferences
                    commands: bar.commands
                }
            },
            MenuDivider {},
            Component {
                CalendarDisplayMenu {
                    objectName: "calendarDisplayMenu"
                    model: bar.model
                    enabled: bar.commands.calendarDisplayEnabled
                }
            },
            CheckAction {
                objectName: "flagFilter"
                text: qsTr("Filter by Flag")
                on: bar.model.panel.isFlagFilterOn
                onChosen: checked => bar.model.panel.isFlagFilterOn = checked
            },
            CheckAction {
                objectName: "showScheduling"
                text: qsTr("Show Scheduling"); shortcut: "Ctrl+Alt+I"
                on: bar.model.preferences.showsInspector
                onChosen: checked => bar.model.preferences.showsInspector = checked
            }
        ]
    }

    LazyMenu {
        objectName: "goMenu"
        title: qsTr("&Go")
        // A focused text field keeps Ctrl+Left and Ctrl+Right as its word moves.
        entries: [
            Action { objectName: "today"; text: qsTr("Today"); shortcut: "Ctrl+T"; onTriggered: bar.commands.today() },
            Action { objectName: "previous"; text: qsTr("Previous"); shortcut: "Ctrl+Left"; onTriggered: bar.commands.previous() },
            Action { objectName: "next"; text: qsTr("Next"); shortcut: "Ctrl+Right"; onTriggered: bar.commands.next() },
            MenuDivider {},
            Action { objectName: "back"; text: qsTr("Back to the Day Viewed Before"); shortcut: "Ctrl+["; enabled: bar.commands.canGoBack; onTriggered: bar.commands.back() },
            Action { objectName: "forward"; text: qsTr("Forward to the Day You Came Back From"); shortcut: "Ctrl+]"; enabled: bar.commands.canGoForward; onTriggered: bar.commands.forward() },
            MenuDivider {},
            Action { objectName: "find"; text: qsTr("Find…"); shortcut: "Ctrl+F"; onTriggered: bar.commands.find() },
            Action { objectName: "schedulingField"; text: qsTr("Go to Scheduling Field"); shortcut: "Ctrl+Shift+T"; onTriggered: bar.commands.goToSchedulingField() }
        ]
    }

    component ModeAction: CheckAction {
        id: modeAction
        required property int index
        required property Commands commands
        required property AppModel model
        readonly property var entry: commands.modes[index]
        objectName: "mode-" + entry.value
        text: entry.title
        shortcut: entry.shortcut
        on: model.preferences.mode === entry.value
        onChosen: checked => { if (checked) modeAction.commands.chooseMode(modeAction.entry.value) }
    }
}
