import QtQuick
import QtQuick.Controls
import QtTest
import Daybrook.Model
import Daybrook.Month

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
        AppModel.preferences.monthContinuous = false
        AppModel.preferences.adjacentMonthStyle = "dimmed"
        AppModel.selection.rangeAnchorKey = ""
        AppModel.navigation.goToToday()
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
        compare(AppModel.navigation.focusKey, "2025-06-11")
        verify(!AppModel.selection.hasSelectedRange)
        mouseClick(dayCell(view, "2025-06-20"), 10, 10, Qt.LeftButton, Qt.ShiftModifier)
        compare(AppModel.selection.rangeStartKey, "2025-06-11")
        compare(AppModel.selection.rangeEndKey, "2025-06-20")
        mouseClick(dayCell(view, "2025-06-05"))
        verify(!AppModel.selection.hasSelectedRange)
        compare(AppModel.navigation.focusKey, "2025-06-05")
    }

    // A row's new values redraw its day cells in place: a selection does not make the week's
    // cells again.
    function test_cellsStayWhenTheirValuesChange() {
        const view = openMonth()
        const cell = dayCell(view, "2025-06-11")
        verify(cell.cell.isFocus !== true)
        mouseClick(cell)
        compare(AppModel.navigation.focusKey, "2025-06-11")
        verify(dayCell(view, "2025-06-11") === cell)
        verify(cell.cell.isFocus === true)
    }

    // A week shares one tooltip among its days: it shows the day under the pointer, over that
    // day, and a day of another month that takes no clicks shows none.
    function test_aDaysTooltipFollowsThePointer() {
        const view = openMonth()
        for (const key of ["2025-06-11", "2025-06-12"]) {
            const cell = dayCell(view, key)
            mouseMove(cell, cell.width / 2, cell.height / 2)
            const dayTip = findChild(cell.parent, "dayTip")
            const tip = dayTip.ToolTip.toolTip
            tryVerify(() => tip.visible && tip.text === cell.cell.tooltip, 5000, key)
            verify(cell.cell.tooltip !== "")
            compare(tip.parent, dayTip)
            compare(dayTip.x, cell.x)
        }
        AppModel.preferences.adjacentMonthStyle = "hidden"
        const outside = dayCell(view, "2025-07-01")
        verify(outside.cell.takesClicks !== true)
        mouseMove(outside, outside.width / 2, outside.height / 2)
        const outsideTip = findChild(outside.parent, "dayTip")
        wait(outsideTip.ToolTip.delay + 300)
        verify(!outsideTip.ToolTip.toolTip.visible, "a tip over a day that takes no clicks")
    }

    function test_rightClickOpensTheMenuWithoutSelecting() {
        const view = openMonth()
        mouseClick(dayCell(view, "2025-06-24"), 10, 10, Qt.RightButton)
        compare(view.menuDayKey, "2025-06-24")
        compare(AppModel.navigation.focusKey, "2025-06-18")
    }

    // A mouse wheel (angle deltas, no phases) turns the paged month a month a notch, and it
    // comes to rest on that month's first week; a part of a notch turns nothing yet.
    function test_theWheelTurnsAMonthANotch() {
        const view = openMonth()
        const scroller = view.scroller
        const rowHeight = view.state.rowHeight
        const restsOn = (monthKey) => {
            if (view.state.phase !== "idle" || scroller.moving || view.state.focusedMonth !== monthKey)
                return false
            const first = dayCell(view, monthKey)
            return first !== null
                && Math.abs(scroller.contentY - rowHeight * Math.round(scroller.contentY / rowHeight)) < 0.001
                && first.parent.y >= -0.5 && first.parent.y < rowHeight - 0.5
        }
        tryVerify(() => restsOn("2025-06-01"), 10000)
        mouseWheel(scroller, 300, 300, 0, -50)
        wait(100)
        verify(restsOn("2025-06-01"))
        for (let notch = 0; notch < 3; ++notch)
            mouseWheel(scroller, 300, 300, 0, -120)
        tryVerify(() => restsOn("2025-09-01"), 10000)
        mouseWheel(scroller, 300, 300, 0, 120)
        tryVerify(() => restsOn("2025-08-01"), 10000)
    }

    // Resting on a month's first week, at a whole row, with nothing moving.
    function restsOnMonth(view, monthKey) {
        const scroller = view.scroller
        const rowHeight = view.state.rowHeight
        if (view.state.phase !== "idle" || scroller.moving || view.state.focusedMonth !== monthKey)
            return false
        const first = dayCell(view, monthKey)
        return first !== null
            && Math.abs(scroller.contentY - rowHeight * Math.round(scroller.contentY / rowHeight)) < 0.001
            && first.parent.y >= -0.5 && first.parent.y < rowHeight - 0.5
    }

    // The grid's last month has no month after it: a notch down leaves it where it rests.
    function test_aNotchPastTheGridsLastMonthStaysOnIt() {
        const view = openMonth()
        AppModel.navigation.selectDay("2199-12-20", true)
        AppModel.navigation.reveal()
        tryVerify(() => restsOnMonth(view, "2199-12-01"), 10000)
        viewInput.mouseWheel(view.scroller, 300, 300, -1)
        wait(600)
        tryVerify(() => restsOnMonth(view, "2199-12-01"), 10000)
        viewInput.mouseWheel(view.scroller, 300, 300, 1)
        tryVerify(() => restsOnMonth(view, "2199-11-01"), 10000)
    }

    function test_revealScrollsToItsMonth() {
        const view = openMonth()
        AppModel.navigation.selectDay("2026-03-10", true)
        AppModel.navigation.reveal()
        tryCompare(view.state, "focusedMonth", "2026-03-01", 10000)
        tryVerify(() => dayCell(view, "2026-03-01") !== null)
        compare(AppModel.navigation.visibleMonthKey, "2026-03-01")
    }

    function test_weekdayHeaderOpensTheWeekdayPanel() {
        const view = openMonth()
        const thursday = findChild(view, "weekday-5")
        verify(thursday !== null)
        mouseClick(thursday)
        compare(AppModel.panel.panelKind, "weekday")
        compare(AppModel.panel.panelWeekday, 5)
        mouseClick(thursday)
        verify(AppModel.panel.panelKind !== "weekday")
    }

    // The month's first day shows "Jul 1" in place of its number, level with the numbers of
    // the other days of its row.
    function test_monthStartTextIsLevelWithTheDayNumbers() {
        const view = openMonth()
        const start = findChild(dayCell(view, "2025-07-01"), "monthStart")
        const face = findChild(dayCell(view, "2025-07-02"), "dayFace")
        verify(start !== null && face !== null && face.drawsHead)
        compare(start.text, "Jul 1")
        const number = face.numberRect()
        const startMiddle = start.mapToItem(view, 0, start.height / 2).y
        const numberMiddle = face.mapToItem(view, 0, number.y + number.height / 2).y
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

    // Each row shows its week's number in the locale's digits, within its column.
    function test_weekNumbersShowInTheirColumn() {
        AppModel.preferences.showsWeekNumbers = true
        const view = openMonth()
        const row = dayCell(view, "2025-06-18").parent
        const number = findChild(row, "weekNumber")
        verify(number !== null && number.visible)
        compare(number.text, "25")
        verify(number.contentWidth <= number.width, "number " + number.contentWidth + " wide")
        const monday = dayCell(view, "2025-06-16")
        verify(number.mapToItem(view, number.width, 0).x <= monday.mapToItem(view, 0, 0).x + 0.5)
        AppModel.preferences.showsWeekNumbers = false
    }

    // The grid's last rows leave slots of the row window empty: they bind to nothing and
    // print no error.
    function test_theGridsLastRowsPrintNoError() {
        failOnWarning(/MonthWeekRow/)
        const view = openMonth()
        AppModel.navigation.selectDay("2199-12-20", true)
        AppModel.navigation.reveal()
        tryVerify(() => dayCell(view, "2199-12-20") !== null, 10000)
        wait(50)
        AppModel.navigation.goToToday()
        tryVerify(() => dayCell(view, "2025-06-18") !== null, 10000)
    }

    // A day's spoken label counts its events in the language's plural forms.
    function test_theSpokenLabelCountsEventsInTheirPluralForm() {
        const view = openMonth()
        const label = (key) => dayCell(view, key).Accessible.name
        verify(label("2025-06-21").endsWith(", 1 event"), label("2025-06-21"))
        verify(label("2025-06-20").endsWith(", 4 events"), label("2025-06-20"))
    }

    // Only the user's own scrolling counts detents: a reveal's spring over several month
    // starts counts none.
    function test_aRevealCountsNoDetents() {
        const view = openMonth()
        const before = view.state.detentCount
        AppModel.navigation.selectDay("2025-10-15", true)
        AppModel.navigation.reveal()
        tryCompare(view.state, "focusedMonth", "2025-10-01", 10000)
        tryVerify(() => view.state.phase === "idle", 10000)
        compare(view.state.detentCount, before)
    }
}
