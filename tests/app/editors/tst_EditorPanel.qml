import QtQuick
import QtTest
import Daybrook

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
        AppModel.showDay()
    }

    function test_eachOpeningMakesTheRightPageAfresh() {
        const panel = createTemporaryObject(panelComponent, testCase)
        AppModel.openEditorPage("calendarEditor", "")
        compare(findChild(panel, "pageTitle").text, "New Calendar")
        const fresh = panel.pageItem
        compare(fresh.objectName, "CalendarEditorPage")
        AppModel.openEditorPage("calendarEditor", "app:home")
        compare(findChild(panel, "pageTitle").text, "Edit Calendar")
        verify(panel.pageItem !== fresh)
        verify(findChild(panel, "backButton").visible)
        verify(!findChild(panel, "saveButton").visible)
        mouseClick(findChild(panel, "backButton"))
        compare(AppModel.editorPage.kind, "calendars")
        compare(panel.pageItem.objectName, "CalendarsPage")
    }

    // The event editor saves and leaves, so each half opens its own editor, on a day no other
    // test reads.
    function test_saveAndReturnAskTheEditorToSave() {
        const panel = createTemporaryObject(panelComponent, testCase)
        AppModel.openEventEditor("new", "2031-01-15")
        const save = findChild(panel, "saveButton")
        verify(save.visible && save.enabled)
        compare(save.Accessible.name, "Add")
        compare(findChild(panel, "cancelButton").Accessible.name, "Cancel")
        const token = AppModel.eventSaveToken
        mouseClick(save)
        compare(AppModel.eventSaveToken, token + 1)
        tryCompare(AppModel, "panelKind", "day")

        AppModel.openEventEditor("new", "2031-01-16")
        tryVerify(() => panel.pageItem !== null && panel.pageItem.objectName === "EventEditorPage")
        panel.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(AppModel.eventSaveToken, token + 2)
        tryCompare(AppModel, "panelKind", "day")

        AppModel.openEventEditor("new", "2031-01-17")
        mouseClick(findChild(panel, "cancelButton"))
        compare(AppModel.panelKind, "day")
        compare(AppModel.eventSaveToken, token + 2)
    }

    // The panel asks the event page whether its draft can be saved: an event gone from the
    // calendars leaves nothing to save, by button or by Return.
    function test_saveWaitsForADraftThatCanBeSaved() {
        const panel = createTemporaryObject(panelComponent, testCase)
        AppModel.openEventEditor("edit", "no-such-event")
        tryVerify(() => panel.pageItem !== null && panel.pageItem.objectName === "EventEditorPage")
        verify(!panel.pageItem.canSave)
        const save = findChild(panel, "saveButton")
        verify(save.visible)
        verify(!save.enabled)
        const token = AppModel.eventSaveToken
        panel.forceActiveFocus()
        keyClick(Qt.Key_Return)
        mouseClick(save)
        compare(AppModel.eventSaveToken, token)
    }

    function test_theCheckMarkComesAndGoes() {
        const button = createTemporaryObject(copyComponent, testCase)
        const icon = findChild(button, "copyIcon")
        compare(icon.symbol, "doc.on.doc")
        mouseClick(findChild(button, "copyButton"))
        compare(icon.symbol, "checkmark")
        compare(AppModel.pasteboardText(), "June 18")
        tryCompare(icon, "symbol", "doc.on.doc", 3000)
    }
}
