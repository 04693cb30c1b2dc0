import QtQuick
import QtQuick.Controls
import QtTest
import Daybrook.Model
import Daybrook.Editors

// The calendars page, the calendar editor and the import page over the shared model on
// 18 June 2025 with the sample calendars: a calendar hidden and shown again, one made, saved
// with Return and deleted through its dialog, one exported into a scratch folder through the
// export dialog, and that file imported as a new calendar. Calendars made here are removed.
TestCase {
    id: testCase
    name: "CalendarPages"
    when: windowShown
    visible: true
    width: 380
    height: 700

    Component {
        id: calendarsComponent
        CalendarsPage { width: 380; height: 700 }
    }
    Component {
        id: editorComponent
        CalendarEditorPage { width: 380; height: 700 }
    }
    Component {
        id: importComponent
        ImportPage { width: 380; height: 700 }
    }
    Component {
        id: fileImportComponent
        CalendarFileImport {}
    }

    property var sampleIDs: []

    function initTestCase() {
        sampleIDs = AppModel.events.calendarList.filter(c => !c.isDevice).map(c => c.id)
        verify(sampleIDs.length >= 2)
    }

    function cleanup() {
        for (const calendar of AppModel.events.calendarList) {
            if (!calendar.isDevice && sampleIDs.indexOf(calendar.id) < 0)
                AppModel.events.deleteAppCalendar(calendar.id)
        }
        AppModel.panel.showDay()
    }

    // A page laid out and drawn, so that clicks land where its controls are.
    function shown(component, properties) {
        const page = createTemporaryObject(component, testCase, properties)
        waitForRendering(page)
        return page
    }

    function calendarNamed(name) {
        return AppModel.events.calendarList.find(c => c.name === name)
    }

    function rowOf(page, name) {
        const rows = findChild(page, "appRows")
        for (let i = 0; i < rows.count; ++i) {
            const line = rows.itemAt(i)
            if (line.name === name)
                return line
        }
        return null
    }

    // Exports "Work" into the scratch folder through the export dialog, replacing an earlier
    // export when there is one.
    function exportWork() {
        const work = calendarNamed("Work")
        AppModel.panel.openEditorPage("calendarEditor", work.id)
        const page = shown(editorComponent, { model: AppModel, calendarID: work.id,
                                             exportFolder: scratchFolderUrl })
        compare(findChild(page, "nameField").text, "Work")
        mouseClick(findChild(page, "exportButton"))
        const dialog = page.exportDialog
        tryVerify(() => dialog.visible)
        compare(dialog.selectedFile, scratchFolderUrl + "/Work.ics")
        compare(dialog.acceptLabel, "Export")
        dialog.accept()
        if (page.replaceDialog.visible)
            mouseClick(findChild(page.replaceDialog, "confirmReplace"))
        return page
    }

    function test_rowsShowHideAndOpen() {
        const page = shown(calendarsComponent, { model: AppModel })
        const work = calendarNamed("Work")
        const line = rowOf(page, "Work")
        verify(line)
        verify(/^\d+ events?$/.test(findChild(line, "calendarDetail").text))
        const toggle = findChild(line, "calendarToggle")
        compare(toggle.Accessible.description, "Shown")
        mouseClick(toggle)
        verify(AppModel.events.hiddenCalendarIDs.indexOf(work.id) >= 0)
        compare(findChild(rowOf(page, "Work"), "toggleSymbol").symbol, "circle")
        compare(findChild(rowOf(page, "Work"), "calendarToggle").Accessible.description, "Hidden")
        mouseClick(findChild(rowOf(page, "Work"), "calendarToggle"))
        verify(AppModel.events.hiddenCalendarIDs.indexOf(work.id) < 0)

        mouseClick(findChild(rowOf(page, "Work"), "calendarBody"))
        compare(AppModel.panel.editorPage.kind, "calendarEditor")
        AppModel.panel.closeEditor()
        mouseClick(findChild(page, "newCalendarButton"))
        compare(AppModel.panel.editorPage.kind, "calendarEditor")
    }

    function test_newCalendarSavedWithReturnThenDeleted() {
        AppModel.panel.openEditorPage("calendarEditor", "")
        let page = shown(editorComponent, { model: AppModel })
        verify(!findChild(page, "exportButton").visible)
        verify(!findChild(page, "deleteButton").visible)
        const save = findChild(page, "saveButton")
        verify(!save.enabled)
        const field = findChild(page, "nameField")
        field.forceActiveFocus()
        for (const letter of "  Garden")
            keyClick(letter)
        verify(save.enabled)
        keyClick(Qt.Key_Return)
        compare(AppModel.panel.editorPage.kind, "calendars")
        const garden = calendarNamed("Garden")
        verify(garden)

        AppModel.panel.openEditorPage("calendarEditor", garden.id)
        page = shown(editorComponent, { model: AppModel, calendarID: garden.id })
        mouseClick(findChild(page, "deleteButton"))
        tryVerify(() => page.deleteDialog.opened)
        compare(page.deleteDialog.title, "Delete this calendar?")
        compare(findChild(page.deleteDialog, "deleteMessage").text,
                "It has no events. This can’t be undone.")
        waitForRendering(page.deleteDialog.contentItem)
        mouseClick(findChild(page.deleteDialog, "cancelDelete"))
        tryVerify(() => !page.deleteDialog.visible)
        verify(calendarNamed("Garden"))
        mouseClick(findChild(page, "deleteButton"))
        tryVerify(() => page.deleteDialog.opened)
        waitForRendering(page.deleteDialog.contentItem)
        mouseClick(findChild(page.deleteDialog, "confirmDelete"))
        verify(!calendarNamed("Garden"))
        compare(AppModel.panel.editorPage.kind, "calendars")
    }

    // A double click on the first colour: the first click draws the row again, its new
    // colours on top of one another until they are laid out, and the second lands on all of
    // them; the one that takes it chooses its colour, and the others let the point go without
    // a fault.
    function test_aDoubleClickOnAColorChoosesIt() {
        const work = calendarNamed("Work")
        AppModel.panel.openEditorPage("calendarEditor", work.id)
        const page = shown(editorComponent, { model: AppModel, calendarID: work.id })
        const row = findChild(page, "colorRow")
        const before = row.swatches.find(swatch => swatch.selected).choice
        mouseDoubleClickSequence(row, 13, 13)
        tryVerify(() => row.swatches.filter(swatch => swatch.selected).length === 1
                        && row.swatches.find(swatch => swatch.selected).choice !== before)
        waitForRendering(row)
    }

    function test_exportDialogWritesTheFileAndAsksBeforeReplacing() {
        const page = exportWork()
        const file = scratchFolderUrl + "/Work.ics"
        verify(page.editor.isTaken(file))
        compare(page.editor.exportProblem, "")

        mouseClick(findChild(page, "exportButton"))
        tryVerify(() => page.exportDialog.visible)
        page.exportDialog.accept()
        tryVerify(() => page.replaceDialog.opened)
        waitForRendering(page.replaceDialog.contentItem)
        compare(page.replaceDialog.title, "Replace “Work.ics”?")
        mouseClick(findChild(page.replaceDialog, "confirmReplace"))
        tryVerify(() => !page.replaceDialog.visible)
        compare(page.editor.exportProblem, "")
        // The page says where the file went.
        const note = findChild(page, "exportNote")
        verify(note.visible)
        verify(note.text.indexOf("Work.ics") > 0, note.text)
    }

    function test_aChosenFileIsImportedIntoANewCalendar() {
        exportWork()
        AppModel.panel.openEditorPage("calendars")
        const importer = createTemporaryObject(fileImportComponent, testCase,
                                               { events: AppModel.events, panel: AppModel.panel })
        importer.fileChosen(scratchFolderUrl + "/Work.ics")
        compare(AppModel.panel.editorPage.kind, "importCalendar")

        const page = shown(importComponent, { model: AppModel })
        tryVerify(() => findChild(page, "stagedState").visible)
        compare(findChild(page, "importTitle").text, "Work")
        const picker = findChild(page, "destinationPicker")
        compare(picker.currentText, "New Calendar")
        verify(findChild(page, "importButton").enabled)
        const count = findChild(page, "countText").text
        mouseClick(findChild(page, "importButton"))
        tryVerify(() => findChild(page, "importedState").visible)
        compare(findChild(page, "resultText").text,
                "Imported " + count.split(" ")[0] + " " + count.split(" ")[1] + ".")
        verify(AppModel.events.calendarList.filter(c => c.name === "Work").length === 2)
        mouseClick(findChild(page, "doneButton"))
        compare(AppModel.panel.panelKind, "day")
    }

    function test_withNothingStagedTheImporterIsOffered() {
        AppModel.panel.openEditorPage("importCalendar")
        const page = shown(importComponent, { model: AppModel })
        verify(findChild(page, "emptyState").visible)
        mouseClick(findChild(page, "chooseFileButton"))
        verify(AppModel.panel.showsImporter)
        AppModel.panel.showsImporter = false
    }
}
