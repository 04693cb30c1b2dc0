import QtQuick
import QtTest
import Daybrook.Model
import Daybrook.Panel
import Daybrook.Editors
import Daybrook.Shell

// The scheduling column over the shared model (today 2025-06-18): typed dates and Return,
// a checked message's caption, clearing, the weekday list, "Remove All" cancelled, the focus
// request, and the editor's Back.
TestCase {
    id: testCase
    name: "SchedulingPanel"
    when: windowShown
    visible: true
    width: 380
    height: 900

    Component {
        id: panelComponent
        DetailPanel {
            width: 360
            height: 880
            // As the main window gives them.
            editorPanel: Component { EditorPanel { topInset: 12; focus: true } }
            searchPanel: Component { SearchPanel { objectName: "top" } }
        }
    }

    function cleanup() {
        AppModel.panel.inputText = ""
        AppModel.panel.showDay()
        AppModel.selection.removeAllFlags()
        AppModel.navigation.selectDay("2025-06-18", false)
    }

    function field(panel) {
        return findChild(panel, "inputText")
    }

    function test_typedDatesAndReturn() {
        const panel = createTemporaryObject(panelComponent, testCase)
        mouseClick(field(panel))
        for (const letter of "next")
            keyClick(letter)
        keyClick(Qt.Key_Space)
        for (const letter of "fri")
            keyClick(letter)
        compare(AppModel.panel.inputText, "next fri")
        const first = findChild(panel, "candidateRow0")
        verify(first !== null)
        verify(findChild(panel, "returnCaption").visible)
        compare(findChild(panel, "dayBlock").visible, false)
        const expected = findChild(first, "dateText").text
        keyClick(Qt.Key_Return)
        compare(AppModel.texts.shortDateText(AppModel.navigation.focusKey), expected)
        compare(field(panel).text, "")
        compare(AppModel.panel.panelKind, "day")
    }

    function test_aCheckedMessageShowsItsFirstLineUntilCleared() {
        const panel = createTemporaryObject(panelComponent, testCase)
        AppModel.panel.checkDates("\nLunch on Fri 6/20?\nOr Mon 6/23")
        compare(AppModel.panel.panelKind, "verification")
        const caption = findChild(panel, "messageLine")
        verify(caption.visible)
        compare(caption.text, "Lunch on Fri 6/20?")
        verify(!field(panel).visible)
        mouseClick(findChild(panel, "clearInput"))
        compare(AppModel.panel.inputText, "")
        compare(AppModel.panel.panelKind, "day")
        verify(field(panel).visible)
        verify(!findChild(panel, "clearInput").visible)
    }

    // A panel made while a weekday's list is asked for (as its column is made again after an
    // editor page) shows the list following that weekday, and says nothing.
    function test_aPanelMadeOverTheWeekdayListShowsIt() {
        AppModel.panel.toggleWeekdayPanel(5)
        const panel = createTemporaryObject(panelComponent, testCase)
        const list = findChild(panel, "weekdayList")
        verify(list !== null)
        compare(list.weekday, 5)
        AppModel.panel.toggleWeekdayPanel(2)
        tryCompare(findChild(panel, "weekdayList"), "weekday", 2)
    }

    function test_theWeekdayList() {
        const panel = createTemporaryObject(panelComponent, testCase)
        AppModel.panel.toggleWeekdayPanel(5)
        const list = findChild(panel, "weekdayList")
        verify(list !== null)
        compare(list.count, 8)
        waitForItemPolished(list)
        mouseClick(findChild(list, "weekdayRow1"))
        compare(AppModel.navigation.focusKey, "2025-06-26")
        compare(AppModel.panel.panelKind, "weekday")
        verify(findChild(panel, "clearInput").visible)
    }

    function test_removeAllAsksFirst() {
        const panel = createTemporaryObject(panelComponent, testCase)
        AppModel.selection.flagDays(["2025-06-20", "2025-06-26"])
        const section = findChild(findChild(panel, "result"), "flagSection")
        compare(section.flags.count, 2)
        const removeAll = findChild(section, "removeAllFlags")
        removeAll.clicked()
        tryVerify(() => section.confirmation.visible)
        section.confirmation.reject()
        tryVerify(() => !section.confirmation.visible)
        compare(AppModel.selection.flaggedDays.length, 2)
        removeAll.clicked()
        tryVerify(() => section.confirmation.opened)
        findChild(section.confirmation.footer, "confirmRemoveAll").clicked()
        compare(AppModel.selection.flaggedDays.length, 0)
        verify(findChild(section, "flagsExplanation").visible)
    }

    function test_theFocusRequestFocusesTheField_data() {
        return [
            { tag: "the scheduling field", request: () => AppModel.panel.focusInput(),
              field: "inputText" },
            { tag: "the search field", request: () => AppModel.panel.beginSearch(),
              field: "searchField" },
        ]
    }

    function test_theFocusRequestFocusesTheField(data) {
        const panel = createTemporaryObject(panelComponent, testCase)
        data.request()
        verify(findChild(panel, data.field).activeFocus)
    }

    function test_anEditorPageReplacesTheColumnAndBackLeavesIt() {
        const panel = createTemporaryObject(panelComponent, testCase)
        AppModel.panel.openEditorPage("zones")
        const editor = findChild(panel, "editorPanel")
        verify(editor !== null)
        verify(!findChild(panel, "panelScroller").visible)
        mouseClick(findChild(editor, "backButton"))
        compare(AppModel.panel.panelKind, "day")
        verify(findChild(panel, "panelScroller").visible)
    }

    // Over the agenda the day block holds only the day's holiday and day-off lines: a day
    // without them hides the block's lines, and the next day with them shows them again.
    function test_aHolidayLineComesBackAfterADayWithout() {
        const holidays = AppModel.preferences.showsHolidays
        AppModel.preferences.showsHolidays = true
        const panel = createTemporaryObject(panelComponent, testCase)
        const shown = () => {
            const lines = findChild(panel, "dayLabels")
            return lines !== null && lines.visible && lines.parent.visible
                && findChild(lines, "labelLine") !== null
        }
        AppModel.navigation.selectDay("2026-01-01", false)
        compare(findChild(panel, "dayBlockTitle").title.indexOf("Count from"), 0)
        tryVerify(shown)
        AppModel.navigation.selectDay("2025-12-15", false)
        tryVerify(() => !shown())
        AppModel.navigation.selectDay("2026-01-01", false)
        tryVerify(shown)
        AppModel.preferences.showsHolidays = holidays
    }

    // A message longer than what is read: a date past the first 4,000 characters is not
    // read, and the panel says that only the first part was checked, however the message
    // came in.
    function test_aLongMessageSaysOnlyItsFirstPartWasChecked_data() {
        const filler = "Thanks for the notes. ".repeat(190)
        const unreadDate = filler + " Or 7/4 (Fri)?"
        const readDate = "Lunch on 6/20 (Fri)? " + filler
        return [
            { tag: "unread date, Paste and Check Dates", text: unreadDate, keys: false,
              kind: "nothing", note: true },
            { tag: "unread date, pasted into the field", text: unreadDate, keys: true,
              kind: "nothing", note: true },
            { tag: "read date, pasted into the field", text: readDate, keys: true,
              kind: "verification", note: true },
            { tag: "short message, pasted into the field", text: "Lunch on 6/20 (Fri)?",
              keys: true, kind: "verification", note: false },
        ]
    }

    function test_aLongMessageSaysOnlyItsFirstPartWasChecked(data) {
        const panel = createTemporaryObject(panelComponent, testCase)
        AppModel.copyTexts.copyToPasteboard(data.text)
        if (data.keys) {
            mouseClick(field(panel))
            keySequence(StandardKey.Paste)
        } else {
            mouseClick(findChild(panel, "pasteAndCheck"))
        }
        compare(AppModel.panel.panelKind, data.kind)
        const note = findChild(panel, "readLimitNote")
        compare(note.visible, data.note)
        if (data.note)
            compare(note.text, "Only the first 4,000 characters were checked.")
        mouseClick(findChild(panel, "clearInput"))
        compare(AppModel.panel.panelKind, "day")
        verify(!note.visible)
    }

    function madeMentionRows(panel) {
        const list = findChild(panel, "mentionList")
        let made = 0
        for (let index = 0; index < list.contentItem.children.length; ++index) {
            if (list.contentItem.children[index].objectName.startsWith("mentionRow"))
                ++made
        }
        return made
    }

    // A paste naming hundreds of dates lists them all, but makes the rows only as the panel
    // is scrolled to them; clearing the field leaves none.
    function test_aPasteOfManyDatesMakesTheRowsInSight() {
        const panel = createTemporaryObject(panelComponent, testCase)
        AppModel.copyTexts.copyToPasteboard("Lunch on 6/20? ".repeat(600))
        mouseClick(field(panel))
        keySequence(StandardKey.Paste)
        compare(AppModel.panel.panelKind, "verification")
        const list = findChild(panel, "mentionList")
        compare(list.count, 266)
        waitForItemPolished(list)
        verify(findChild(panel, "mentionRow0") !== null)
        verify(madeMentionRows(panel) < 60, "rows made: " + madeMentionRows(panel))
        const scroller = findChild(panel, "panelScroller")
        for (let turn = 0; turn < 40 && findChild(panel, "mentionRow265") === null; ++turn)
            viewInput.mouseWheel(scroller, 180, 400, -10)
        tryVerify(() => findChild(panel, "mentionRow265") !== null)
        tryVerify(() => findChild(panel, "mentionRow0") === null)
        verify(madeMentionRows(panel) < 60, "rows made: " + madeMentionRows(panel))
        verify(findChild(panel, "flagDates").visible)
        keySequence(StandardKey.SelectAll)
        keyClick(Qt.Key_Delete)
        compare(AppModel.panel.panelKind, "day")
        tryVerify(() => findChild(panel, "mentionList") === null)
    }

    // A long paste cleared again leaves no undo history behind to hold its memory; a field
    // that still holds text keeps its history.
    function test_aClearedPasteLeavesNoHistory() {
        const panel = createTemporaryObject(panelComponent, testCase)
        AppModel.copyTexts.copyToPasteboard("Lunch on 6/20? ".repeat(300))
        mouseClick(field(panel))
        keySequence(StandardKey.Paste)
        keyClick(Qt.Key_Backspace)
        verify(field(panel).canUndo)
        keySequence(StandardKey.SelectAll)
        keyClick(Qt.Key_Delete)
        compare(field(panel).text, "")
        tryVerify(() => !field(panel).canUndo)
        compare(AppModel.panel.inputText, "")
        compare(AppModel.panel.panelKind, "day")
        for (const letter of "fri")
            keyClick(letter)
        compare(AppModel.panel.inputText, "fri")
        verify(field(panel).canUndo)
    }
}
