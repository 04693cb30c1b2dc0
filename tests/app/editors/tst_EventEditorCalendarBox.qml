import QtQuick
import QtQuick.Controls
import QtTest
import Daybrook.Model
import Daybrook.Editors

// The event editor's Calendar box over an event of the third calendar: opened by a click or
// the keyboard, its list highlights the chosen calendar, after another is chosen, when the
// list of calendars changes under it, and in an editor opened a second time. The calendars and
// events made here are deleted again.
TestCase {
    id: testCase
    name: "EventEditorCalendarBox"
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

    property var madeCalendars: []

    function makeCalendar(name) {
        const id = AppModel.events.createAppCalendar(name, "orange")
        verify(id !== "")
        madeCalendars.push(id)
        return id
    }

    function initTestCase() {
        makeCalendar("Garden")
    }

    function found(title) {
        return AppModel.events.search(title, "2025-06-18", 5).upcoming
            .filter(o => o.title === title)
    }

    function cleanup() {
        for (const occurrence of found("Seedlings"))
            AppModel.events.deleteOccurrence(occurrence.id, true)
        for (const id of madeCalendars)
            AppModel.events.deleteAppCalendar(id)
        madeCalendars = []
        makeCalendar("Garden")
        AppModel.panel.showDay()
    }

    function cleanupTestCase() {
        for (const id of madeCalendars)
            AppModel.events.deleteAppCalendar(id)
        madeCalendars = []
    }

    function openEditor(kind, value) {
        AppModel.panel.openEventEditor(kind, value)
        const page = createTemporaryObject(editorComponent, testCase, { model: AppModel })
        verify(page.editor.isPrepared)
        waitForRendering(page)
        return page
    }

    // "Seedlings" on 18 June in the calendar of the editor's given row; its occurrence id.
    function eventInRow(row) {
        const page = openEditor("new", "2025-06-18")
        verify(page.editor.calendarRows.length > row)
        page.editor.title = "Seedlings"
        page.editor.calendarID = page.editor.calendarRows[row].value
        page.save()
        page.destroy()
        compare(found("Seedlings").length, 1)
        return found("Seedlings")[0].id
    }

    function openList(box, byKeyboard) {
        if (byKeyboard) {
            box.forceActiveFocus()
            keyClick(Qt.Key_Space)
        } else {
            mouseClick(box)
        }
        tryVerify(() => box.popup.opened)
        waitForRendering(box.popup.contentItem)
        // The hand resting on the mouse moves it a little: the row under it, if any, takes
        // the highlight.
        if (!byKeyboard) {
            mouseMove(box, box.width / 2 + 1, box.height / 2 + 1)
            waitForRendering(box.popup.contentItem)
        }
    }

    function closeList(box) {
        keyClick(Qt.Key_Escape)
        tryVerify(() => !box.popup.visible)
    }

    // The row the user sees highlighted, and the one the box holds as highlighted: the chosen
    // calendar's, and no other.
    function verifyHighlight(box, row) {
        compare(box.highlightedIndex, row)
        const list = box.popup.contentItem
        for (let i = 0; i < box.count; ++i) {
            const item = list.itemAtIndex(i)
            verify(item, "row " + i)
            compare(item.highlighted, i === row, "row " + i)
        }
    }

    function test_theChosenCalendarIsHighlighted_data() {
        return [{ tag: "click", byKeyboard: false }, { tag: "keyboard", byKeyboard: true }]
    }

    function test_theChosenCalendarIsHighlighted(data) {
        const id = eventInRow(2)
        let page = openEditor("edit", id)
        compare(page.editor.calendarIndex, 2)
        let box = findChild(page, "calendarPicker")
        compare(box.currentIndex, 2)
        compare(box.displayText, page.editor.calendarRows[2].text)

        openList(box, data.byKeyboard)
        verifyHighlight(box, 2)

        // Another calendar chosen: the list opens on it.
        if (data.byKeyboard) {
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Return)
        } else {
            mouseClick(box.popup.contentItem.itemAtIndex(1))
        }
        tryVerify(() => !box.popup.visible)
        compare(page.editor.calendarID, page.editor.calendarRows[1].value)
        compare(box.currentIndex, 1)
        openList(box, data.byKeyboard)
        verifyHighlight(box, 1)
        closeList(box)

        // A calendar added while the editor is open makes a new list: the box stays on the
        // chosen one.
        const chosenName = page.editor.calendarRows[1].text
        makeCalendar("Apiary")
        tryVerify(() => box.count === page.editor.calendarRows.length)
        compare(box.currentIndex, page.editor.calendarIndex)
        compare(box.displayText, chosenName)
        openList(box, data.byKeyboard)
        verifyHighlight(box, page.editor.calendarIndex)
        closeList(box)

        // The editor opened a second time on the event.
        page.destroy()
        page = openEditor("edit", id)
        box = findChild(page, "calendarPicker")
        compare(box.currentIndex, page.editor.calendarIndex)
        openList(box, data.byKeyboard)
        verifyHighlight(box, page.editor.calendarIndex)
        closeList(box)
    }
}
