import QtQuick
import QtTest
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// The editor panel's host over the shared model: titles, the page made afresh on each
// opening, back, save and Return, and the copy button's check mark.
TestCase {
    id: testCase
    name: "EditorPanel"
    when: windowShown
    visible: true
    width: 360
    height: 500

    Component {
        id: panelComponent
        EditorPanel { width: 340; height: 480 }
    }
    Component {
        id: copyComponent
        CopyButton { title: "Copy"; text: "June 18" }
    }

    function cleanup() {
        AppModel.panel.showDay()
    }

    function test_eachOpeningMakesTheRightPageAfresh() {
        const panel = createTemporaryObject(panelComponent, testCase)
        AppModel.panel.openEditorPage("calendarEditor", "")
        compare(findChild(panel, "pageTitle").text, "New Calendar")
        const fresh = panel.pageItem
        compare(fresh.objectName, "CalendarEditorPage")
        AppModel.panel.openEditorPage("calendarEditor", "app:home")
        compare(findChild(panel, "pageTitle").text, "Edit Calendar")
        verify(panel.pageItem !== fresh)
        verify(findChild(panel, "backButton").visible)
        verify(!findChild(panel, "saveButton").visible)
        mouseClick(findChild(panel, "backButton"))
        compare(AppModel.panel.editorPage.kind, "calendars")
        compare(panel.pageItem.objectName, "CalendarsPage")
    }

    function saved(title, day) {
        return AppModel.events.search(title, day, 5).upcoming.filter(o => o.title === title)
    }

    function openTitledEditor(panel, day, title) {
        AppModel.panel.openEventEditor("new", day)
        tryVerify(() => panel.pageItem !== null && panel.pageItem.objectName === "EventEditorPage")
        panel.pageItem.editor.title = title
    }

    // The event editor saves and leaves, so each way opens its own editor, on a day no other
    // test reads.
    function test_saveAndReturnSaveTheHeldPage() {
        const panel = createTemporaryObject(panelComponent, testCase)
        openTitledEditor(panel, "2031-01-15", "By Button")
        const save = findChild(panel, "saveButton")
        verify(save.visible && save.enabled)
        compare(save.Accessible.name, "Add")
        compare(findChild(panel, "cancelButton").Accessible.name, "Cancel")
        mouseClick(save)
        tryCompare(AppModel.panel, "panelKind", "day")
        compare(saved("By Button", "2031-01-15").length, 1)

        openTitledEditor(panel, "2031-01-16", "By Return")
        panel.forceActiveFocus()
        keyClick(Qt.Key_Return)
        tryCompare(AppModel.panel, "panelKind", "day")
        compare(saved("By Return", "2031-01-16").length, 1)

        openTitledEditor(panel, "2031-01-17", "Cancelled")
        mouseClick(findChild(panel, "cancelButton"))
        compare(AppModel.panel.panelKind, "day")
        compare(saved("Cancelled", "2031-01-17").length, 0)
        // The first page is gone: the later Save reached only the page then held.
        compare(saved("By Button", "2031-01-15").length, 1)
        for (const title of ["By Button", "By Return"])
            AppModel.events.deleteOccurrence(saved(title, "2031-01-15")[0].id, true)
    }

    // The panel asks the event page whether its draft can be saved: an event gone from the
    // calendars leaves nothing to save, by button or by Return.
    function test_saveWaitsForADraftThatCanBeSaved() {
        const panel = createTemporaryObject(panelComponent, testCase)
        AppModel.panel.openEventEditor("edit", "no-such-event")
        tryVerify(() => panel.pageItem !== null && panel.pageItem.objectName === "EventEditorPage")
        verify(!panel.pageItem.canSave)
        const save = findChild(panel, "saveButton")
        verify(save.visible)
        verify(!save.enabled)
        panel.forceActiveFocus()
        keyClick(Qt.Key_Return)
        mouseClick(save)
        compare(AppModel.panel.panelKind, "editor")
    }

    function test_theCheckMarkComesAndGoes() {
        const button = createTemporaryObject(copyComponent, testCase)
        const icon = findChild(button, "copyIcon")
        compare(icon.symbol, "doc.on.doc")
        mouseClick(findChild(button, "copyButton"))
        compare(icon.symbol, "checkmark")
        compare(AppModel.copyTexts.pasteboardText(), "June 18")
        tryCompare(icon, "symbol", "doc.on.doc", 10000)
    }

    // The parts of the page, visible ones only, that reach past the panel's right edge.
    function overflowing(panel) {
        const found = []
        const walk = item => {
            if (!item.visible || item.opacity === 0)
                return
            const right = item.mapToItem(panel, item.width, 0).x
            if (item.width > 0 && right > panel.width + 0.5)
                found.push((item.objectName || String(item)) + " to " + Math.round(right))
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(panel.pageItem)
        return found
    }

    // At the scheduling column's least width every page keeps to it; the event editor also
    // with a year in its dates and each repeat's controls.
    function test_everyPageFitsTheNarrowestColumn_data() {
        const rows = ["Never", "day", "week", "month", "year"].map(
            choice => ({ tag: "event editor, repeat " + choice, kind: "eventEditor", choice: choice }))
        for (const kind of ["copySettings", "languageSearch", "zones", "zoneSearch", "daysOff",
                            "calendars", "importCalendar", "settings", "calendarSets", "format",
                            "dayOff", "calendarEditor", "calendarSetEditor"])
            rows.push({ tag: kind, kind: kind })
        return rows
    }

    function test_everyPageFitsTheNarrowestColumn(data) {
        viewStaging.stage({ demoZones: "Asia/Tokyo,America/New_York",
                            demoCopyLocales: "en_US,ja_JP", demoFocus: "2027-01-11" })
        const panel = createTemporaryObject(panelComponent, testCase, { width: 320 })
        if (data.kind === "eventEditor")
            AppModel.panel.openEventEditor("new", "2027-01-11")
        else
            AppModel.panel.openEditorPage(data.kind, "", false)
        tryVerify(() => panel.pageItem !== null)
        if (data.kind === "eventEditor") {
            panel.pageItem.editor.repeat.setChoice(data.choice)
            panel.pageItem.editor.repeat.setEndKind("afterCount")
        }
        waitForRendering(panel)
        compare(overflowing(panel), [])
        viewStaging.stage({ demoZones: "", demoCopyLocales: "en_US", demoFocus: "2025-06-18" })
    }
}
