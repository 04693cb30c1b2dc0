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

    // A row's new values redraw its day cells in place: a selection does not make the week's
    // cells again.
    function test_cellsStayWhenTheirValuesChange() {
        const view = openMonth()
        const cell = dayCell(view, "2025-06-11")
        verify(cell.cell.isFocus !== true)
        mouseClick(cell)
        compare(AppModel.focusKey, "2025-06-11")
        verify(dayCell(view, "2025-06-11") === cell)
        verify(cell.cell.isFocus === true)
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

    function test_weekdayHeaderOpensTheWeekdayPanel() {
        const view = openMonth()
        const thursday = findChild(view, "weekday-5")
        verify(thursday !== null)
        mouseClick(thursday)
        compare(AppModel.panelKind, "weekday")
        compare(AppModel.panelWeekday, 5)
        mouseClick(thursday)
        verify(AppModel.panelKind !== "weekday")
    }

    // The month's first day shows "Jul 1" in place of its number, level with the numbers of
    // the other days of its row.
    function test_monthStartTextIsLevelWithTheDayNumbers() {
        const view = openMonth()
        const start = findChild(dayCell(view, "2025-07-01"), "monthStart")
        const number = findChild(dayCell(view, "2025-07-02"), "dayNumber")
        verify(start !== null && number !== null)
        compare(start.text, "Jul 1")
        const startMiddle = start.mapToItem(view, 0, start.height / 2).y
        const numberMiddle = number.mapToItem(view, 0, number.height / 2).y
        verify(Math.abs(startMiddle - numberMiddle) < 0.5,
               "month start at " + startMiddle + ", numbers at " + numberMiddle)
    }

    function test_daysWithAForecastShowItsBadge() {
        const view = openMonth()
        const forecastDays = Object.keys(AppModel.weather.forecasts)
        verify(forecastDays.length > 0)
        const badge = findChild(dayCell(view, forecastDays[0]), "weatherBadge")
        verify(badge !== null)
        compare(badge.forecast.symbol, AppModel.weather.forecasts[forecastDays[0]].symbol)
        verify(badge.symbolName !== "")
        compare(findChild(dayCell(view, "2025-06-02"), "weatherBadge"), null)
    }
}
