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
    }
}
