import QtQuick
import QtTest
import Daybrook.Model

// The month grid at a new width: the scheduling column hidden or shown with its shortcut, or
// the window made wider or narrower. Each event stays drawn under its own day at once.
TestCase {
    id: testCase
    name: "MonthGridWidth"
    when: windowShown

    property var window: null

    function init() {
        AppModel.preferences.mode = "month"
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
        AppModel.preferences.showsInspector = true
        AppModel.preferences.monthContinuous = false
    }

    // Every drawn one-day event of the grid with the day cell of its column: such a bar's id
    // ends in "#" and its column.
    function timedBarsWithTheirCells() {
        const pairs = []
        const walk = item => {
            if (item.cellWidth !== undefined && item.chips !== undefined && item.visible) {
                const cells = []
                const bars = []
                const collect = child => {
                    if (child.cell !== undefined)
                        cells.push(child)
                    else if (child.value !== undefined && child.value.id !== undefined)
                        bars.push(child)
                    for (let i = 0; i < child.children.length; ++i)
                        collect(child.children[i])
                }
                collect(item)
                cells.sort((a, b) => a.x - b.x)
                for (const bar of bars) {
                    const hash = String(bar.value.id).lastIndexOf("#")
                    if (hash >= 0)
                        pairs.push({ bar: bar, cell: cells[Number(bar.value.id.slice(hash + 1))] })
                }
                return
            }
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(findChild(window.contentItem, "monthView"))
        return pairs
    }

    // The days whose events are drawn outside their own cell.
    function misplacedDays() {
        const wrong = []
        for (const pair of timedBarsWithTheirCells()) {
            const left = pair.bar.mapToItem(pair.cell, 0, 0).x
            if (left < 0 || left + pair.bar.width > pair.cell.width)
                wrong.push(pair.cell.cell.key + " at " + left)
        }
        return wrong
    }

    function toggleSchedulingColumn() {
        keyClick(Qt.Key_I, Qt.ControlModifier | Qt.AltModifier)
    }

    function test_eventsFollowTheirDaysToANewWidth_data() {
        const rows = []
        for (const continuous of [false, true]) {
            const scrolling = continuous ? "continuous" : "paged"
            rows.push({ tag: scrolling + ", column hidden and shown", continuous: continuous,
                        change: "column" })
            rows.push({ tag: scrolling + ", window resized", continuous: continuous,
                        change: "window" })
        }
        return rows
    }

    function test_eventsFollowTheirDaysToANewWidth(data) {
        AppModel.preferences.monthContinuous = data.continuous
        tryVerify(() => timedBarsWithTheirCells().length > 3, 10000, "the grid shows timed events")
        compare(misplacedDays(), [])
        const widths = data.change === "column" ? [] : [window.width + 173, window.minimumWidth]
        for (let step = 0; step < 2; ++step) {
            if (data.change === "column")
                toggleSchedulingColumn()
            else
                window.width = widths[step]
            // Nothing else may happen first: the next frame shows the bars in their places.
            waitForRendering(window.contentItem)
            compare(misplacedDays(), [], "after change " + (step + 1))
        }
        if (data.change === "column")
            verify(AppModel.preferences.showsInspector)
    }
}
