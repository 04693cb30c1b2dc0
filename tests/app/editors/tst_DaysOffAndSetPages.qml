import QtQuick
import QtTest
import Daybrook.Model
import Daybrook.Editors

// The days-off, duplicate-dates and calendar-set pages in the editor panel over the shared
// model on 18 June 2025: their texts and empty states, the paths back, Return, and the
// confirmation before a day off goes. Everything added here is removed again.
TestCase {
    id: testCase
    name: "DaysOffAndSetPages"
    when: windowShown
    visible: true
    width: 360
    height: 760

    Component {
        id: panelComponent
        EditorPanel { width: 360; height: 740 }
    }

    function cleanup() {
        const list = AppModel.daysOff.upcomingDaysOff.concat(AppModel.daysOff.pastDaysOff)
        for (const entry of list)
            AppModel.daysOff.removeDayOff(entry.id)
        for (const set of AppModel.events.calendarSetList)
            AppModel.events.deleteSet(set.id)
        AppModel.selection.rangeAnchorKey = ""
        AppModel.navigation.selectDay("2025-06-18")
        AppModel.panel.showDay()
    }

    function openPanel(kind, id, fromList) {
        const panel = createTemporaryObject(panelComponent, testCase)
        AppModel.panel.openEditorPage(kind, id || "", !!fromList)
        return panel
    }

    function shoot(panel, name) {
        waitForRendering(panel)
        if (typeof viewShotsFolder === "string" && viewShotsFolder.length > 0)
            grabImage(panel).save(viewShotsFolder + "/" + name + ".png")
    }

    function typeText(item, text) {
        item.forceActiveFocus()
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function test_aDayOffAddedWithReturnAndDeletedAfterAsking() {
        const panel = openPanel("daysOff")
        compare(findChild(panel, "pageTitle").text, "Days Off")
        const before = AppModel.daysOff.upcomingDaysOff.length
        mouseClick(findChild(panel, "addDayOffButton"))
        compare(findChild(panel, "pageTitle").text, "Add Day Off")
        const name = findChild(panel.pageItem, "nameField")
        tryVerify(() => name.activeFocus)
        compare(findChild(panel.pageItem, "rangeText").text, "Wed, Jun 18")
        AppModel.selection.extendRangeToDay("2025-06-20")
        compare(findChild(panel.pageItem, "rangeText").text, "Wed, Jun 18 → Fri, Jun 20")
        compare(findChild(panel.pageItem, "countText").text, "3 days")
        typeText(name, "Rest")
        keyClick(Qt.Key_Return)
        compare(findChild(panel, "pageTitle").text, "Days Off")
        compare(AppModel.daysOff.upcomingDaysOff.length, before + 1)
        shoot(panel, "days-off-list")

        const rows = Array.from(findChild(panel.pageItem, "upcomingSection").children)
            .filter(item => item.objectName === "dayOffRow" && item.entry.title === "Rest")
        compare(rows.length, 1)
        const row = rows[0]
        mouseClick(row)
        compare(findChild(panel, "pageTitle").text, "Edit Day Off")
        const save = findChild(panel.pageItem, "saveButton")
        verify(!save.enabled)
        keyClick(Qt.Key_Return)
        compare(findChild(panel, "pageTitle").text, "Edit Day Off")
        mouseClick(findChild(panel.pageItem, "deleteButton"))
        const dialog = findChild(panel.pageItem, "deleteConfirmation")
        tryVerify(() => dialog.opened)
        mouseClick(findChild(panel.pageItem, "cancelDelete"))
        tryVerify(() => !dialog.visible)
        compare(AppModel.daysOff.upcomingDaysOff.length, before + 1)
        mouseClick(findChild(panel.pageItem, "deleteButton"))
        tryVerify(() => dialog.opened)
        mouseClick(findChild(panel.pageItem, "confirmDelete"))
        compare(findChild(panel, "pageTitle").text, "Days Off")
        compare(AppModel.daysOff.upcomingDaysOff.length, before)
    }

    function test_tooLongASelectionWarns() {
        AppModel.selection.rangeAnchorKey = "2026-06-19"
        const panel = openPanel("dayOff")
        verify(findChild(panel.pageItem, "spanWarning").visible)
        verify(!findChild(panel.pageItem, "daysNote").visible)
        verify(!findChild(panel.pageItem, "saveButton").enabled)
        shoot(panel, "day-off-editor-warning")
    }

    function test_duplicateDatesTypingStepsAndNext() {
        viewStaging.stage({ demoEditor: "duplicate" })
        const panel = createTemporaryObject(panelComponent, testCase)
        compare(findChild(panel, "pageTitle").text, "Duplicate To")
        const page = panel.pageItem
        compare(findChild(page, "targetCount").text, "0 days")
        verify(findChild(page, "noDates").visible)
        verify(!findChild(page, "nextStep").enabled)
        page.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(AppModel.panel.editorPage.kind, "duplicateDates")

        typeText(findChild(page, "queryField"), "qwerty")
        verify(findChild(page, "nothingFound").visible)
        mouseClick(findChild(page, "stepWeek"))
        mouseClick(findChild(page, "stepWeek"))
        compare(AppModel.panel.duplicateTargets.length, 2)
        verify(findChild(page, "stepsTitle").title.startsWith("After the last date ("))
        verify(findChild(page, "nextStep").enabled)
        shoot(panel, "duplicate-dates")

        findChild(page, "queryField").forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(AppModel.panel.editorPage.kind, "eventEditor")
        mouseClick(findChild(panel, "cancelButton"))
        compare(AppModel.panel.editorPage.kind, "duplicateDates")
        compare(AppModel.panel.duplicateTargets.length, 2)
        mouseClick(findChild(panel.pageItem, "cancelDuplicate"))
        compare(AppModel.panel.editorPage.kind, "event")
        compare(AppModel.panel.duplicateTargets.length, 0)
    }

    // A 100 KB paste into the typing field is read only in its first part, which the page says;
    // the field keeps no more than it reads from.
    function test_duplicateDatesReadOnlyTheFirstPartOfALongPaste_data() {
        const filler = "Thanks for the notes. ".repeat(4600)
        return [
            { tag: "a date in the first part", text: "Lunch on 6/20 (Fri)? " + filler,
              kind: "dates", note: true },
            { tag: "a date only past the first part", text: filler + " Or 7/4 (Fri)?",
              kind: "nothing", note: true },
            { tag: "a short message", text: "Lunch on 6/20 (Fri)?", kind: "dates", note: false },
        ]
    }

    function test_duplicateDatesReadOnlyTheFirstPartOfALongPaste(data) {
        viewStaging.stage({ demoEditor: "duplicate" })
        const panel = createTemporaryObject(panelComponent, testCase)
        const page = panel.pageItem
        const field = findChild(page, "queryField")
        AppModel.copyTexts.copyToPasteboard(data.text)
        field.forceActiveFocus()
        keySequence(StandardKey.SelectAll)
        keySequence(StandardKey.Paste)
        verify(field.text.length > 0 && field.text.length <= 8000,
               "the field holds " + field.text.length + " units")
        compare(page.dates.resultKind, data.kind)
        if (data.kind === "dates")
            verify(page.dates.results.some(row => row.day === "2025-06-20"))
        const note = findChild(page, "readLimitNote")
        compare(note.visible, data.note)
        if (data.note)
            compare(note.text, "Only the first 4,000 characters were checked.")
        keySequence(StandardKey.SelectAll)
        keyClick(Qt.Key_Delete)
        compare(field.text, "")
        verify(!note.visible)
    }

    function test_calendarSetsSavedAppliedAndDeleted() {
        const panel = openPanel("calendarSets")
        compare(findChild(panel, "pageTitle").text, "Calendar Sets")
        verify(!findChild(panel.pageItem, "noCalendars").visible)
        mouseClick(findChild(panel.pageItem, "newSetButton"))
        compare(findChild(panel, "pageTitle").text, "New Calendar Set")
        const save = findChild(panel.pageItem, "saveButton")
        verify(!save.enabled)
        verify(!findChild(panel.pageItem, "deleteButton").visible)
        compare(findChild(panel.pageItem, "calendarRow").Accessible.description, "Shown")
        mouseClick(findChild(panel.pageItem, "calendarRow"))
        compare(findChild(panel.pageItem, "calendarRow").Accessible.description, "Hidden")
        typeText(findChild(panel.pageItem, "nameField"), "  Quiet ")
        shoot(panel, "calendar-set-editor")
        keyClick(Qt.Key_Return)
        compare(findChild(panel, "pageTitle").text, "Calendar Sets")
        compare(AppModel.events.calendarSetList.length, 1)
        compare(AppModel.events.calendarSetList[0].name, "Quiet")

        verify(!findChild(panel.pageItem, "setButton").Accessible.selected)
        mouseClick(findChild(panel.pageItem, "setButton"))
        verify(findChild(panel.pageItem, "setButton").Accessible.selected)
        compare(findChild(panel, "pageTitle").text, "Calendar Sets")
        shoot(panel, "calendar-sets")
        AppModel.events.showStandardCalendars()

        mouseClick(findChild(panel.pageItem, "editSet"))
        compare(findChild(panel.pageItem, "nameField").text, "Quiet")
        mouseClick(findChild(panel.pageItem, "deleteButton"))
        compare(findChild(panel, "pageTitle").text, "Calendar Sets")
        compare(AppModel.events.calendarSetList.length, 0)
    }
}
