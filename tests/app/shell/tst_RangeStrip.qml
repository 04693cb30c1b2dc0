import QtQuick
import QtTest
import Daybrook.Model

// The strip of a selected range's days under the calendar, in the smallest window: every day
// is in sight or brought into sight by the wheel, the keys or the scroll bar, and the strip
// with its scroll bar stays inside the window.
TestCase {
    id: testCase
    name: "RangeStrip"
    when: windowShown

    property var window: null

    function init() {
        const component = Qt.createComponent(mainWindowUrl)
        verify(component.status === Component.Ready, component.errorString())
        window = createTemporaryObject(component, null)
        tryCompare(window, "visible", true)
        tryVerify(() => window.isFilled, 30000)
        window.width = window.minimumWidth
        window.height = window.minimumHeight
        tryVerify(() => window.width === 760 && window.height === 520)
        window.requestActivate()
        tryVerify(() => window.active)
    }

    function cleanup() {
        AppModel.navigation.selectDay("2025-06-18")
        window = null
    }

    function selectRange(first, last) {
        AppModel.navigation.selectDay(first)
        AppModel.selection.extendRangeToDay(last)
        const band = findChild(window.contentItem, "rangeSlot")
        tryVerify(() => band.visible && band.columns.rowCount() > 0)
        const strip = findChild(band, "rangeStrip")
        tryVerify(() => strip.count === band.columns.rowCount())
        waitForRendering(strip)
        return strip
    }

    // The columns wholly inside the strip's visible width. Columns out of sight are not made,
    // so each is placed by its index: all are one day wide.
    function columnsInSight(strip) {
        const seen = []
        for (let i = 0; i < strip.count; ++i) {
            const left = strip.originX + i * strip.dayWidth - strip.contentX
            if (left >= -0.5 && left + strip.dayWidth <= strip.width + 0.5)
                seen.push(i)
        }
        return seen
    }

    function verifyEveryColumnSeen(seen, strip, how) {
        for (let i = 0; i < strip.count; ++i)
            verify(seen.has(i), "column " + i + " of " + strip.count + " never in sight " + how)
    }

    function verifyInsideTheWindow(item) {
        const bottomRight = item.mapToItem(window.contentItem, item.width, item.height)
        const topLeft = item.mapToItem(window.contentItem, 0, 0)
        verify(topLeft.x >= 0 && topLeft.y >= 0, item.objectName)
        verify(bottomRight.x <= window.width + 0.5 && bottomRight.y <= window.height + 0.5,
               item.objectName + " ends at " + bottomRight.x + ", " + bottomRight.y)
    }

    function test_everyDayCanBeSeen_data() {
        return [
            { tag: "a fortnight", first: "2025-06-16", last: "2025-06-30" },
            { tag: "three months", first: "2025-06-01", last: "2025-09-01" },
            { tag: "half a year, shortened", first: "2025-06-01", last: "2025-12-01" },
        ]
    }

    function test_everyDayCanBeSeen(data) {
        const strip = selectRange(data.first, data.last)
        verify(strip.overflows, "the strip fits at 760 × 520: nothing to scroll")
        verifyInsideTheWindow(strip)
        const bar = findChild(strip, "rangeStripScroll")
        verify(bar.visible)
        verify(bar.size < 1)
        verifyInsideTheWindow(bar)

        // The wheel, down then up, as far as it goes.
        const seen = new Set(columnsInSight(strip))
        for (let turn = 0; turn < 200 && !strip.atXEnd; ++turn) {
            mouseWheel(strip, strip.width / 2, 26, 0, -120)
            columnsInSight(strip).forEach(i => seen.add(i))
        }
        verify(strip.atXEnd)
        verifyEveryColumnSeen(seen, strip, "by the wheel")
        for (let turn = 0; turn < 200 && !strip.atXBeginning; ++turn)
            mouseWheel(strip, strip.width / 2, 26, 0, 120)
        verify(strip.atXBeginning)

        // The keys, one day at a time, then to the end and back.
        verify(strip.activeFocusOnTab)
        strip.forceActiveFocus()
        seen.clear()
        columnsInSight(strip).forEach(i => seen.add(i))
        for (let step = 0; step < strip.count && !strip.atXEnd; ++step) {
            keyClick(Qt.Key_Right)
            columnsInSight(strip).forEach(i => seen.add(i))
        }
        verifyEveryColumnSeen(seen, strip, "by the arrow key")
        keyClick(Qt.Key_Home)
        verify(strip.atXBeginning)
        keyClick(Qt.Key_End)
        verify(strip.atXEnd)
        compare(columnsInSight(strip).pop(), strip.count - 1)
        keyClick(Qt.Key_Home)

        // The scroll bar's handle dragged to the end.
        mouseDrag(bar, 4, bar.height / 2, bar.width, 0)
        tryVerify(() => strip.atXEnd)
    }

    // A range shortened while its strip has the keyboard: the strip, which now fits, keeps the
    // keyboard, and leaves the tab chain once the keyboard moves on.
    function test_aStripThatComesToFitKeepsTheKeyboard() {
        const strip = selectRange("2025-06-01", "2025-09-01")
        strip.forceActiveFocus()
        verify(strip.activeFocus)
        AppModel.selection.extendRangeToDay("2025-06-05")
        tryVerify(() => strip.count === 5 && !strip.overflows)
        verify(strip.activeFocus)
        window.rootView.forceActiveFocus()
        verify(!strip.activeFocus)
        verify(!strip.activeFocusOnTab)
    }
}
