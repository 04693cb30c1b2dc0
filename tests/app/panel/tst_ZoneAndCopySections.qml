import QtQuick
import QtTest
import Daybrook.Model
import Daybrook.Panel

// The copy section and the time-zone section over the shared model, each case staged through
// the demonstration keys (the tests run in en_US with TZ=UTC).
TestCase {
    id: testCase
    name: "ZoneAndCopySections"
    when: windowShown
    visible: true
    width: 360
    height: 700

    Component {
        id: zoneSection
        TimeZoneSection { width: 340 }
    }
    Component {
        id: copySection
        CopySection { width: 340 }
    }

    function stage(keys) {
        const all = Object.assign({ demoZones: "", demoBaseZone: "", demoFocus: "2025-06-18",
                                    demoTime: "10:00", demoCopyLocales: "en_US",
                                    demoFormats: "" }, keys)
        viewStaging.stage(all)
        AppModel.places.readsSecondOccurrence = false
        AppModel.places.zoneCopyFormatID = ""
        AppModel.panel.showDay()
    }

    function makeZones(keys) {
        stage(keys)
        return createTemporaryObject(zoneSection, testCase)
    }

    function child(root, name) {
        const found = findChild(root, name)
        verify(found !== null, "no " + name)
        return found
    }

    function cleanupTestCase() {
        stage({})
    }

    function test_onePlace() {
        const section = makeZones({})
        verify(child(section, "baseCity").visible)
        verify(!child(section, "basePicker").visible)
        compare(section.rows.count, 1)
        verify(child(section, "addPlace").visible)
        verify(!child(section, "interpretationNote").visible)
    }

    function test_severalPlaces() {
        const section = makeZones({ demoZones: "Asia/Tokyo,America/New_York" })
        const picker = child(section, "basePicker")
        verify(picker.visible)
        compare(picker.count, 3)
        compare(picker.currentIndex, 0)
        compare(picker.textAt(1), "Tokyo")
        verify(!child(section, "addPlace").visible)
        compare(section.rows.count, 3)
        // A name longer than its room ends in an ellipsis.
        const shown = child(picker, "basePickerText")
        compare(shown.text, picker.displayText)
        compare(shown.elide, Text.ElideRight)
        verify(shown.width <= picker.width)
    }

    function test_baseElsewhereShowsTheNote() {
        const section = makeZones({ demoZones: "America/New_York",
                                    demoBaseZone: "America/New_York" })
        const note = child(section, "interpretationNote")
        verify(note.visible)
        verify(note.text.indexOf("is read as a date in New York") > 0, note.text)
        const picker = child(section, "basePicker")
        compare(picker.currentIndex, 1)
        picker.activated(0)
        compare(AppModel.places.baseZoneID, "")
        verify(!note.visible)
        compare(picker.currentIndex, 0)
    }

    function test_skippedTime() {
        const section = makeZones({ demoZones: "America/New_York",
                                    demoBaseZone: "America/New_York",
                                    demoFocus: "2026-03-08", demoTime: "02:30" })
        const note = child(section, "missingNote")
        verify(note.visible)
        verify(note.explanation.indexOf("clocks skip past") > 0, note.explanation)
        verify(!child(section, "zoneRows").visible)
        verify(!child(section, "copyBlock").visible)
        mouseClick(child(section, "later"))
        compare(AppModel.places.focusMinute, 165)
        verify(note.visible)
        AppModel.places.setZoneClock(180)
        verify(!note.visible)
        verify(child(section, "zoneRows").visible)
        verify(child(section, "copyBlock").visible)
    }

    function test_repeatedTime() {
        const section = makeZones({ demoZones: "America/New_York,Asia/Tokyo",
                                    demoBaseZone: "America/New_York",
                                    demoFocus: "2026-11-01", demoTime: "01:30" })
        verify(child(section, "repeatedPicker").visible)
        const first = child(section, "firstChoice")
        const second = child(section, "secondChoice")
        compare(first.text, "First (GMT-4)")
        verify(first.checked)
        const tokyoBefore = rowTime(section, 2)
        const copiedBefore = AppModel.places.zonesCopyText
        verify(copiedBefore.indexOf("(Tokyo, GMT+9)") >= 0, copiedBefore)
        mouseClick(second)
        verify(AppModel.places.readsSecondOccurrence)
        verify(second.checked && !first.checked)
        verify(rowTime(section, 2) !== tokyoBefore)
        verify(AppModel.places.zonesCopyText !== copiedBefore)
        verify(AppModel.places.zonesCopyText.indexOf("(New York, GMT-5)") >= 0, AppModel.places.zonesCopyText)
        mouseClick(child(section, "later"))
        verify(!AppModel.places.readsSecondOccurrence)
        verify(first.checked)
    }

    function rowTime(section, index) {
        return section.rows.data(section.rows.index(index, 0), Qt.UserRole + 10)
    }

    function test_stepsAtTheDayEnds() {
        let section = makeZones({ demoTime: "00:00" })
        verify(!child(section, "earlier").enabled)
        section = makeZones({ demoTime: "23:30" })
        const later = child(section, "later")
        mouseClick(later)
        compare(AppModel.places.focusMinute, 1425)
        verify(!later.enabled)
    }

    function test_sliderReleasedAtItsEnd() {
        const section = makeZones({ demoTime: "10:00" })
        const slider = child(section, "clockSlider")
        const y = slider.height / 2
        mousePress(slider, slider.width / 2, y)
        mouseMove(slider, slider.width * 0.8, y)
        mouseMove(slider, slider.width + 20, y)
        mouseRelease(slider, slider.width + 20, y)
        compare(AppModel.places.focusMinute, 1410)
        compare(slider.value, 1410)
        compare(child(section, "clock").text, "11:30\u202FPM")
        slider.forceActiveFocus()
        keyClick(Qt.Key_Left)
        compare(AppModel.places.focusMinute, 1380)
    }

    function test_copyPutsTheComposedText() {
        const section = makeZones({ demoZones: "Asia/Tokyo", demoCopyLocales: "en_US,ja_JP" })
        const copy = child(section, "copyAll")
        verify(copy.enabled)
        mouseClick(copy)
        compare(AppModel.copyTexts.pasteboardText(),
                "Wed, Jun 18, 10:00\u202FAM (Coordinated Universal Time)\n"
                + "Wed, Jun 18, 7:00\u202FPM (Tokyo)\n\n"
                + "6月18日(水) 10:00 (協定世界時)\n6月18日(水) 19:00 (東京)")
        verify(!child(section, "copyPreview").expanded)
        const row = findChild(section, "zoneRows").children[1]
        row.openMenu(0, 0)
        const item = findChild(row, "copyPlace")
        verify(item.visible)
        item.triggered()
        compare(AppModel.copyTexts.pasteboardText(),
                "Wed, Jun 18, 7:00\u202FPM (Tokyo)\n\n6月18日(水) 19:00 (東京)")
    }

    function makeCopy(keys) {
        stage(keys)
        return createTemporaryObject(copySection, testCase)
    }

    // With Japanese on, every default format writes the day: two rows, then four.
    function test_defaultFormats() {
        const section = makeCopy({ demoCopyLocales: "en_US,ja_JP" })
        compare(section.rows.shownRows.length, 2)
        compare(section.rows.moreRows.length, 4)
        const more = child(section, "moreFormats")
        verify(more.visible && !more.expanded)
        // A row is named after its format's stored id, which for a preset carries a prefix.
        const numeric = child(section, "copyRow_preset.numeric")
        verify(!numeric.visible)
        mouseClick(child(more, "disclosureHeader"))
        verify(numeric.visible)
    }

    function test_stagedPatternIsFirst() {
        const section = makeCopy({ demoFormats: "'<b>'yyyy" })
        const first = section.rows.shownRows[0]
        compare(first.text, "<b>2025")
        verify(child(section, "copyRow_" + first.id).visible)
    }

    function test_twoLanguagesTwoLines() {
        const section = makeCopy({ demoCopyLocales: "en_US,ja_JP" })
        const first = section.rows.shownRows[0]
        compare(first.lines.length, 2)
        const row = child(section, "copyRow_" + first.id)
        mouseClick(row)
        compare(AppModel.copyTexts.pasteboardText(), first.lines[0] + "\n" + first.lines[1])
        verify(row.copied)
        tryCompare(row, "copied", false, 10000)
    }

    function test_lastLanguageStaysOn() {
        const section = makeCopy({})
        const button = child(section, "languageMenuButton")
        mouseClick(button)
        const item = findChild(button, "language_en_US")
        verify(item !== null)
        verify(item.checked)
        item.triggered()
        verify(item.checked)
        compare(AppModel.copyTexts.copyLanguageEntries[0].isOn, true)
        compare(button.Accessible.name, "Languages to copy in")
        findChild(button, "languageMenu").close()
    }

    // A click on a language switches it and closes the menu, as a click on any menu item does.
    function test_aClickedLanguageClosesTheMenu() {
        const section = makeCopy({ demoCopyLocales: "en_US,ja_JP" })
        const button = child(section, "languageMenuButton")
        const menu = child(button, "languageMenu")
        mouseClick(button)
        tryVerify(() => menu.opened)
        const japanese = child(button, "language_ja_JP")
        verify(japanese.checked)
        mouseClick(japanese)
        tryVerify(() => !menu.visible, 10000, "the menu closes")
        tryVerify(() => !AppModel.copyTexts.copyLanguageEntries[1].isOn)
        compare(section.rows.shownRows[0].lines.length, 1)
        mouseClick(button)
        tryVerify(() => menu.opened)
        verify(!child(button, "language_ja_JP").checked)
        menu.close()
        tryVerify(() => !menu.visible)
    }

    function test_sharedLanguageShowsFullNames() {
        const section = makeCopy({ demoCopyLocales: "en_US,en_GB" })
        compare(AppModel.copyTexts.copyLanguageEntries[0].name, "English (United States)")
        compare(AppModel.copyTexts.copyLanguageEntries[1].name, "English (United Kingdom)")
    }

    function test_addLanguageWithEight() {
        const section = makeCopy({ demoCopyLocales:
                                   "en_US,ja_JP,fr_FR,de_DE,es_ES,it_IT,ko_KR,en_GB" })
        compare(AppModel.copyTexts.copyLanguageEntries.length, 8)
        const button = child(section, "languageMenuButton")
        mouseClick(button)
        findChild(button, "addLanguage").triggered()
        compare(AppModel.panel.editorPage.kind, "languageSearch")
        AppModel.panel.showDay()
    }
}
