/*
 * Checks the lookup of coming dates that fall on a given weekday, with each date's place in its
 * month and its distance in calendar weeks. Most tests hand a weekday, a starting day, a count and
 * a calendar to a shared helper, which runs the lookup and compares the result entry by entry with
 * a written-out table. Weekdays run from 1 for Sunday to 7 for Saturday, and the calendars' first
 * weekday uses the same numbers. The last test calls the lookup directly and expects empty
 * results.
 */
#include "days/WeekdayOccurrence.h"

#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"
#include "days/DayKey.h"

namespace daybrook {
namespace {

struct Expected {
    DayKey day;
    int64_t ordinal;
    int64_t weeks;
};

// Seventeen hours after the day's first instant is still the same day, even on a 23-hour one, yet
// the expected dates are first instants. A lookup that carried the time of day into its results
// would fail here.
void expectOccurrences(int weekday, const DayKey& from, int64_t count, const Calendar& calendar,
                       const std::vector<Expected>& expected) {
    // Any instant of the starting day will do.
    const Instant start = *from.date(calendar) + 17 * kMillisecondsPerHour;
    const std::vector<WeekdayOccurrence> found =
        WeekdayLookup::upcoming(weekday, start, count, calendar);
    // A fatal check leaves this helper at once, so the loop below can index expected with
    // positions taken from found.
    ASSERT_EQ(found.size(), expected.size()) << "weekday " << weekday;
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].date, *expected[i].day.date(calendar)) << expected[i].day.description();
        EXPECT_EQ(found[i].ordinalInMonth, expected[i].ordinal) << expected[i].day.description();
        EXPECT_EQ(found[i].weeksFromToday, expected[i].weeks) << expected[i].day.description();
    }
}

TEST(WeekdayLookup, StartsOnTheStartingDayItself) {
    expectOccurrences(4, {2024, 5, 15}, 3, calendarIn("Asia/Tokyo", 1),
                      {{{2024, 5, 15}, 3, 0}, {{2024, 5, 22}, 4, 1}, {{2024, 5, 29}, 5, 2}});
}

TEST(WeekdayLookup, WeeksAheadFollowTheFirstWeekday) {
    const Calendar sundayFirst = calendarIn("Asia/Tokyo", 1);
    const Calendar mondayFirst = calendarIn("Asia/Tokyo", 2);
    for (const Calendar* calendar : {&sundayFirst, &mondayFirst}) {
        expectOccurrences(2, {2024, 5, 15}, 2, *calendar,
                          {{{2024, 5, 20}, 3, 1}, {{2024, 5, 27}, 4, 2}});
    }
    // The week of Wednesday 15 May runs from the 13th to the 19th when it starts on Monday, so
    // Sunday the 19th is 0 weeks away. When weeks start on Sunday, the 19th opens the next week
    // and counts as 1, though it is just four days off.
    expectOccurrences(1, {2024, 5, 15}, 1, mondayFirst, {{{2024, 5, 19}, 3, 0}});
    expectOccurrences(1, {2024, 5, 15}, 1, sundayFirst, {{{2024, 5, 19}, 3, 1}});
}

TEST(WeekdayLookup, CrossesMonthsYearsAndClockChanges) {
    // Sundays from Friday 2024-10-25 in Berlin: the first is a 25-hour day.
    expectOccurrences(1, {2024, 10, 25}, 6, calendarIn("Europe/Berlin", 2),
                      {{{2024, 10, 27}, 4, 0},
                       {{2024, 11, 3}, 1, 1},
                       {{2024, 11, 10}, 2, 2},
                       {{2024, 11, 17}, 3, 3},
                       {{2024, 11, 24}, 4, 4},
                       {{2024, 12, 1}, 1, 5}});
    // Saturdays from 2024-12-28 in New York: the 29th and 31st of a month are fifth ones.
    expectOccurrences(7, {2024, 12, 28}, 6, calendarIn("America/New_York", 1),
                      {{{2024, 12, 28}, 4, 0},
                       {{2025, 1, 4}, 1, 1},
                       {{2025, 1, 11}, 2, 2},
                       {{2025, 1, 18}, 3, 3},
                       {{2025, 1, 25}, 4, 4},
                       {{2025, 2, 1}, 1, 5}});
    // Moscow's clocks went back an hour at midnight ending 1921-09-30: the Saturday after
    // is still a Saturday.
    expectOccurrences(7, {1921, 8, 29}, 5, calendarIn("Europe/Moscow", 1),
                      {{{1921, 9, 3}, 1, 0},
                       {{1921, 9, 10}, 2, 1},
                       {{1921, 9, 17}, 3, 2},
                       {{1921, 9, 24}, 4, 3},
                       {{1921, 10, 1}, 1, 4}});
    // Tuesdays across the Friday that Samoa skipped at the date line stay Tuesdays.
    expectOccurrences(3, {2011, 12, 20}, 4, calendarIn("Pacific/Apia", 1),
                      {{{2011, 12, 20}, 3, 0},
                       {{2011, 12, 27}, 4, 1},
                       {{2012, 1, 3}, 1, 2},
                       {{2012, 1, 10}, 2, 3}});
    // The place in the month is (day - 1) / 7 + 1 in whole numbers, so both the 29th and the 31st
    // give 5.
    expectOccurrences(6, {2024, 3, 29}, 1, calendarIn("America/New_York", 1),
                      {{{2024, 3, 29}, 5, 0}});
    expectOccurrences(1, {2024, 3, 31}, 1, calendarIn("America/New_York", 1),
                      {{{2024, 3, 31}, 5, 0}});
}

// A weekday outside 1 to 7 gives an empty list, as does a zero or negative count.
TEST(WeekdayLookup, NothingForNoCountOrNoWeekday) {
    const Calendar calendar = calendarIn("Asia/Tokyo", 1);
    const Instant start = *DayKey(2024, 5, 15).date(calendar);
    EXPECT_TRUE(WeekdayLookup::upcoming(4, start, 0, calendar).empty());
    EXPECT_TRUE(WeekdayLookup::upcoming(4, start, -3, calendar).empty());
    EXPECT_TRUE(WeekdayLookup::upcoming(0, start, 3, calendar).empty());
    EXPECT_TRUE(WeekdayLookup::upcoming(8, start, 3, calendar).empty());
}

}  // namespace
}  // namespace daybrook
