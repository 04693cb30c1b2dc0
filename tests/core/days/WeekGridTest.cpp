/*
 * Checks a grid of week rows over a span of years, which turns rows into day starts and instants
 * back into rows, and the month layouts that must agree with it. The broad tests compare it with a
 * slow twin built from plain calendar steps, over many zones and first weekdays. The rest pin
 * single dates around clock changes, skipped days and the ends of the grid. The calendar fixes the
 * zone and the first weekday, and so the origin, which is why a grid and its expected instants are
 * made from the same calendar.
 */
#include "days/WeekGrid.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"
#include "days/DayKey.h"

namespace daybrook {
namespace {

// Takes the date without testing it, so it suits days the calendar can resolve. A day that the
// zone skipped counts among them, as the date line tests use it.
Instant startOf(const DayKey& day, const Calendar& calendar) {
    return *day.date(calendar);
}

DayKey keyOf(Instant at, const Calendar& calendar) {
    return DayKey(at, calendar);
}

// The grid's answers worked out step by step with calendar operations, as slowly as they
// come, to hold the fast grid against.
struct ReferenceGrid {
    Calendar calendar;
    // Has to stay declared before rowCount, whose initialiser reads it; members are initialised in
    // the order of declaration.
    Instant origin;
    // Whole weeks from the origin to 31 December of the last year, plus one for the row that day
    // stands in. The years must be given in order, since the clamp in row() needs at least one
    // row.
    int64_t rowCount;

    ReferenceGrid(const Calendar& calendar, int64_t firstYear, int64_t lastYear)
        : calendar(calendar),
          origin(calendar.startOfWeek(*calendar.date(firstYear, 1, 1))),
          rowCount(calendar.dayDistance(origin, *calendar.date(lastYear, 12, 31)) / 7 + 1) {}

    // Each addition is followed by startOfDay, because a week may begin at 01:00 where midnight is
    // skipped, and the days after it must not inherit that hour.
    std::array<Instant, 7> days(int64_t row) const {
        const Instant weekStart =
            calendar.startOfDay(*calendar.adding(Calendar::Unit::day, row * 7, origin));
        std::array<Instant, 7> days{};
        for (int i = 0; i < 7; ++i) {
            days[i] = calendar.startOfDay(*calendar.adding(Calendar::Unit::day, i, weekStart));
        }
        return days;
    }

    int64_t row(Instant at) const {
        // The distance counts calendar days, so days of 23 or 25 hours do not shift it. Day 8
        // gives 8 / 7, row 1; day -1 floors to -1 and is then clamped to 0.
        const double rows = std::floor(calendar.dayDistance(origin, at) / 7.0);
        return std::clamp<int64_t>(static_cast<int64_t>(rows), 0, rowCount - 1);
    }
};

// A failed ASSERT leaves this function but not its caller, so the remaining zones are still
// checked. The step must be positive for the loop to end.
void expectSameAsReference(const Calendar& calendar, int64_t rowStep) {
    const WeekGrid grid(calendar, 1900, 2199);
    const ReferenceGrid reference(calendar, 1900, 2199);
    ASSERT_EQ(grid.origin(), reference.origin);
    ASSERT_EQ(grid.rowCount(), reference.rowCount);
    for (int64_t row = 0; row < grid.rowCount(); row += rowStep) {
        const std::array<Instant, 7> days = grid.days(row);
        ASSERT_EQ(days, reference.days(row)) << keyOf(days[0], calendar).description();
        ASSERT_EQ(grid.startOfWeek(row), days[0]);
        for (const Instant day : days) {
            // One millisecond before a day's start belongs to the day before; in the first column
            // that is the previous row, except in row 0, where the clamp holds it.
            for (const Instant at : {day, day - 1, day + 12 * kMillisecondsPerHour}) {
                ASSERT_EQ(grid.row(at), reference.row(at))
                    << keyOf(at, calendar).description() << " " << at;
            }
        }
    }
}

TEST(WeekGrid, MatchesCalendarArithmeticOnEveryRow) {
    for (const char* zone : {"Europe/Berlin", "America/New_York"}) {
        SCOPED_TRACE(zone);
        expectSameAsReference(calendarIn(zone, 1), 1);
    }
}

TEST(WeekGrid, MatchesCalendarArithmeticForEveryFirstWeekday) {
    for (int firstWeekday = 1; firstWeekday <= 7; ++firstWeekday) {
        SCOPED_TRACE(firstWeekday);
        // Every fifth row still visits some 3,130 weeks for each first weekday.
        expectSameAsReference(calendarIn("America/New_York", firstWeekday), 5);
        expectSameAsReference(calendarIn("Europe/Berlin", firstWeekday), 11);
    }
}

TEST(WeekGrid, MatchesCalendarArithmeticInUnusualZones) {
    // Midnight skipped or repeated (Santiago, Havana, São Paulo), half-hour changes (Lord
    // Howe), rules into the far future (Casablanca), seconds in old offsets (Monrovia),
    // no changes (Tokyo, UTC) and the date line (Pago Pago).
    for (const char* zone :
         {"America/Santiago", "America/Havana", "America/Sao_Paulo", "Australia/Lord_Howe",
          "Africa/Casablanca", "Africa/Monrovia", "Asia/Tokyo", "UTC", "Pacific/Pago_Pago"}) {
        SCOPED_TRACE(zone);
        expectSameAsReference(calendarIn(zone, 2), 3);
    }
}

TEST(WeekGrid, CoversThreeCenturiesFromTheWeekOfTheFirstNewYear) {
    const Calendar sunday = calendarIn("Asia/Tokyo", 1);
    const WeekGrid sundayGrid(sunday, 1900, 2199);
    // 1 January 1900 was a Monday, so a week that starts on Sunday reaches back one day into 1899.
    EXPECT_EQ(keyOf(sundayGrid.origin(), sunday), DayKey(1899, 12, 31));
    EXPECT_EQ(sundayGrid.rowCount(), 15654);

    const Calendar monday = calendarIn("Asia/Tokyo", 2);
    const WeekGrid mondayGrid(monday, 1900, 2199);
    EXPECT_EQ(keyOf(mondayGrid.origin(), monday), DayKey(1900, 1, 1));
    // The 300 years hold 109,573 days, so 31 December 2199 is 109,572 days after the origin. That
    // is 15,653 whole weeks and one day, hence 15,654 rows. The Sunday grid starts a day earlier
    // and comes to the same count.
    EXPECT_EQ(mondayGrid.rowCount(), 15654);
    EXPECT_EQ(keyOf(mondayGrid.days(15653)[0], monday), DayKey(2199, 12, 30));

    // The last year is never before the first.
    EXPECT_EQ(WeekGrid(monday, 2030, 2020), WeekGrid(monday, 2030, 2030));
    // Same zone, years and row count: the first weekday alone makes the grids differ.
    EXPECT_NE(sundayGrid, mondayGrid);
    EXPECT_EQ(sundayGrid, WeekGrid(calendarIn("Asia/Tokyo", 1), 1900, 2199));
}

TEST(WeekGrid, RowsAreClampedToTheGrid) {
    const Calendar calendar = calendarIn("Europe/Berlin", 2);
    const WeekGrid grid(calendar, 1900, 2199);
    const int64_t last = grid.rowCount() - 1;
    // Infinities and NaN have to be settled before a conversion to an integer, which C++ leaves
    // undefined for them. NaN goes to the first row.
    struct Case {
        Instant at;
        int64_t row;
    } cases[] = {
        {grid.origin(), 0},
        {grid.origin() - 1, 0},
        {grid.origin() + 7 * kMillisecondsPerDay, 1},
        {startOf({1800, 1, 1}, calendar), 0},
        {startOf({2200, 1, 1}, calendar), last},
        {startOf({3000, 6, 1}, calendar), last},
        {-INFINITY, 0},
        {INFINITY, last},
        {NAN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.row(c.at), c.row) << c.at;
    }
    EXPECT_EQ(grid.days(-4), grid.days(0));
    EXPECT_EQ(grid.days(last + 10), grid.days(last));
    EXPECT_EQ(grid.startOfWeek(-1), grid.origin());
    // The row has to be clamped before it is turned into days, as INT64_MAX * 7 would overflow.
    EXPECT_EQ(grid.startOfWeek(INT64_MAX), grid.days(last)[0]);
}

TEST(WeekGrid, DaysAreDayStartsAcrossClockChanges) {
    const Calendar calendar = calendarIn("Europe/Berlin", 2);
    const WeekGrid grid(calendar, 1900, 2199);
    // The week of Monday 2024-10-21 holds the 25-hour Sunday 2024-10-27.
    const std::array<Instant, 7> days = grid.days(grid.row(startOf({2024, 10, 23}, calendar)));
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(days[i], startOf(DayKey(2024, 10, 21).adding(i), calendar));
    }
    const int64_t springRow = grid.row(startOf({2024, 3, 31}, calendar));
    // 31 March 2024 is the Sunday in column 6, and the next row begins only 23 hours after it.
    // Adding fixed days of 24 hours would miss that Monday's start by an hour.
    EXPECT_EQ(grid.days(springRow + 1)[0] - grid.days(springRow)[6], 23 * kMillisecondsPerHour);
    EXPECT_EQ(grid.days(grid.row(startOf({2024, 10, 27}, calendar)))[6], days[6]);

    // Santiago skips its midnight: the day starts at 01:00.
    const Calendar santiago = calendarIn("America/Santiago", 1);
    const WeekGrid southern(santiago, 1900, 2199);
    // 3 September 2023 is a Sunday, thus column 0 of this grid, so the row itself begins at 01:00.
    const Instant skipped = southern.days(southern.row(startOf({2023, 9, 3}, santiago)))[0];
    EXPECT_EQ(santiago.components(skipped).hour, 1);
    EXPECT_EQ(keyOf(skipped, santiago), DayKey(2023, 9, 3));
}

TEST(WeekGrid, ADaySkippedAtTheDateLineKeepsTheWeekdayColumns) {
    // Kiritimati went from Friday 1994-12-30 straight to Sunday 1995-01-01. The missing
    // Saturday shows the next day's start; the weeks around keep their weekdays.
    const Calendar calendar = calendarIn("Pacific/Kiritimati", 2);
    const WeekGrid grid(calendar, 1900, 2199);
    const int64_t row = grid.row(startOf({1994, 12, 28}, calendar));
    const std::array<Instant, 7> days = grid.days(row);
    EXPECT_EQ(keyOf(days[0], calendar), DayKey(1994, 12, 26));
    EXPECT_EQ(keyOf(days[4], calendar), DayKey(1994, 12, 30));
    // Columns 5 and 6 hold the same instant, so the seven starts of a row are not always distinct
    // or strictly rising.
    EXPECT_EQ(days[5], startOf({1995, 1, 1}, calendar));
    EXPECT_EQ(days[6], startOf({1995, 1, 1}, calendar));
    EXPECT_EQ(keyOf(grid.days(row + 1)[0], calendar), DayKey(1995, 1, 2));
    EXPECT_EQ(grid.row(startOf({1995, 1, 1}, calendar)), row);
    // Only six real days lie between the starts of these two rows, yet Monday must open the next
    // one. Rows therefore follow calendar dates, not elapsed time.
    EXPECT_EQ(grid.row(startOf({1995, 1, 2}, calendar)), row + 1);
    EXPECT_EQ(calendar.weekday(grid.days(row + 1)[0]), 2);
}

TEST(WeekGrid, DayInRowKeepsTheColumn) {
    const Calendar calendar = calendarIn("America/New_York", 1);
    const WeekGrid grid(calendar, 1900, 2199);
    // 15:00 on a Wednesday, column 3 with Sunday first. The results below are starts of days, so
    // the hour is dropped.
    const Instant wednesday = startOf({2024, 3, 6}, calendar) + 15 * kMillisecondsPerHour;
    const int64_t row = grid.row(wednesday);
    // Three rows on lies past the change to summer time.
    EXPECT_EQ(grid.day(row + 3, wednesday), startOf({2024, 3, 27}, calendar));
    EXPECT_EQ(grid.day(row - 1, wednesday), startOf({2024, 2, 28}, calendar));
    // A row outside the grid is clamped while the column stays.
    EXPECT_EQ(grid.day(-9, wednesday), grid.days(0)[3]);
    EXPECT_EQ(grid.day(grid.rowCount() + 9, wednesday), grid.days(grid.rowCount() - 1)[3]);
    // An instant before the grid stands in its first column, after it in its last.
    EXPECT_EQ(grid.day(row, startOf({1700, 1, 1}, calendar)), startOf({2024, 3, 3}, calendar));
    EXPECT_EQ(grid.day(row, startOf({2300, 1, 1}, calendar)), startOf({2024, 3, 9}, calendar));
}

TEST(WeekGrid, MonthStartsAndTheFocusedMonth) {
    const Calendar calendar = calendarIn("America/New_York", 1);
    const WeekGrid grid(calendar, 1900, 2199);
    const Instant march = startOf({2024, 3, 1}, calendar);
    EXPECT_EQ(grid.startOfMonth(startOf({2024, 3, 31}, calendar) + 5 * kMillisecondsPerHour),
              march);
    // Month starts are not bound to the grid: 1850 lies before its first year and still gets its
    // own month.
    EXPECT_EQ(grid.startOfMonth(startOf({1850, 3, 9}, calendar)), startOf({1850, 3, 1}, calendar));
    EXPECT_EQ(grid.startOfMonth(startOf({1900, 1, 2}, calendar)), startOf({1900, 1, 1}, calendar));
    const int64_t marchRow = grid.monthStartRow(startOf({2024, 3, 20}, calendar));
    EXPECT_EQ(marchRow, grid.row(march));
    EXPECT_TRUE(grid.containsMonthStart(marchRow));
    // The row of 1 March runs from 25 February to 2 March, and the next one from 3 to 9 March,
    // without a first of a month.
    EXPECT_FALSE(grid.containsMonthStart(marchRow + 1));
    EXPECT_TRUE(grid.containsMonthStart(-3));  // row 0 holds 1 January 1900

    // The top row holds 1 March (a Friday): two rows down, the middle day is in March.
    EXPECT_EQ(grid.focusedMonth(marchRow), march);
    // Top row in mid-February: two rows down is the row of 1 March, whose middle is in
    // February.
    EXPECT_EQ(grid.focusedMonth(marchRow - 2), startOf({2024, 2, 1}, calendar));
    // Two rows below -2 is row 0, whose middle day is 3 January 1900; a top row further up gives
    // the same month.
    EXPECT_EQ(grid.focusedMonth(-5), grid.focusedMonth(-2));
    EXPECT_EQ(keyOf(grid.focusedMonth(-2), calendar), DayKey(1900, 1, 1));
    // The last row's middle day is 1 January 2200.
    EXPECT_EQ(keyOf(grid.focusedMonth(INT64_MAX), calendar), DayKey(2200, 1, 1));
}

TEST(WeekGrid, SnapsToTheMonthStartInTheScrollDirection) {
    const Calendar calendar = calendarIn("Europe/Berlin", 2);
    const WeekGrid grid(calendar, 1900, 2199);
    // Scroll positions are fractional rows, so rows are compared as doubles.
    const auto rowOf = [&](DayKey day) {
        return static_cast<double>(grid.row(startOf(day, calendar)));
    };
    const double may = rowOf({2024, 5, 1});
    const double june = rowOf({2024, 6, 1});
    const double april = rowOf({2024, 4, 1});
    struct Case {
        // May and June start four rows apart. Moving down, 0.01 rows past May still counts as
        // being there, while 0.03 goes on to June; moving up works the same way towards April.
        double position;
        // Zero picks the nearest month start: 1.6 rows past May is 2.4 short of June, so May wins.
        // NaN at May's own row stays there.
        double direction;
        double row;
    } cases[] = {
        {may + 0.01, 1, may},  {may + 0.03, 1, june},
        {may - 0.01, -1, may}, {may - 0.03, -1, april},
        {may + 0.4, 0, may},   {may + 1.6, 0, may},
        {june - 0.4, 0, june}, {may, NAN, may},
        {0.3, -1, 0},          {-7, 1, 0},
        {NAN, 1, 0},           {1e12, -1, rowOf({2199, 12, 31})},
    };
    // Positions beyond either end land on the first or last row. The last one holds 1 January 2200
    // and so is a month start itself.
    for (const Case& c : cases) {
        EXPECT_EQ(grid.monthStartRow(c.position, c.direction), c.row)
            << c.position - may << " " << c.direction;
    }
}

TEST(WeekGrid, OrderedWeekdaysFollowTheFirstWeekday) {
    const auto ordered = [](int firstWeekday) {
        return WeekGrid(calendarIn("UTC", firstWeekday), 2024, 2024).orderedWeekdays();
    };
    EXPECT_EQ(ordered(1), (std::array<int, 7>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ordered(2), (std::array<int, 7>{2, 3, 4, 5, 6, 7, 1}));
    // After weekday 7 the count wraps to 1, not 0.
    EXPECT_EQ(ordered(7), (std::array<int, 7>{7, 1, 2, 3, 4, 5, 6}));
}

TEST(MonthLayout, LeadingBlanksAndDays) {
    // 1 February 2024 is a Thursday, weekday 5. The blanks are (5 - firstWeekday + 7) % 7: a week
    // from Sunday gives 4, one from Thursday 0, and one from Friday 6.
    for (const auto& [firstWeekday, blanks] : {std::pair{1, 4}, {2, 3}, {5, 0}, {6, 6}}) {
        const Calendar calendar = calendarIn("Europe/Berlin", firstWeekday);
        const MonthLayout february(startOf({2024, 2, 14}, calendar), calendar);
        EXPECT_EQ(february.start, startOf({2024, 2, 1}, calendar));
        EXPECT_EQ(february.leadingBlanks, blanks) << firstWeekday;
        ASSERT_EQ(february.days.size(), 29u);
        EXPECT_EQ(february.days.back(), startOf({2024, 2, 29}, calendar));
    }
    // Every day of the month, as the week grid gives it: a 25-hour day, and two months in
    // which a zone skipped a whole day crossing the date line (the skipped day shows the
    // next day's start, never a day of the next month).
    struct Month {
        const char* zone;
        int64_t year;
        int64_t month;
    } months[] = {
        {"Europe/Berlin", 2024, 10}, {"Pacific/Apia", 2011, 12}, {"Pacific/Kiritimati", 1994, 12}};
    for (const Month& m : months) {
        SCOPED_TRACE(m.zone);
        const Calendar calendar = calendarIn(m.zone, 2);
        // One year is enough: the last row reaches past 31 December to the end of its week.
        const WeekGrid grid(calendar, m.year, m.year);
        const MonthLayout layout(startOf({m.year, m.month, 1}, calendar), calendar);
        // A skipped day keeps its entry, so index i stands for day i + 1 in these months too. Apia
        // had no 30 December 2011, and its entries 29 and 30 are the same instant.
        ASSERT_EQ(layout.days.size(), 31u);
        for (int i = 0; i < 31; ++i) {
            const Instant day = startOf({m.year, m.month, i + 1}, calendar);
            EXPECT_EQ(layout.days[i], day) << i + 1;
            EXPECT_EQ(layout.days[i], grid.day(grid.row(day), day)) << i + 1;
        }
    }
}

TEST(MonthLayout, MonthsOfTheYear) {
    const Calendar calendar = calendarIn("America/New_York", 1);
    // The instant lies a second into a day in August; it picks the year, and the list still begins
    // with January.
    const std::vector<MonthLayout> months =
        MonthLayout::months(startOf({2024, 8, 17}, calendar) + 1000, calendar);
    ASSERT_EQ(months.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(months[i].start, startOf({2024, i + 1, 1}, calendar));
        EXPECT_EQ(months[i].days.size(),
                  static_cast<std::size_t>(DayKey::daysInMonth(2024, i + 1)));
    }
    // A layout depends on the month and not on the day it was built from, so one made from 31
    // January equals the first entry.
    EXPECT_EQ(months[0], MonthLayout(startOf({2024, 1, 31}, calendar), calendar));
}

}  // namespace
}  // namespace daybrook
