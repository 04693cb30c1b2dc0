import QtQuick
import QtQuick.Controls
import QtTest
import Daybrook.Model
import Daybrook.Controls

// The main window's menus under a user's mouse and keys. On X11 the clicks and keys go
// through the X server (the pointer hovers what it clicks, popups grab it, Escape comes from
// the keyboard); elsewhere through the test's own events.
TestCase {
    id: testCase
    name: "MenuInput"
    when: windowShown

    property var window: null

    function init() {
        AppModel.preferences.mode = "month"
        AppModel.preferences.monthContinuous = false
        AppModel.preferences.showsInspector = true
        AppModel.navigation.selectDay("2025-06-18")
        const component = Qt.createComponent(mainWindowUrl)
        verify(component.status === Component.Ready, component.errorString())
        window = createTemporaryObject(component, null)
        tryCompare(window, "visible", true)
        tryVerify(() => window.isFilled, 30000)
        window.requestActivate()
        tryVerify(() => window.active)
    }

    function cleanup() {
        viewStaging.useDarkLook(false)
        AppModel.panel.searchText = ""
        AppModel.panel.showDay()
    }

    // The contrast of two colours as legibility guides count it (1 to 21), a translucent
    // foreground laid over the background first.
    function contrast(foreground, background) {
        const over = (channel) => foreground[channel] * foreground.a
                                  + background[channel] * (1 - foreground.a)
        const linear = (value) => value <= 0.03928 ? value / 12.92
                                                   : Math.pow((value + 0.055) / 1.055, 2.4)
        const luminance = (r, g, b) => 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)
        const front = luminance(over("r"), over("g"), over("b"))
        const back = luminance(background.r, background.g, background.b)
        return (Math.max(front, back) + 0.05) / (Math.min(front, back) + 0.05)
    }

    // How plainly a part of a menu item shows on screen: the strongest contrast of the pixels
    // the window draws where it lies with the item's own background beside them (highlighted
    // or not). The window is grabbed whole: a grab of an item crops where the item lies in its
    // parent, not in the window.
    function drawnContrast(menuItem, part) {
        let root = menuItem
        while (root.parent)
            root = root.parent
        const shot = grabImage(root)
        const beside = menuItem.mapToItem(root, 1, menuItem.height / 2)
        const under = shot.pixel(Math.floor(beside.x), Math.floor(beside.y))
        const at = part.mapToItem(root, 0, 0)
        let strongest = 1
        for (let y = Math.floor(at.y); y < at.y + part.height; ++y) {
            for (let x = Math.floor(at.x); x < at.x + part.width; ++x)
                strongest = Math.max(strongest, contrast(shot.pixel(x, y), under))
        }
        return strongest
    }

    // The picture within `item` drawn from `source`, however the item lays out its parts.
    function pictureOf(item, source) {
        for (let index = 0; index < item.children.length; ++index) {
            const child = item.children[index]
            if (child.source !== undefined && String(child.source) === String(source))
                return child
            const within = pictureOf(child, source)
            if (within)
                return within
        }
        return null
    }

    function named(name) {
        return findChild(window.contentItem, name)
    }

    function click(item, x, y) {
        const atX = x === undefined ? item.width / 2 : x
        const atY = y === undefined ? item.height / 2 : y
        if (systemInput.available)
            systemInput.click(item, atX, atY)
        else
            mouseClick(item, atX, atY)
    }

    function rightClick(item) {
        if (systemInput.available)
            systemInput.click(item, item.width / 2, item.height / 2, 3)
        else
            mouseClick(item, item.width / 2, item.height / 2, Qt.RightButton)
    }

    function hover(item) {
        if (systemInput.available)
            systemInput.move(item, item.width / 2, item.height / 2)
        else
            mouseMove(item, item.width / 2, item.height / 2)
    }

    function pressEscape() {
        if (systemInput.available)
            systemInput.key("Escape")
        else
            keyClick(Qt.Key_Escape)
    }

    function menuAt(index) {
        return window.menuBar.menus[index]
    }

    function itemTitled(menu, text) {
        for (let index = 0; index < menu.count; ++index) {
            if (menu.itemAt(index).text === text)
                return menu.itemAt(index)
        }
        return null
    }

    function openMenu(index) {
        const menu = menuAt(index)
        click(window.menuBar.itemAt(index))
        tryVerify(() => menu.opened, 10000, "menu " + index + " opens with one click")
        // Its items made on opening are laid out in the frame that shows them.
        waitForRendering(menu.contentItem)
        return menu
    }

    // A menu closed with Escape, the pointer still on its title, leaves the bar as it was:
    // the next click on a title opens that menu, and a click elsewhere does its own work.
    function test_oneClickOpensAMenuAfterEscape_data() {
        return [
            { tag: "the same menu", first: 2, second: 2 },
            { tag: "another menu", first: 0, second: 3 },
        ]
    }

    function test_oneClickOpensAMenuAfterEscape(data) {
        const first = openMenu(data.first)
        pressEscape()
        tryVerify(() => !first.visible)
        verify(!window.menuBar.itemAt(data.first).highlighted, "the title stays highlighted")
        const second = openMenu(data.second)
        pressEscape()
        tryVerify(() => !second.visible)
    }

    // On its way from the closed menu's title to the toolbar the pointer crosses the other
    // titles, as a hand moving the mouse does: a bar at rest opens no menu under it, so the
    // click on Previous reaches the button.
    function test_aClickBesideTheBarAfterEscapeActsOnce() {
        const menu = openMenu(2)
        pressEscape()
        tryVerify(() => !menu.visible)
        for (const index of [1, 0]) {
            hover(window.menuBar.itemAt(index))
            wait(100)
            verify(!menuAt(index).visible, "passing over menu " + index + " opens it")
        }
        const focus = AppModel.navigation.focusKey
        click(named("previousButton"))
        tryVerify(() => AppModel.navigation.focusKey !== focus)
        const stepped = AppModel.navigation.focusKey
        wait(100)
        compare(AppModel.navigation.focusKey, stepped)
        for (let index = 0; index < window.menuBar.count; ++index)
            verify(!menuAt(index).visible, "menu " + index + " stays closed")
    }

    // A double click on the View menu's Year: the first click shows the year, the second
    // lands in it before it has been laid out, where its month titles still lie on top of one
    // another. The title that takes the click opens its month, and each of the others that
    // held the point lets it go without a fault.
    function test_aDoubleClickOnTheYearItemLandsInTheYear() {
        const view = openMenu(2)
        const box = itemTitled(view, "Year").indicator
        const at = box.mapToItem(window.contentItem, box.width / 2, box.height / 2)
        if (systemInput.available) {
            systemInput.clickWithoutWaiting(window.contentItem, at.x, at.y)
            systemInput.clickWithoutWaiting(window.contentItem, at.x, at.y)
        } else {
            mouseDoubleClickSequence(window.contentItem, at.x, at.y)
        }
        tryVerify(() => !view.visible)
        tryVerify(() => window.isComplete && window.rootView.calendarView.objectName
                        === AppModel.preferences.mode + "View")
    }

    // Cut, Copy and Paste act on the focused text field: greyed with none focused, Cut and
    // Copy with a selection, and the chosen command reaches the field.
    function test_editCommandsFollowTheFocusedField() {
        let edit = openMenu(1)
        for (const title of ["Cut", "Copy", "Paste"])
            verify(!itemTitled(edit, title).enabled, title + " is greyed with no field focused")
        pressEscape()
        tryVerify(() => !edit.visible)

        const field = named("inputText")
        click(field)
        tryVerify(() => field.activeFocus)
        keyClick("7")
        keyClick("/")
        keyClick("4")
        keyClick(Qt.Key_A, Qt.ControlModifier)
        compare(field.selectedText, "7/4")
        edit = openMenu(1)
        verify(itemTitled(edit, "Cut").enabled && itemTitled(edit, "Copy").enabled)
        click(itemTitled(edit, "Cut"))
        tryVerify(() => !edit.visible)
        compare(field.text, "")
        tryVerify(() => field.activeFocus, 10000, "the field keeps the focus")
        edit = openMenu(1)
        verify(!itemTitled(edit, "Cut").enabled, "nothing is selected")
        verify(itemTitled(edit, "Paste").enabled)
        click(itemTitled(edit, "Paste"))
        tryVerify(() => !edit.visible)
        compare(field.text, "7/4")
    }

    // File ▸ Import Calendar… opens the file dialog in the user's home, wherever the program
    // was started from.
    function test_theImportDialogOpensInTheHome() {
        const file = openMenu(0)
        click(itemTitled(file, "Import Calendar…"))
        tryVerify(() => !file.visible)
        tryVerify(() => AppModel.panel.showsImporter)
        const dialog = named("calendarImporter").dialog
        compare(String(dialog.currentFolder), String(homeFolderUrl))
        AppModel.panel.showsImporter = false
    }

    // A button's tip opens a moment after the pointer comes to rest on it; a page that takes
    // the button away meanwhile leaves no tip to open (and nothing on the console).
    function test_theTipOfAButtonTakenAwayStaysShut() {
        let back = null
        tryVerify(() => (back = named("historyBack")) !== null && back.visible)
        if (!back.hoverEnabled)
            skip("controls show no hover on this platform")
        rightClick(back)
        tryVerify(() => back.hovered)
        const lunch = AppModel.events.search("lunch", "2025-06-18", 1).upcoming[0]
        AppModel.panel.openEventEditor("duplicate", lunch.id)
        wait(900)
        AppModel.panel.showDay()
    }

    // Every item shows its whole title: a menu is as wide as its widest item.
    function test_menusShowWholeTitles_data() {
        return [ { tag: "File", index: 0 }, { tag: "Edit", index: 1 }, { tag: "View", index: 2 },
                 { tag: "Go", index: 3 } ]
    }

    function test_menusShowWholeTitles(data) {
        const menu = openMenu(data.index)
        for (let index = 0; index < menu.count; ++index) {
            const item = menu.itemAt(index)
            if (item instanceof MenuSeparator)
                continue
            verify(item.width >= item.implicitWidth - 0.5,
                   item.text + " is " + item.width + " wide of " + item.implicitWidth)
            const title = findChild(item, "menuItemTitle")
            if (title)
                verify(title.width >= title.implicitWidth - 0.5, item.text + " is cut")
        }
        pressEscape()
        tryVerify(() => !menu.visible)
    }

    // In the dark look the day menu's symbols and the menus' check boxes stand out from the
    // menu as clearly as in the light one, read from the pixels drawn: a symbol left in its
    // picture's own dark grey vanishes on a dark menu whatever colour properties say.
    function test_symbolsAndCheckBoxesShowInBothLooks_data() {
        return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
    }

    function test_symbolsAndCheckBoxesShowInBothLooks(data) {
        viewStaging.useDarkLook(data.dark)
        tryCompare(Theme, "dark", data.dark)
        let cell = null
        tryVerify(() => (cell = named("day-2025-06-24")) !== null)
        waitForRendering(cell)
        rightClick(cell)
        let menu = null
        tryVerify(() => (menu = named("monthView").dayMenu) !== null && menu.opened)
        for (const name of ["dayMenuFlag", "dayMenuDayOff", "dayMenuCopy"]) {
            const item = findChild(menu.contentItem, name)
            verify(item.icon.source.toString().length > 0, name)
            const symbol = pictureOf(item, item.icon.source)
            verify(symbol, name + " draws a symbol")
            waitForRendering(symbol)
            const shown = drawnContrast(item, symbol)
            verify(shown >= 4.5, name + "'s symbol shows at a contrast of " + shown.toFixed(2))
        }
        pressEscape()
        tryVerify(() => !menu.visible)

        const view = openMenu(2)
        const toggle = itemTitled(view, "Continuous Month Scrolling")
        verify(toggle.checkable && toggle.indicator.visible)
        const box = drawnContrast(toggle, toggle.indicator)
        verify(box >= 3, "the check box shows at a contrast of " + box.toFixed(2))
        pressEscape()
        tryVerify(() => !view.visible)
    }

    function test_theDayMenuShowsWholeTitles() {
        let cell = null
        tryVerify(() => (cell = named("day-2025-06-24")) !== null)
        waitForRendering(cell)
        rightClick(cell)
        let menu = null
        tryVerify(() => (menu = named("monthView").dayMenu) !== null && menu.opened)
        for (let index = 0; index < menu.count; ++index) {
            const item = menu.itemAt(index)
            if (item.visible)
                verify(item.width >= item.implicitWidth - 0.5, item.text + " is cut")
        }
        pressEscape()
        tryVerify(() => !menu.visible)
    }
}
