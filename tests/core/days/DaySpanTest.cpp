/*
 * Checks the count of days and working days between two instants as a calendar's zone and locale
 * see them. The start day is left out and the end day counted, in either direction, and going
 * backwards makes days and weekdays negative. Weekends are removed first, then days off from a
 * holiday table or a lookup, and a flag tells when the table does not reach far enough. The last
 * test compares the results with a slow day-by-day walk over random spans, which serves as the
 * reference for the rules above.
 */
#include "days/DaySpan.h"

#include <random>

#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"

namespace daybrook {
namespace {

// The date must resolve, since the result is dereferenced unchecked. Noon is the default hour,
// well away from midnight and the zone changes near it.
Instant dateAt(const Calendar& calendar, int64_t y, int64_t m, int64_t d, int64_t h = 12) {
    return *calendar.date(y, m, d, h);
}

TEST(DaySpan, CountsWeekdaysOfWholeAndPartWeeks) {
    const Calendar utc = calendarIn("UTC");
    const Instant monday = dateAt(utc, 2024, 5, 13, 9);
    // Nine hours within one day cross no date, so the span equals an empty one.
    EXPECT_EQ(DaySpan(monday, dateAt(utc, 2024, 5, 13, 18), utc), DaySpan());

    const DaySpan week(monday, dateAt(utc, 2024, 5, 20, 9), utc);
    EXPECT_EQ(week.days, 7);
    EXPECT_EQ(week.weekdays, 5);
    EXPECT_EQ(week.weeks(), 1);
    EXPECT_EQ(week.remainderDays(), 0);
    EXPECT_EQ(week.inclusiveDays(), 8);

    // The direction shows in days and weekdays alone; weeks() and inclusiveDays() give sizes, so
    // they match the forward span.
    const DaySpan back(dateAt(utc, 2024, 5, 20, 9), monday, utc);
    EXPECT_EQ(back.days, -7);
    EXPECT_EQ(back.weekdays, -5);
    EXPECT_EQ(back.weeks(), 1);
    EXPECT_EQ(back.inclusiveDays(), 8);

    struct Case {
        DayKey from;
        DayKey to;
        int64_t days;
        int64_t weekdays;
    } cases[] = {
        {{2024, 5, 13}, {2024, 5, 17}, 4, 4},    // Monday to Friday: Tuesday to Friday
        {{2024, 5, 17}, {2024, 5, 20}, 3, 1},    // Friday to Monday
        {{2024, 5, 18}, {2024, 5, 19}, 1, 0},    // Saturday to Sunday
        {{2024, 5, 20}, {2024, 5, 17}, -3, -1},  // Monday back to Friday: Sunday to Friday
        {{2024, 5, 13}, {2024, 6, 3}, 21, 15},  {{2024, 5, 13}, {2024, 6, 5}, 23, 17},
    };
    for (const Case& c : cases) {
        const DaySpan span(dateAt(utc, c.from.year(), c.from.month(), c.from.day()),
                           dateAt(utc, c.to.year(), c.to.month(), c.to.day()), utc);
        EXPECT_EQ(span.days, c.days) << c.from.description() << " " << c.to.description();
        EXPECT_EQ(span.weekdays, c.weekdays) << c.from.description() << " " << c.to.description();
        // The remainder is taken from the size of the span: -3 days leaves 3, not -3.
        EXPECT_EQ(span.remainderDays(), (c.days < 0 ? -c.days : c.days) % 7);
    }
}

TEST(DaySpan, HolidaysOnWeekdaysAreExcluded) {
    const Calendar tokyo = calendarIn("Asia/Tokyo", "ja_JP");
    const DaySpan goldenWeek(dateAt(tokyo, 2024, 5, 3), dateAt(tokyo, 2024, 5, 7), tokyo,
                             &HolidayTable::japan());
    EXPECT_EQ(goldenWeek.days, 4);
    // The counted days are Saturday 4th to Tuesday 7th. The holidays on the 4th and 5th fall on a
    // weekend already removed, so Monday 6th is the one excluded and Tuesday the one weekday left.
    EXPECT_EQ(goldenWeek.excludedHolidays, 1);
    EXPECT_EQ(goldenWeek.weekdays, 1);
    EXPECT_FALSE(goldenWeek.holidaysIncomplete);

    const DaySpan backwards(dateAt(tokyo, 2024, 5, 7), dateAt(tokyo, 2024, 5, 3), tokyo,
                            &HolidayTable::japan());
    EXPECT_EQ(backwards.days, -4);
    EXPECT_EQ(backwards.excludedHolidays, 2) << "counted days are Monday 6th to Friday 3rd";
    EXPECT_EQ(backwards.weekdays, 0);

    AppCalendar trip("trip", "", DayEffect::off());
    trip.add("", {2024, 5, 6}, {2024, 5, 7}, "overlaps a holiday");
    trip.add("", {2024, 5, 11}, {2024, 5, 11}, "on a Saturday");
    const DayOffLookup lookup(HolidayTable::japan(), {trip});
    const DaySpan withTrip(dateAt(tokyo, 2024, 5, 3), dateAt(tokyo, 2024, 5, 12), tokyo, &lookup);
    // Of the weekdays 6th to 10th, the 6th and 7th are off. The 6th is both a holiday and a trip
    // day but is excluded once, and the entry on Saturday 11th changes nothing, leaving three
    // weekdays.
    EXPECT_EQ(withTrip.excludedHolidays, 2);
    EXPECT_EQ(withTrip.weekdays, 3);
}

TEST(DaySpan, IncompleteWhenAnEndLiesOutsideTheTable) {
    const Calendar tokyo = calendarIn("Asia/Tokyo", "ja_JP");
    const HolidayTable* table = &HolidayTable::japan();
    // The table covers 1955 to 2027, so counted weekdays in 2028 or 1954 have unknown holidays.
    // The flag depends on the counted days, not on the direction.
    EXPECT_TRUE(
        DaySpan(dateAt(tokyo, 2027, 12, 20), dateAt(tokyo, 2028, 1, 10), tokyo, table).holidaysIncomplete);
    EXPECT_TRUE(
        DaySpan(dateAt(tokyo, 1954, 12, 20), dateAt(tokyo, 1955, 1, 10), tokyo, table).holidaysIncomplete);
    EXPECT_TRUE(
        DaySpan(dateAt(tokyo, 2028, 1, 10), dateAt(tokyo, 2027, 12, 20), tokyo, table).holidaysIncomplete);
    // Without a table no holidays were asked for, so nothing can be missing from the result.
    EXPECT_FALSE(
        DaySpan(dateAt(tokyo, 2027, 12, 20), dateAt(tokyo, 2028, 1, 10), tokyo).holidaysIncomplete);
    EXPECT_FALSE(
        DaySpan(dateAt(tokyo, 1955, 1, 1), dateAt(tokyo, 2027, 12, 31), tokyo, table).holidaysIncomplete);
    // The start day itself is not counted.
    EXPECT_FALSE(
        DaySpan(dateAt(tokyo, 2027, 12, 31), dateAt(tokyo, 2027, 1, 1), tokyo, table).holidaysIncomplete);
    // Both instants lie on one day, so no day is counted and the uncovered year 2030 does not
    // matter.
    EXPECT_FALSE(
        DaySpan(dateAt(tokyo, 2030, 1, 1), dateAt(tokyo, 2030, 1, 1, 18), tokyo, table).holidaysIncomplete);
    const DayOffLookup noTable(std::nullopt, {});
    EXPECT_FALSE(
        DaySpan(dateAt(tokyo, 2030, 1, 1), dateAt(tokyo, 2031, 1, 1), tokyo, &noTable).holidaysIncomplete);
}

TEST(DaySpan, CountsCalendarDaysAcrossZoneChanges) {
    const Calendar newYork = calendarIn("America/New_York");
    // 2024-03-10 has 23 hours and 2024-11-03 has 25.
    EXPECT_EQ(DaySpan(dateAt(newYork, 2024, 3, 10, 0), dateAt(newYork, 2024, 3, 11, 0), newYork).days, 1);
    // Just 24 hours pass, but two midnights are crossed, so the count is 2.
    EXPECT_EQ(DaySpan(dateAt(newYork, 2024, 3, 9, 23), dateAt(newYork, 2024, 3, 11, 0), newYork).days, 2);
    // The repeated hour makes this 24 hours long, yet it stays within one date.
    EXPECT_EQ(DaySpan(dateAt(newYork, 2024, 11, 3, 0), dateAt(newYork, 2024, 11, 3, 23), newYork).days, 0);
    const DaySpan autumn(dateAt(newYork, 2024, 11, 2, 0), dateAt(newYork, 2024, 11, 4, 0), newYork);
    EXPECT_EQ(autumn.days, 2);
    // The counted days are Sunday 3rd and Monday 4th.
    EXPECT_EQ(autumn.weekdays, 1);
    // The same instants read in another zone give that zone's days.
    const Calendar tokyo = calendarIn("Asia/Tokyo");
    // In Tokyo these are 09:00 and 21:00 on May 14, so the count is 0, although New York sees two
    // dates.
    EXPECT_EQ(DaySpan(dateAt(newYork, 2024, 5, 13, 20), dateAt(newYork, 2024, 5, 14, 8), tokyo).days, 0);
}

// Walks every counted day, asking the calendar about the start of each: what the counts
// must equal, however they are found.
DaySpan walked(Instant from, Instant to, const Calendar& calendar, const DayOffLookup& lookup) {
    DaySpan span;
    span.days = calendar.dayDistance(from, to);
    const int64_t step = span.days < 0 ? -1 : 1;
    const DayKey start(from, calendar);
    int64_t weekdays = 0;
    // Starts at 1 to skip the start day. Multiplying by the step gives the size of the span, so a
    // same-day span runs no rounds.
    for (int64_t k = 1; k <= span.days * step; ++k) {
        const DayKey day = start.adding(k * step);
        // Weekends leave the loop before the other checks, so a holiday on a weekend is not
        // counted as excluded, and a weekend day in an uncovered year does not set the incomplete
        // flag.
        if (calendar.isWeekend(*day.date(calendar))) {
            continue;
        }
        if (lookup.isOff(day)) {
            ++span.excludedHolidays;
        } else {
            ++weekdays;
        }
        if (!lookup.tableCovers(day.year())) {
            span.holidaysIncomplete = true;
        }
    }
    // Weekdays take back the direction's sign, while excludedHolidays stays a plain count.
    span.weekdays = weekdays * step;
    return span;
}

TEST(DaySpan, MatchesADayByDayWalkForOtherWeekends) {
    AppCalendar leave("leave", "", DayEffect::off());
    // The fixed seed lets a failing run be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        const DayKey from = DayKey(2018, 1, 1).adding(random() % 4000);
        // Leaves last one to five days and may overlap, so a day covered twice must still be
        // excluded once.
        leave.add("", from, from.adding(random() % 5), "e" + std::to_string(i));
    }
    const DayOffLookup withTable(HolidayTable::japan(), {leave});
    const DayOffLookup entriesOnly(std::nullopt, {leave});
    // Saturday and Sunday; Friday and Saturday; Sunday alone.
    for (const char* locale : {"ja_JP", "ar_SA", "hi_IN"}) {
        // The locale decides which days are weekend, while the zone stays the same.
        const Calendar calendar = calendarIn("Asia/Tokyo", locale);
        for (const DayOffLookup* lookup : {&withTable, &entriesOnly}) {
            for (int i = 0; i < 25; ++i) {
                // January days up to 3700 rely on the calendar carrying the excess into later
                // months, as far as February 2028. That passes the table's last year, and the two
                // ends fall in either order, so backward and incomplete spans are tried too.
                const Instant from = dateAt(calendar, 2018, 1, 1 + random() % 3700, random() % 24);
                const Instant to = dateAt(calendar, 2018, 1, 1 + random() % 3700, random() % 24);
                const DaySpan expected = walked(from, to, calendar, *lookup);
                const DaySpan counted(from, to, calendar, lookup);
                // ASSERT stops at the first mismatch, so one wrong rule does not flood the output
                // with failures from later spans.
                ASSERT_EQ(counted.days, expected.days) << locale;
                ASSERT_EQ(counted.weekdays, expected.weekdays) << locale << " " << counted.days;
                ASSERT_EQ(counted.excludedHolidays, expected.excludedHolidays) << locale;
                ASSERT_EQ(counted.holidaysIncomplete, expected.holidaysIncomplete) << locale;
            }
        }
    }
}

}  // namespace
}  // namespace daybrook
