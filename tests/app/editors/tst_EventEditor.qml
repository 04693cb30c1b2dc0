import QtQuick
import QtQuick.Controls
import QtTest
import Daybrook.Model
import Daybrook.Agenda
import Daybrook.Editors

// The event editor and detail pages over the shared model on 18 June 2025: a new event typed
// and saved with Return, a repeating one edited through the span question, duplicated onto
// chosen days, then shown, flagged and copied. Every event made here is deleted again.
TestCase {
    id: testCase
    name: "EventEditor"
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
    Component {
        id: panelComponent
        EditorPanel {
            width: 360
            height: 900
        }
    }
    Component {
        id: detailComponent
        EventDetailPage {
            width: 360
            height: 700
        }
    }

    // The focus day's rows, read through the agenda's model.
    Instantiator {
        id: focusDayRows
        model: AgendaListModel {
            days: AppModel.days
            navigation: AppModel.navigation
            texts: AppModel.texts
            events: AppModel.events
        }
        delegate: QtObject {
            required property var row
            required property string occurrenceID
        }
    }

    // Search lists a series once, so a series' occurrences are counted day by day.
    function countOn(days, title) {
        let count = 0
        for (const day of days) {
            AppModel.navigation.selectDay(day)
            for (let i = 0; i < focusDayRows.count; ++i) {
                if (focusDayRows.objectAt(i).row.title === title)
                    ++count
            }
        }
        return count
    }
    readonly property var reviewWeeks: ["2025-06-18", "2025-06-24", "2025-06-25", "2025-07-02", "2025-07-09"]

    readonly property var yogaWeeks: ["2025-06-18", "2025-06-25", "2025-07-02", "2025-07-09", "2025-07-16", "2025-07-23"]

    function occurrenceOn(day, title) {
        AppModel.navigation.selectDay(day)
        for (let i = 0; i < focusDayRows.count; ++i) {
            if (focusDayRows.objectAt(i).row.title === title)
                return focusDayRows.objectAt(i).occurrenceID
        }
        return ""
    }

    function saveWithReturn(page, spanButton) {
        findChild(page, "titleField").forceActiveFocus()
        keyClick(Qt.Key_Return)
        const dialog = findChild(page, "spanDialog")
        tryVerify(() => dialog.opened)
        mouseClick(findChild(page, spanButton))
        tryVerify(() => !dialog.visible)
        compare(AppModel.panel.panelKind, "day")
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

    function typeText(item, text) {
        item.forceActiveFocus()
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function cleanup() {
        for (const title of ["Lunch", "Review", "Typed Time", "Typed Repeat", "Yoga", "Yoga!"]) {
            for (const occurrence of found(title))
                AppModel.events.deleteOccurrence(occurrence.id, true)
        }
        for (const day of AppModel.selection.flaggedDays)
            AppModel.selection.toggleFlagDay(day)
        AppModel.panel.showDay()
    }

    function test_newEventSavedWithReturn() {
        const page = openEditor("new", "2025-06-18")
        const title = findChild(page, "titleField")
        tryVerify(() => title.activeFocus)
        typeText(title, "Lunch")
        compare(page.editor.title, "Lunch")
        keyClick(Qt.Key_Return)
        compare(AppModel.panel.panelKind, "day")
        compare(found("Lunch").length, 1)
    }

    function test_repeatingEventAsksTheSpanThenDuplicates() {
        let page = openEditor("new", "2025-06-18")
        page.editor.title = "Review"
        page.editor.repeat.setChoice("week")
        page.editor.repeat.setEndKind("afterCount")
        verify(findChild(page, "repeatPreview").text.startsWith("Next: "))
        page.editor.repeat.setCount(1)
        verify(findChild(page, "repeatWarning").visible)
        page.editor.repeat.setCount(3)
        page.save()
        compare(countOn(reviewWeeks, "Review"), 3)

        page = openEditor("edit", found("Review")[0].id)
        const title = findChild(page, "titleField")
        typeText(title, "!")
        keyClick(Qt.Key_Return)
        const dialog = findChild(page, "spanDialog")
        tryVerify(() => dialog.opened)
        verify(findChild(page, "thisEventOnly").visible)
        mouseClick(findChild(page, "thisEventOnly"))
        tryVerify(() => !dialog.visible)
        compare(AppModel.panel.panelKind, "day")
        compare(countOn(reviewWeeks, "Review!"), 1)
        compare(countOn(reviewWeeks, "Review"), 2)
        AppModel.events.deleteOccurrence(found("Review!")[0].id, false)

        AppModel.panel.toggleDuplicateTargetDay("2025-06-25")
        AppModel.panel.toggleDuplicateTargetDay("2025-06-24")
        page = openEditor("duplicate", found("Review")[0].id)
        verify(page.editor.isDuplicating)
        verify(findChild(page, "datesRow").visible)
        verify(findChild(page, "copiesNote").visible)
        verify(page.canSave)
        page.save()
        compare(AppModel.panel.duplicateTargets.length, 0)
        compare(AppModel.panel.panelKind, "day")
        compare(countOn(reviewWeeks, "Review"), 4)
    }

    // One occurrence deleted, a later one moved to another hour and retitled, then the series
    // edited for future events from an earlier week: the preview and the agenda show the
    // occurrences the series really has, each once.
    function test_futureEditKeepsDeletedAndMovedOccurrences() {
        let page = openEditor("new", "2025-06-18")
        page.editor.title = "Yoga"
        page.editor.repeat.setChoice("week")
        page.save()
        compare(countOn(yogaWeeks, "Yoga"), 6)
        verify(AppModel.events.deleteOccurrence(occurrenceOn("2025-07-02", "Yoga"), false))
        compare(countOn(yogaWeeks, "Yoga"), 5)

        page = openEditor("edit", occurrenceOn("2025-07-09", "Yoga"))
        typeText(findChild(page, "titleField"), " later")
        retype(findChild(findChild(page, "startsField"), "hourBox"), "3 pm")
        keyClick(Qt.Key_Tab)
        saveWithReturn(page, "thisEventOnly")
        compare(countOn(yogaWeeks, "Yoga later"), 1)

        page = openEditor("edit", occurrenceOn("2025-06-25", "Yoga"))
        compare(findChild(page, "repeatPreview").text,
                "Next: Wed, Jun 25, Wed, Jul 9, Wed, Jul 16, Wed, Jul 23")
        typeText(findChild(page, "titleField"), "!")
        saveWithReturn(page, "futureEvents")
        compare(countOn(yogaWeeks, "Yoga"), 1)
        compare(countOn(yogaWeeks, "Yoga!"), 3)
        compare(countOn(yogaWeeks, "Yoga later"), 1)
        compare(occurrenceOn("2025-07-02", "Yoga!"), "")
    }

    function test_detailFlagsAndCopies() {
        const page = openEditor("new", "2025-06-18")
        page.editor.title = "Lunch"
        page.save()
        const detail = createTemporaryObject(detailComponent, testCase,
                                             { model: AppModel, occurrenceID: found("Lunch")[0].id })
        verify(detail.detail.found)
        compare(findChild(detail, "detailTitle").text, "Lunch")
        const flag = findChild(detail, "flagButton")
        compare(flag.Accessible.name, "Flag")
        mouseClick(flag)
        verify(AppModel.selection.isFlagged("2025-06-18"))
        compare(flag.Accessible.name, "Remove Flag")
        mouseClick(findChild(detail, "copyButton"))
        verify(AppModel.copyTexts.pasteboardText().startsWith("Lunch Wed, Jun 18"))
        AppModel.events.deleteOccurrence(found("Lunch")[0].id, true)
        verify(!detail.detail.found)
        verify(findChild(detail, "missingText").visible)
    }

    function retype(box, text) {
        mouseClick(box.contentItem)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    // The start's hour and minute take typed text: Tab commits it, what is not a time shows
    // the field's value again, and Return in the minute saves the time the field shows.
    function test_typedTimesAreTakenAndReturnSavesThem() {
        const panel = createTemporaryObject(panelComponent, testCase)
        AppModel.panel.openEventEditor("new", "2031-02-20")
        tryVerify(() => panel.pageItem !== null && panel.pageItem.objectName === "EventEditorPage")
        const editor = panel.pageItem.editor
        typeText(findChild(panel.pageItem, "titleField"), "Typed Time")
        const starts = findChild(panel.pageItem, "startsField")
        const hour = findChild(starts, "hourBox")
        const minute = findChild(starts, "minuteBox")

        retype(hour, "3 pm")
        keyClick(Qt.Key_Tab)
        compare(Math.floor(editor.startMinute / 60), 15)
        compare(hour.contentItem.text.replace(/\s/g, " "), "3 PM")
        retype(hour, "9")
        keyClick(Qt.Key_Tab)
        compare(Math.floor(editor.startMinute / 60), 21)
        retype(hour, "noon")
        keyClick(Qt.Key_Tab)
        compare(Math.floor(editor.startMinute / 60), 21)
        compare(hour.contentItem.text.replace(/\s/g, " "), "9 PM")
        retype(hour, "10 am")
        keyClick(Qt.Key_Tab)
        compare(Math.floor(editor.startMinute / 60), 10)

        retype(minute, "75")
        keyClick(Qt.Key_Tab)
        compare(minute.contentItem.text, editor.startMinute % 60 < 10
                ? "0" + editor.startMinute % 60 : String(editor.startMinute % 60))
        retype(minute, "07")
        keyClick(Qt.Key_Return)
        tryCompare(AppModel.panel, "panelKind", "day")
        AppModel.navigation.selectDay("2031-02-20")
        let saved = null
        for (let i = 0; i < focusDayRows.count; ++i) {
            if (focusDayRows.objectAt(i).row.title === "Typed Time")
                saved = focusDayRows.objectAt(i).row
        }
        verify(saved !== null)
        verify(saved.timeText.indexOf("10:07") >= 0, saved.timeText)
    }

    // A weekly new event on a Thursday ending after 10 times, in the panel, with the number
    // field of the given name.
    function openWeeklyRepeat(fieldName) {
        const panel = createTemporaryObject(panelComponent, testCase)
        AppModel.panel.openEventEditor("new", "2031-02-20")
        tryVerify(() => panel.pageItem !== null && panel.pageItem.objectName === "EventEditorPage")
        typeText(findChild(panel.pageItem, "titleField"), "Typed Repeat")
        const repeat = panel.pageItem.editor.repeat
        repeat.setChoice("week")
        repeat.setEndKind("afterCount")
        let field = null
        tryVerify(() => (field = findChild(panel.pageItem, fieldName)) !== null && field.visible)
        waitForRendering(field)
        return { panel: panel, repeat: repeat, field: field }
    }

    function pressKeys(keys) {
        for (const key of keys) {
            if (key === "Ctrl+A")
                keyClick(Qt.Key_A, Qt.ControlModifier)
            else if (key === "End")
                keyClick(Qt.Key_End)
            else if (key === "Backspace")
                keyClick(Qt.Key_Backspace)
            else if (key === "Up")
                keyClick(Qt.Key_Up)
            else
                for (let i = 0; i < key.length; ++i)
                    keyClick(key[i])
        }
    }

    // The repeat's numbers take typed digits, committed by Return, Tab or a click elsewhere;
    // what is not a number in range shows the number before it again.
    function test_repeatNumbersTakeTypedDigits_data() {
        return [
            { tag: "count replaced, Tab", field: "countStepper", keys: ["Ctrl+A", "1"],
              leave: "Tab", count: 1, interval: 1 },
            { tag: "count edited, a click elsewhere", field: "countStepper",
              keys: ["End", "Backspace", "3"], leave: "click", count: 13, interval: 1 },
            { tag: "count of 0 refused", field: "countStepper", keys: ["Ctrl+A", "0"],
              leave: "Tab", count: 10, interval: 1 },
            { tag: "count over 999 refused", field: "countStepper", keys: ["Ctrl+A", "1000"],
              leave: "Tab", count: 10, interval: 1 },
            { tag: "count of letters refused", field: "countStepper", keys: ["Ctrl+A", "ten"],
              leave: "click", count: 10, interval: 1 },
            { tag: "count stepped by the arrow key", field: "countStepper", keys: ["Up"],
              leave: "Tab", count: 11, interval: 1 },
            { tag: "interval replaced, Tab", field: "intervalStepper", keys: ["Ctrl+A", "2"],
              leave: "Tab", count: 10, interval: 2 },
            { tag: "interval edited, a click elsewhere", field: "intervalStepper",
              keys: ["End", "Backspace", "3"], leave: "click", count: 10, interval: 3 },
            { tag: "interval over 100 refused", field: "intervalStepper", keys: ["Ctrl+A", "101"],
              leave: "Tab", count: 10, interval: 1 },
        ]
    }

    function test_repeatNumbersTakeTypedDigits(data) {
        const opened = openWeeklyRepeat(data.field)
        mouseClick(opened.field.contentItem)
        pressKeys(data.keys)
        if (data.leave === "Tab")
            keyClick(Qt.Key_Tab)
        else
            mouseClick(findChild(opened.panel.pageItem, "titleField"))
        verify(!opened.field.contentItem.activeFocus)
        compare(opened.repeat.count, data.count)
        compare(opened.repeat.interval, data.interval)
        const shown = data.field === "countStepper" ? data.count : data.interval
        compare(opened.field.contentItem.text, String(shown))
        AppModel.panel.showDay()
    }

    // Return in a number field commits the typed number, then saves the event with it.
    function test_returnInARepeatNumberSavesTheTypedNumber() {
        const opened = openWeeklyRepeat("countStepper")
        mouseClick(opened.field.contentItem)
        pressKeys(["Ctrl+A", "3"])
        keyClick(Qt.Key_Return)
        tryCompare(AppModel.panel, "panelKind", "day")
        compare(countOn(["2031-02-20", "2031-02-27", "2031-03-06", "2031-03-13"], "Typed Repeat"), 3)
    }

    // A number or time typed and not left counts when Save is clicked at once: the click takes
    // no focus, so the save itself ends the typing.
    function test_typedValuesAreSavedByAClickOnSave_data() {
        return [
            { tag: "repeat count", field: "countStepper", text: "3", time: /\b0?9:00/ },
            { tag: "repeat interval", field: "intervalStepper", text: "2", time: /\b0?9:00/ },
            { tag: "start hour", field: "hourBox", text: "4 pm", time: /\b(4:00\sPM|16:00)/ },
            { tag: "start minute", field: "minuteBox", text: "45", time: /\b0?9:45/ },
        ]
    }

    function test_typedValuesAreSavedByAClickOnSave(data) {
        const opened = openWeeklyRepeat("countStepper")
        const page = opened.panel.pageItem
        const title = "Clicked " + data.tag
        page.editor.title = title
        page.editor.setStart("2031-02-20", 9 * 60)
        const field = data.field === "hourBox" || data.field === "minuteBox"
            ? findChild(findChild(page, "startsField"), data.field) : findChild(page, data.field)
        retype(field, data.text)
        verify(field.contentItem.activeFocus)
        mouseClick(findChild(opened.panel, "saveButton"))
        tryCompare(AppModel.panel, "panelKind", "day")

        const weeks = ["2031-02-20", "2031-02-27", "2031-03-06", "2031-03-13", "2031-03-20",
                       "2031-03-27", "2031-04-03", "2031-04-10"]
        const shown = weeks.filter(day => occurrenceOn(day, title) !== "")
        AppModel.navigation.selectDay("2031-02-20")
        let timeText = ""
        for (let i = 0; i < focusDayRows.count; ++i) {
            if (focusDayRows.objectAt(i).row.title === title)
                timeText = focusDayRows.objectAt(i).row.timeText.replace(/\s/g, " ")
        }
        AppModel.events.deleteOccurrence(occurrenceOn("2031-02-20", title), true)
        if (data.field === "countStepper")
            compare(shown, weeks.slice(0, 3))
        else if (data.field === "intervalStepper")
            compare(shown, ["2031-02-20", "2031-03-06", "2031-03-20", "2031-04-03"])
        else
            compare(shown, weeks)
        verify(data.time.test(timeText), timeText)
    }
}
