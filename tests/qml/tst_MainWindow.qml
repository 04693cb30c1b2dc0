import QtQuick
import QtTest
import Daybrook

TestCase {
    name: "MainWindow"

    function openMainWindow() {
        const component = Qt.createComponent(mainWindowUrl)
        verify(component.status === Component.Ready, component.errorString())
        const window = createTemporaryObject(component, null)
        verify(window !== null)
        tryCompare(window, "visible", true)
        tryVerify(() => window.isFilled)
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
        compare(AppModel.todayKey, "2025-06-18")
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
}
