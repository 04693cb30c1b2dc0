import QtQuick
import QtTest
import Daybrook

TestCase {
    id: testCase
    name: "MonthView"
    when: windowShown
    width: 700
    height: 600
    visible: true

    Component {
        id: monthComponent
        MonthView {
            width: 700
            height: 600
        }
    }

    function openMonth() {
        AppModel.monthContinuous = false
        AppModel.adjacentMonthStyle = "dimmed"
        AppModel.rangeAnchorKey = ""
        AppModel.goToToday()
        const view = createTemporaryObject(monthComponent, testCase)
        verify(view !== null)
        tryVerify(() => dayCell(view, "2025-06-18") !== null)
        return view
    }

    function dayCell(view, key) {
        return findChild(view, "day-" + key)
    }

    function test_clickSelectsAndShiftClickExtends() {
        const view = openMonth()
        mouseClick(dayCell(view, "2025-06-11"))
        compare(AppModel.focusKey, "2025-06-11")
        verify(!AppModel.hasSelectedRange)
        mouseClick(dayCell(view, "2025-06-20"), 10, 10, Qt.LeftButton, Qt.ShiftModifier)
        compare(AppModel.rangeStartKey, "2025-06-11")
        compare(AppModel.rangeEndKey, "2025-06-20")
        mouseClick(dayCell(view, "2025-06-05"))
        verify(!AppModel.hasSelectedRange)
        compare(AppModel.focusKey, "2025-06-05")
    }

    function test_rightClickOpensTheMenuWithoutSelecting() {
        const view = openMonth()
        mouseClick(dayCell(view, "2025-06-24"), 10, 10, Qt.RightButton)
        compare(view.menuDayKey, "2025-06-24")
        compare(AppModel.focusKey, "2025-06-18")
    }

    function test_wheelComesToRestOnARowTop() {
        const view = openMonth()
        const scroller = view.scroller
        const rowHeight = view.state.rowHeight
        mouseWheel(scroller, 300, 300, 0, -50)
        tryVerify(() => view.state.phase === "idle" && !scroller.moving, 3000)
        tryVerify(() => {
            const rows = scroller.contentY / rowHeight
            return Math.abs(rows - Math.round(rows)) < 0.001
        }, 3000)
        verify(scroller.contentY > rowHeight * view.state.currentRow - 1)
    }

    function test_revealScrollsToItsMonth() {
        const view = openMonth()
        AppModel.selectDay("2026-03-10", true)
        AppModel.reveal()
        tryCompare(view.state, "focusedMonth", "2026-03-01", 3000)
        tryVerify(() => dayCell(view, "2026-03-01") !== null)
        compare(AppModel.visibleMonthKey, "2026-03-01")
    }
}
