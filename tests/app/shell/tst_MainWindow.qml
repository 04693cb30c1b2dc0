import QtQuick
import QtTest
import Daybrook.Model
import Daybrook.Controls

TestCase {
    name: "MainWindow"

    function openMainWindow() {
        const component = Qt.createComponent(mainWindowUrl)
        verify(component.status === Component.Ready, component.errorString())
        const window = createTemporaryObject(component, null)
        verify(window !== null)
        tryCompare(window, "visible", true)
        tryVerify(() => window.isFilled, 30000)
        return window
    }

    function test_opensAtItsDefaultSizeWithTheModel() {
        const window = openMainWindow()
        compare(window.objectName, "main")
        compare(window.title, "Daybrook")
        compare(window.width, 1120)
        compare(window.height, 760)
        compare(window.minimumWidth, 760)
        compare(window.minimumHeight, 520)
        verify(window.model === AppModel)
        compare(AppModel.days.todayKey, "2025-06-18")
        verify(AppModel.events !== null)
    }

    function test_rootViewHasContentAndInspectorColumns() {
        const window = openMainWindow()
        const content = findChild(window.contentItem, "contentColumn")
        const inspector = findChild(window.contentItem, "inspectorColumn")
        verify(content !== null && inspector !== null)
        compare(inspector.width, 320)
        verify(inspector.visible)
        tryVerify(() => content.width >= window.width - 320 - 10)
    }

    function test_settingsWindowSharesTheModel() {
        const window = openMainWindow()
        const settings = window.settingsWindow
        verify(settings !== null)
        verify(!settings.visible)
        verify(settings.model === AppModel)
        settings.present()
        tryCompare(settings, "visible", true)
        verify(findChild(settings.contentItem, "settingsView") !== null)
        settings.close()
        // A hidden settings window keeps no page that would follow every change.
        tryCompare(settings, "visible", false)
        tryVerify(() => findChild(settings.contentItem, "settingsView") === null)
    }

    // The controls in both windows take the look's colours: the accent for selection, the
    // look's text and base colours.
    function test_theControlsFollowTheLook() {
        const window = openMainWindow()
        for (const shown of [window, window.settingsWindow]) {
            compare(shown.palette.highlight, Theme.accent)
            compare(shown.palette.highlightedText, Theme.textOnAccent)
            compare(shown.palette.placeholderText, Theme.tertiaryText)
            compare(shown.palette.base, Theme.palette.base)
            compare(shown.palette.windowText, Theme.palette.windowText)
        }
    }

    // Each setting's switch sits beside its own texts, whatever their wrapping: none is drawn
    // over another row.
    function test_eachSwitchSitsInItsOwnRow() {
        const window = openMainWindow()
        const settings = window.settingsWindow
        settings.present()
        tryCompare(settings, "visible", true)
        const page = settings.contentItem
        let previousBottom = -1
        for (const name of ["weekNumbersToggle", "weatherToggle", "timeZonesToggle"]) {
            const row = findChild(page, name)
            const toggle = findChild(page, name + "Switch")
            verify(row !== null && toggle !== null, name)
            waitForRendering(page)
            const rowTop = row.mapToItem(page, 0, 0).y
            const switchTop = toggle.mapToItem(page, 0, 0).y
            verify(rowTop >= previousBottom, name + " starts below the row before it")
            verify(switchTop >= rowTop && switchTop + toggle.height <= rowTop + row.height,
                   name + "'s switch lies within its row")
            previousBottom = rowTop + row.height
        }
        settings.close()
    }

    // The window's first frame does not wait for the model and the views: they come right
    // after it, menus and toolbar included.
    function test_theViewsComeAfterTheBareWindow() {
        const window = createTemporaryObject(Qt.createComponent(mainWindowUrl), null)
        verify(!window.isFilled)
        compare(window.rootView, null)
        compare(window.menuBar, null)
        tryVerify(() => window.isFilled, 30000)
        verify(window.rootView !== null && window.menuBar !== null && window.header !== null)
        verify(window.model === AppModel)
        // The scheduling panel comes once the calendar is drawn with its events.
        tryVerify(() => findChild(window.rootView, "detailPanel") !== null)
    }

    // Leaving the week's row blocks for the month changes the view and the style at once:
    // the month view is made once, not once per change.
    function test_aViewAndStyleChangeMakesTheViewOnce() {
        const window = openMainWindow()
        AppModel.preferences.mode = "week"
        const timeline = AppModel.preferences.showsTimeline
        const style = AppModel.preferences.weekStyle
        AppModel.preferences.showsTimeline = false
        AppModel.preferences.weekStyle = "rowBlocks"
        const loader = findChild(window.rootView, "calendarView")
        tryVerify(() => loader.item !== null && loader.item.showsBlocks === true)
        const spy = createTemporaryObject(spyComponent, null, { target: loader, signalName: "loaded" })
        AppModel.preferences.mode = "month"
        compare(spy.count, 1)
        compare(loader.item.objectName, "monthView")
        AppModel.preferences.mode = "week"
        AppModel.preferences.showsTimeline = timeline
        AppModel.preferences.weekStyle = style
        AppModel.preferences.mode = "month"
    }

    // A hidden scheduling column keeps no panel; shown again to go to the scheduling field,
    // its new panel gives that field the focus.
    function test_aHiddenSchedulingColumnKeepsNoPanel() {
        const window = openMainWindow()
        window.requestActivate()
        tryVerify(() => window.active)
        AppModel.preferences.showsInspector = false
        tryVerify(() => findChild(window.rootView, "detailPanel") === null)
        window.commands.goToSchedulingField()
        verify(AppModel.preferences.showsInspector)
        // The panel is made between frames; the focus request waits for it.
        tryVerify(() => findChild(window.rootView, "detailPanel") !== null)
        const panel = findChild(window.rootView, "detailPanel")
        tryVerify(() => panel.inputFocused)
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // The settings window sets no size of its own: it takes its page's, not whatever size the
    // window system gives a window without one.
    function test_settingsWindowTakesItsPagesSize() {
        const settings = openMainWindow().settingsWindow
        settings.present()
        const page = findChild(settings.contentItem, "settingsView")
        verify(page.implicitWidth > 0 && page.implicitHeight > 0)
        compare(settings.width, page.implicitWidth)
        compare(settings.height, page.implicitHeight)
        settings.close()
    }

    // Ctrl+, opens the settings centred over the main window, wholly on the screen, wherever
    // the main window stands.
    function test_settingsOpenOverTheMainWindowOnTheScreen() {
        const window = openMainWindow()
        window.requestActivate()
        tryVerify(() => window.active)
        const settings = window.settingsWindow
        const screen = settings.screen
        window.x = screen.virtualX + 2
        window.y = screen.virtualY + screen.desktopAvailableHeight - 300
        keyClick(Qt.Key_Comma, Qt.ControlModifier)
        tryCompare(settings, "visible", true)
        verify(settings.x >= screen.virtualX && settings.y >= screen.virtualY,
               "at " + settings.x + ", " + settings.y)
        verify(settings.x + settings.width <= screen.virtualX + screen.desktopAvailableWidth)
        verify(settings.y + settings.height <= screen.virtualY + screen.desktopAvailableHeight,
               "bottom at " + (settings.y + settings.height))
        settings.close()
        window.x = screen.virtualX
        window.y = screen.virtualY
        window.requestActivate()
        tryVerify(() => window.active)
        keyClick(Qt.Key_Comma, Qt.ControlModifier)
        tryCompare(settings, "visible", true)
        const middle = settings.x + settings.width / 2
        verify(Math.abs(middle - Math.min(window.x + window.width / 2,
                                          screen.desktopAvailableWidth - settings.width / 2)) <= 1,
               "middle at " + middle)
        settings.close()
    }
}
