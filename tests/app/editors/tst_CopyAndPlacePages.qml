import QtQuick
import QtTest
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// The copy settings, format editor, language search and places pages in the editor panel over
// the shared model (en_US, TZ=UTC), each opened through the model as the app opens it.
TestCase {
    id: testCase
    name: "CopyAndPlacePages"
    when: windowShown
    visible: true
    width: 360
    height: 760

    Component {
        id: panelComponent
        EditorPanel {
            width: 360
            height: 760
            model: AppModel
        }
    }

    property var panel: null

    function stage(keys) {
        viewStaging.stage(Object.assign({ demoZones: "", demoCopyLocales: "en_US", demoFormats: "",
                                          demoFocus: "2025-06-18", demoTime: "10:00" }, keys))
        AppModel.panel.showDay()
    }

    function open(kind, keys) {
        stage(keys || {})
        panel = createTemporaryObject(panelComponent, testCase)
        AppModel.panel.openEditorPage(kind, "", false)
        tryVerify(() => panel.pageItem !== null)
        return panel.pageItem
    }

    function child(root, name) {
        const found = findChild(root, name)
        verify(found !== null, "no " + name)
        return found
    }

    function typeText(text) {
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function shot(name) {
        if (typeof viewShotsFolder === "string" && viewShotsFolder.length > 0)
            grabImage(panel).save(viewShotsFolder + "/" + name + ".png")
    }

    function cleanupTestCase() {
        stage({})
    }

    function test_languageAddedFromTheCopySettings() {
        let page = open("copySettings")
        compare(page.objectName, "CopySettingsPage")
        compare(page.settings.languages.length, 1)
        verify(!child(page, "removeLanguage").visible)
        verify(child(page, "addLanguage").visible)
        compare(child(page, "dateFormats").rows.length, 6)
        mouseClick(child(page, "addLanguage"))
        compare(AppModel.panel.editorPage.kind, "languageSearch")
        page = panel.pageItem
        tryVerify(() => page.search.isBuilt)
        const field = child(page, "searchField")
        verify(!child(page, "clearButton").visible)
        mouseClick(field)
        typeText("de_ch")
        verify(child(page, "clearButton").visible)
        compare(page.list.rows.count, 1)
        const row = child(page, "searchRow_de_CH")
        mouseClick(row)
        compare(AppModel.panel.editorPage.kind, "copySettings")
        page = panel.pageItem
        compare(page.settings.languages.length, 2)
        compare(page.settings.languages[1].id, "de_CH")
        verify(child(page, "removeLanguage").visible)

        // Alt+Up moves the focused row, as a drag would.
        const german = child(page, "language_de_CH")
        german.forceActiveFocus()
        keyClick(Qt.Key_Up, Qt.AltModifier)
        compare(AppModel.copyTexts.copyLanguageEntries[0].id, "de_CH")
        shot("copy-settings")
    }

    function test_searchEmptyAndNoMatches() {
        const page = open("languageSearch", { demoCopyLocales: "en_US,ja_JP" })
        // Until the items are built only the "All" header shows.
        tryVerify(() => page.search.isBuilt)
        const list = page.list
        verify(list.rows.count > 400)
        compare(list.rows.data(list.rows.index(0, 0), 260 /* section */), "Suggestions")
        mouseClick(child(page, "searchField"))
        typeText("qqqq")
        verify(child(page, "noMatches").visible)
        mouseClick(child(page, "clearButton"))
        compare(child(page, "searchField").text, "")
        verify(!child(page, "noMatches").visible)
        shot("language-search")
    }

    function test_formatWrittenSavedWithReturnAndDeleted() {
        let page = open("copySettings")
        mouseClick(child(page, "addFormat"))
        compare(AppModel.panel.editorPage.kind, "format")
        page = panel.pageItem
        const field = child(page, "patternField")
        tryVerify(() => field.activeFocus)
        verify(!child(page, "saveFormat").enabled)
        verify(!child(page, "deleteFormat").visible)
        verify(!child(page, "sampleBlock").visible)
        typeText("HH")
        verify(child(page, "problemNote").visible)
        compare(child(page, "problemText").text, "Add a date symbol such as yyyy, M, d, or EEE.")
        keyClick(Qt.Key_Return)
        compare(AppModel.panel.editorPage.kind, "format")
        // A symbol goes in at the caret the user left, and the caret follows it.
        field.cursorPosition = 0
        mouseClick(child(page, "symbol_EEE"))
        compare(field.text, "EEEHH")
        compare(field.cursorPosition, 3)
        verify(child(page, "sampleBlock").visible)
        compare(child(page, "formatKindLabel").text, "Format with time")
        verify(child(page, "saveFormat").enabled)
        shot("format-editor")
        keyClick(Qt.Key_Return)
        compare(AppModel.panel.editorPage.kind, "copySettings")
        page = panel.pageItem
        const timed = page.settings.timedFormats
        compare(timed[0].pattern, "EEEHH")

        AppModel.panel.openEditorPage("format", timed[0].id, false)
        page = panel.pageItem
        verify(!child(page, "patternField").activeFocus)
        compare(child(page, "patternField").text, "EEEHH")
        verify(!child(page, "saveFormat").enabled)
        mouseClick(child(page, "deleteFormat"))
        const dialog = child(page, "deleteConfirmation")
        tryVerify(() => dialog.opened)
        mouseClick(child(dialog, "cancelDelete"))
        tryVerify(() => !dialog.visible)
        compare(AppModel.panel.editorPage.kind, "format")
        mouseClick(child(page, "deleteFormat"))
        tryVerify(() => dialog.opened)
        mouseClick(child(dialog, "confirmDelete"))
        compare(AppModel.panel.editorPage.kind, "copySettings")
        compare(panel.pageItem.settings.timedFormats.length, 2)
    }

    function test_placeAddedMovedAndRemoved() {
        let page = open("zones", { demoZones: "Asia/Tokyo" })
        compare(page.objectName, "ZoneListPage")
        compare(child(page, "homePlace").note, "This device")
        compare(page.places.userPlaces.length, 1)
        mouseClick(child(page, "addPlace"))
        compare(AppModel.panel.editorPage.kind, "zoneSearch")
        page = panel.pageItem
        tryVerify(() => page.search.isBuilt)
        mouseClick(child(page, "searchField"))
        typeText("new york")
        mouseClick(child(page, "searchRow_America/New_York"))
        compare(AppModel.panel.editorPage.kind, "zones")
        page = panel.pageItem
        compare(page.places.userPlaces.length, 2)
        const newYork = child(page, "placeRow_America/New_York")
        newYork.forceActiveFocus()
        keyClick(Qt.Key_Up, Qt.AltModifier)
        compare(page.places.userPlaces[0].id, "America/New_York")
        shot("places")
        const picker = child(page, "placeNamePicker")
        compare(picker.currentIndex, 0)
        picker.activated(1)
        compare(AppModel.preferences.zoneLabelStyle, "cityAndOffset")
        compare(picker.currentIndex, 1)
        picker.activated(0)
        compare(AppModel.preferences.zoneLabelStyle, "city")
        mouseClick(child(child(page, "placeRow_Asia/Tokyo"), "removePlace"))
        compare(page.places.userPlaces.length, 1)
        compare(AppModel.panel.editorPage.kind, "zones")
    }

    function test_placeSearchAtTheLimit() {
        const page = open("zoneSearch", {
            demoZones: "Asia/Tokyo,America/New_York,Europe/London,Asia/Dubai,Australia/Sydney" })
        tryVerify(() => page.search.isBuilt)
        verify(child(page, "limitNote").visible)
        compare(child(page, "limitNote").text, "You can show up to 6 places, including this device.")
        const paris = child(page, "searchRow_Europe/Paris")
        verify(!paris.enabled)
        mouseClick(paris)
        compare(AppModel.panel.editorPage.kind, "zoneSearch")
        shot("place-search-full")
    }

    // Typing narrows the list without complaints from the list's delegates.
    function test_typingNarrowsTheLanguagesQuietly() {
        failOnWarning(/DelegateModel/)
        const page = open("languageSearch")
        tryVerify(() => page.search.isBuilt)
        waitForRendering(page.list)
        mouseClick(child(page, "searchField"))
        typeText("419")
        waitForRendering(page.list)
        mouseClick(child(page, "clearButton"))
        mouseClick(child(page, "searchField"))
        typeText("de_de")
        waitForRendering(page.list)
        compare(page.list.rows.count, 1)
    }

    // The first row dragged with the mouse onto the second takes its place, on every list the
    // user orders; the list keeps no row drawn out of its place.
    function test_aRowDraggedOntoAnotherTakesItsPlace_data() {
        const copySettings = { demoCopyLocales: "en_US,ja_JP,de_DE" }
        return [
            { tag: "places", kind: "zones", keys: { demoZones: "UTC,Asia/Tokyo,Europe/Paris" },
              ids: page => page.places.userPlaces.map(place => place.id), rowName: "placeRow_" },
            { tag: "languages", kind: "copySettings", keys: copySettings,
              ids: page => page.settings.languages.map(language => language.id),
              rowName: "language_" },
            { tag: "date formats", kind: "copySettings", keys: copySettings,
              ids: page => page.settings.dateFormats.map(format => format.id),
              rowName: "dateFormat_" },
            { tag: "formats with time", kind: "copySettings", keys: copySettings,
              ids: page => page.settings.timedFormats.map(format => format.id),
              rowName: "timedFormat_" },
        ]
    }

    function test_aRowDraggedOntoAnotherTakesItsPlace(data) {
        const page = open(data.kind, data.keys)
        const ids = () => data.ids(page)
        verify(ids().length >= 2, ids().join(","))
        const firstID = ids()[0]
        const secondID = ids()[1]
        const dragged = child(page, data.rowName + firstID)
        const onto = child(page, data.rowName + secondID)
        const middle = dragged.height / 2
        const distance = onto.mapToItem(dragged, 0, onto.height / 2).y - middle
        mousePress(dragged, 40, middle)
        for (let step = 1; step <= 10; ++step)
            mouseMove(dragged, 40, middle + distance * step / 10)
        mouseRelease(dragged, 40, middle + distance)
        tryVerify(() => ids().indexOf(firstID) === 1, 10000, ids().join(","))
        compare(ids().indexOf(secondID), 0)
        // The dragged row's content is back in its row, not left where the drag ended.
        const moved = child(page, data.rowName + firstID)
        for (let i = 0; i < moved.children.length; ++i)
            verify(Math.abs(moved.children[i].y) <= 2, "a part at " + moved.children[i].y)
        stage({})
    }

    // A row dragged far beyond its list stops at the list's end, on a ground of its own, and
    // never covers the section's title.
    function test_aDraggedRowStaysInItsList() {
        const page = open("copySettings", { demoCopyLocales: "en_US,ja_JP,de_DE" })
        const secondID = page.settings.dateFormats[1].id
        const dragged = child(page, "dateFormat_" + secondID)
        const middle = dragged.height / 2
        mousePress(dragged, 40, middle)
        for (let step = 1; step <= 10; ++step)
            mouseMove(dragged, 40, middle - 30 * step)
        const lifted = Array.from(dragged.children).filter(part => part.visible && part.y < -1)
        verify(lifted.length > 0, "the row follows the pointer")
        for (const part of lifted)
            verify(dragged.y + part.y >= -2.5, "a part above the list at " + (dragged.y + part.y))
        verify(lifted.some(part => part.color !== undefined
                                   && Qt.colorEqual(part.color, Theme.background)),
               "the lifted row has a ground")
        mouseRelease(dragged, 40, middle - 300)
        stage({})
    }
}
