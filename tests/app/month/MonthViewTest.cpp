/*
 * Checks how the month view turns a viewport size and a scroll offset into row heights, a window
 * of rows and a current row, and where a movement comes to rest. MonthGeometry and RowSnap are
 * called directly with numbers; the other tests go through Scroller, which plays the Flickable and
 * feeds a requested offset straight back to the view. Such a test usually calls appear first,
 * which puts the view on the source's visible month, and sets the phase to interacting when the
 * movement is to be the user's. Steps the view takes later need the event loop, which the QTRY
 * macros and qWait keep running.
 */
#include <QtTest>

#include "FakeDaySource.h"
#include "TestRegistration.h"
#include "days/WeekGrid.h"
#include "month/MonthRows.h"
#include "month/MonthViewModel.h"
#include "month/RowSnap.h"

using namespace daybrook;
using daybrook::testing::FakeDaySource;

namespace {

// Keeps the arguments of one scrollRequested signal, so that a test can tell a jump from a spring
// and check the spring's response.
struct ScrollRequest {
    double y = 0;
    bool animated = false;
    double response = 0;
};

// A month view over the fake model whose Flickable takes every requested offset at once
// (a spring's end offset, too).
struct Scroller {
    // The signal is connected before the sizes are set, so requests made while sizing are recorded
    // and answered too. The lambda holds this, so a Scroller has to stay where it was made.
    explicit Scroller(double height = 600, double width = 700) : view(source) {
        QObject::connect(&view, &MonthViewModel::scrollRequested,
                         [this](double y, bool animated, double response) {
                             // The request is recorded before it is applied. Should the new offset
                             // cause another request, the list still keeps the order in which they
                             // were sent.
                             requests.push_back({y, animated, response});
                             view.setScrollOffset(y);
                         });
        view.setViewportWidth(width);
        view.setViewportHeight(height);
    }
    int64_t rowOf(const DayKey& day) const { return source.grid().row(source.date(day)); }
    // Sets the offset directly, as a user's scroll would, instead of going through a request. The
    // row may have a fraction.
    void scrollToRow(double row) { view.setScrollOffset(view.rowHeight() * row); }

    // The source is declared before the view because the view is built from it; members are
    // destroyed in reverse, so the source also outlives the view.
    FakeDaySource source;
    MonthViewModel view;
    std::vector<ScrollRequest> requests;
};

}  // namespace

class MonthViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Continuous rows divide the height by a number that falls as the level rises: 8 at level 1, 6
    // at level 2, 4 at level 3 and 3 at level 4, as in 432 / 8 = 54. Paged rows take a sixth of
    // the height whatever the level.
    void rowHeightByModeAndLevel_data() {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("agenda");
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("calendars");
        QTest::addColumn<double>("rowHeight");
        QTest::addColumn<bool>("compact");

        // At level 1 a row is compact strictly below 54, so 54 and 53 stand on the two sides of
        // the limit.
        QTest::newRow("level 1 at 54 is not compact")
            << 432.0 << 0.0 << true << 1 << true << 54.0 << false;
        QTest::newRow("level 1 at 53 is compact")
            << 424.0 << 0.0 << true << 1 << true << 53.0 << true;
        // A low viewport falls back on the least height of level 0, which is 40, or 47 with a
        // calendar.
        QTest::newRow("level 0 low, no calendar")
            << 100.0 << 0.0 << true << 0 << false << 40.0 << true;
        QTest::newRow("level 0 low, a calendar")
            << 100.0 << 0.0 << true << 0 << true << 47.0 << true;
        QTest::newRow("level 2 minimum, never compact")
            << 100.0 << 0.0 << true << 2 << true << 56.0 << false;
        // 250 / 4 is 62.5 and becomes 63; rounding half to even would give 62.
        QTest::newRow("level 3 rounds half away")
            << 250.0 << 0.0 << true << 3 << true << 63.0 << false;
        QTest::newRow("level 4") << 600.0 << 0.0 << true << 4 << true << 200.0 << false;
        // The agenda's height is added to the viewport's: (600 + 180) / 6 = 130. A paged month of
        // the same size uses 600 / 6 = 100.
        QTest::newRow("continuous counts the agenda")
            << 600.0 << 180.0 << true << 2 << true << 130.0 << false;
        QTest::newRow("paged leaves the agenda out")
            << 600.0 << 180.0 << false << 2 << true << 100.0 << false;
        // 323.4 / 6 = 53.9 stays a fraction and is compact. Rounded to 54 it would no longer be.
        QTest::newRow("paged is not rounded") << 323.4 << 0.0 << false << 0 << true << 53.9 << true;
        QTest::newRow("paged at 96 gives 16") << 96.0 << 0.0 << false << 0 << true << 16.0 << true;
        // 50 / 6 is about 8.3 and is raised to 16. The row is compact in spite of level 4, because
        // a paged row goes by its height alone.
        QTest::newRow("paged below 96 keeps 16")
            << 50.0 << 0.0 << false << 4 << true << 16.0 << true;
        QTest::newRow("out-of-range level is the largest")
            << 600.0 << 0.0 << true << 9 << true << 200.0 << false;
    }

    void rowHeightByModeAndLevel() {
        QFETCH(double, height);
        QFETCH(double, agenda);
        QFETCH(bool, continuous);
        QFETCH(int, level);
        QFETCH(bool, calendars);
        QFETCH(double, rowHeight);
        QFETCH(bool, compact);
        const double got = MonthGeometry::rowHeight(height, agenda, continuous, level, calendars);
        QCOMPARE(got, rowHeight);
        QCOMPARE(MonthGeometry::isCompact(got, continuous, level), compact);
    }

    // A half step is half a row, so 4 means two rows down. The window starts one row above the top
    // but not before row 0: half step 3 gives 1 - 1 = 0 and 4 gives 2 - 1 = 1.
    void windowAndCurrentRow_data() {
        QTest::addColumn<int>("halfStep");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("currentRow");
        // The current row follows (halfStep + 1) / 2 in integer division, which drops the fraction
        // toward zero. So 1 already gives row 1, 2 still gives 1, and -2 gives -1 / 2 = 0, where
        // rounding up would give -1.
        QTest::newRow("-3") << -3 << 0 << -1;
        QTest::newRow("-2") << -2 << 0 << 0;
        QTest::newRow("-1") << -1 << 0 << 0;
        QTest::newRow("0") << 0 << 0 << 0;
        QTest::newRow("1") << 1 << 0 << 1;
        QTest::newRow("2") << 2 << 0 << 1;
        QTest::newRow("3") << 3 << 0 << 2;
        QTest::newRow("4") << 4 << 1 << 2;
        QTest::newRow("5") << 5 << 1 << 3;
    }

    void windowAndCurrentRow() {
        QFETCH(int, halfStep);
        QFETCH(int, first);
        QFETCH(int, currentRow);
        // Six rows of 100 fill the height of 600, and the window holds three more, hence first +
        // 9.
        const MonthGeometry::Window window = MonthGeometry::window(halfStep, 600, 100, 15000);
        QCOMPARE(window.first, first);
        QCOMPARE(window.end, first + 9);
        QCOMPARE(MonthGeometry::currentRow(halfStep), currentRow);
    }

    void windowStopsAtTheLastRow() {
        const int64_t rows = 15000;
        // Two rows before the end, the window is cut at the grid's end and holds three rows. It is
        // not moved back to hold nine.
        const MonthGeometry::Window last = MonthGeometry::window(2 * (rows - 2), 600, 100, rows);
        QCOMPARE(last.first, rows - 3);
        QCOMPARE(last.end, rows);
        // A bounce or a held anchor past the end: the last rows, never a reversed window.
        for (const int64_t halfStep : {2 * rows + 2, 2 * rows + 40, int64_t{1} << 40}) {
            const MonthGeometry::Window past = MonthGeometry::window(halfStep, 600, 100, rows);
            QCOMPARE(past.end, rows);
            QCOMPARE(past.first, rows - 9);
        }
        // Half step 50 is far past a grid of four rows. Nine rows back from its end would be row
        // -5, so the start is held at 0.
        const MonthGeometry::Window tiny = MonthGeometry::window(50, 600, 100, 4);
        QCOMPARE(tiny.first, 0);
        QCOMPARE(tiny.end, 4);
    }

    void appearingScrollsToTheVisibleMonth() {
        Scroller scroller;
        scroller.view.appear();
        // 1 June 2025 is a Sunday, so this row begins with the month.
        const int64_t june = scroller.rowOf({2025, 6, 1});
        QCOMPARE(scroller.view.currentRow(), june);
        QCOMPARE(scroller.view.scrollOffset(), scroller.view.rowHeight() * june);
        QCOMPARE(scroller.view.focusedMonthKey(), QStringLiteral("2025-06-01"));
        // Rows sit relative to the viewport: the window starts one row above the top.
        QCOMPARE(scroller.view.windowOffset(), -scroller.view.rowHeight());
        QCOMPARE(scroller.view.rows().rowCount(), 9);
        QVERIFY(scroller.view.rows().row(june) != nullptr);
    }

    // The day under a click in a week row, by the column the point falls in; nothing beside
    // the days or in a row the window does not hold.
    void dayKeyAtFindsTheColumnUnderThePoint_data() {
        QTest::addColumn<int>("rowShift");
        QTest::addColumn<double>("columns");
        QTest::addColumn<int>("expectedColumn");
        // A day owns its leading edge but not its trailing one, so 0.0 is the first day and 7.0 is
        // none. For -0.1 the column must be rounded down, since truncation would turn it into
        // column 0.
        QTest::newRow("first day's leading edge") << 0 << 0.0 << 0;
        QTest::newRow("middle of the fourth day") << 0 << 3.5 << 3;
        QTest::newRow("just before the last day's end") << 0 << 6.99 << 6;
        QTest::newRow("beyond the last day") << 0 << 7.0 << -1;
        QTest::newRow("before the first day") << 0 << -0.1 << -1;
        // The window holds nine rows, so 200 rows down there is no row to ask, and the key is
        // empty instead of being worked out from the grid.
        QTest::newRow("a row far outside the window") << 200 << 3.5 << -1;
    }

    void dayKeyAtFindsTheColumnUnderThePoint() {
        QFETCH(int, rowShift);
        QFETCH(double, columns);
        QFETCH(int, expectedColumn);
        Scroller scroller;
        scroller.view.appear();
        const int64_t row = scroller.rowOf({2025, 6, 18}) + rowShift;
        const QString key =
            scroller.view.dayKeyAt(static_cast<double>(row), columns * scroller.view.cellWidth());
        if (expectedColumn < 0) {
            QCOMPARE(key, QString());
            return;
        }
        const WeekRowValue* value = scroller.view.rows().row(row);
        QVERIFY(value != nullptr);
        QCOMPARE(key, value->cells[static_cast<std::size_t>(expectedColumn)].key);
        QVERIFY(!key.isEmpty());
    }

    // The distance is counted in rows from the current row to the month's first. At 0 there is
    // still a request, because the view stands a fraction below the row's top, but it is a jump.
    void revealSpringsOnlyForOneToSixtyRows_data() {
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("animated");
        QTest::newRow("0 jumps to the row top") << 0 << false;
        QTest::newRow("1 springs") << 1 << true;
        QTest::newRow("60 springs") << 60 << true;
        QTest::newRow("61 jumps") << 61 << false;
    }

    void revealSpringsOnlyForOneToSixtyRows() {
        QFETCH(int, distance);
        QFETCH(bool, animated);
        Scroller scroller;
        scroller.view.appear();
        const int64_t june = scroller.rowOf({2025, 6, 1});
        // A fifth of a row is too little to reach the next half step, so the current row is
        // exactly june - distance.
        scroller.scrollToRow(static_cast<double>(june - distance) + 0.2);
        // Scrolling wrote its own month; the reveal asks for June again.
        scroller.source.visibleMonth_ = Month(2025, 6);
        scroller.requests.clear();
        scroller.view.scrollToVisibleMonth(true, scroller.view.rowHeight());
        QCOMPARE(scroller.requests.size(), std::size_t{1});
        QCOMPARE(scroller.requests.front().animated, animated);
        QCOMPARE(scroller.requests.front().y, scroller.view.rowHeight() * june);
        // Scroller has already applied the requested offset, so the row is reached even where the
        // request was a spring.
        QCOMPARE(scroller.view.currentRow(), june);
    }

    // A paged row is a sixth of the height, so 480 gives 80 and 420 gives 70. The offset has to
    // change along with it, or another week would move to the top.
    void resizeKeepsTheTopWeekThenSettles() {
        Scroller scroller;
        scroller.view.appear();
        const int64_t june = scroller.rowOf({2025, 6, 1});
        scroller.requests.clear();
        scroller.view.setViewportHeight(480);
        QCOMPARE(scroller.view.resizeAnchor(), june);
        QCOMPARE(scroller.requests.back().y, 80.0 * june);
        scroller.view.setViewportHeight(420);
        // The second change keeps the first anchor instead of taking a new one from wherever the
        // view stands.
        QCOMPARE(scroller.view.resizeAnchor(), june);
        QCOMPARE(scroller.requests.back().y, 70.0 * june);
        // While the anchor holds, scrolling does not move the half step.
        scroller.scrollToRow(static_cast<double>(june) + 3);
        QCOMPARE(scroller.view.currentRow(), june);
        // The anchor is let go later, from the event loop. The 20 seconds are only a ceiling; the
        // wait ends as soon as the condition holds.
        QTRY_VERIFY_WITH_TIMEOUT(!scroller.view.resizeAnchor().has_value(), 20000);
        QCOMPARE(scroller.requests.back().y, 70.0 * june);
        // The scroll three rows on has left no trace: the view is back at June's row, at two half
        // steps to a row.
        QCOMPARE(scroller.view.halfStep(), 2 * june);
    }

    void settlingAfterAppearing() {
        Scroller scroller;
        scroller.view.appear();
        const std::size_t first = scroller.requests.size();
        // Two further requests follow appear without any call from the test, so the wait has to
        // keep the event loop running.
        QTRY_COMPARE_WITH_TIMEOUT(scroller.requests.size(), first + 2, 20000);
    }

    void settlingStopsOnAScrollOrARevealWithinItsDelay_data() {
        QTest::addColumn<bool>("byScroll");
        QTest::newRow("a scroll") << true;
        QTest::newRow("a reveal") << false;
    }

    void settlingStopsOnAScrollOrARevealWithinItsDelay() {
        QFETCH(bool, byScroll);
        Scroller scroller;
        scroller.view.appear();
        if (byScroll) {
            scroller.view.setPhase(MonthViewModel::Phase::interacting);
        } else {
            scroller.view.reveal();
        }
        // The counts are taken after the scroll or reveal, since either may cause a request or a
        // write of its own.
        const std::size_t requests = scroller.requests.size();
        const int writes = scroller.source.visibleMonthWrites;
        // The event loop runs for 800 ms, so a settling step that was still pending would show up
        // as one more request or month write.
        QTest::qWait(800);
        QCOMPARE(scroller.requests.size(), requests);
        QCOMPARE(scroller.source.visibleMonthWrites, writes);
    }

    void scrollingWritesTheFocusedMonth() {
        Scroller scroller;
        scroller.view.appear();
        // 3 August 2025 is a Sunday, so the top row lies wholly in August and the focused month is
        // not in doubt.
        scroller.scrollToRow(static_cast<double>(scroller.rowOf({2025, 8, 3})));
        QCOMPARE(scroller.view.focusedMonthKey(), QStringLiteral("2025-08-01"));
        QCOMPARE(scroller.source.visibleMonth(), Month(2025, 8));
    }

    // The movement starts at row 100 and rests on the next whole row in its direction: 103.3 goes
    // on to 104 and 99.4 back to 99. Moves of 0.07 on or 0.05 back are too small and stay at 100.
    void restingRow_data() {
        QTest::addColumn<double>("position");
        QTest::addColumn<bool>("toMonth");
        QTest::addColumn<int>("row");
        QTest::newRow("onward to the next row") << 103.3 << false << 104;
        QTest::newRow("a little back stays") << 99.95 << false << 100;
        QTest::newRow("back to the row above") << 99.4 << false << 99;
        QTest::newRow("a little on stays") << 100.07 << false << 100;
        // The result is held inside the grid, at row 0 above it and at 15654 - 1 = 15653 past its
        // end.
        QTest::newRow("above the grid") << -4.5 << false << 0;
        QTest::newRow("past the grid") << 1e6 << false << 15653;
    }

    void restingRow() {
        QFETCH(double, position);
        QFETCH(bool, toMonth);
        QFETCH(int, row);
        FakeDaySource source;
        QCOMPARE(source.grid().rowCount(), 15654);
        // The values are the grid, the row the movement began at, whether to rest on months, the
        // row height and whether scrolling is continuous.
        const RowSnap snap{&source.grid(), 100, toMonth, 50, false};
        QCOMPARE(snap.restingRow(position), row);
        QCOMPARE(snap.target(position * 50), row * 50.0);
    }

    void hiddenNeighboursRestOnMonthStarts() {
        FakeDaySource source;
        const WeekGrid& grid = source.grid();
        const int64_t june = grid.row(source.date({2025, 6, 1}));
        // July's first week lies four rows on from June's and May's five rows back, so each of
        // these positions falls between two month starts.
        for (const double position : {0.5, 2.2, 3.9, -1.3, -4.6}) {
            const RowSnap snap{&grid, june, true, 50, false};
            const int64_t row = snap.restingRow(static_cast<double>(june) + position);
            QVERIFY(grid.containsMonthStart(row));
            // In a row that spans two months, Saturday belongs to the later one, and that month
            // must begin in this very row. For 29 June to 5 July, Saturday's month starts on 1
            // July, which is in the row.
            QCOMPARE(grid.row(grid.startOfMonth(grid.days(row)[6])), row);
            QCOMPARE(row > june, position > 0);
        }
    }

    void continuousScrollingIsFree() {
        FakeDaySource source;
        const RowSnap snap{&source.grid(), 100, false, 50, true};
        QVERIFY(!snap.target(5123.4).has_value());

        Scroller scroller;
        scroller.source.continuous_ = true;
        // Assigning the field sends no signal, so a height other than the 600 already set gives
        // the view a reason to lay out again.
        scroller.view.setViewportHeight(601);
        scroller.view.appear();
        scroller.requests.clear();
        QCOMPARE(scroller.view.snapTarget(12345.6), 12345.6);
        scroller.view.settle(12345.6);
        QVERIFY(scroller.requests.empty());
        // With nothing to snap to, settle asks for no scroll but still has to end with the phase
        // idle.
        QCOMPARE(scroller.view.phase(), MonthViewModel::Phase::idle);
    }

    void settlingSpringFollowsTheDistance() {
        Scroller scroller;
        scroller.view.appear();
        const double rowHeight = scroller.view.rowHeight();
        const double top = scroller.view.scrollOffset();
        scroller.requests.clear();
        scroller.view.setPhase(MonthViewModel::Phase::interacting);
        // settle is given the offset where the movement would end, while the view itself is still
        // at June's row. The spring is therefore measured over the full four rows: 0.16 + 0.03 * 4
        // = 0.28.
        scroller.view.settle(top + rowHeight * 2.6);
        QCOMPARE(scroller.requests.size(), std::size_t{1});
        QVERIFY(scroller.requests.front().animated);
        // On to July's first week, four rows below June's.
        QCOMPARE(scroller.requests.front().y, top + rowHeight * 4);
        QCOMPARE(scroller.requests.front().response, 0.16 + 0.03 * 4);
        // Twenty rows would come to 0.16 + 0.03 * 20 = 0.76, so the duration is capped at 0.4,
        // which eight rows already reach.
        QCOMPARE(RowSnap::settleDuration(20), 0.4);
    }

    // A paged month rests on a month's first week whatever shows of the neighbouring months.
    void aPagedMonthRestsOnAMonthsFirstWeek() {
        for (const AdjacentMonthStyle style :
             {AdjacentMonthStyle::dimmed, AdjacentMonthStyle::hidden}) {
            Scroller scroller;
            scroller.source.style_ = style;
            scroller.view.appear();
            const int64_t june = scroller.rowOf({2025, 6, 1});
            // This is in the middle of June, where a snap to plain rows would stop at row june + 3
            // instead of July's first week.
            const double between = static_cast<double>(june) + 2.4;
            scroller.scrollToRow(between);
            scroller.view.setPhase(MonthViewModel::Phase::interacting);
            scroller.view.settle(scroller.view.rowHeight() * between);
            QCOMPARE(scroller.requests.back().y,
                     scroller.view.rowHeight() * static_cast<double>(scroller.rowOf({2025, 7, 1})));
        }
    }

    void detentsCountMonthStartsUnderTheUser() {
        Scroller scroller;
        scroller.view.appear();
        const int64_t june = scroller.rowOf({2025, 6, 1});
        const int64_t july = scroller.rowOf({2025, 7, 1});
        // The view's own scrolls count none.
        QCOMPARE(scroller.view.detentCount(), 0);
        scroller.view.setPhase(MonthViewModel::Phase::interacting);
        // The loop begins on the row the view already shows, so only the arrival at July's first
        // week counts.
        for (int64_t row = june; row <= july; ++row) {
            scroller.scrollToRow(static_cast<double>(row));
        }
        QCOMPARE(scroller.view.detentCount(), 1);
        scroller.view.setPhase(MonthViewModel::Phase::idle);
        // The phase is idle again, so the jump to March adds nothing, although it lands on a
        // month's first week.
        scroller.source.visibleMonth_ = Month(2025, 3);
        scroller.view.scrollToVisibleMonth(false, scroller.view.rowHeight());
        QCOMPARE(scroller.view.detentCount(), 1);

        // In continuous mode the same way from June to July adds nothing either, even under the
        // user.
        scroller.source.continuous_ = true;
        scroller.view.setPhase(MonthViewModel::Phase::interacting);
        for (int64_t row = june; row <= july; ++row) {
            scroller.scrollToRow(static_cast<double>(row));
        }
        QCOMPARE(scroller.view.detentCount(), 1);
    }

    void rowsMoveOneSlotAtATime() {
        Scroller scroller;
        QAbstractItemModelTester tester(&scroller.view.rows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        scroller.view.appear();
        QSignalSpy changed(&scroller.view.rows(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&scroller.view.rows(), &QAbstractItemModel::modelReset);
        const int64_t top = scroller.view.currentRow();
        // Stay inside one month so that only the window moves.
        scroller.scrollToRow(static_cast<double>(top) + 1);
        QCOMPARE(reset.count(), 0);
        // The window moves on from top - 1 to top + 7 and now holds top to top + 8. The row that
        // leaves and the row that enters are nine apart and share a slot, so a single change is
        // enough.
        QCOMPARE(changed.count(), 1);
        QVERIFY(scroller.view.rows().row(top + 8) != nullptr);
        QVERIFY(scroller.view.rows().row(top - 1) == nullptr);
    }

    // The view makes its rows when it hears of a size: by then the rows must be laid out for
    // that size, or the view would make rows for the old one and make them again at once.
    void aNewSizeIsHeardWithItsLayout() {
        // Starts without a size, so that the first real sizes are also set while the test is
        // listening.
        Scroller scroller(0, 0);
        double heardRowHeight = 0;
        int heardRows = 0;
        // The values are read inside the signal. A layout brought up to date only afterwards would
        // leave the old numbers here and fail the comparisons below.
        QObject::connect(&scroller.view, &MonthViewModel::viewportChanged, [&] {
            heardRowHeight = scroller.view.rowHeight();
            heardRows = scroller.view.rows().rowCount();
        });
        for (const double height : {600.0, 300.0}) {
            scroller.view.setViewportWidth(700);
            scroller.view.setViewportHeight(height);
            QCOMPARE(heardRowHeight, scroller.view.rowHeight());
            QCOMPARE(heardRows, scroller.view.rows().rowCount());
        }
    }

    void exactAtTheEndOfTheGrid() {
        Scroller scroller;
        QAbstractItemModelTester tester(&scroller.view.rows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        scroller.source.visibleMonth_ = Month(2199, 12);
        scroller.view.appear();
        const int64_t last = scroller.source.grid().rowCount() - 1;
        // The window starts one row above the top, at last - 6. Nine rows from there would end at
        // last + 3, so it is cut to seven and ends at last + 1.
        scroller.scrollToRow(static_cast<double>(last) - 5);
        QCOMPARE(scroller.view.window().end, last + 1);
        QVERIFY(scroller.view.rows().row(last) != nullptr);
        const double offset = scroller.view.scrollOffset();
        QCOMPARE(
            scroller.view.windowOffset(),
            scroller.view.rowHeight() * static_cast<double>(scroller.view.window().first) - offset);
        // The scroll offset is above 1.5 million here, with more than 15,600 rows of 100 above,
        // while the window's own offset stays within two rows of the viewport's top.
        QVERIFY(std::abs(scroller.view.windowOffset()) < 2 * scroller.view.rowHeight());
    }
};

DAYBROOK_TEST(MonthViewTest)
#include "MonthViewTest.moc"
