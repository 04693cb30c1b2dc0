/*
 * Checks the plain values behind a month page: lane geometry, the events placed in a week, single
 * day cells, the rows of a scrolling window and the columns of a range band. Apart from the pure
 * geometry tests, a test fills its own FakeDaySource, hands it to the code under test and compares
 * the returned values or the model's roles. The models go on reading the source they were given,
 * so a test can change it, refresh and look for the difference. The dates lie around June and July
 * 2025, in weeks that begin on Sunday, which makes Sunday column 0 throughout.
 */
#include <QtTest>

#include "FakeDaySource.h"
#include "TestRegistration.h"
#include "month/CellMetrics.h"
#include "month/DayCell.h"
#include "month/MonthEventLayer.h"
#include "month/MonthRows.h"
#include "panel/RangeBandModel.h"

using namespace daybrook;
using daybrook::testing::FakeDaySource;

namespace {

// The week of Sunday 15 June 2025.
std::vector<DayKey> juneWeek() {
    std::vector<DayKey> keys;
    // The index is also the column in the layout tests: 0 is Sunday 15 June, 1 is Monday 16 June,
    // 5 is Friday 20 June and 6 is Saturday 21 June.
    for (int i = 0; i < 7; ++i) {
        keys.push_back(DayKey(2025, 6, 15).adding(i));
    }
    return keys;
}

// Adapts the source to the callback through which the layout asks for one day's occurrences. The
// source is captured by reference, so it must outlive the returned function; the tests use the
// function only inside the layout call.
MonthEventLayer::Occurrences from(const FakeDaySource& source) {
    // The return type is spelled out because a lambda without it would deduce a plain vector and
    // copy the day's list at each call.
    return [&source](const DayKey& day) -> const std::vector<Occurrence>& {
        return source.occurrences(day);
    };
}

// Builds one cell from the source's own date and label lines for the day. inMonth is the caller's
// word on whether the day belongs to the page's month; it is passed on, not worked out from the
// day. Where a test writes metrics as three flags, they are compact, narrow and holiday line
// reserved, in that order.
DayCell cellOf(const FakeDaySource& source, const DayKey& day, bool inMonth,
               CellMetrics metrics = {}, bool showsDots = false) {
    // The format and the labels are locals that end with this call, so the returned cell has to
    // own whatever it keeps of them.
    const DayCellFormat format(source.calendar());
    const Instant date = source.date(day);
    const std::vector<QString> labels = source.dayLabelLines(day);
    return DayCell::make(source, format, date, day, labels, inMonth, metrics, showsDots);
}

}  // namespace

// QtTest runs the private slots one after another. A slot ending in _data fills a table, and the
// slot of the same name without the suffix then runs once per row. The names and types given to
// addColumn must match those read with QFETCH, or the test fails when it runs.
class MonthLayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Lanes fill the room between laneTop and the bottom of the row, with a little to spare. 54 -
    // 32.9 leaves 21.1, enough for one lane of 17, and 70 - 32.9 leaves 37.1, enough for two. At
    // 52.8 the remaining 19.9 is more than 17 and still gives no lane, so dividing the room by the
    // lane height alone would fail here.
    void laneGeometry_data() {
        QTest::addColumn<double>("cellWidth");
        QTest::addColumn<bool>("holiday");
        QTest::addColumn<double>("rowHeight");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<double>("laneTop");
        QTest::addColumn<int>("lanes");
        QTest::newRow("wide 54 gives one lane") << 100.0 << false << 54.0 << false << 32.9 << 1;
        QTest::newRow("wide 70 gives two") << 100.0 << false << 70.0 << false << 32.9 << 2;
        QTest::newRow("wide below 52.9 none") << 100.0 << false << 52.8 << false << 32.9 << 0;
        // A holiday line leaves the lanes of a wide cell at 32.9. In a narrow cell it pushes them
        // down by 10, from 27.2 to 37.2.
        QTest::newRow("wide with a holiday") << 100.0 << true << 70.0 << false << 32.9 << 2;
        // The narrow layout starts strictly below a width of 76, hence the pair 76 and 75.9.
        QTest::newRow("width 76 is not narrow") << 76.0 << false << 54.0 << false << 32.9 << 1;
        QTest::newRow("narrow") << 75.9 << false << 70.0 << true << 27.2 << 3;
        QTest::newRow("narrow with a holiday") << 60.0 << true << 70.0 << true << 37.2 << 2;
        // The lanes would start at 37.2, beyond the row's end at 20. The negative room must give
        // zero lanes, not a negative count.
        QTest::newRow("low narrow row") << 60.0 << true << 20.0 << true << 37.2 << 0;
    }

    void laneGeometry() {
        QFETCH(double, cellWidth);
        QFETCH(bool, holiday);
        QFETCH(double, rowHeight);
        QFETCH(bool, narrow);
        QFETCH(double, laneTop);
        QFETCH(int, lanes);
        const CellMetrics metrics = CellMetrics::forRow(false, cellWidth, holiday);
        QCOMPARE(metrics.isNarrow, narrow);
        // QCOMPARE compares doubles with a relative tolerance, so a sum of decimal fractions need
        // not match to the last bit.
        QCOMPARE(metrics.laneTop(), laneTop);
        QCOMPARE(metrics.laneHeight(), narrow ? 13.0 : 17.0);
        QCOMPARE(metrics.laneCount(rowHeight), lanes);
        // A compact row has no lanes at any height in the table, even at 70, where the same cell
        // otherwise holds two or three.
        QCOMPARE(CellMetrics::forRow(true, cellWidth, holiday).laneCount(rowHeight), 0);
    }

    // A compact row shows dots under the number only where they end inside the row.
    void dotsOnlyWhereTheyFit_data() {
        QTest::addColumn<bool>("holiday");
        QTest::addColumn<double>("rowHeight");
        QTest::addColumn<bool>("fits");
        // The limit lies between 27 and 28 without a holiday line and between 37 and 38 with one,
        // so the line costs the dots the same 10 points as it costs the lanes of a narrow cell.
        QTest::newRow("room") << false << 28.0 << true;
        QTest::newRow("a point short") << false << 27.0 << false;
        QTest::newRow("minimum paged rows") << false << 16.0 << false;
        QTest::newRow("holiday line, room") << true << 38.0 << true;
        QTest::newRow("holiday line, short") << true << 37.0 << false;
    }

    void dotsOnlyWhereTheyFit() {
        QFETCH(bool, holiday);
        QFETCH(double, rowHeight);
        QFETCH(bool, fits);
        QCOMPARE(CellMetrics::forRow(true, 60, holiday).fitsDots(rowHeight), fits);
    }

    // The events that span days take their lanes first and the one-day events fill what is free.
    // The trip began before this week and is cut to columns 0 to 2; the fair runs on past Saturday
    // and is cut to 5 and 6. On Monday the trip holds lane 0, which leaves lanes 1 and 2 to lunch
    // and call.
    void barsFirstThenOneDayEventsInFreeLanes() {
        FakeDaySource source;
        source.addEvent("trip", {2025, 6, 10}, {2025, 6, 17}, true);
        source.addEvent("fair", {2025, 6, 20}, {2025, 6, 23}, false);
        source.addEvent("lunch", {2025, 6, 16}, {2025, 6, 16}, false);
        source.addEvent("call", {2025, 6, 16}, {2025, 6, 16}, false);
        const auto layout =
            MonthEventLayer::layout(juneWeek(), std::vector<bool>(7, true), 3, from(source));
        using Placed = MonthEventLayer::Placed;
        // Plain tuples let one comparison cover the order of the list as well as the fields.
        std::vector<std::tuple<std::string, int, int, int, bool>> got;
        for (const Placed& placed : layout.placed) {
            got.emplace_back(placed.id, placed.first, placed.last, placed.lane, placed.filled);
        }
        // The number after # is the column of a one-day event, while a bar keeps its plain id. The
        // fair was added with false, like lunch, and is filled all the same because it spans days.
        const std::vector<std::tuple<std::string, int, int, int, bool>> expected{
            {"trip", 0, 2, 0, true},
            {"fair", 5, 6, 0, true},
            {"lunch#1", 1, 1, 1, false},
            {"call#1", 1, 1, 2, false},
        };
        QCOMPARE(got, expected);
        // Monday needs exactly its three lanes, so nothing is left over to count.
        QVERIFY(layout.leftOut.empty());
    }

    // With two lanes, "a" takes lane 0 on columns 1 to 4 and "b" takes lane 1 on columns 2 to 4,
    // which leaves "c" without a lane on columns 2 and 3.
    void barsWithoutALaneAreCounted() {
        FakeDaySource source;
        source.addEvent("a", {2025, 6, 16}, {2025, 6, 19}, true);
        source.addEvent("b", {2025, 6, 17}, {2025, 6, 19}, true);
        source.addEvent("c", {2025, 6, 17}, {2025, 6, 18}, true);
        source.addEvent("meeting", {2025, 6, 20}, {2025, 6, 20}, false);
        const auto layout =
            MonthEventLayer::layout(juneWeek(), std::vector<bool>(7, true), 2, from(source));
        // The count takes the day's last lane, which then holds nothing else: "b" lay there on
        // two counted days, so it is counted too, on each of its days.
        QCOMPARE(layout.placed.size(), std::size_t{2});
        QCOMPARE(layout.placed[0].id, std::string("a"));
        // No bar reaches Friday, so the meeting finds room in column 5.
        QCOMPARE(layout.placed[1].id, std::string("meeting#5"));
        // Columns 2 and 3 count both "b" and "c". Column 4 counts "b" alone, although it had a
        // lane there: a bar is taken out whole, not cut short.
        const std::map<int, int> leftOut{{2, 2}, {3, 2}, {4, 1}};
        QCOMPARE(layout.leftOut, leftOut);
        // The last value is the lane count. It must be the 2 used for the layout, because the
        // label is placed in the last lane.
        const MonthEventLayer::Geometry geometry{100, CellMetrics::forRow(false, 100, false), 2};
        const QVariantList labels =
            MonthEventLayer::overflows(layout, geometry, std::vector<bool>(7, false));
        QCOMPARE(labels.size(), 3);
        const QVariantMap first = labels.front().toMap();
        QCOMPARE(first.value("text").toString(), QStringLiteral("+2"));
        // The label sits in the second of two lanes, one lane height of 17 below laneTop at 32.9,
        // and 2 points inside column 2, which begins at 200.
        QCOMPARE(first.value("y").toDouble(), 32.9 + 17);
        QCOMPARE(first.value("x").toDouble(), 202.0);
    }

    void hiddenColumnsTakeNoEvents() {
        FakeDaySource source;
        // The week of 29 June: Sunday to Monday in June, the rest in July.
        std::vector<DayKey> keys;
        for (int i = 0; i < 7; ++i) {
            keys.push_back(DayKey(2025, 6, 29).adding(i));
        }
        source.addEvent("holiday", {2025, 6, 25}, {2025, 7, 2}, true);
        source.addEvent("june call", {2025, 6, 30}, {2025, 6, 30}, false);
        source.addEvent("july call", {2025, 7, 3}, {2025, 7, 3}, false);
        // Columns 0 and 1, the two June days, are closed to events. The holiday covers columns 0
        // to 3 but is placed on 2 and 3 only, and the june call in column 1 is dropped.
        const std::vector<bool> julyOnly{false, false, true, true, true, true, true};
        const auto layout = MonthEventLayer::layout(keys, julyOnly, 3, from(source));
        QCOMPARE(layout.placed.size(), std::size_t{2});
        QCOMPARE(layout.placed[0].id, std::string("holiday"));
        QCOMPARE(layout.placed[0].first, 2);
        QCOMPARE(layout.placed[0].last, 3);
        QCOMPARE(layout.placed[1].id, std::string("july call#4"));
        // With each column hidden nothing is placed, not even the bar that would cover four of
        // them.
        QVERIFY(MonthEventLayer::layout(keys, std::vector<bool>(7, false), 3, from(source))
                    .placed.empty());
        // A bar takes its opacity from its first column only.
        const MonthEventLayer::Geometry geometry{50, CellMetrics::forRow(false, 50, false), 3};
        const std::vector<bool> dimmed{true, true, false, false, false, false, false};
        const auto whole =
            MonthEventLayer::layout(keys, std::vector<bool>(7, true), 3, from(source));
        const QVariantList chips = MonthEventLayer::chips(
            whole, geometry, dimmed, [](const Occurrence&) { return QStringLiteral("red"); });
        // The bar covers columns 0 to 3, of which the first two are dimmed and the others are not,
        // yet the whole chip gets 0.35. Its width is four cells of 50 less 2.
        QCOMPARE(chips.front().toMap().value("opacity").toDouble(), 0.35);
        QCOMPARE(chips.front().toMap().value("width").toDouble(), 50.0 * 4 - 2);
    }

    // For a day of the neighbouring month, dimmed lowers the content's opacity and connected adds
    // a shade, and both keep the selection fill of 0.16. Hidden clears the lot, clicks included.
    void dayCellsByStyle_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("shade");
        QTest::addColumn<double>("fill");
        QTest::addColumn<bool>("inRange");
        QTest::addColumn<bool>("clicks");
        QTest::newRow("dimmed") << int(AdjacentMonthStyle::dimmed) << false << true << 0.3 << 0.0
                                << 0.16 << true << true;
        QTest::newRow("connected") << int(AdjacentMonthStyle::connected) << false << true << 1.0
                                   << 0.035 << 0.16 << true << true;
        QTest::newRow("hidden") << int(AdjacentMonthStyle::hidden) << false << false << 0.0 << 0.0
                                << 0.0 << false << false;
        // Continuous scrolling overrides the stored style, so even hidden gives the values of
        // connected.
        QTest::newRow("continuous is connected") << int(AdjacentMonthStyle::hidden) << true << true
                                                 << 1.0 << 0.035 << 0.16 << true << true;
    }

    // 30 June as a day of the next month's page: the focus day, inside a range.
    void dayCellsByStyle() {
        QFETCH(int, style);
        QFETCH(bool, continuous);
        QFETCH(bool, visible);
        QFETCH(double, opacity);
        QFETCH(double, shade);
        QFETCH(double, fill);
        QFETCH(bool, inRange);
        QFETCH(bool, clicks);
        FakeDaySource source;
        source.style_ = static_cast<AdjacentMonthStyle>(style);
        source.continuous_ = continuous;
        // Focus and anchor span 26 to 30 June. Both ends are filled, with 0.16 for the focus and
        // 0.1 for the anchor.
        source.focus_ = DayKey(2025, 6, 30);
        source.anchor_ = DayKey(2025, 6, 26);
        // Weekday 2 is Monday, the weekday of 30 June 2025. Another number would take the tint of
        // 0.07 away from the tested cell.
        source.panelWeekday_ = 2;
        source.marks_[{2025, 6, 30}] = QStringLiteral("match");
        const DayCell cell = cellOf(source, {2025, 6, 30}, false);
        QCOMPARE(cell.visible, visible);
        QCOMPARE(cell.contentOpacity, opacity);
        QCOMPARE(cell.shade, shade);
        QCOMPARE(cell.selectionFill, fill);
        QCOMPARE(cell.inRange, inRange);
        QCOMPARE(cell.weekdayTint, visible ? 0.07 : 0.0);
        QCOMPARE(cell.badge, visible ? QStringLiteral("match") : QString());
        QCOMPARE(cell.takesClicks, clicks);
        // The anchor is built as a day of the page's own month, so its fill does not depend on the
        // style and holds under hidden too.
        const DayCell anchor = cellOf(source, {2025, 6, 26}, true);
        QCOMPARE(anchor.selectionFill, 0.1);
    }

    // A wide cell names the month on its first day and not on the second. When that first day is
    // today, neither the long text nor the small month name is set.
    void monthStartText() {
        FakeDaySource source;
        const CellMetrics wide{false, false, false};
        QCOMPARE(cellOf(source, {2025, 7, 1}, true, wide).monthStartText, QStringLiteral("Jul 1"));
        QVERIFY(cellOf(source, {2025, 7, 2}, true, wide).monthStartText.isEmpty());
        source.today_ = DayKey(2025, 7, 1);
        const DayCell today = cellOf(source, {2025, 7, 1}, true, wide);
        QVERIFY(today.monthStartText.isEmpty());
        QVERIFY(today.monthName.isEmpty());

        // Narrow, no calendar, not compact: the small month name over an ordinary number.
        source.today_ = DayKey(2025, 6, 18);
        source.hasCalendars_ = false;
        const DayCell narrow = cellOf(source, {2025, 7, 1}, true, {false, true, false});
        QCOMPARE(narrow.monthName, QStringLiteral("Jul"));
        QVERIFY(narrow.monthStartText.isEmpty());
        // The same narrow cell in a compact row goes back to the long text, at size 11.
        const DayCell compact = cellOf(source, {2025, 7, 1}, true, {true, true, false});
        QCOMPARE(compact.monthStartText, QStringLiteral("Jul 1"));
        QCOMPARE(compact.monthStartSize, 11.0);

        // The hidden style drops the text even in a wide cell of the page's own month.
        source.style_ = AdjacentMonthStyle::hidden;
        QVERIFY(cellOf(source, {2025, 7, 1}, true, wide).monthStartText.isEmpty());
    }

    // A mark shows in one of two ways: a candidate as a ring without a badge, a mismatch as a
    // badge without a ring.
    void candidateRingOrCornerBadge() {
        FakeDaySource source;
        source.marks_[{2025, 6, 12}] = QStringLiteral("candidate");
        source.marks_[{2025, 6, 13}] = QStringLiteral("mismatch");
        source.marks_[{2025, 7, 1}] = QStringLiteral("candidate");
        const DayCell candidate = cellOf(source, {2025, 6, 12}, true);
        QVERIFY(candidate.candidateRing);
        QVERIFY(candidate.badge.isEmpty());
        const DayCell verified = cellOf(source, {2025, 6, 13}, true);
        QVERIFY(!verified.candidateRing);
        QCOMPARE(verified.badge, QStringLiteral("mismatch"));
        // The first of a month gets no ring, although it is a candidate and is passed as a day of
        // the page's month.
        QVERIFY(!cellOf(source, {2025, 7, 1}, true).candidateRing);
    }

    void labelsTextsAndSpokenDescription() {
        FakeDaySource source;
        // The tags are part of the label's text, and the cell must hand them on unchanged. Of the
        // two lines, the cell's label takes the first.
        source.labels_[{2025, 6, 18}] = {QStringLiteral("<b>Founding</b>"), QStringLiteral("Off")};
        source.flags_.insert({2025, 6, 18});
        source.addEvent("a", {2025, 6, 18}, {2025, 6, 18}, false);
        source.addEvent("b", {2025, 6, 18}, {2025, 6, 18}, false);
        source.addEvent("c", {2025, 6, 18}, {2025, 6, 18}, true);
        const DayCell cell = cellOf(source, {2025, 6, 18}, true, {false, false, true});
        QCOMPARE(cell.label, QStringLiteral("<b>Founding</b>"));
        QVERIFY(cell.weekendLike);
        QVERIFY(cell.showsFlag);
        // The texts are made from the lines given here, not from the source's own, which is why
        // the tags are absent. The event count and the flag still come from the source.
        const DayCellTexts texts = DayCell::dayTexts(source, {2025, 6, 18}, {"Founding", "Off"});
        QCOMPARE(texts.tooltip, QStringLiteral("Wednesday · 18 Jun · today · Founding · Off"));
        // The spoken text counts the three events whatever their last argument, and leaves out
        // "today", which only the tooltip says.
        QCOMPARE(texts.accessibleLabel,
                 QStringLiteral("Wednesday, 18 June 2025, Founding · Off, 3 events, Flagged"));
        // Saturday 21 June is weekendLike without a label or a flag, while the plain Thursday 19
        // June is not.
        QVERIFY(cellOf(source, {2025, 6, 21}, true).weekendLike);
        QVERIFY(!cellOf(source, {2025, 6, 19}, true).weekendLike);
    }

    // With calendars on, a narrow cell without a label still keeps an empty slot of 10, the same
    // 10 that moves laneTop from 27.2 to 37.2, so its lanes stay level with those of labelled
    // days. Without calendars the slot goes, and a labelHeight of -1 marks that none is set.
    void labelSlotKeepsLanesLevel() {
        FakeDaySource source;
        const DayCell blank = cellOf(source, {2025, 6, 19}, true, {false, true, true});
        QVERIFY(blank.labelBlank);
        QCOMPARE(blank.labelHeight, 10.0);
        QCOMPARE(blank.boxFactor, 1.45);
        source.hasCalendars_ = false;
        const DayCell natural = cellOf(source, {2025, 6, 19}, true, {false, true, true});
        QVERIFY(!natural.labelBlank);
        QCOMPARE(natural.labelHeight, -1.0);
        QCOMPARE(natural.topPadding, 4.0);
        QVERIFY(!natural.alignTop);
    }

    void dotsShowFourEventsInTheirColours() {
        FakeDaySource source;
        // A colour that cannot be read falls back to blue instead of losing its dot. With the five
        // events added below, seven events compete for four dots.
        source.addEvent("unknown", {2025, 6, 18}, {2025, 6, 18}, true, EventColor("nocolour"));
        source.addEvent("red", {2025, 6, 18}, {2025, 6, 18}, true, EventColor("#ff0000"));
        for (int i = 0; i < 5; ++i) {
            source.addEvent("more" + std::to_string(i), {2025, 6, 18}, {2025, 6, 18}, false);
        }
        const QStringList colors = DayCell::eventDotColors(source, {2025, 6, 18});
        QCOMPARE(colors, (QStringList{"blue", "#ff0000", "#1e90ff", "#1e90ff"}));
        // A day without events gives an empty list, not blank dots.
        QVERIFY(DayCell::eventDotColors(source, {2025, 6, 19}).isEmpty());
    }

    void rowsOfTheWindow() {
        FakeDaySource source;
        source.style_ = AdjacentMonthStyle::hidden;
        source.labels_[{2025, 7, 3}] = {QStringLiteral("Feast")};
        source.addEvent("june", {2025, 6, 30}, {2025, 6, 30}, true);
        source.addEvent("july", {2025, 7, 2}, {2025, 7, 2}, true);
        MonthRows rows(source);
        // The tester follows the model's signals from here on and fails the test when they do not
        // agree with its rows. Declared after the model, it is destroyed first.
        QAbstractItemModelTester tester(&rows,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const int64_t row = source.grid().row(source.date({2025, 6, 29}));
        // The window is half-open and as long as the capacity of nine. The shape begins with the
        // cell width, 60, and the row height, 100.
        rows.show(row - 1, row + 8, 9, {60, 100, false, Month(2025, 7)});
        const WeekRowValue* week = rows.row(row);
        QVERIFY(week != nullptr);
        QCOMPARE(week->weekNumber, 27);
        // One label, on Thursday 3 July, makes the whole row reserve the holiday line.
        QVERIFY(week->metrics.reservesHoliday);
        QVERIFY(week->metrics.isNarrow);
        // Narrow lanes start at 37.2 below a holiday line, and 100 - 37.2 = 62.8 has room for four
        // lanes of 13 but not for five.
        QCOMPARE(week->laneCount, 4);
        QCOMPARE(week->layer.placed.size(), std::size_t{1});
        // An event added with true counts as a bar even on a single day, so its id has no column
        // after it. The June event falls on a hidden day and is not placed.
        QCOMPARE(week->layer.placed.front().id, std::string("july"));
        QVERIFY(!week->cells[1].visible);
        QVERIFY(week->cells[2].visible);
        // A grid row lives in the slot given by its number modulo the capacity, not by its
        // distance from the window's start.
        const QModelIndex index = rows.index(static_cast<int>(row % 9));
        QCOMPARE(rows.data(index, MonthRows::GridRowRole).toDouble(), double(row));
        QCOMPARE(rows.data(index, MonthRows::CellsRole).toList().size(), 7);
        QCOMPARE(rows.data(index, MonthRows::ChipsRole).toList().size(), 1);
    }

    // A day fuller than its list counts in its "+N" the events the list left out too; where
    // those were counted only in part, it says "+N+", at least N more.
    void aFullDayCountsEveryEvent_data() {
        QTest::addColumn<bool>("countedInPart");
        QTest::addColumn<QString>("format");
        QTest::newRow("counted whole") << false << "+%1";
        QTest::newRow("counted in part") << true << "+%1+";
    }
    void aFullDayCountsEveryEvent() {
        QFETCH(bool, countedInPart);
        QFETCH(QString, format);
        FakeDaySource source;
        const DayKey full(2025, 7, 2);
        for (int index = 0; index < 250; ++index) {
            source.addEvent("busy" + std::to_string(index), full, full, false);
        }
        // These 50 are not in the day's list of 250, so the model has to add them to the count.
        source.leftOut_[full] = 50;
        if (countedInPart) {
            source.partlyCounted_.insert(full);
            // A day with room for all it holds says nothing more.
            source.partlyCounted_.insert(full.adding(1));
        }
        MonthRows rows(source);
        const int64_t row = source.grid().row(source.date(full));
        // With a capacity of 1 the row is in slot 0 whatever its number, as index(0) below relies
        // on.
        rows.show(row, row + 1, 1, {60, 100, false, Month(2025, 7)});
        const WeekRowValue* week = rows.row(row);
        QVERIFY(week != nullptr);
        const int column = 3;
        // One lane is given up to the count itself. In a row of five lanes, four events show and
        // the count is 250 - 4 + 50 = 296, written "+296" or, counted in part, "+296+".
        const int shownInLanes = week->laneCount - 1;
        QCOMPARE(week->layer.leftOut.at(column), 250 - shownInLanes + 50);
        // Only 2 July has an entry; the partly counted 3 July holds no events and must not gain
        // one.
        QCOMPARE(week->layer.leftOut.size(), std::size_t{1});
        const QVariantList overflows = rows.data(rows.index(0), MonthRows::OverflowsRole).toList();
        QCOMPARE(overflows.size(), 1);
        QCOMPARE(overflows.front().toMap().value("text").toString(),
                 format.arg(250 - shownInLanes + 50));
    }

    // A taller or shorter viewport changes how many rows are kept: the view keeps the rows
    // it made and only the difference is added or removed, each grid row in its new slot.
    void aNewCapacityKeepsTheRowsMade() {
        FakeDaySource source;
        MonthRows rows(source);
        QAbstractItemModelTester tester(&rows,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const int64_t row = source.grid().row(source.date({2025, 6, 29}));
        const MonthRows::Shape shape{60, 100, false, Month(2025, 7)};
        rows.show(row, row + 9, 9, shape);
        // The spies start after the first show, so filling the empty model is not counted.
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        // From 9 to 11 two rows are added, and from 11 to 7 four are removed, each as a single
        // announcement. The slot is r % capacity, so a new capacity also moves grid rows between
        // the slots that are kept.
        for (const int capacity : {11, 7}) {
            rows.show(row, row + capacity, capacity, shape);
            QCOMPARE(rows.rowCount(), capacity);
            for (int64_t r = row; r < row + capacity; ++r) {
                const QModelIndex index = rows.index(static_cast<int>(r % capacity));
                QCOMPARE(rows.data(index, MonthRows::GridRowRole).toDouble(), double(r));
            }
        }
        QCOMPARE(resets.count(), 0);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(removed.count(), 1);
    }

    // A refresh that leaves a row as it was tells the view nothing: the calendars' hand-over
    // refreshes every row once for each change it announces.
    void aRefreshAnnouncesOnlyTheRowsThatChanged() {
        FakeDaySource source;
        MonthRows rows(source);
        const int64_t row = source.grid().row(source.date({2025, 6, 29}));
        const MonthRows::Shape shape{60, 100, false, Month(2025, 7)};
        rows.show(row, row + 5, 5, shape);
        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
        rows.refresh();
        QCOMPARE(changed.count(), 0);

        source.addEvent("meeting", {2025, 7, 2}, {2025, 7, 2}, false);
        rows.refresh();
        QCOMPARE(changed.count(), 1);
        // The spy's first entry is the signal's argument list, and the first argument is the top
        // left index, which tells the row that changed.
        const QModelIndex week = changed.constFirst().constFirst().value<QModelIndex>();
        QCOMPARE(rows.data(week, MonthRows::GridRowRole).toDouble(),
                 double(source.grid().row(source.date({2025, 7, 2}))));
    }

    // With 93 days each day has a column. With 94 the strip keeps 14 days at each end and a gap at
    // index 14: 14 + 1 + 14 = 29.
    void rangeBandColumns_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("gapAt");
        QTest::newRow("93 days") << 93 << 93 << -1;
        QTest::newRow("94 days") << 94 << 29 << 14;
        QTest::newRow("two days") << 2 << 2 << -1;
    }

    void rangeBandColumns() {
        QFETCH(int, days);
        QFETCH(int, columns);
        QFETCH(int, gapAt);
        FakeDaySource source;
        RangeBandModel band(source);
        QAbstractItemModelTester tester(&band,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const DayKey first(2025, 6, 30);
        // The range includes both ends, so 93 days end 92 days after the first. lengthText states
        // that distance, not the number of days.
        const DayKey last = first.adding(days - 1);
        band.setRange(first, last);
        QCOMPARE(band.rowCount(), columns);
        for (int i = 0; i < columns; ++i) {
            const RangeBandModel::Column& column = band.columns()[static_cast<std::size_t>(i)];
            QCOMPARE(column.isGap, i == gapAt);
        }
        QCOMPARE(band.columns().back().day, last);
        QVERIFY(band.columns().front().isEndpoint && band.columns().back().isEndpoint);
        QVERIFY(band.columns().front().showsMonth);
        QCOMPARE(band.lengthText(), QStringLiteral("%1 days").arg(days - 1));
        // Inside the strip only endpoints are filled circles; a two-day range is only ends.
        const auto inner = std::count_if(band.columns().begin(), band.columns().end(),
                                         [](const RangeBandModel::Column& column) {
                                             return !column.isGap && !column.isEndpoint;
                                         });
        // The two ends and the gap, if there is one, are taken off: 29 - 2 - 1 = 26 for 94 days.
        QCOMPARE(inner, days == 2 ? 0 : columns - 2 - (gapAt >= 0 ? 1 : 0));
    }

    void rangeBandDays() {
        FakeDaySource source;
        source.flags_.insert({2025, 7, 2});
        RangeBandModel band(source);
        // Column 0 is Friday 27 June, which makes 1 Saturday, 3 Monday 30 June, 4 the first of
        // July and 5 the flagged 2 July. The month shows on the first column and again where it
        // changes.
        band.setRange({2025, 6, 27}, {2025, 7, 3});
        const auto& columns = band.columns();
        QCOMPARE(columns[0].monthText, QStringLiteral("Jun"));
        QVERIFY(!columns[1].showsMonth);
        QVERIFY(columns[4].showsMonth);  // 1 July
        QVERIFY(columns[1].isOff);       // Saturday
        QVERIFY(!columns[3].isOff);
        QCOMPARE(columns[1].weekdayText, QStringLiteral("S"));
        QVERIFY(columns[5].flagged);
        QCOMPARE(columns[5].numberText, QStringLiteral("2"));
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc code included after the class, as the last
// line does.
DAYBROOK_TEST(MonthLayoutTest)
#include "MonthLayoutTest.moc"
