import QtQuick
import QtTest
import Daybrook

// The week's day headings under a real X server, the server's own pointer clicked through its
// test extension. A heading is a day's click target: a double click on one selects the day
// and the views print nothing, though the selection redraws every heading.
TestCase {
    id: testCase
    name: "WeekHeadingsUnderX11"
    when: windowShown

    property var window: null

    function init() {
        verify(systemInput.available,
               "runs under an X server with XTest (xvfb-run -a, QT_QPA_PLATFORM=xcb)")
        const component = Qt.createComponent(mainWindowUrl)
        verify(component.status === Component.Ready, component.errorString())
        window = createTemporaryObject(component, null)
        tryCompare(window, "visible", true)
        tryVerify(() => window.isFilled)
        window.requestActivate()
        tryVerify(() => window.active)
        AppModel.selectDay("2025-06-18")
        AppModel.mode = "week"
    }

    function heading(key) {
        return findChild(window.contentItem, "heading-" + key)
    }

    function test_aDoubleClickOnADayHeading_data() {
        return [
            { tag: "columns", layout: "columns" },
            { tag: "timeline", layout: "timeline" },
        ]
    }

    function test_aDoubleClickOnADayHeading(data) {
        AppModel.weekLayout = data.layout
        const content = window.contentItem
        for (const key of ["2025-06-19", "2025-06-16", "2025-06-16"]) {
            tryVerify(() => heading(key) !== null && heading(key).visible)
            waitForRendering(heading(key))
            const pressed = heading(key)
            const at = pressed.mapToItem(content, 10, pressed.height / 2)
            // Two clicks on the one spot, well within the double-click interval.
            verify(systemInput.click(content, at.x, at.y))
            verify(systemInput.click(content, at.x, at.y))
            compare(AppModel.focusKey, key)
            // The heading that took the presses is still the one there: one made again under
            // the pointer leaves the press held by a handler that is gone.
            verify(heading(key) === pressed)
            // Away from the headings, as the user's pointer goes on.
            verify(systemInput.move(content, 5, content.height - 5))
            wait(200)
        }
    }
}
