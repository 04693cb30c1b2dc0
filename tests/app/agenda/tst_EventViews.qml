import QtQuick
import QtTest
import Daybrook.Model
import Daybrook.Controls

// The agenda pane, its event rows, the event menu and the deletion dialog in the main window,
// over the sample calendars from 18 June 2025. Setting DAYBROOK_VIEW_SHOTS to a folder writes
// pictures of the menu and the dialog there.
TestCase {
    id: testCase
    name: "EventViews"
    when: windowShown

    property var window: null

    function init() {
        const component = Qt.createComponent(mainWindowUrl)
        verify(component.status === Component.Ready, component.errorString())
        window = createTemporaryObject(component, null)
        tryCompare(window, "visible", true)
        tryVerify(() => window.isFilled, 30000)
        window.requestActivate()
        tryVerify(() => window.active)
        AppModel.preferences.mode = "month"
        AppModel.preferences.showsInspector = true
        AppModel.navigation.selectDay("2025-06-18")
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
        return found.sort((a, b) => a.y - b.y)
    }
    function rowTitled(title) {
        return rows().find(row => row.row.title === title)
    }
    // A dialog attached to one of the root view's columns.
    function dialogIn(holderName, dialogName) {
        return findChild(findChild(window.contentItem, holderName), dialogName)
    }
    function shoot(name) {
        if (typeof viewShotsFolder === "string" && viewShotsFolder.length > 0)
            grabImage(window.contentItem).save(viewShotsFolder + "/" + name + ".png")
    }

    function test_rowsOfTheFocusDay() {
        tryCompare(pane().agenda, "count", 2)
        compare(rows().map(row => row.row.title), ["Weekly Sync", "Meeting with Acme"])
        // The editor's tests share this model and may have added or moved events of that day.
        AppModel.navigation.selectDay("2025-06-20")
        tryVerify(() => pane().agenda.count >= 3)
        compare(findChild(pane(), "agendaList").count, pane().agenda.count)
        compare(rows()[0].row.title, "Interview")
    }

    function test_rightClickShowsTheMenuAndCopyCopies() {
        const row = rowTitled("Meeting with Acme")
        verify(row !== undefined)
        mouseClick(row, 40, row.height / 2, Qt.RightButton)
        const menu = findChild(row, "eventMenu")
        verify(menu !== null)
        tryCompare(menu, "opened", true)
        verify(findChild(menu, "eventMenuColor").visible)
        shoot("event-menu")
        const copy = findChild(menu, "eventMenuCopy")
        mouseClick(copy)
        compare(AppModel.copyTexts.pasteboardText(),
                "Meeting with Acme Wed, Jun 18 2:00\u202fPM \u2013 3:30\u202fPM")
    }

    function openMenuOf(title) {
        const row = rowTitled(title)
        verify(row !== undefined, title)
        mouseClick(row, 40, row.height / 2, Qt.RightButton)
        const menu = findChild(row, "eventMenu")
        tryCompare(menu, "opened", true)
        waitForRendering(menu.contentItem)
        return menu
    }

    // A menu closed as its row goes (a click that closes it can rebuild the rows): what the
    // close leaves for later finds no row and says nothing.
    function test_aMenuClosedAsItsRowGoesLeavesNoError() {
        for (let round = 0; round < 3; ++round) {
            const menu = openMenuOf("Meeting with Acme")
            menu.close()
            AppModel.navigation.selectDay(round % 2 ? "2025-06-18" : "2025-06-20")
            wait(0)
            AppModel.navigation.selectDay("2025-06-18")
            tryVerify(() => rowTitled("Meeting with Acme") !== undefined)
            waitForRendering(pane())
        }
    }

    Component {
        id: menuLogic
        EventMenuModel { events: AppModel.events }
    }

    // A swatch clicked in the menu recolours the event. The rows made again for the new colour
    // take the clicked menu with them, yet the click finishes well.
    function test_aSwatchClickedRecoloursTheEvent() {
        const before = rowTitled("Meeting with Acme")
        const probe = createTemporaryObject(menuLogic, testCase,
                                            { occurrenceID: before.row.id })
        for (const value of ["mediumseagreen", ""]) {
            const row = rowTitled("Meeting with Acme")
            const menu = openMenuOf("Meeting with Acme")
            const index = menu.logic.swatches.findIndex(swatch => swatch.value === value)
            verify(index >= 0, value)
            mouseClick(findChild(findChild(menu, "eventMenuColor").contentItem, "swatch" + index))
            tryCompare(probe, "selectedSwatch", index)
            tryVerify(() => rowTitled("Meeting with Acme") !== undefined
                      && rowTitled("Meeting with Acme") !== row)
            waitForRendering(pane())
        }
    }

    // The list lets a row go later than the row leaves it, with the row's context cleared at
    // once: a menu the row still held then follows the events no more, and the deletion of its
    // event lays none of its items out again with no engine to read their symbols.
    function test_aMenuLeftByItsRowIgnoresTheDeletionOfItsEvent() {
        AppModel.navigation.selectDay("2025-06-21")
        tryVerify(() => rowTitled("Dentist") !== undefined)
        const id = rowTitled("Dentist").row.id
        const probe = createTemporaryObject(menuLogic, testCase, { occurrenceID: id })
        verify(probe.editable)
        openMenuOf("Dentist").close()
        AppModel.navigation.selectDay("2025-06-18")
        probe.requestDelete()
        const dialog = dialogIn("inspectorColumn", "inspectorDeletionDialog")
        tryCompare(dialog, "opened", true)
        mouseClick(findChild(dialog.contentItem, "deletionChoice0"))
        tryCompare(dialog, "opened", false)
        verify(!probe.editable)
        AppModel.navigation.selectDay("2025-06-21")
        tryVerify(() => pane() !== null && pane().agenda.count === 0)
    }

    Component {
        id: lonelyMenu
        EventMenu { model: AppModel }
    }

    // A menu that stays (as in the week and day views) through a colour click, with the
    // pointer resting on the swatch until its tip shows: the click closes the menu and the
    // reload that follows marks the choice; the menu opens again, takes another colour,
    // closes by Escape and opens once more, and the views print nothing meanwhile.
    function test_theMenuOpensAgainAfterAColourClick() {
        const id = rowTitled("Meeting with Acme").row.id
        const menu = createTemporaryObject(lonelyMenu, window.contentItem, { occurrenceID: id })
        const content = window.contentItem
        function swatch(index) {
            return findChild(findChild(menu, "eventMenuColor").contentItem, "swatch" + index)
        }
        function open() {
            menu.popup(content, content.width / 3, content.height / 3)
            tryCompare(menu, "opened", true)
            waitForRendering(menu.contentItem)
        }
        open()
        const green = menu.logic.swatches.findIndex(choice => choice.value === "mediumseagreen")
        const clicked = swatch(green)
        // The pointer rests on the swatch long enough for its tip to show.
        mouseMove(clicked, 5, 5)
        mouseMove(clicked, 11, 11)
        wait(700)
        mouseClick(clicked)
        tryCompare(menu, "visible", false)
        compare(menu.logic.selectedSwatch, green)
        open()
        verify(swatch(green).chosen)
        mouseClick(swatch(0))
        tryCompare(menu, "visible", false)
        compare(menu.logic.selectedSwatch, 0)
        open()
        keyClick(Qt.Key_Escape)
        tryCompare(menu, "visible", false)
        open()
        menu.close()
        tryCompare(menu, "visible", false)
    }

    function deleteRequestOf(title) {
        const row = rowTitled(title)
        verify(row !== undefined, title)
        mouseClick(row, 40, row.height / 2, Qt.RightButton)
        const menu = findChild(row, "eventMenu")
        tryCompare(menu, "opened", true)
        const del = findChild(menu, "eventMenuDelete")
        // The whole menu shows at once, inside the window, without scrolling.
        verify(del.height > 0)
        verify(del.mapToItem(menu.contentItem, 0, del.height).y <= menu.contentItem.height + 0.5)
        const bottom = del.mapToItem(window.contentItem, 0, del.height).y
        verify(bottom <= window.contentItem.height, "delete item ends at " + bottom)
        mouseClick(del)
        const dialog = dialogIn("inspectorColumn", "inspectorDeletionDialog")
        tryCompare(dialog, "opened", true)
        verify(!dialogIn("contentColumn", "mainDeletionDialog").visible)
        return dialog
    }

    function test_deleteAfterConfirmation() {
        AppModel.navigation.selectDay("2025-06-19")
        tryVerify(() => rowTitled("Report Due") !== undefined)
        const before = pane().agenda.count
        const dialog = deleteRequestOf("Report Due")
        compare(dialog.header.text, "Report Due")
        shoot("deletion-dialog")
        const confirm = findChild(dialog.contentItem, "deletionChoice0")
        compare(confirm.text, "Delete Event")
        mouseClick(confirm)
        tryCompare(dialog, "opened", false)
        tryCompare(pane().agenda, "count", before - 1)
        verify(rowTitled("Report Due") === undefined)
    }

    function test_escapeClearsTheRequest() {
        const dialog = deleteRequestOf("Weekly Sync")
        compare(findChild(dialog.contentItem, "deletionMessage").text, "This is a repeating event.")
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "opened", false)
        verify(!dialog.logic.presented)
        compare(pane().agenda.count, 2)
    }

    function test_grabberStepsByKeyboard() {
        const grabber = findChild(pane(), "agendaGrabber")
        AppModel.preferences.agendaHeight = 180
        grabber.forceActiveFocus()
        keyClick(Qt.Key_Up)
        compare(AppModel.preferences.agendaHeight, 240)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        compare(AppModel.preferences.agendaHeight, 120)
        compare(grabber.Accessible.name, "Events Pane Height")
    }

    // The dialog opens again in the same window after a confirmed deletion and after Escape.
    function test_theDialogOpensAgainAfterConfirmingAndAfterEscape() {
        AppModel.navigation.selectDay("2025-06-20")
        tryVerify(() => rowTitled("Lunch") !== undefined)
        let dialog = deleteRequestOf("Lunch")
        mouseClick(findChild(dialog.contentItem, "deletionChoice0"))
        tryCompare(dialog, "opened", false)
        tryVerify(() => rowTitled("Lunch") === undefined)
        dialog = deleteRequestOf("Retro")
        compare(dialog.header.text, "Retro")
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "opened", false)
        dialog = deleteRequestOf("Retro")
        compare(findChild(dialog.contentItem, "deletionChoice0").text, "Delete Event")
        mouseClick(findChild(dialog.contentItem, "deletionChoice0"))
        tryCompare(dialog, "opened", false)
        tryVerify(() => rowTitled("Retro") === undefined)
        dialog = deleteRequestOf("1:1")
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "opened", false)
    }
}
