import QtQuick
import QtTest
import Daybrook.Model

// The desktop's calendar service behind the whole main window, on a private session bus: its
// calendar "Home" holds "Dentist" on Wednesday 18 June 2025 and "Standup" on five Tuesdays
// from 3 June. A user finds the events in the month view and the agenda, edits and deletes
// them there, and the service holds each change (read back by a store of its own); what
// another program adds shows by itself. While the service doesn't answer, a save says that it
// waits and why it failed, and the event is out of reach rather than gone.
TestCase {
    id: testCase
    name: "EdsCalendarViews"
    when: windowShown

    property var window: null
    // What the service does for the window (another client's change told and read, a save
    // read back) takes its processes a moment on an idle machine and seconds on a busy one.
    readonly property int serviceWait: 20000

    function openWindow() {
        if (edsCalendar.missing.length > 0)
            skip(edsCalendar.missing)
        const component = Qt.createComponent(mainWindowUrl)
        verify(component.status === Component.Ready, component.errorString())
        window = createTemporaryObject(component, null)
        tryCompare(window, "visible", true)
        tryVerify(() => window.isFilled, 30000)
        window.requestActivate()
        tryVerify(() => window.active)
        verify(edsCalendar.modelUsesTheService(), "the model reads the desktop's calendars")
        AppModel.preferences.mode = "month"
        AppModel.preferences.showsInspector = true
    }

    // A test that failed midway leaves no editor or question open for the next.
    function cleanup() {
        if (window !== null)
            AppModel.panel.showDay()
    }

    function showDay(day) {
        AppModel.navigation.selectDay(day)
        tryVerify(() => pane() !== null)
        waitForRendering(pane())
    }

    function pane() { return findChild(window.contentItem, "agendaPane") }
    function rows() {
        const list = findChild(pane(), "agendaList")
        const found = []
        for (let i = 0; i < list.contentItem.children.length; ++i) {
            const child = list.contentItem.children[i]
            if (child.row !== undefined && child.visible)
                found.push(child)
        }
        return found
    }
    function rowTitled(title) {
        return rows().find(row => row.row.title === title)
    }
    // The month view's event bar with the title, or null.
    function monthBar(title) {
        let found = null
        const walk = item => {
            if (item.value !== undefined && item.value !== null && item.value.title === title
                    && item.visible)
                found = item
            for (let i = 0; i < item.children.length && found === null; ++i)
                walk(item.children[i])
        }
        walk(findChild(window.contentItem, "monthView"))
        return found
    }
    // The titles of the month view's event bars.
    function monthBarTitles() {
        const titles = []
        const walk = item => {
            if (item.value !== undefined && item.value !== null && item.value.title !== undefined
                    && item.visible)
                titles.push(item.value.title)
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(findChild(window.contentItem, "monthView"))
        return titles
    }
    function dialogIn(holderName, dialogName) {
        return findChild(findChild(window.contentItem, holderName), dialogName)
    }

    // Opens the event from its agenda row, goes to its editor and adds the text to its title
    // by typing into the field; Return saves.
    function appendToTitle(title, text) {
        typeIntoTitle(title, text)
        keyClick(Qt.Key_Return)
    }

    function typeIntoTitle(title, text) {
        openEditorOf(title)
        typeAtEndOfTitle(text)
    }

    // Opens the event from its agenda row and goes to its editor; the editor's page.
    function openEditorOf(title) {
        // A row of a list the service's news just rebuilt may not have its place yet.
        tryVerify(() => rowTitled(title) !== undefined && rowTitled(title).width > 0, serviceWait,
                  title)
        waitForRendering(pane())
        const row = rowTitled(title)
        mouseClick(row, 40, row.height / 2)
        tryVerify(() => findChild(window.contentItem, "EventDetailPage") !== null)
        const edit = findChild(window.contentItem, "editEvent")
        tryVerify(() => edit.visible)
        mouseClick(edit)
        tryVerify(() => findChild(window.contentItem, "EventEditorPage") !== null)
        const field = findChild(window.contentItem, "titleField")
        tryVerify(() => field.visible && field.text === title)
        return findChild(window.contentItem, "EventEditorPage")
    }

    function typeAtEndOfTitle(text) {
        const field = findChild(window.contentItem, "titleField")
        mouseClick(field)
        tryVerify(() => field.activeFocus)
        keyClick(Qt.Key_End)
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    // One VEVENT on the day ("20250623"), 13:00 to 14:00 UTC, with further lines.
    function eventText(uid, title, day, more) {
        return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:" + title + "\r\nDTSTART:" + day
                + "T130000Z\r\nDTEND:" + day + "T140000Z\r\n" + more + "END:VEVENT\r\n"
    }
    // What another client keeps in an event beside the editor's fields.
    readonly property string otherLines: "CATEGORIES:Work\r\nX-SYNC-TAG:abc\r\n"

    // The notes the calendars page shows, in their order.
    function calendarNotes() {
        const section = findChild(window.contentItem, "notesSection")
        const found = []
        if (section === null || !section.visible)
            return found
        for (let i = 0; i < section.children.length; ++i) {
            const child = section.children[i]
            if (child.objectName === "calendarNote")
                found.push(child.text)
        }
        return found
    }

    // What the window shows a moment into a save that waits, and whether a click elsewhere in
    // it (sent through the X server, where there is one) acts while the save still waits.
    Timer {
        id: duringTheSave
        interval: 1200
        property var seen: null
        onTriggered: {
            const editor = findChild(testCase.window.contentItem, "EventEditorPage")
            const note = editor !== null ? findChild(editor, "savingNote") : null
            const field = findChild(testCase.window.contentItem, "titleField")
            let clicked = false
            if (systemInput.available) {
                const cell = findChild(findChild(testCase.window.contentItem, "monthView"),
                                       "day-2025-06-26")
                clicked = cell !== null
                        && systemInput.clickWithoutWaiting(cell, cell.width / 2, cell.height / 2)
            }
            seen = { shown: note !== null && note.visible, fieldEnabled: field.enabled,
                     editorOpen: editor !== null, clicked: clicked, dayLater: "" }
            afterTheClick.start()
        }
    }
    Timer {
        id: afterTheClick
        interval: 1000
        onTriggered: duringTheSave.seen.dayLater = AppModel.navigation.focusKey
    }

    function test_aSaveWhileTheServiceDoesNotAnswer() {
        openWindow()
        verify(edsCalendar.putEvent("BEGIN:VEVENT\r\nUID:haircut@example.org\r\n"
                                    + "SUMMARY:Haircut\r\nDTSTART:20250620T140000Z\r\n"
                                    + "DTEND:20250620T150000Z\r\nEND:VEVENT\r\n"))
        showDay("2025-06-20")
        tryVerify(() => rowTitled("Haircut") !== undefined, serviceWait)
        typeIntoTitle("Haircut", " at noon")

        verify(edsCalendar.stopFactory())
        let goesOn = true
        try {
            duringTheSave.seen = null
            duringTheSave.start()
            keyClick(Qt.Key_Return)
            const seen = duringTheSave.seen
            verify(seen !== null, "the save did not wait")
            verify(seen.shown, "no word that it saves")
            verify(!seen.fieldEnabled, "the editor took input while it saved")
            verify(seen.editorOpen)
            verify(seen.dayLater !== "", "the save ended within a moment")
            if (systemInput.available) {
                verify(seen.clicked)
                compare(seen.dayLater, "2025-06-26", "the click elsewhere waited for the save")
            }

            const editor = findChild(window.contentItem, "EventEditorPage")
            verify(editor !== null)
            compare(findChild(editor, "errorNote").text,
                    "The calendar service doesn’t answer, so nothing was changed.")
            verify(!findChild(editor, "savingNote").visible)
            verify(findChild(editor, "titleField").enabled)
            verify(findChild(editor, "titleField").activeFocus)

            keyClick(Qt.Key_Escape)
            tryVerify(() => findChild(window.contentItem, "EventDetailPage") !== null)
            const missing = findChild(window.contentItem, "missingText")
            tryVerify(() => missing.visible)
            compare(missing.text,
                    "This event can’t be shown now: the calendar service doesn’t answer.")

            // Where the calendars are listed, the page says why the desktop's are missing,
            // until the service answers again.
            const unavailable = "The calendars of this desktop are not available yet: the "
                    + "calendar service doesn’t answer."
            AppModel.panel.openEditorPage("calendars")
            tryVerify(() => findChild(window.contentItem, "CalendarsPage") !== null)
            tryVerify(() => calendarNotes().indexOf(unavailable) >= 0, serviceWait)

            goesOn = false
            verify(edsCalendar.continueFactory())
            tryVerify(() => calendarNotes().indexOf(unavailable) < 0, 20000)
            AppModel.panel.showDay()
            showDay("2025-06-20")
            tryVerify(() => rowTitled("Haircut") !== undefined, serviceWait)
            compare(edsCalendar.titlesOn("2025-06-20"), ["Haircut"])
        } finally {
            if (goesOn)
                edsCalendar.continueFactory()
        }
    }

    // Deletes the event through its row's menu and the deletion dialog's choice.
    function deleteFromMenu(title, choiceName, choiceText) {
        const row = rowTitled(title)
        verify(row !== undefined, title)
        mouseClick(row, 40, row.height / 2, Qt.RightButton)
        const menu = findChild(row, "eventMenu")
        tryCompare(menu, "opened", true)
        mouseClick(findChild(menu, "eventMenuDelete"))
        const dialog = dialogIn("inspectorColumn", "inspectorDeletionDialog")
        tryCompare(dialog, "opened", true)
        // As a user sees it: laid out for this event's choices.
        waitForRendering(dialog.contentItem)
        const choice = findChild(dialog.contentItem, choiceName)
        compare(choice.text, choiceText)
        mouseClick(choice)
        tryCompare(dialog, "opened", false)
    }

    function test_anEventShownEditedAndDeleted() {
        openWindow()
        showDay("2025-06-18")
        tryVerify(() => rowTitled("Dentist") !== undefined, serviceWait)
        tryVerify(() => monthBarTitles().indexOf("Dentist") >= 0, serviceWait)

        appendToTitle("Dentist", ", moved")
        tryVerify(() => rowTitled("Dentist, moved") !== undefined, serviceWait)
        verify(rowTitled("Dentist") === undefined)
        compare(edsCalendar.titlesOn("2025-06-18"), ["Dentist, moved"])
        tryVerify(() => monthBarTitles().indexOf("Dentist, moved") >= 0, serviceWait)

        deleteFromMenu("Dentist, moved", "deletionChoice0", "Delete Event")
        tryVerify(() => rowTitled("Dentist, moved") === undefined, serviceWait)
        compare(edsCalendar.titlesOn("2025-06-18"), [])
        tryVerify(() => monthBarTitles().indexOf("Dentist, moved") < 0, serviceWait)

        // An event another program adds shows without the user asking.
        verify(edsCalendar.putEvent("BEGIN:VEVENT\r\nUID:checkup@example.org\r\n"
                                    + "SUMMARY:Checkup\r\nDTSTART:20250618T140000Z\r\n"
                                    + "DTEND:20250618T150000Z\r\nEND:VEVENT\r\n"))
        tryVerify(() => rowTitled("Checkup") !== undefined, serviceWait)
        tryVerify(() => monthBarTitles().indexOf("Checkup") >= 0, serviceWait)
    }

    // Edited from its third Tuesday on, the series splits there; deleted from its fourth on,
    // the third stays.
    function test_aSeriesEditedFromOneOccurrenceOn() {
        openWindow()
        showDay("2025-06-17")
        tryVerify(() => rowTitled("Standup") !== undefined, serviceWait)

        appendToTitle("Standup", " (new room)")
        const editor = findChild(window.contentItem, "EventEditorPage")
        const span = findChild(editor, "spanDialog")
        tryVerify(() => span.opened)
        waitForRendering(span.contentItem)
        mouseClick(findChild(editor, "futureEvents"))
        tryVerify(() => !span.visible)
        tryVerify(() => rowTitled("Standup (new room)") !== undefined, serviceWait)
        const expected = [["2025-06-03", ["Standup"]], ["2025-06-10", ["Standup"]],
                          ["2025-06-17", ["Standup (new room)"]],
                          ["2025-06-24", ["Standup (new room)"]],
                          ["2025-07-01", ["Standup (new room)"]]]
        for (const [day, titles] of expected)
            compare(edsCalendar.titlesOn(day), titles, day)
        showDay("2025-06-10")
        tryVerify(() => rowTitled("Standup") !== undefined, serviceWait)

        showDay("2025-06-24")
        tryVerify(() => rowTitled("Standup (new room)") !== undefined, serviceWait)
        deleteFromMenu("Standup (new room)", "deletionChoice1", "Delete All Future Events")
        tryVerify(() => rowTitled("Standup (new room)") === undefined, serviceWait)
        compare(edsCalendar.titlesOn("2025-06-24"), [])
        compare(edsCalendar.titlesOn("2025-07-01"), [])
        compare(edsCalendar.titlesOn("2025-06-17"), ["Standup (new room)"])
        compare(edsCalendar.titlesOn("2025-06-10"), ["Standup"])
    }

    // A calendar recoloured and renamed in the desktop's settings: the calendar list and the
    // month view's bars follow without the user switching views.
    function test_aCalendarRecolouredInTheService() {
        openWindow()
        verify(edsCalendar.putEvent("BEGIN:VEVENT\r\nUID:paint@example.org\r\n"
                                    + "SUMMARY:Painter\r\nDTSTART:20250619T120000Z\r\n"
                                    + "DTEND:20250619T130000Z\r\nEND:VEVENT\r\n"))
        showDay("2025-06-19")
        tryVerify(() => monthBar("Painter") !== null, serviceWait)
        verify(!Qt.colorEqual(monthBar("Painter").tint, "#2e8b57"))

        verify(edsCalendar.changeCalendar("Home, repainted", "#2e8b57"))
        tryVerify(() => AppModel.events.calendarList.some(
                      calendar => calendar.name === "Home, repainted"), 10000)
        tryVerify(() => Qt.colorEqual(monthBar("Painter").tint, "#2e8b57"), 10000)
    }

    // Another client sets the location and a description while the editor is open: the
    // fields the user left show them, and the user's new title is saved beside them.
    function test_anEditKeepsAnotherClientsChange() {
        openWindow()
        verify(edsCalendar.putEvent(eventText("plan@example.org", "Plan", "20250623",
                                              "LOCATION:Room 1\r\n" + otherLines)))
        showDay("2025-06-23")
        tryVerify(() => rowTitled("Plan") !== undefined, serviceWait)
        const editor = openEditorOf("Plan")
        verify(edsCalendar.changeEvent(eventText(
                   "plan@example.org", "Plan", "20250623",
                   "LOCATION:Room 9\r\nDESCRIPTION:Bring slides\r\n" + otherLines)))
        tryCompare(findChild(editor, "locationField"), "text", "Room 9", serviceWait)
        tryCompare(findChild(editor, "notesField"), "text", "Bring slides", serviceWait)

        typeAtEndOfTitle(" review")
        keyClick(Qt.Key_Return)
        tryVerify(() => rowTitled("Plan review") !== undefined, serviceWait)
        const stored = edsCalendar.storedText("plan@example.org")
        for (const line of ["SUMMARY:Plan review", "LOCATION:Room 9", "DESCRIPTION:Bring slides",
                            otherLines])
            verify(stored.indexOf(line) >= 0, stored)
    }

    // Both changed the title: the question comes before anything is written, and each answer
    // keeps its side's title with the other client's location.
    function test_aConflictWithAnotherClientAsks_data() {
        return [
            { tag: "Keep Mine", answer: "keepMine", uid: "offsite@example.org",
              title: "Offsite", saved: "Offsite booked" },
            { tag: "Keep Theirs", answer: "keepTheirs", uid: "retreat@example.org",
              title: "Retreat", saved: "Retreat 2026" }
        ]
    }

    function test_aConflictWithAnotherClientAsks(data) {
        openWindow()
        verify(edsCalendar.putEvent(eventText(data.uid, data.title, "20250625",
                                              "LOCATION:Room 1\r\n")))
        showDay("2025-06-25")
        tryVerify(() => rowTitled(data.title) !== undefined, serviceWait)
        const editor = openEditorOf(data.title)
        typeAtEndOfTitle(" booked")
        verify(edsCalendar.changeEvent(eventText(data.uid, data.title + " 2026", "20250625",
                                                 "LOCATION:Room 9\r\n")))
        tryCompare(findChild(editor, "locationField"), "text", "Room 9", serviceWait)

        keyClick(Qt.Key_Return)
        const dialog = findChild(editor, "changedDialog")
        tryVerify(() => dialog.opened)
        compare(dialog.contentItem.text,
                "This event was changed in another program since you opened it.")
        verify(edsCalendar.storedText(data.uid).indexOf("SUMMARY:" + data.title + " 2026") >= 0)
        waitForRendering(dialog.contentItem)
        mouseClick(findChild(dialog, data.answer))
        tryVerify(() => !dialog.visible)
        tryVerify(() => rowTitled(data.saved) !== undefined, serviceWait)
        const stored = edsCalendar.storedText(data.uid)
        verify(stored.indexOf("SUMMARY:" + data.saved + "\r\n") >= 0, stored)
        verify(stored.indexOf("LOCATION:Room 9") >= 0, stored)
    }

    // Another client deleted the event: the question comes before anything is written; Save as
    // New makes the user's version under a new UID with all the event had (its category and
    // a property this program does not know), Discard leaves it deleted.
    function test_anEventAnotherClientDeletedAsks_data() {
        return [
            { tag: "Save as New", answer: "saveAsNew", uid: "lunch@example.org", title: "Lunch" },
            { tag: "Discard", answer: "discardEdit", uid: "brunch@example.org", title: "Brunch" }
        ]
    }

    function test_anEventAnotherClientDeletedAsks(data) {
        openWindow()
        verify(edsCalendar.putEvent(eventText(data.uid, data.title, "20250627",
                                              "LOCATION:Room 1\r\n" + otherLines)))
        showDay("2025-06-27")
        tryVerify(() => rowTitled(data.title) !== undefined, serviceWait)
        const editor = openEditorOf(data.title)
        typeAtEndOfTitle(" again")
        verify(edsCalendar.removeEvent(data.uid))
        tryVerify(() => rowTitled(data.title) === undefined, serviceWait)

        keyClick(Qt.Key_Return)
        const dialog = findChild(editor, "deletedDialog")
        tryVerify(() => dialog.opened)
        compare(dialog.contentItem.text, "This event was deleted in another program.")
        verify(edsCalendar.storedText("").indexOf("SUMMARY:" + data.title) < 0)
        waitForRendering(dialog.contentItem)
        mouseClick(findChild(dialog, data.answer))
        tryVerify(() => !dialog.visible)
        const madeAgain = data.answer === "saveAsNew"
        if (madeAgain)
            tryVerify(() => rowTitled(data.title + " again") !== undefined, serviceWait)
        const stored = edsCalendar.storedText("")
        compare(stored.indexOf("SUMMARY:" + data.title + " again") >= 0, madeAgain, stored)
        verify(stored.indexOf("UID:" + data.uid) < 0, stored)
        if (madeAgain) {
            for (const line of ["LOCATION:Room 1", "CATEGORIES:Work", "X-SYNC-TAG:abc"])
                verify(stored.indexOf(line) >= 0, stored)
        }
    }
}
