import QtQuick
import QtTest
import Daybrook.Model

// The week's days under a real X server, the server's own pointer clicked through its test
// extension. A heading, a row or a column is a day's click target: a double click on one
// selects the day and the views print nothing, though the selection redraws the whole week.
TestCase {
    id: testCase
    name: "WeekDaysUnderX11"
    when: windowShown

    property var window: null

    function init() {
        verify(systemInput.available,
               "runs under an X server with XTest (xvfb-run -a, QT_QPA_PLATFORM=xcb)")
        const component = Qt.createComponent(mainWindowUrl)
        verify(component.status === Component.Ready, component.errorString())
        window = createTemporaryObject(component, null)
        tryCompare(window, "visible", true)
        tryVerify(() => window.isFilled, 30000)
        window.requestActivate()
        tryVerify(() => window.active)
        AppModel.navigation.selectDay("2025-06-18")
        AppModel.preferences.mode = "week"
    }

    function test_aDoubleClickOnADay_data() {
        return [
            { tag: "heading over columns", layout: "columns", prefix: "heading-" },
            { tag: "heading over the timeline", layout: "timeline", prefix: "heading-" },
            { tag: "column, below its events", layout: "columns", prefix: "column-", atFoot: true },
            { tag: "row", layout: "rows", prefix: "row-" },
            { tag: "row of blocks", layout: "rowBlocks", prefix: "row-" },
        ]
    }

    function test_aDoubleClickOnADay(data) {
        AppModel.preferences.weekLayout = data.layout
        const day = key => findChild(window.contentItem, data.prefix + key)
        const content = window.contentItem
        for (const key of ["2025-06-19", "2025-06-16", "2025-06-16"]) {
            tryVerify(() => day(key) !== null && day(key).visible)
            waitForRendering(day(key))
            const pressed = day(key)
            // Near a corner, clear of the events a day shows.
            const at = pressed.mapToItem(content, 6, data.atFoot ? pressed.height - 6 : 6)
            // Two clicks on the one spot, well within the double-click interval.
            verify(systemInput.click(content, at.x, at.y))
            verify(systemInput.click(content, at.x, at.y))
            compare(AppModel.navigation.focusKey, key)
            // The day that took the presses is still the one there: one made again under the
            // pointer leaves the press held by a handler that is gone.
            verify(day(key) === pressed)
            // Away from the days, as the user's pointer goes on.
            verify(systemInput.move(content, 5, content.height - 5))
            wait(200)
        }
    }
}
