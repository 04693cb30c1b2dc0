import QtQuick
import QtTest
import Daybrook.Model
import Daybrook.Day
import Daybrook.Editors

TestCase {
    id: test
    name: "DayViews"
    when: windowShown
    width: 800
    height: 600
    visible: true

    Component { id: hourGrid; HourGridView { width: 800; height: 600; topInset: 10 } }
    Component { id: dayDate; DayDateView { width: 800; height: 600 } }
    Component { id: dayPage; DayPageView { width: 780; height: 600 } }
    Component { id: dayList; DayListView { width: 800; height: 600 } }
    Component { id: flagList; FlagListView { width: 800; height: 600 } }
    Component { id: filterBar; FlagFilterBar { width: 600 } }
    Component { id: importer; CalendarImporter { } }

    function init() {
        AppModel.preferences.mode = "month"
        AppModel.selection.rangeAnchorKey = ""
        AppModel.selection.removeAllFlags()
        AppModel.navigation.goToToday()
    }

    // Rows and cells are rebuilt when the focus moves: find the current one.
    function fresh(view, name) {
        wait(50)
        return findChild(view, name)
    }

    function make(component) {
        const view = createTemporaryObject(component, test)
        verify(view !== null)
        waitForRendering(view)
        return view
    }

    function firstBox(item) {
        if (item.objectName && item.objectName.startsWith("box-") && item.visible)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = firstBox(item.children[i])
            if (found !== null)
                return found
        }
        return null
    }

    function test_hourGridColumnsAndHeader() {
        const view = make(hourGrid)
        view.days = [AppModel.navigation.focusKey]
        tryCompare(view.grid.headerDays, "length", 7)
        // The timeline opens scrolled to the hour of the clock: click inside what shows.
        const scroller = findChild(view, "hourGridScroller")
        mouseClick(fresh(view, "column-2025-06-18"), 10, scroller.contentY + 10)
        compare(AppModel.navigation.focusKey, "2025-06-18")
        mouseClick(fresh(view, "heading-2025-06-20"))
        compare(AppModel.navigation.focusKey, "2025-06-20")
        mouseClick(fresh(view, "heading-2025-06-17"), 10, 10, Qt.LeftButton, Qt.ShiftModifier)
        compare(AppModel.selection.rangeStartKey, "2025-06-17")
        compare(AppModel.selection.rangeEndKey, "2025-06-20")
        const focus = AppModel.navigation.focusKey
        mouseClick(fresh(view, "heading-2025-06-21"), 10, 10, Qt.RightButton)
        compare(findChild(view, "hourGridHeader").menuDayKey, "2025-06-21")
        compare(AppModel.navigation.focusKey, focus)
        verify(!findChild(view, "allDayRow").visible)
        // An event box's right button opens the event's menu.
        const box = firstBox(view)
        verify(box !== null)
        view.scroller.contentY = Math.max(0, box.mapToItem(view.scroller.contentItem, 0, 0).y - 20)
        wait(50)
        mouseClick(box, box.width / 2, box.height / 2, Qt.RightButton)
        tryCompare(view.eventMenu, "opened", true)
        compare(view.eventMenu.occurrenceID, box.box.id)
        view.eventMenu.close()
    }

    function test_dayDateStrip() {
        const view = make(dayDate)
        compare(findChild(view, "dateRelative").text, "today")
        mouseClick(fresh(view, "strip-2025-06-19"))
        compare(AppModel.navigation.focusKey, "2025-06-19")
        tryVerify(() => findChild(view, "dateRelative").text.indexOf("after today") > 0)
        mouseClick(fresh(view, "strip-2025-06-16"), 10, 10, Qt.LeftButton, Qt.ShiftModifier)
        compare(AppModel.selection.rangeStartKey, "2025-06-16")
        compare(AppModel.selection.rangeEndKey, "2025-06-19")
        mouseClick(fresh(view, "strip-2025-06-21"), 10, 10, Qt.RightButton)
        compare(view.menuDayKey, "2025-06-21")
    }

    function test_dayPageTurnsOnTheOuterThirds() {
        AppModel.preferences.mode = "day"
        const view = make(dayPage)
        mouseClick(view, 760, 300)
        compare(AppModel.navigation.focusKey, "2025-06-19")
        compare(view.pageState.turning, "2025-06-18")
        tryCompare(view.pageState, "turning", "", 10000)
        mouseClick(view, 390, 300)
        compare(AppModel.navigation.focusKey, "2025-06-19")
        mouseClick(view, 20, 300)
        compare(AppModel.navigation.focusKey, "2025-06-18")
        compare(view.pageState.underneath, "2025-06-19")
        tryCompare(view.pageState, "underneath", "", 10000)
        compare(view.pageState.turning, "")
    }

    function test_dayListRows() {
        const view = make(dayList)
        tryCompare(view.listModel, "center", "2025-06-18")
        const row = () => findChild(view, "listRow-2025-06-19")
        tryVerify(() => row() !== null)
        mouseClick(findChild(row(), "dateColumn"))
        compare(AppModel.navigation.focusKey, "2025-06-19")
        compare(view.listModel.center, "2025-06-18")
        mouseClick(findChild(row(), "dateColumn"), 10, 10, Qt.RightButton)
        compare(view.menuDayKey, "2025-06-19")

        // The day's events are event rows: the right button opens the event's menu, a click
        // its details.
        const eventOf = () => findChild(findChild(view, "listRow-2025-06-18"), "eventRow")
        tryVerify(() => eventOf() !== null)
        const event = eventOf()
        mouseClick(event, 40, event.height / 2, Qt.RightButton)
        const menu = findChild(event, "eventMenu")
        tryCompare(menu, "opened", true)
        menu.close()
        tryCompare(menu, "visible", false)
        mouseClick(event, 40, event.height / 2)
        compare(AppModel.panel.editorPage.kind, "event")
        AppModel.panel.showDay()
    }

    function test_flagListAndFilterBar() {
        const empty = make(flagList)
        verify(findChild(empty, "noFlaggedDays").visible)
        AppModel.selection.flagDays(["2025-05-02", "2025-06-20", "2025-07-04"])
        const view = make(flagList)
        verify(!findChild(view, "noFlaggedDays").visible)
        tryVerify(() => findChild(view, "listRow-2025-06-20") !== null)
        compare(view.list.count, 3)

        AppModel.panel.isFlagFilterOn = true
        compare(AppModel.preferences.mode, "list")
        const bar = make(filterBar)
        compare(bar.Accessible.name, "Clear Filter")
        mouseClick(bar)
        verify(!AppModel.panel.isFlagFilterOn)
        compare(AppModel.preferences.mode, "month")
    }

    function test_importerFollowsTheFlag() {
        const view = make(importer)
        verify(!view.dialog.visible)
        AppModel.panel.showsImporter = true
        tryCompare(view.dialog, "visible", true)
        view.dialog.reject()
        tryCompare(AppModel.panel, "showsImporter", false)
        verify(!view.dialog.visible)
    }
}
