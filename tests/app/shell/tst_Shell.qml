import QtQuick
import QtQuick.Controls
import QtTest
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors
import Daybrook.Month
import Daybrook.Shell

TestCase {
    id: test
    name: "Shell"
    when: windowShown

    property var window: null

    Component {
        id: fileImportComponent
        CalendarFileImport {}
    }

    function init() {
        const component = Qt.createComponent(mainWindowUrl)
        verify(component.status === Component.Ready, component.errorString())
        window = createTemporaryObject(component, null)
        verify(window !== null)
        tryCompare(window, "visible", true)
        tryVerify(() => window.isFilled, 30000)
        window.requestActivate()
        tryVerify(() => window.active)
    }

    function cleanup() {
        AppModel.preferences.mode = "month"
        AppModel.preferences.weekStart = "system"
        AppModel.preferences.showsInspector = true
        AppModel.panel.searchText = ""
        AppModel.panel.showDay()
    }

    // The menu with its items, made as when it opens.
    function menuNamed(objectName) {
        const menu = unopenedMenu(objectName)
        if (menu)
            menu.makeItems()
        return menu
    }

    function unopenedMenu(objectName) {
        const menus = window.menuBar.menus
        for (let index = 0; index < menus.length; ++index) {
            if (menus[index].objectName === objectName)
                return menus[index]
        }
        return null
    }

    // Each item's text in order; "-" for a divider.
    function itemTexts(menu) {
        const texts = []
        for (let index = 0; index < menu.count; ++index) {
            const item = menu.itemAt(index)
            texts.push(item instanceof MenuSeparator ? "-" : item.text)
        }
        return texts
    }

    function test_menusListTheirItemsInOrder() {
        compare(itemTexts(menuNamed("fileMenu")),
                ["New Event…", "Import Calendar…", "-", "Calendars…", "-", "Settings…", "Quit"])
        compare(itemTexts(menuNamed("editMenu")),
                ["Cut", "Copy", "Paste", "-", "Paste and Check Dates", "Flag", "-",
                 "Mark as Day Off…", "Days Off…"])
        compare(itemTexts(menuNamed("viewMenu")),
                ["List", "Day", "Week", "Month", "Year", "-", "View Options", "Timeline",
                 "Day Style", "Week Style", "Continuous Month Scrolling", "Month Row Height",
                 "Adjacent Months", "-", "Calendar Display", "Filter by Flag", "Show Scheduling"])
        compare(itemTexts(menuNamed("goMenu")),
                ["Today", "Previous", "Next", "-", "Back to the Day Viewed Before",
                 "Forward to the Day You Came Back From", "-", "Find…", "Go to Scheduling Field"])
    }

    function test_shortcutsReachTheModel() {
        keyClick(Qt.Key_5, Qt.ControlModifier)
        compare(AppModel.preferences.mode, "list")
        keyClick(Qt.Key_1, Qt.ControlModifier)
        compare(AppModel.preferences.mode, "day")
        keyClick(Qt.Key_F, Qt.ControlModifier)
        compare(AppModel.panel.panelKind, "search")
        keyClick(Qt.Key_Escape)
        compare(AppModel.panel.panelKind, "day")
        keyClick(Qt.Key_F, Qt.ControlModifier | Qt.ShiftModifier)
        verify(AppModel.selection.isFlagged(AppModel.navigation.focusKey))
        compare(window.commands.flagTitle, "Remove Flag")
        keyClick(Qt.Key_F, Qt.ControlModifier | Qt.ShiftModifier)
        verify(!AppModel.selection.isFlagged(AppModel.navigation.focusKey))
    }

    // The menus make their items when they first open; their shortcuts work before that.
    function test_shortcutsWorkBeforeTheirMenuOpens() {
        const viewMenu = unopenedMenu("viewMenu")
        const goMenu = unopenedMenu("goMenu")
        compare(viewMenu.count, 0)
        compare(goMenu.count, 0)
        keyClick(Qt.Key_1, Qt.ControlModifier)
        compare(AppModel.preferences.mode, "day")
        keyClick(Qt.Key_Right, Qt.ControlModifier)
        verify(AppModel.navigation.focusKey !== AppModel.days.todayKey)
        keyClick(Qt.Key_T, Qt.ControlModifier)
        compare(AppModel.navigation.focusKey, AppModel.days.todayKey)
        compare(viewMenu.count, 0)
        viewMenu.open()
        tryVerify(() => viewMenu.opened)
        compare(viewMenu.count, 17)
        const adjacent = viewMenu.itemAt(12)
        compare(adjacent.text, "Adjacent Months")
        AppModel.preferences.monthContinuous = true
        verify(!adjacent.enabled)
        AppModel.preferences.monthContinuous = false
        verify(adjacent.enabled)
        viewMenu.close()
    }

    function test_theCheckedModeStaysChecked() {
        const viewMenu = menuNamed("viewMenu")
        const month = viewMenu.itemAt(3).action
        compare(month.text, "Month")
        verify(month.checked)
        month.trigger()
        verify(month.checked)
        compare(AppModel.preferences.mode, "month")
        viewMenu.itemAt(2).action.trigger()
        compare(AppModel.preferences.mode, "week")
        verify(!month.checked)
    }

    function test_toolbarOrder() {
        const bar = window.header
        const picker = findChild(bar, "modePicker")
        const segments = []
        for (let index = 0; index < picker.children.length; ++index) {
            if (picker.children[index].text !== undefined)
                segments.push(picker.children[index].text)
        }
        compare(segments, ["List", "Day", "Week", "Month", "Year"])
        const names = ["previousButton", "todayButton", "nextButton", "modePicker",
                       "viewOptionsButton", "searchButton", "newEventButton", "schedulingToggle"]
        let lastX = -1
        for (const name of names) {
            const item = findChild(bar, name)
            verify(item !== null, name)
            const x = item.mapToItem(bar, 0, 0).x
            verify(x > lastX, name)
            lastX = x
        }
        compare(findChild(bar, "viewOptionsButton").Accessible.name, "View Options")
        AppModel.preferences.mode = "year"
        verify(!findChild(bar, "viewOptionsButton").enabled)
        AppModel.preferences.mode = "day"
        verify(findChild(bar, "viewOptionsButton").enabled)
        mouseClick(findChild(bar, "mode-list"))
        compare(AppModel.preferences.mode, "list")
    }

    function test_headerShowsTheDateBlockOnlyWithoutTheInspector() {
        const block = findChild(window.rootView, "dateBlock")
        verify(!block.visible)
        mouseClick(findChild(window.header, "schedulingToggle"))
        verify(!AppModel.preferences.showsInspector)
        tryVerify(() => block.visible)
    }

    Component {
        id: headerComponent
        WeekdayHeader { width: 700 }
    }

    function test_weekdayHeaderStartsOnTheCalendarsFirstWeekday() {
        const header = createTemporaryObject(headerComponent, window.contentItem)
        AppModel.preferences.weekStart = "monday"
        tryVerify(() => findChild(header, "weekday-2").x < findChild(header, "weekday-1").x)
        const first = findChild(header, "weekday-2")
        compare(first.text, "Mon")
        compare(first.Accessible.name, "Monday")
        compare(first.focusPolicy, Qt.NoFocus)
        mouseClick(first)
        compare(AppModel.panel.panelKind, "weekday")
        verify(first.selected)
        mouseClick(first)
        compare(AppModel.panel.panelKind, "day")
    }

    function test_settingsOpenPagesInTheMainWindow() {
        const settings = window.settingsWindow
        settings.present()
        tryCompare(settings, "visible", true)
        compare(settings.width, 440)
        window.hide()
        const button = findChild(settings.contentItem, "calendarsButton")
        mouseClick(button)
        compare(AppModel.panel.panelKind, "editor")
        compare(AppModel.panel.editorPage.kind, "calendars")
        tryCompare(window, "visible", true)
        settings.close()
    }

    Component {
        id: pagerComponent
        SwipePager {
            property var asked: []
            width: 300
            height: 200
            inset: 64
            page: Component {
                Rectangle {
                    property int pageIndex: 99
                    onPageIndexChanged: parent.parent.parent.asked.push(pageIndex)
                }
            }
        }
    }

    function test_swipePagerShowsTheCurrentPageInPlace() {
        const pager = createTemporaryObject(pagerComponent, window.contentItem)
        compare(pager.extent, 300)
        compare(pager.pageSpan, 236)
        compare(pager.asked, [0])
        const current = findChild(pager, "currentPage")
        compare(current.x, 0)
        compare(current.width, 300)

        pager.width = 50
        compare(pager.pageSpan, 1)
        pager.axis = Qt.Vertical
        compare(pager.extent, 200)

        pager.reduceMotion = true
        pager.live = 30
        compare(pager.pageOffset, 0)
        compare(pager.asked, [0])
        pager.reduceMotion = false
        compare(pager.pageOffset, 30)
        compare(current.y, 30)
        tryVerify(() => pager.asked.indexOf(-1) >= 0)
    }

    Component {
        id: resultRowComponent
        SearchResultRow {
            width: 300
            row: ({ title: "<b>x</b>", dateLine: "Sat, Jun 21", location: "<i>room</i>",
                    color: "", isRecurring: true })
        }
    }

    Component {
        id: setItemComponent
        PlainMenuItem { text: "<b>x</b>" }
    }

    // Names from the user's data show their markup as typed.
    function test_userTextsArePlain() {
        const row = createTemporaryObject(resultRowComponent, window.contentItem)
        const texts = []
        const visit = item => {
            if (item.textFormat !== undefined && item.text !== undefined)
                texts.push(item)
            for (let index = 0; index < item.children.length; ++index)
                visit(item.children[index])
        }
        visit(row)
        verify(texts.length >= 3)
        for (const text of texts)
            compare(text.textFormat, Text.PlainText, text.text)
        const item = createTemporaryObject(setItemComponent, window.contentItem)
        compare(item.contentItem.textFormat, Text.PlainText)
        compare(item.contentItem.text, "<b>x</b>")
    }

    function test_screenshot() {
        const image = grabImage(window.contentItem)
        compare(image.width, window.contentItem.width)
        compare(image.height, window.contentItem.height)
    }

    // A new event's draft stays while the scheduling column is hidden and shown again.
    function test_aDraftOutlivesItsHiddenColumn() {
        keyClick(Qt.Key_N, Qt.ControlModifier)
        compare(AppModel.panel.editorPage.kind, "eventEditor")
        let title = null
        tryVerify(() => {
            title = findChild(window.rootView, "titleField")
            return title !== null && title.activeFocus
        })
        for (const letter of "Picnic")
            keyClick(letter)
        keyClick(Qt.Key_I, Qt.ControlModifier | Qt.AltModifier)
        verify(!AppModel.preferences.showsInspector)
        tryVerify(() => findChild(window.rootView, "titleField") === null)
        keyClick(Qt.Key_I, Qt.ControlModifier | Qt.AltModifier)
        verify(AppModel.preferences.showsInspector)
        tryVerify(() => findChild(window.rootView, "titleField") !== null)
        compare(findChild(window.rootView, "titleField").text, "Picnic")
        // Another day's new event starts afresh.
        AppModel.panel.openEventEditor("new", "2025-06-25")
        tryVerify(() => findChild(window.rootView, "titleField") !== null
                  && findChild(window.rootView, "titleField").text === "")
        AppModel.panel.showDay()
    }

    // Starts a new event on the focus day and types its title.
    function writeNewEvent(title) {
        keyClick(Qt.Key_N, Qt.ControlModifier)
        compare(AppModel.panel.editorPage.kind, "eventEditor")
        let field = null
        tryVerify(() => (field = findChild(window.rootView, "titleField")) !== null
                  && field.activeFocus)
        for (const letter of title)
            keyClick(letter)
    }

    function titleFieldText() {
        const field = findChild(window.rootView, "titleField")
        return field === null ? null : field.text
    }

    function chooseFromFileMenu(title) {
        mouseClick(window.menuBar.itemAt(0))
        const fileMenu = unopenedMenu("fileMenu")
        tryVerify(() => fileMenu.opened)
        // The menu makes its items as it opens: a click before the item has its place in the
        // list lands on another item.
        let item = null
        tryVerify(() => (item = itemTitled(fileMenu, title)) !== null
                  && (item === fileMenu.itemAt(0) || item.y > 0))
        waitForRendering(fileMenu.contentItem)
        mouseClick(item)
        tryVerify(() => !fileMenu.visible)
    }

    // A page opened from a menu over a new event leaves the event waiting: Back returns to it
    // as it was, also from a page below that one.
    function test_aDraftWaitsUnderAPageOpenedFromTheMenu() {
        writeNewEvent("Picnic")
        chooseFromFileMenu("Calendars…")
        compare(AppModel.panel.editorPage.kind, "calendars")
        tryVerify(() => titleFieldText() === null)
        AppModel.panel.openEditorPage("calendarEditor", "", false)
        compare(AppModel.panel.editorPage.kind, "calendarEditor")
        for (const page of ["calendars", "eventEditor"]) {
            let back = null
            tryVerify(() => (back = findChild(window.rootView, "backButton")) !== null
                      && back.visible)
            mouseClick(back)
            compare(AppModel.panel.editorPage.kind, page)
        }
        tryVerify(() => titleFieldText() === "Picnic")
        // Leaving the event's editor drops the draft: the next new event starts afresh.
        mouseClick(findChild(window.rootView, "cancelButton"))
        compare(AppModel.panel.panelKind, "day")
        keyClick(Qt.Key_N, Qt.ControlModifier)
        tryVerify(() => titleFieldText() === "")
        AppModel.panel.showDay()
    }

    // Quitting, with the shortcut or by closing the window, asks while an event being written
    // would be lost; keeping it leaves the event as it was, and the question comes again.
    function test_quittingWithAnUnsavedEventAsks() {
        keyClick(Qt.Key_N, Qt.ControlModifier)
        tryVerify(() => titleFieldText() === "")
        verify(!window.commands.quitAsks(), "an untouched new event is nothing to lose")
        AppModel.panel.showDay()
        writeNewEvent("Picnic")
        verify(window.commands.quitAsks())
        // Made the first time it asks.
        verify(!window.filled.quitConfirmation || !window.filled.quitConfirmation.visible)
        chooseFromFileMenu("Quit")
        const dialog = window.filled.quitConfirmation
        tryVerify(() => dialog.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible)
        compare(titleFieldText(), "Picnic")
        // The platform's Quit keys: Ctrl+Q on the desktop, none on the offscreen platform.
        if (ShortcutText.of(StandardKey.Quit) === "Ctrl+Q")
            keyClick(Qt.Key_Q, Qt.ControlModifier)
        else
            chooseFromFileMenu("Quit")
        tryVerify(() => dialog.opened)
        mouseClick(findChild(dialog.contentItem, "keepEditing"))
        tryVerify(() => !dialog.visible)
        window.close()
        tryVerify(() => dialog.opened)
        verify(window.visible)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible)
        compare(titleFieldText(), "Picnic")
        AppModel.panel.showDay()
    }

    function itemTitled(menu, text) {
        for (let index = 0; index < menu.count; ++index) {
            if (menu.itemAt(index).text === text)
                return menu.itemAt(index)
        }
        return null
    }

    // The menus look like what they do: an item that cannot act is greyed and a click on it
    // does nothing, shortcuts show on the right, and after Escape one click opens the menu.
    function test_menusLookLikeWhatTheyDo() {
        AppModel.preferences.mode = "month"
        const bar = window.menuBar
        const viewItem = bar.itemAt(2)
        const viewMenu = unopenedMenu("viewMenu")
        mouseClick(viewItem)
        tryVerify(() => viewMenu.opened)
        const timeline = itemTitled(viewMenu, "Timeline")
        const month = itemTitled(viewMenu, "Month")
        verify(!timeline.enabled && month.enabled)
        const greyed = findChild(timeline, "menuItemTitle")
        const plain = findChild(month, "menuItemTitle")
        verify(!Qt.colorEqual(greyed.color, plain.color), "greyed " + greyed.color + ", plain " + plain.color)
        compare(findChild(timeline, "menuItemShortcut").text, "Ctrl+L")
        compare(findChild(month, "menuItemShortcut").text, "Ctrl+3")
        const shortcut = findChild(month, "menuItemShortcut")
        verify(shortcut.mapToItem(month, shortcut.width, 0).x > month.width - 40)
        mouseClick(timeline)
        verify(viewMenu.opened)
        verify(!AppModel.preferences.showsTimeline)

        keyClick(Qt.Key_Escape)
        tryVerify(() => !viewMenu.visible)
        mouseClick(viewItem)
        tryVerify(() => viewMenu.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !viewMenu.visible)
        // Another menu after Escape opens with one click as well.
        const goMenu = unopenedMenu("goMenu")
        mouseClick(bar.itemAt(3))
        tryVerify(() => goMenu.opened)
        compare(findChild(itemTitled(goMenu, "Today"), "menuItemShortcut").text, "Ctrl+T")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !goMenu.visible)
        // The bar settles once the menu has closed; the next test starts from a bar at rest.
        tryVerify(() => !bar.itemAt(3).highlighted)
    }

    // The Calendar Display item shows the calendar, with a minus while events are concealed.
    function test_calendarDisplayShowsItsSymbol() {
        const viewMenu = menuNamed("viewMenu")
        const display = itemTitled(viewMenu, "Calendar Display")
        compare(String(display.icon.source), "image://symbol/calendar")
        AppModel.events.isConcealed = true
        compare(String(display.icon.source), "image://symbol/calendar.badge.minus")
        AppModel.events.isConcealed = false
        viewMenu.open()
        tryVerify(() => viewMenu.opened)
        const title = findChild(display, "menuItemTitle")
        verify(title.icon.source.toString().length > 0)
        viewMenu.close()
    }

    // A large file (107,963 events, about 74 a day) is read and imported on a worker: the
    // page shows the progress, Escape stops the import and leaves the calendars as they
    // were, and the import run again shows the events of the days.
    function test_aLargeImportShowsProgressAndStopsOnEscape() {
        const url = scratchFolderUrl + "/Large.ics"
        verify(viewStaging.writeDenseCalendar(url, 107963, 74))
        const before = AppModel.events.calendarList.map(c => c.id)
        const importer = createTemporaryObject(fileImportComponent, test,
                                               { events: AppModel.events, panel: AppModel.panel })
        importer.fileChosen(url)
        tryVerify(() => findChild(window, "ImportPage") !== null)
        const page = findChild(window, "ImportPage")
        const working = findChild(page, "workingState")
        const staged = findChild(page, "stagedState")
        tryVerify(() => staged.visible, 180000)
        compare(findChild(page, "countText").text, "107,963 events")

        mouseClick(findChild(page, "importButton"))
        verify(working.visible)
        compare(findChild(page, "workText").text, "Importing 107,963 events…")
        const bar = findChild(page, "importProgress")
        verify(bar.visible && bar.value < 1)
        keyClick(Qt.Key_Escape)
        verify(staged.visible)
        verify(findChild(page, "importButton").enabled)
        compare(AppModel.events.calendarList.map(c => c.id), before)

        mouseClick(findChild(page, "importButton"))
        tryVerify(() => findChild(page, "importedState").visible, 180000)
        compare(findChild(page, "resultText").text, "Imported 107,963 events.")
        const made = AppModel.events.calendarList.filter(c => before.indexOf(c.id) < 0)
        compare(made.length, 1)
        compare(made[0].name, "Dense")
        AppModel.events.deleteAppCalendar(made[0].id)
    }
}
