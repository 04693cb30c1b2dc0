import QtQuick
import QtQuick.Controls
import QtTest
import Daybrook.Model
import Daybrook.Editors

// The event editor while another program changes the event: the field the user left alone
// follows, a title both changed asks "Keep Mine" or "Keep Theirs", a deleted event asks
// "Save as New" or "Discard"; in the light and the dark look. Every event made here is deleted
// again.
TestCase {
    id: testCase
    name: "EventEditorElsewhere"
    when: windowShown
    visible: true
    width: 360
    height: 900

    Component {
        id: editorComponent
        EventEditorPage {
            width: 360
            height: 900
        }
    }

    function found(title) {
        return AppModel.events.search(title, "2025-06-18", 20).upcoming
            .filter(o => o.title === title)
    }

    function openEditor(kind, value) {
        AppModel.panel.openEventEditor(kind, value)
        const page = createTemporaryObject(editorComponent, testCase, { model: AppModel })
        verify(page.editor.isPrepared)
        return page
    }

    // "Budget" in "Room 1" on 18 June, opened in the editor with " review" typed after its
    // title.
    function openTypedBudget() {
        const made = openEditor("new", "2025-06-18")
        made.editor.title = "Budget"
        made.editor.location = "Room 1"
        made.save()
        compare(found("Budget").length, 1)
        const id = found("Budget")[0].id
        const page = openEditor("edit", id)
        const title = findChild(page, "titleField")
        mouseClick(title)
        keyClick(Qt.Key_End)
        for (const character of " review")
            keyClick(character)
        compare(page.editor.title, "Budget review")
        return { page: page, id: id }
    }

    function luminance(color) {
        return 0.2126 * color.r + 0.7152 * color.g + 0.0722 * color.b
    }

    // The question reads against its dialog, and each answer says what it does.
    function verifyQuestion(dialog, question, buttons) {
        tryVerify(() => dialog.opened)
        compare(dialog.contentItem.text, question)
        compare(dialog.contentItem.Accessible.name, question)
        const back = dialog.background && dialog.background.color !== undefined
            ? dialog.background.color : dialog.palette.window
        verify(Math.abs(luminance(dialog.contentItem.color) - luminance(back)) > 0.4)
        for (const [name, text] of buttons) {
            const button = findChild(dialog, name)
            verify(button && button.visible, name)
            compare(button.Accessible.name, text)
        }
    }

    function cleanup() {
        for (const title of ["Budget", "Budget review", "Budget 2026"]) {
            for (const occurrence of found(title))
                AppModel.events.deleteOccurrence(occurrence.id, true)
        }
        AppModel.panel.showDay()
        viewStaging.useDarkLook(false)
    }

    function test_changedElsewhere_data() {
        return [
            { tag: "Keep Mine, light", answer: "keepMine", dark: false, title: "Budget review" },
            { tag: "Keep Theirs, light", answer: "keepTheirs", dark: false, title: "Budget 2026" },
            { tag: "Keep Mine, dark", answer: "keepMine", dark: true, title: "Budget review" },
            { tag: "Keep Theirs, dark", answer: "keepTheirs", dark: true, title: "Budget 2026" }
        ]
    }

    function test_changedElsewhere(data) {
        viewStaging.useDarkLook(data.dark)
        const opened = openTypedBudget()
        const page = opened.page
        verify(viewStaging.changeEventElsewhere(opened.id, "Budget 2026", "Room 9"))
        tryCompare(findChild(page, "locationField"), "text", "Room 9")
        compare(findChild(page, "titleField").text, "Budget review")

        keyClick(Qt.Key_Return)
        const dialog = findChild(page, "changedDialog")
        verifyQuestion(dialog, "This event was changed in another program since you opened it.",
                       [["keepMine", "Keep Mine"], ["keepTheirs", "Keep Theirs"]])
        compare(found("Budget 2026").length, 1)
        mouseClick(findChild(dialog, data.answer))
        tryVerify(() => !dialog.visible)
        compare(AppModel.panel.panelKind, "day")
        const saved = found(data.title)
        compare(saved.length, 1)
        compare(saved[0].location, "Room 9")
    }

    function test_deletedElsewhere_data() {
        return [
            { tag: "Save as New, light", answer: "saveAsNew", dark: false, count: 1 },
            { tag: "Discard, dark", answer: "discardEdit", dark: true, count: 0 }
        ]
    }

    function test_deletedElsewhere(data) {
        viewStaging.useDarkLook(data.dark)
        const opened = openTypedBudget()
        const page = opened.page
        verify(viewStaging.changeEventElsewhere(opened.id, "", ""))
        compare(found("Budget").length, 0)

        keyClick(Qt.Key_Return)
        const dialog = findChild(page, "deletedDialog")
        verifyQuestion(dialog, "This event was deleted in another program.",
                       [["saveAsNew", "Save as New"], ["discardEdit", "Discard"]])
        mouseClick(findChild(dialog, data.answer))
        tryVerify(() => !dialog.visible)
        compare(AppModel.panel.panelKind, "day")
        const saved = found("Budget review")
        compare(saved.length, data.count)
        if (data.count > 0) {
            compare(saved[0].location, "Room 1")
            verify(saved[0].id !== opened.id)
        }
    }

    // Escape goes back to the editor with what the user typed, and nothing is written.
    function test_escapeGoesBackToTheEditor() {
        const opened = openTypedBudget()
        const page = opened.page
        verify(viewStaging.changeEventElsewhere(opened.id, "Budget 2026", "Room 1"))
        keyClick(Qt.Key_Return)
        const dialog = findChild(page, "changedDialog")
        tryVerify(() => dialog.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible)
        compare(AppModel.panel.panelKind, "editor")
        verify(!page.editor.asksChangedElsewhere)
        compare(page.editor.title, "Budget review")
        compare(found("Budget 2026").length, 1)
    }
}
