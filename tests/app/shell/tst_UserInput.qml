import QtQuick
import QtTest
import Daybrook.Model

// The main window driven through the events a user gives: wheels and touchpads over every
// scroll view, the mouse dragging the agenda's grabber and the hour grid, keys typed into the
// search field, the day menu opened, dismissed and opened again.
TestCase {
    id: testCase
    name: "UserInput"
    when: windowShown

    property var window: null

    function init() {
        AppModel.preferences.mode = "month"
        AppModel.preferences.monthContinuous = false
        AppModel.preferences.showsInspector = true
        AppModel.navigation.selectDay("2025-06-18")
        const component = Qt.createComponent(mainWindowUrl)
        verify(component.status === Component.Ready, component.errorString())
        window = createTemporaryObject(component, null)
        tryCompare(window, "visible", true)
        tryVerify(() => window.isFilled, 30000)
        window.requestActivate()
        tryVerify(() => window.active)
    }

    function cleanup() {
        AppModel.panel.searchText = ""
        AppModel.preferences.showsTimeZones = false
        AppModel.preferences.monthContinuous = false
        AppModel.preferences.mode = "month"
    }

    function named(name) {
        return findChild(window.contentItem, name)
    }

    // Scrolls by whole wheel notches, or as far in pixels (40 a notch) from a touchpad with
    // or without phases; negative scrolls down. False when a busy machine held the test up
    // between two of the scroll's events, which breaks it into two scrolls as no hand does.
    function scroll(item, kind, notches) {
        const x = item.width / 2
        const y = item.height / 2
        if (kind === "mouse wheel")
            return viewInput.mouseWheel(item, x, y, notches)
        if (kind === "touchpad")
            return viewInput.touchpadScroll(item, x, y, notches * 40, Math.abs(notches) * 2)
        return viewInput.pixelScrollWithoutPhases(item, x, y, notches * 40, Math.abs(notches) * 2)
    }

    // Scrolls once from rest and gives where the scroll began. A scroll the test was held up
    // in midway is let come to rest and undone, and given again from where it began.
    function scrollFromRest(scroller, kind, notches) {
        const start = comesToRest(scroller)
        for (let attempt = 0; attempt < 10; ++attempt) {
            if (scroll(scroller, kind, notches))
                return start
            comesToRest(scroller)
            scroller.contentY = start
            compare(comesToRest(scroller), start, "back where the broken scroll began")
        }
        fail("the machine held every scroll up midway")
    }

    // Waits out the movement and what follows it (a snap to a row or a page springs after):
    // the position holds still for a tenth of a second.
    function comesToRest(scroller) {
        let last = NaN
        tryVerify(() => {
            const still = !scroller.moving && !scroller.flicking && scroller.contentY === last
            last = scroller.contentY
            if (!still)
                wait(100)
            return still
        }, 20000)
        return scroller.contentY
    }

    // Shows the view and gives its scroller, with room to scroll both ways.
    function scrollerOf(view) {
        if (view === "month") {
            AppModel.preferences.monthContinuous = true
            return named("monthScroller")
        }
        if (view === "year") {
            AppModel.preferences.mode = "year"
            return named("yearScroller")
        }
        if (view === "list of days") {
            AppModel.preferences.mode = "list"
            return named("dayList")
        }
        if (view === "hour grid") {
            AppModel.preferences.mode = "day"
            AppModel.preferences.showsTimeline = true
            const grid = named("hourGridScroller")
            tryVerify(() => grid !== null && grid.contentHeight > grid.height)
            // After the view's own first scroll, to the hour before now.
            comesToRest(grid)
            grid.contentY = (grid.contentHeight - grid.height) / 2
            return grid
        }
        // At the window's least height, with the places' times under the day.
        window.height = window.minimumHeight
        AppModel.preferences.showsTimeZones = true
        return named("panelScroller")
    }

    function test_everyScrollViewFollowsEveryWheel_data() {
        const rows = []
        for (const view of ["month", "year", "list of days", "hour grid", "panel"]) {
            for (const kind of ["mouse wheel", "touchpad", "pixels without phases"])
                rows.push({ tag: view + ", " + kind, view: view, kind: kind })
        }
        return rows
    }

    function test_everyScrollViewFollowsEveryWheel(data) {
        let scroller = null
        tryVerify(() => (scroller = scrollerOf(data.view)) !== null && scroller.visible)
        tryVerify(() => scroller.contentHeight > scroller.height + 80, 10000,
                  "the " + data.view + " has room to scroll")
        // A year's page is the height of the view: a touchpad goes most of the way to turn it.
        const notches = data.view === "year" && data.kind !== "mouse wheel"
                ? Math.ceil(scroller.height * 0.7 / 40) : 3
        const start = scrollFromRest(scroller, data.kind, -notches)
        // The wheel may reach the view later than a still tenth of a second on a busy X server:
        // first the movement itself, then its rest.
        tryVerify(() => scroller.contentY > start + 10, 10000, "scrolled down from " + start)
        const down = comesToRest(scroller)
        verify(down > start + 10, "scrolled down from " + start + " to " + down)
        const before = scrollFromRest(scroller, data.kind, notches)
        tryVerify(() => scroller.contentY < before - 10, 10000, "scrolled up from " + before)
        const up = comesToRest(scroller)
        verify(up < before - 10, "scrolled up from " + before + " to " + up)
    }

    // Each notch of a mouse wheel turns the year view exactly one page, also while the view
    // still checks, after it appeared, that it shows the visible year.
    function test_aWheelNotchTurnsTheYearOnePage() {
        let scroller = null
        tryVerify(() => (scroller = scrollerOf("year")) !== null && scroller.visible)
        const years = named("yearView").scroller
        const year = AppModel.navigation.visibleYear
        const start = comesToRest(scroller)
        compare(start, (year - years.firstYear) * years.pageHeight)
        const turns = [-1, -1, 1, -1, 1, 1]
        let pages = 0
        for (const notch of turns) {
            scroll(scroller, "mouse wheel", notch)
            pages -= notch
            compare(comesToRest(scroller), start + pages * years.pageHeight,
                    "after " + pages + " pages")
            compare(AppModel.navigation.visibleYear, year + pages)
        }
        // The view's corrections after it appeared are over by now: what the wheel chose stays.
        wait(700)
        compare(scroller.contentY, start)
        compare(AppModel.navigation.visibleYear, year)
    }

    // Notches of a mouse wheel given as soon as the paged month appears, while it still lays
    // itself out and checks that it shows the visible month: each turns one month, the grid
    // rests on that month's first week and stops moving, and the corrections that follow the
    // appearance leave it there.
    function test_wheelRightAfterThePagedMonthAppears_data() {
        const rows = []
        for (const delay of [30, 100, 250]) {
            for (const notches of [-3, 3])
                rows.push({ tag: (notches < 0 ? "down" : "up") + " after " + delay + " ms",
                            delay: delay, notches: notches })
        }
        return rows
    }

    function test_wheelRightAfterThePagedMonthAppears(data) {
        AppModel.preferences.mode = "year"
        tryVerify(() => named("yearScroller") !== null)
        waitForRendering(window.contentItem)
        AppModel.navigation.visibleMonthKey = "2025-06-01"
        AppModel.preferences.mode = "month"
        const view = named("monthView")
        verify(view !== null, "the month is made as the mode changes")
        const scroller = view.scroller
        const state = view.state
        if (data.delay > 0)
            wait(data.delay)
        viewInput.mouseWheel(scroller, scroller.width / 2, scroller.height / 2, data.notches)
        const expected = new Date(2025, 5 - data.notches, 1)
        const key = Qt.formatDate(expected, "yyyy-MM-dd")
        tryCompare(state, "phase", "idle", 10000)
        // Past the view's corrections after it appeared and after its first sizes.
        wait(800)
        compare(state.phase, "idle")
        compare(state.focusedMonth, key)
        compare(AppModel.navigation.visibleMonthKey, key)
        compare(scroller.contentY, state.currentRow * state.rowHeight,
                "the grid rests on a week's top")
        const first = findChild(view, "day-" + key)
        verify(first !== null)
        const top = first.mapToItem(scroller, 0, 0).y
        verify(top >= -0.5 && top < state.rowHeight - 0.5,
               "the month's first week is the top row, its first day at " + top)
    }

    // The grabber follows the pointer, which it stays under as the pane grows and shrinks.
    function test_agendaGrabberFollowsTheMouse() {
        AppModel.preferences.agendaHeight = 180
        const grabber = named("agendaGrabber")
        tryVerify(() => grabber !== null && grabber.visible)
        waitForRendering(grabber)
        const start = grabber.mapToItem(window.contentItem, grabber.width / 2, grabber.height / 2)
        const content = window.contentItem
        mousePress(content, start.x, start.y)
        for (let step = 1; step <= 6; ++step)
            mouseMove(content, start.x, start.y - step * 10)
        mouseRelease(content, start.x, start.y - 60)
        compare(AppModel.preferences.agendaHeight, 240)
        const raised = grabber.mapToItem(content, grabber.width / 2, grabber.height / 2)
        mousePress(content, raised.x, raised.y)
        for (let step = 1; step <= 10; ++step)
            mouseMove(content, raised.x, raised.y + step * 10)
        mouseRelease(content, raised.x, raised.y + 100)
        compare(AppModel.preferences.agendaHeight, 140)
    }

    function test_hourGridFollowsADrag() {
        AppModel.preferences.mode = "day"
        AppModel.preferences.showsTimeline = true
        let grid = null
        tryVerify(() => (grid = named("hourGridScroller")) !== null && grid.contentHeight > 0)
        // The grid first scrolls itself to the hour of the clock, late in the day near its
        // end: the drag starts from the middle once it has.
        comesToRest(grid)
        grid.contentY = (grid.contentHeight - grid.height) / 2
        const start = comesToRest(grid)
        const x = grid.width / 2
        const y = grid.height / 2
        mousePress(grid, x, y)
        for (let step = 1; step <= 12; ++step)
            mouseMove(grid, x, y - step * 10, 16)
        mouseRelease(grid, x, y - 120, Qt.LeftButton, Qt.NoModifier, 400)
        // The content follows the pointer once the drag has passed the system's threshold.
        const moved = comesToRest(grid) - start
        verify(moved > 120 - 40 && moved <= 121, "moved " + moved)
    }

    function test_searchFieldTakesTypedKeys() {
        keyClick(Qt.Key_F, Qt.ControlModifier)
        compare(AppModel.panel.panelKind, "search")
        let field = null
        tryVerify(() => (field = named("searchField")) !== null && field.activeFocus)
        for (const letter of "lunch")
            keyClick(letter)
        compare(field.text, "lunch")
        compare(AppModel.panel.searchText, "lunch")
        tryVerify(() => named("results") !== null && named("results").visible, 10000)
        keyClick(Qt.Key_Backspace)
        compare(AppModel.panel.searchText, "lunc")
        keyClick(Qt.Key_A, Qt.ControlModifier)
        keyClick(Qt.Key_Delete)
        compare(AppModel.panel.searchText, "")
        keyClick(Qt.Key_Escape)
        compare(AppModel.panel.panelKind, "day")
    }

    // A 100 KB line pasted into the search field is searched only in its first part, which the
    // panel says; the field keeps no more than it reads from.
    function test_searchFieldReadsOnlyTheFirstPartOfALongPaste_data() {
        const filler = "Weekly sync (moved) ".repeat(5000)
        return [
            { tag: "a 100 KB line", text: filler, note: true },
            { tag: "a short line", text: "Weekly sync", note: false },
        ]
    }

    function test_searchFieldReadsOnlyTheFirstPartOfALongPaste(data) {
        keyClick(Qt.Key_F, Qt.ControlModifier)
        let field = null
        tryVerify(() => (field = named("searchField")) !== null && field.activeFocus)
        AppModel.copyTexts.copyToPasteboard(data.text)
        keySequence(StandardKey.Paste)
        verify(field.text.length > 0 && field.text.length <= 8000,
               "the field holds " + field.text.length + " units")
        compare(AppModel.panel.searchText, field.text)
        let panel = field.parent
        while (panel.field !== field)
            panel = panel.parent
        const search = panel.search
        verify(search.query.length <= 4000, "the search reads " + search.query.length)
        const note = findChild(panel, "readLimitNote")
        compare(note.visible, data.note)
        if (data.note)
            compare(note.text, "Only the first 4,000 characters were checked.")
        tryVerify(() => !search.searching, 10000)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        keyClick(Qt.Key_Delete)
        compare(AppModel.panel.searchText, "")
        verify(!note.visible)
        keyClick(Qt.Key_Escape)
        compare(AppModel.panel.panelKind, "day")
    }

    // A menu dismissed with Escape opens again on the next right click, for the day clicked.
    function test_dayMenuOpensAgainAfterEscape() {
        let cell = null
        tryVerify(() => (cell = named("day-2025-06-24")) !== null)
        waitForRendering(cell)
        mouseClick(cell, 10, 10, Qt.RightButton)
        let menu = null
        tryVerify(() => (menu = named("monthView").dayMenu) !== null && menu.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !menu.opened)
        const other = named("day-2025-06-26")
        mouseClick(other, 10, 10, Qt.RightButton)
        tryVerify(() => menu.opened)
        compare(menu.dayKey, "2025-06-26")
        const flag = findChild(menu.contentItem, "dayMenuFlag")
        verify(flag !== null)
        mouseClick(flag)
        tryVerify(() => !menu.opened)
        verify(AppModel.selection.isFlagged("2025-06-26"))
        AppModel.selection.toggleFlagDay("2025-06-26")
    }
}
