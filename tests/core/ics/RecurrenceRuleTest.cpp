/*
 * Checks how RecurrenceRule::parse() reads repeat rules and how days() turns a rule, a start day
 * and a window into a list of days. Most tests pass rule text through ruleOf() and expanded() and
 * compare the result with written-out days, which the small list builders keep short. Where
 * writing out the answer is not practical, WalkedExpansion works it out period by period, and
 * randomly built rules are run through both ways. The end of a series comes either from COUNT
 * inside the rule or from an end test or last day handed to days(). The tests share no state, so
 * they can run in any order.
 */
#include "ics/RecurrenceRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "days/LocalDateTime.h"

namespace daybrook {
namespace {

using Frequency = RecurrenceRule::Frequency;
using Window = RecurrenceRule::Window;
using Days = std::vector<DayKey>;

// Parses text that the test expects to be valid. A refusal is recorded as a failure naming the
// text, but the test goes on with a default rule, so an empty optional is never dereferenced. Use
// it only for text that must parse; refusals are tested by calling parse() directly.
RecurrenceRule ruleOf(const char* text) {
    const std::optional<RecurrenceRule> rule = RecurrenceRule::parse(text);
    EXPECT_TRUE(rule) << text;
    return rule.value_or(RecurrenceRule());
}

// The default limit of 1000 cuts a longer result without any sign, so a comparison that may yield
// more days must pass its own limit.
Days expanded(const char* text, DayKey start, Window window, int64_t limit = 1000) {
    return ruleOf(text).days(start, window, limit);
}

// The first `limit` days of a series, from its start on.
Days firstDays(const char* text, DayKey start, int64_t limit) {
    // The window spans 40000 days, a little over 109 years, so for the rules used here the limit
    // or the rule's own COUNT ends the list, not the window.
    return expanded(text, start, {start, start.adding(40000)}, limit);
}

// Joins the days into one line, each followed by a blank. It serves failure messages, and the
// randomized comparison compares these strings themselves, so that a mismatch shows readable
// dates.
std::string listed(const Days& days) {
    std::string text;
    for (const DayKey& day : days) {
        text += day.description() + " ";
    }
    return text;
}

TEST(RecurrenceRule, ReadsTheSubsetWithItsDefaults) {
    const RecurrenceRule plain = ruleOf("FREQ=DAILY");
    EXPECT_EQ(plain.frequency, Frequency::daily);
    EXPECT_EQ(plain.interval, 1);
    EXPECT_FALSE(plain.count);
    EXPECT_FALSE(plain.until);
    EXPECT_TRUE(plain.byDay.empty() && plain.byMonthDay.empty() && plain.byMonth.empty());
    // Weekdays are numbered from Sunday as 1 to Saturday as 7, so the default week start of 2 is
    // Monday.
    EXPECT_EQ(plain.weekStart, 2);

    // Letter case, blanks around names and values, an explicit plus sign, an empty list item and a
    // closing semicolon are all accepted. Each weekday entry holds the ordinal first and the
    // weekday second: -1fr becomes {-1, 6}, the last Friday, and +2mo becomes {2, 2}, the second
    // Monday.
    const RecurrenceRule loose = ruleOf(" freq = monthly ;\tInterval=\t+3 ; bYdAy = -1fr,,+2mo ;");
    EXPECT_EQ(loose.frequency, Frequency::monthly);
    EXPECT_EQ(loose.interval, 3);
    EXPECT_EQ(loose.byDay, (std::vector<RecurrenceRule::WeekdayNumber>{{-1, 6}, {2, 2}}));

    const RecurrenceRule lists = ruleOf("FREQ=YEARLY;BYMONTH=12,1,12;BYMONTHDAY=31,-1,31;WKST=su");
    EXPECT_EQ(lists.byMonth, (std::vector<int>{12, 1, 12})) << "order and repeats are kept";
    EXPECT_EQ(lists.byMonthDay, (std::vector<int>{31, -1, 31}));
    EXPECT_EQ(lists.weekStart, 1);

    // 10000 is the largest interval accepted; the next test has 10001 refused.
    EXPECT_EQ(ruleOf("FREQ=WEEKLY;INTERVAL=10000").interval, 10000);
    EXPECT_EQ(ruleOf("FREQ=DAILY;COUNT=1000000000;").count, 1000000000);
    // Weekdays without a number stay seven separate entries. The line below holds the widest
    // ordinals a monthly rule takes, 5 and -5; 6 and -6 are refused in the next test.
    EXPECT_EQ(ruleOf("FREQ=WEEKLY;BYDAY=SU,MO,TU,WE,TH,FR,SA").byDay.size(), 7u);
    EXPECT_EQ(ruleOf("FREQ=MONTHLY;BYDAY=+5SU,-5SA").byDay,
              (std::vector<RecurrenceRule::WeekdayNumber>{{5, 1}, {-5, 7}}));
}

TEST(RecurrenceRule, RefusesEveryTextOutsideTheSubset) {
    // Several entries sit right beside an accepted form. An empty list item is skipped, but a
    // blank one as in "MO, ,TU" is refused, and likewise a closing semicolon is fine while "; ;"
    // is not. COUNT together with UNTIL is refused, as is a part given twice, even with the same
    // value.
    for (const char* text : {
             "",
             ";",
             "INTERVAL=2",
             "FREQ=HOURLY",
             "FREQ=DAILY;FREQ=DAILY",
             "FREQ=DAILY;COUNT",
             "FREQ=DAILY; ;",
             "FREQ=DAILY;X-EXTRA=1",
             "FREQ=MONTHLY;BYDAY=MO;BYSETPOS=1",
             "FREQ=YEARLY;BYWEEKNO=20",
             "FREQ=YEARLY;BYYEARDAY=100",
             "FREQ=DAILY;BYHOUR=9",
             "FREQ=DAILY;INTERVAL=0",
             "FREQ=DAILY;INTERVAL=10001",
             "FREQ=DAILY;INTERVAL=1.5",
             "FREQ=DAILY;INTERVAL=+-2",
             "FREQ=DAILY;INTERVAL=",
             "FREQ=DAILY;COUNT=0",
             "FREQ=DAILY;COUNT=-3",
             "FREQ=DAILY;COUNT=99999999999999999999",
             "FREQ=DAILY;COUNT=3;UNTIL=20250101",
             "FREQ=DAILY;UNTIL=2025",
             "FREQ=DAILY;UNTIL=20250230",
             "FREQ=DAILY;UNTIL=20250101T250000Z",
             "FREQ=DAILY;WKST=XX",
             "FREQ=WEEKLY;BYDAY=",
             "FREQ=WEEKLY;BYDAY=,",
             "FREQ=WEEKLY;BYDAY=M",
             "FREQ=WEEKLY;BYDAY=MOX",
             "FREQ=WEEKLY;BYDAY=MO, ,TU",
             "FREQ=MONTHLY;BYDAY=+MO",
             "FREQ=MONTHLY;BYDAY=0MO",
             "FREQ=MONTHLY;BYDAY=54MO",
             "FREQ=MONTHLY;BYMONTHDAY=0",
             "FREQ=MONTHLY;BYMONTHDAY=32",
             "FREQ=MONTHLY;BYMONTHDAY=-32",
             "FREQ=YEARLY;BYMONTH=0",
             "FREQ=YEARLY;BYMONTH=13",
             // Combinations the frequency does not allow.
             "FREQ=DAILY;BYDAY=1MO",
             "FREQ=WEEKLY;BYDAY=1MO",
             "FREQ=WEEKLY;BYMONTHDAY=1",
             "FREQ=MONTHLY;BYDAY=6MO",
             "FREQ=MONTHLY;BYDAY=-6MO",
             "FREQ=YEARLY;BYDAY=1MO",
             "FREQ=YEARLY;BYDAY=MO",
             "FREQ=YEARLY;BYMONTHDAY=1",
             "FREQ=YEARLY;BYMONTH=1;BYDAY=20MO",
         }) {
        EXPECT_FALSE(RecurrenceRule::parse(text)) << text;
    }
}

// Day number 0 is 1970-01-01. The negative inputs matter because the remainder of a negative
// number is negative in C++: a plain (number + 4) % 7 + 1 gives 0 for day -5, where the answer
// must be 7, Saturday.
TEST(RecurrenceRule, WeekdaysOfDayNumbers) {
    EXPECT_EQ(RecurrenceRule::weekdayOfDayNumber(0), 5) << "1970-01-01 was a Thursday";
    EXPECT_EQ(RecurrenceRule::weekdayOfDayNumber(-1), 4);
    EXPECT_EQ(RecurrenceRule::weekdayOfDayNumber(-5), 7);
    EXPECT_EQ(RecurrenceRule::weekdayOfDayNumber(DayKey(2025, 1, 5).dayNumber()), 1);
    EXPECT_EQ(RecurrenceRule::weekdayOfDayNumber(DayKey(1600, 3, 1).dayNumber()), 4);
}

struct ExpansionCase {
    const char* rule;
    DayKey start;
    // The length of this list is also the limit of the expansion, so it must not be empty if the
    // case is to prove anything.
    Days expected;  // the first days of the series
};

// Compares only as many days as the case lists. A series that ends too early fails, but one that
// runs on too long does not, so the end of a counted rule needs a check with a larger limit.
void expectFirstDays(const std::vector<ExpansionCase>& cases) {
    for (const ExpansionCase& c : cases) {
        const Days days = firstDays(c.rule, c.start, static_cast<int64_t>(c.expected.size()));
        EXPECT_EQ(days, c.expected)
            << c.rule << " from " << c.start.description() << ": " << listed(days);
    }
}

TEST(RecurrenceRule, ExpandsEachFrequency) {
    // Two cases are worth tracing. With INTERVAL=3 and BYMONTHDAY=-1 from 1 January 2025, the
    // steps fall on days 0, 3, 6 and so on: 31 January is day 30 and matches, 28 February is day
    // 58 and does not, 31 May is day 150 and matches. With BYDAY=-1MO,4MO, February 2025 has four
    // Mondays, so both entries name the 24th and it must appear once.
    expectFirstDays({
        // Started on a Wednesday: the Monday before it is no occurrence.
        {"FREQ=WEEKLY;BYDAY=MO,WE",
         {2025, 1, 1},
         {{2025, 1, 1}, {2025, 1, 6}, {2025, 1, 8}, {2025, 1, 13}, {2025, 1, 15}}},
        // The start is the first occurrence even where the rule does not match it.
        {"FREQ=WEEKLY;BYDAY=MO", {2025, 1, 5}, {{2025, 1, 5}, {2025, 1, 6}, {2025, 1, 13}}},
        {"FREQ=MONTHLY",
         {2025, 1, 31},
         {{2025, 1, 31}, {2025, 3, 31}, {2025, 5, 31}, {2025, 7, 31}, {2025, 8, 31}}},
        {"FREQ=MONTHLY;BYDAY=-1FR",
         {2025, 1, 31},
         {{2025, 1, 31}, {2025, 2, 28}, {2025, 3, 28}, {2025, 4, 25}, {2025, 5, 30}}},
        {"FREQ=MONTHLY;BYDAY=5MO",
         {2025, 1, 6},
         {{2025, 1, 6}, {2025, 3, 31}, {2025, 6, 30}, {2025, 9, 29}, {2025, 12, 29}}},
        {"FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13",
         {2025, 1, 1},
         {{2025, 1, 1}, {2025, 6, 13}, {2026, 2, 13}, {2026, 3, 13}, {2026, 11, 13}}},
        {"FREQ=YEARLY", {2024, 2, 29}, {{2024, 2, 29}, {2028, 2, 29}, {2032, 2, 29}}},
        {"FREQ=YEARLY;BYMONTH=1,7",
         {2025, 1, 15},
         {{2025, 1, 15}, {2025, 7, 15}, {2026, 1, 15}, {2026, 7, 15}}},
        {"FREQ=DAILY;BYDAY=MO,TU",
         {2025, 1, 1},
         {{2025, 1, 1}, {2025, 1, 6}, {2025, 1, 7}, {2025, 1, 13}, {2025, 1, 14}}},
        {"FREQ=DAILY;INTERVAL=3;BYMONTHDAY=-1",
         {2025, 1, 1},
         {{2025, 1, 1}, {2025, 1, 31}, {2025, 5, 31}, {2025, 6, 30}, {2025, 10, 31}}},
        {"FREQ=WEEKLY;BYDAY=TU,FR;BYMONTH=2",
         {2025, 1, 28},
         {{2025, 1, 28}, {2025, 2, 4}, {2025, 2, 7}, {2025, 2, 11}}},
        {"FREQ=MONTHLY;BYMONTH=3;BYMONTHDAY=1,-1,1",
         {2025, 1, 1},
         {{2025, 1, 1}, {2025, 3, 1}, {2025, 3, 31}, {2026, 3, 1}}},
        {"FREQ=YEARLY;BYMONTH=2,2;BYDAY=-1MO,4MO",
         {2025, 1, 1},
         {{2025, 1, 1}, {2025, 2, 24}, {2026, 2, 23}, {2027, 2, 22}}},
    });
}

// Day numbers before 1970 are negative; birthdays and anniversaries start there, and the
// views reach from 1900 to 2199.
TEST(RecurrenceRule, ExpandsSeriesBefore1970AndAtTheGridsEnds) {
    // 1900 is no leap year, so 28 February is followed by 1 March and is also the last day of its
    // month. The weekly case steps over day number 0, from 1969-12-25 to 1970-01-01.
    expectFirstDays({
        {"FREQ=DAILY", {1900, 2, 27}, {{1900, 2, 27}, {1900, 2, 28}, {1900, 3, 1}, {1900, 3, 2}}},
        {"FREQ=WEEKLY", {1969, 12, 18}, {{1969, 12, 18}, {1969, 12, 25}, {1970, 1, 1}}},
        {"FREQ=MONTHLY;BYMONTHDAY=-1",
         {1900, 1, 31},
         {{1900, 1, 31}, {1900, 2, 28}, {1900, 3, 31}, {1900, 4, 30}}},
        {"FREQ=YEARLY", {1948, 2, 29}, {{1948, 2, 29}, {1952, 2, 29}, {1956, 2, 29}}},
        {"FREQ=DAILY", {2199, 12, 30}, {{2199, 12, 30}, {2199, 12, 31}, {2200, 1, 1}}},
    });
    // These windows open long after the start, so the days before them must be passed over
    // correctly. With COUNT=300 from 1900, the yearly occurrence in 2199 is number 1900 + 299,
    // exactly the last one; counting one too many on the way would leave the window empty.
    const struct {
        const char* rule;
        DayKey start;
        Window window;
        Days expected;
    } cases[] = {
        {"FREQ=YEARLY", {1950, 3, 14}, {{2025, 1, 1}, {2025, 12, 31}}, {{2025, 3, 14}}},
        {"FREQ=YEARLY;COUNT=300", {1900, 1, 1}, {{2199, 1, 1}, {2199, 12, 31}}, {{2199, 1, 1}}},
        {"FREQ=DAILY", {1900, 1, 1}, {{2199, 12, 30}, {2199, 12, 31}},
         {{2199, 12, 30}, {2199, 12, 31}}},
        {"FREQ=WEEKLY;BYDAY=MO", {1965, 6, 1}, {{1969, 12, 28}, {1970, 1, 12}},
         {{1969, 12, 29}, {1970, 1, 5}, {1970, 1, 12}}},
    };
    for (const auto& c : cases) {
        const Days days = expanded(c.rule, c.start, c.window);
        EXPECT_EQ(days, c.expected) << c.rule << " from " << c.start.description() << ": "
                                    << listed(days);
    }
}

// Keys read from text may hold any 64-bit year, beyond what day arithmetic can count: a
// window's end there stands for a day beyond every countable one, and a start there gives
// nothing.
TEST(RecurrenceRule, KeysBeyondCountableDaysAreBoundsNotNumbers) {
    constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
    constexpr int64_t kHighest = std::numeric_limits<int64_t>::max();
    const RecurrenceRule daily = ruleOf("FREQ=DAILY");
    const DayKey start(1950, 1, 1);
    // Both ends lie outside the countable range, so the window excludes no countable day and the
    // limit alone ends the list.
    const Window everything{{kLowest, 1, 1}, {kHighest, 12, 31}};
    EXPECT_EQ(daily.days(start, everything, 3), (Days{{1950, 1, 1}, {1950, 1, 2}, {1950, 1, 3}}));
    // A window that opens beyond the countable days is empty, and so is one that closes before
    // them.
    EXPECT_TRUE(daily.days(start, {{kHighest, 1, 1}, {kHighest, 12, 31}}, 3).empty());
    EXPECT_TRUE(daily.days(start, {{kLowest, 1, 1}, {kLowest, 12, 31}}, 3).empty());
    // Here the start itself cannot be counted. No day is returned at all, not even the start,
    // although the window's bounds enclose it.
    EXPECT_TRUE(daily.days({kHighest, 1, 1}, everything, 3).empty());
    EXPECT_TRUE(daily.days({kLowest, 1, 1}, everything, 3).empty());
    // As a last day, the highest year ends nothing, so the limit of 2 decides. The lowest year
    // ends the series at the first candidate after the start, and the start still stays, because
    // it is not held against the last day.
    EXPECT_EQ(daily.days(start, everything, 2, std::optional(DayKey(kHighest, 1, 1))).size(), 2u);
    EXPECT_EQ(daily.days(start, everything, 2, std::optional(DayKey(kLowest, 1, 1))),
              (Days{start}));
}

// The end test a caller builds from the rule's UNTIL for a series that starts at a minute of
// the day in a zone: a candidate is past the end when its start comes after UNTIL.
std::function<bool(const DayKey&)> pastUntil(const RecurrenceRule& rule, const Zone& zone,
                                             int64_t minute) {
    // An empty function stands for a series without an end test.
    if (!rule.until) {
        return {};
    }
    if (const DayKey* lastDay = rule.until->asDate()) {
        // The day is copied into the lambda, so the returned test does not depend on the rule
        // staying alive.
        return [last = *lastDay](const DayKey& day) { return day > last; };
    }
    const auto* until = rule.until->asDateTime();
    // UNTIL becomes one fixed instant here, before any candidate is looked at. The series' own
    // zone is passed along for the conversion.
    const Instant end = until->time.date(until->zone.timeZone(zone));
    // Each candidate is converted to an instant on its own, so it gets the offset that holds on
    // that day. The comparison is strict, which keeps an occurrence starting exactly at UNTIL:
    // 20000131T140000Z is 09:00 in New York, and 31 January 2000 belongs to the series. The zone
    // and the minute are captured by value.
    return [=](const DayKey& day) { return LocalDateTime(day, minute, 0).date(zone) > end; };
}

// Keeps the days in the order given. As expected lists are compared element by element, they must
// be passed in ascending order.
Days monthDays(int64_t year, int64_t month, std::initializer_list<int64_t> days) {
    Days result;
    for (const int64_t day : days) {
        result.emplace_back(year, month, day);
    }
    return result;
}

// Appends the parts as they come, with no sorting and no removal of repeats, so the parts must
// follow each other in time.
Days joined(std::initializer_list<Days> parts) {
    Days result;
    for (const Days& part : parts) {
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

// Both ends are included, but the last day appears only if a step lands on it: with step 7 from 2
// September 1997, 23 December is 112 days on, 16 whole steps. The step must be positive, or the
// loop would not end.
Days everyDay(DayKey first, DayKey last, int64_t step = 1) {
    Days result;
    for (DayKey day = first; day <= last; day = day.adding(step)) {
        result.push_back(day);
    }
    return result;
}

// The examples of the iCalendar standard that lie inside the subset, all starting at 09:00
// in New York. Series that end are compared whole; endless ones by their first days.
TEST(RecurrenceRule, StandardExamples) {
    const Zone newYork = *Zone::named("America/New_York");
    // The two rules that differ only in WKST show why the week start matters with an interval of
    // 2. From Tuesday 5 August 1997 with Monday weeks, 4 to 10 August is taken and 11 to 17
    // skipped, giving 5, 10, 19 and 24. With Sunday weeks, 3 to 9 August is taken and 10 to 16
    // skipped, giving 5, 17, 19 and 31.
    const struct {
        const char* rule;
        DayKey start;
        // True if COUNT or UNTIL ends the series; it chooses the limit in the loop below.
        bool ends;
        Days expected;
    } cases[] = {
        {"FREQ=DAILY;COUNT=10", {1997, 9, 2}, true, everyDay({1997, 9, 2}, {1997, 9, 11})},
        {"FREQ=DAILY;UNTIL=19971224T000000Z",
         {1997, 9, 2},
         true,
         everyDay({1997, 9, 2}, {1997, 12, 23})},
        {"FREQ=DAILY;INTERVAL=2", {1997, 9, 2}, false, everyDay({1997, 9, 2}, {1997, 10, 30}, 2)},
        {"FREQ=DAILY;INTERVAL=10;COUNT=5",
         {1997, 9, 2},
         true,
         joined({monthDays(1997, 9, {2, 12, 22}), monthDays(1997, 10, {2, 12})})},
        {"FREQ=YEARLY;UNTIL=20000131T140000Z;BYMONTH=1;BYDAY=SU,MO,TU,WE,TH,FR,SA",
         {1998, 1, 1},
         true,
         joined({everyDay({1998, 1, 1}, {1998, 1, 31}), everyDay({1999, 1, 1}, {1999, 1, 31}),
                 everyDay({2000, 1, 1}, {2000, 1, 31})})},
        {"FREQ=DAILY;UNTIL=20000131T140000Z;BYMONTH=1",
         {1998, 1, 1},
         true,
         joined({everyDay({1998, 1, 1}, {1998, 1, 31}), everyDay({1999, 1, 1}, {1999, 1, 31}),
                 everyDay({2000, 1, 1}, {2000, 1, 31})})},
        {"FREQ=WEEKLY;COUNT=10",
         {1997, 9, 2},
         true,
         joined({monthDays(1997, 9, {2, 9, 16, 23, 30}), monthDays(1997, 10, {7, 14, 21, 28}),
                 monthDays(1997, 11, {4})})},
        {"FREQ=WEEKLY;UNTIL=19971224T000000Z",
         {1997, 9, 2},
         true,
         everyDay({1997, 9, 2}, {1997, 12, 23}, 7)},
        {"FREQ=WEEKLY;INTERVAL=2;WKST=SU",
         {1997, 9, 2},
         false,
         joined({monthDays(1997, 9, {2, 16, 30}), monthDays(1997, 10, {14, 28}),
                 monthDays(1997, 11, {11, 25}), monthDays(1997, 12, {9, 23}),
                 monthDays(1998, 1, {6, 20}), monthDays(1998, 2, {3, 17})})},
        {"FREQ=WEEKLY;UNTIL=19971007T000000Z;WKST=SU;BYDAY=TU,TH",
         {1997, 9, 2},
         true,
         joined({monthDays(1997, 9, {2, 4, 9, 11, 16, 18, 23, 25, 30}), monthDays(1997, 10, {2})})},
        {"FREQ=WEEKLY;COUNT=10;WKST=SU;BYDAY=TU,TH",
         {1997, 9, 2},
         true,
         joined({monthDays(1997, 9, {2, 4, 9, 11, 16, 18, 23, 25, 30}), monthDays(1997, 10, {2})})},
        {"FREQ=WEEKLY;INTERVAL=2;UNTIL=19971224T000000Z;WKST=SU;BYDAY=MO,WE,FR",
         {1997, 9, 1},
         true,
         joined({monthDays(1997, 9, {1, 3, 5, 15, 17, 19, 29}),
                 monthDays(1997, 10, {1, 3, 13, 15, 17, 27, 29, 31}),
                 monthDays(1997, 11, {10, 12, 14, 24, 26, 28}),
                 monthDays(1997, 12, {8, 10, 12, 22})})},
        {"FREQ=WEEKLY;INTERVAL=2;COUNT=8;WKST=SU;BYDAY=TU,TH",
         {1997, 9, 2},
         true,
         joined({monthDays(1997, 9, {2, 4, 16, 18, 30}), monthDays(1997, 10, {2, 14, 16})})},
        {"FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=MO",
         {1997, 8, 5},
         true,
         monthDays(1997, 8, {5, 10, 19, 24})},
        {"FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU",
         {1997, 8, 5},
         true,
         monthDays(1997, 8, {5, 17, 19, 31})},
        {"FREQ=MONTHLY;COUNT=10;BYDAY=1FR",
         {1997, 9, 5},
         true,
         {{1997, 9, 5},
          {1997, 10, 3},
          {1997, 11, 7},
          {1997, 12, 5},
          {1998, 1, 2},
          {1998, 2, 6},
          {1998, 3, 6},
          {1998, 4, 3},
          {1998, 5, 1},
          {1998, 6, 5}}},
        {"FREQ=MONTHLY;UNTIL=19971224T000000Z;BYDAY=1FR",
         {1997, 9, 5},
         true,
         {{1997, 9, 5}, {1997, 10, 3}, {1997, 11, 7}, {1997, 12, 5}}},
        {"FREQ=MONTHLY;INTERVAL=2;COUNT=10;BYDAY=1SU,-1SU",
         {1997, 9, 7},
         true,
         joined({monthDays(1997, 9, {7, 28}), monthDays(1997, 11, {2, 30}),
                 monthDays(1998, 1, {4, 25}), monthDays(1998, 3, {1, 29}),
                 monthDays(1998, 5, {3, 31})})},
        {"FREQ=MONTHLY;COUNT=6;BYDAY=-2MO",
         {1997, 9, 22},
         true,
         {{1997, 9, 22},
          {1997, 10, 20},
          {1997, 11, 17},
          {1997, 12, 22},
          {1998, 1, 19},
          {1998, 2, 16}}},
        {"FREQ=MONTHLY;BYMONTHDAY=-3",
         {1997, 9, 28},
         false,
         {{1997, 9, 28},
          {1997, 10, 29},
          {1997, 11, 28},
          {1997, 12, 29},
          {1998, 1, 29},
          {1998, 2, 26}}},
        {"FREQ=MONTHLY;COUNT=10;BYMONTHDAY=2,15",
         {1997, 9, 2},
         true,
         joined({monthDays(1997, 9, {2, 15}), monthDays(1997, 10, {2, 15}),
                 monthDays(1997, 11, {2, 15}), monthDays(1997, 12, {2, 15}),
                 monthDays(1998, 1, {2, 15})})},
        {"FREQ=MONTHLY;COUNT=10;BYMONTHDAY=1,-1",
         {1997, 9, 30},
         true,
         joined({monthDays(1997, 9, {30}), monthDays(1997, 10, {1, 31}),
                 monthDays(1997, 11, {1, 30}), monthDays(1997, 12, {1, 31}),
                 monthDays(1998, 1, {1, 31}), monthDays(1998, 2, {1})})},
        {"FREQ=MONTHLY;INTERVAL=18;COUNT=10;BYMONTHDAY=10,11,12,13,14,15",
         {1997, 9, 10},
         true,
         joined(
             {monthDays(1997, 9, {10, 11, 12, 13, 14, 15}), monthDays(1999, 3, {10, 11, 12, 13})})},
        {"FREQ=MONTHLY;INTERVAL=2;BYDAY=TU",
         {1997, 9, 2},
         false,
         joined({monthDays(1997, 9, {2, 9, 16, 23, 30}), monthDays(1997, 11, {4, 11, 18, 25}),
                 monthDays(1998, 1, {6, 13, 20, 27}), monthDays(1998, 3, {3, 10, 17, 24, 31})})},
        {"FREQ=YEARLY;COUNT=10;BYMONTH=6,7",
         {1997, 6, 10},
         true,
         {{1997, 6, 10},
          {1997, 7, 10},
          {1998, 6, 10},
          {1998, 7, 10},
          {1999, 6, 10},
          {1999, 7, 10},
          {2000, 6, 10},
          {2000, 7, 10},
          {2001, 6, 10},
          {2001, 7, 10}}},
        {"FREQ=YEARLY;INTERVAL=2;COUNT=10;BYMONTH=1,2,3",
         {1997, 3, 10},
         true,
         {{1997, 3, 10},
          {1999, 1, 10},
          {1999, 2, 10},
          {1999, 3, 10},
          {2001, 1, 10},
          {2001, 2, 10},
          {2001, 3, 10},
          {2003, 1, 10},
          {2003, 2, 10},
          {2003, 3, 10}}},
        {"FREQ=YEARLY;BYMONTH=3;BYDAY=TH",
         {1997, 3, 13},
         false,
         joined({monthDays(1997, 3, {13, 20, 27}), monthDays(1998, 3, {5, 12, 19, 26}),
                 monthDays(1999, 3, {4, 11, 18, 25})})},
        {"FREQ=YEARLY;BYDAY=TH;BYMONTH=6,7,8",
         {1997, 6, 5},
         false,
         joined({monthDays(1997, 6, {5, 12, 19, 26}), monthDays(1997, 7, {3, 10, 17, 24, 31}),
                 monthDays(1997, 8, {7, 14, 21, 28}), monthDays(1998, 6, {4, 11, 18, 25}),
                 monthDays(1998, 7, {2, 9, 16, 23, 30}), monthDays(1998, 8, {6, 13, 20, 27}),
                 monthDays(1999, 6, {3, 10, 17, 24})})},
        // The standard leaves the start out with an EXDATE; excluding days is the caller's.
        {"FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13",
         {1997, 9, 2},
         false,
         {{1997, 9, 2},
          {1998, 2, 13},
          {1998, 3, 13},
          {1998, 11, 13},
          {1999, 8, 13},
          {2000, 10, 13}}},
        {"FREQ=MONTHLY;BYDAY=SA;BYMONTHDAY=7,8,9,10,11,12,13",
         {1997, 9, 13},
         false,
         {{1997, 9, 13},
          {1997, 10, 11},
          {1997, 11, 8},
          {1997, 12, 13},
          {1998, 1, 10},
          {1998, 2, 7},
          {1998, 3, 7},
          {1998, 4, 11},
          {1998, 5, 9},
          {1998, 6, 13}}},
        {"FREQ=YEARLY;INTERVAL=4;BYMONTH=11;BYDAY=TU;BYMONTHDAY=2,3,4,5,6,7,8",
         {1996, 11, 5},
         false,
         {{1996, 11, 5}, {2000, 11, 7}, {2004, 11, 2}}},
        // Invalid dates (30 February) are skipped, not moved.
        {"FREQ=MONTHLY;BYMONTHDAY=15,30;COUNT=5",
         {2007, 1, 15},
         true,
         {{2007, 1, 15}, {2007, 1, 30}, {2007, 2, 15}, {2007, 3, 15}, {2007, 3, 30}}},
    };
    for (const auto& c : cases) {
        const RecurrenceRule rule = ruleOf(c.rule);
        // An ending series gets far more room than it needs, so a day too many would show up as a
        // difference. An endless one is cut to the length of its expected list.
        const int64_t limit = c.ends ? 10000 : static_cast<int64_t>(c.expected.size());
        // The end test is built from the rule's UNTIL and a start of 9 * 60 minutes, which is
        // 09:00. For UNTIL=19971224T000000Z, that is 19:00 on 23 December in New York, the 23rd is
        // kept and the 24th is not.
        const Days days =
            rule.days(c.start, {c.start, {2100, 1, 1}}, limit, pastUntil(rule, newYork, 9 * 60));
        EXPECT_EQ(days, c.expected) << c.rule << ": " << listed(days);
    }
}

TEST(RecurrenceRule, StandardExamplesOutsideTheSubsetDoNotRead) {
    // Reading such a rule while ignoring the unknown part would give wrong days: without
    // BYSETPOS=3, the monthly rule for TU,WE,TH would take its first three such days in the first
    // month instead of one day in each of three months. Refusing the whole text avoids that.
    for (const char* text : {
             "FREQ=YEARLY;INTERVAL=3;COUNT=10;BYYEARDAY=1,100,200",
             "FREQ=YEARLY;BYDAY=20MO",
             "FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO",
             "FREQ=MONTHLY;COUNT=3;BYDAY=TU,WE,TH;BYSETPOS=3",
             "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-2",
             "FREQ=HOURLY;INTERVAL=3;UNTIL=19970902T170000Z",
             "FREQ=MINUTELY;INTERVAL=15;COUNT=6",
             "FREQ=DAILY;BYHOUR=9,10,11,12,13,14,15,16;BYMINUTE=0,20,40",
         }) {
        EXPECT_FALSE(RecurrenceRule::parse(text)) << text;
    }
}

// An UNTIL at midnight UTC is the evening before in New York; a series at 19:30 local time
// ends a day earlier than one at 18:30, and the change of the clocks moves that border.
TEST(RecurrenceRule, UntilTestAcrossDaylightSavingChanges) {
    const Zone newYork = *Zone::named("America/New_York");
    const RecurrenceRule rule = ruleOf("FREQ=DAILY;UNTIL=20241104T000000Z");
    const DayKey start(2024, 11, 1);
    const Window window{start, {2024, 12, 31}};
    // 2024-11-03 is the first day of standard time (UTC-5): 19:30 EDT would be 23:30 UTC,
    // but 19:30 EST is 00:30 UTC the next day, after UNTIL.
    EXPECT_EQ(rule.days(start, window, 100, pastUntil(rule, newYork, 19 * 60 + 30)),
              everyDay(start, {2024, 11, 2}));
    // On 3 November, 18:30 EST is 23:30 UTC, half an hour before UNTIL, so that day still belongs
    // to the series.
    EXPECT_EQ(rule.days(start, window, 100, pastUntil(rule, newYork, 18 * 60 + 30)),
              everyDay(start, {2024, 11, 3}));
    // The spring change: 2024-03-10 02:30 does not exist and is read as 03:30 EDT.
    const RecurrenceRule spring = ruleOf("FREQ=DAILY;UNTIL=20240310T070000Z");
    // UNTIL is 07:00 UTC. On 9 March, 02:30 EST is 07:30 UTC of that day, well before the end. On
    // 10 March, 03:30 EDT is 07:30 UTC, half an hour too late. Reading the missing time as 01:30
    // EST instead would give 06:30 UTC and wrongly keep the 10th.
    EXPECT_EQ(spring.days({2024, 3, 8}, {{2024, 3, 8}, {2024, 3, 31}}, 100,
                          pastUntil(spring, newYork, 2 * 60 + 30)),
              everyDay({2024, 3, 8}, {2024, 3, 9}));
}

TEST(RecurrenceRule, CountNumbersOccurrencesFromTheStart) {
    expectFirstDays({
        {"FREQ=WEEKLY;BYDAY=MO,WE;COUNT=3",
         {2025, 1, 1},
         {{2025, 1, 1}, {2025, 1, 6}, {2025, 1, 8}}},
        {"FREQ=DAILY;COUNT=1", {2025, 1, 1}, {{2025, 1, 1}}},
    });
    // The limit of 100 leaves COUNT as the only thing that can end the list at three days.
    EXPECT_EQ(firstDays("FREQ=WEEKLY;BYDAY=MO,WE;COUNT=3", {2025, 1, 1}, 100).size(), 3u);
    // Occurrences before the window still count.
    EXPECT_EQ(expanded("FREQ=DAILY;COUNT=10", {2025, 1, 1}, {{2025, 1, 8}, {2025, 12, 31}}),
              (Days{{2025, 1, 8}, {2025, 1, 9}, {2025, 1, 10}}));
}

TEST(RecurrenceRule, WindowAndLimitCutTheResult) {
    const DayKey start(2025, 1, 1);
    // A window that closes before the start is empty, and the start is not added to it.
    EXPECT_TRUE(expanded("FREQ=DAILY", start, {{2024, 1, 1}, {2024, 12, 31}}).empty());
    EXPECT_EQ(expanded("FREQ=DAILY", start, {{2025, 3, 1}, {2025, 3, 3}}),
              (Days{{2025, 3, 1}, {2025, 3, 2}, {2025, 3, 3}}));
    // A limit smaller than the window's content keeps the earliest days.
    EXPECT_EQ(expanded("FREQ=DAILY", start, {start, {2025, 12, 31}}, 2),
              (Days{{2025, 1, 1}, {2025, 1, 2}}));
    EXPECT_EQ(expanded("FREQ=DAILY", start, {start, {2025, 12, 31}}, 1), (Days{start}));
    EXPECT_TRUE(expanded("FREQ=DAILY", start, {start, {2025, 12, 31}}, 0).empty())
        << "a limit of nothing returns nothing, not the start day";
    // A window whose ends are swapped holds no day; it is not turned round.
    EXPECT_TRUE(expanded("FREQ=DAILY", start, {{2025, 3, 3}, {2025, 3, 1}}).empty());
}

TEST(RecurrenceRule, EndTestsStopTheSeries) {
    const RecurrenceRule weekly = ruleOf("FREQ=WEEKLY");
    const DayKey start(2025, 1, 1);
    const Window year{start, {2025, 12, 31}};
    // The test says yes to any day it is asked about, yet the start remains: only candidates after
    // the start are asked.
    EXPECT_EQ(weekly.days(start, year, 100, [](const DayKey&) { return true; }), (Days{start}));
    EXPECT_EQ(weekly.days(start, year, 100, DayKey(2025, 1, 15)),
              (Days{{2025, 1, 1}, {2025, 1, 8}, {2025, 1, 15}}))
        << "the last day is included";
    // An empty optional means no last day. From 1 January 2025, 52 weeks lead to 31 December,
    // which makes 53 occurrences with the start.
    EXPECT_EQ(weekly.days(start, year, 100, std::optional<DayKey>()).size(), 53u);
    // The test is asked in order and ends the series at its first yes, even if it would
    // say no again later.
    std::vector<DayKey> asked;
    const Days days =
        weekly.days(start, {{2025, 2, 1}, {2025, 12, 31}}, 100, [&](const DayKey& day) {
            // Records the questions in their order. The window opens on 1 February, so 5 February
            // is the only day inside it before the test says yes to the 12th.
            asked.push_back(day);
            return day == DayKey(2025, 2, 12);
        });
    EXPECT_EQ(days, (Days{{2025, 2, 5}}));
    EXPECT_LT(asked.front(), DayKey(2025, 2, 1)) << "candidates before the window are tested";
    // After its first yes the test is not asked again, so the 12th is the last day recorded.
    EXPECT_EQ(asked.back(), DayKey(2025, 2, 12));
}

TEST(RecurrenceRule, RulesThatNeverMatchYieldTheStartAlone) {
    for (const char* text :
         {"FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30", "FREQ=MONTHLY;BYMONTH=4;BYMONTHDAY=31",
          "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30"}) {
        // The window runs to the year 3000 and the limit is never reached, so the expansion has to
        // come to an end without finding a match. The start is returned although the rule does not
        // match it.
        EXPECT_EQ(expanded(text, {2025, 1, 1}, {{2025, 1, 1}, {3000, 1, 1}}), (Days{{2025, 1, 1}}))
            << text;
    }
}

// Without a count the expansion starts just before the window; it must find exactly the
// days that a walk from the start finds.
TEST(RecurrenceRule, SkippingToTheWindowKeepsTheDays) {
    // A start on the 31st makes month lengths matter for the rules that take their day from the
    // start or name day 31.
    const DayKey start(2013, 5, 31);
    const Window later{{2023, 5, 1}, {2025, 12, 31}};
    for (const char* text :
         {"FREQ=DAILY;INTERVAL=3", "FREQ=DAILY;INTERVAL=7;BYDAY=MO,FR",
          "FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,WE;WKST=SU", "FREQ=WEEKLY;INTERVAL=5",
          "FREQ=MONTHLY;INTERVAL=5;BYDAY=-1FR", "FREQ=MONTHLY;INTERVAL=7;BYMONTHDAY=1",
          "FREQ=MONTHLY;BYMONTHDAY=31,-2", "FREQ=YEARLY;INTERVAL=3;BYMONTH=5,8;BYDAY=1SU",
          "FREQ=YEARLY;INTERVAL=2;BYMONTH=5;BYMONTHDAY=31"}) {
        // This window opens at the start, so there is nothing to skip over. Its result, cut down
        // to the later window, is the expected list.
        const Days all = expanded(text, start, {start, later.upper}, 100000);
        Days inWindow;
        for (const DayKey& day : all) {
            if (day >= later.lower) {
                inWindow.push_back(day);
            }
        }
        // Without this, two empty lists would count as agreement.
        ASSERT_FALSE(inWindow.empty()) << text;
        EXPECT_EQ(expanded(text, start, later), inWindow) << text;
    }
}

TEST(RecurrenceRule, CountedRulesReachFarWindows) {
    // A count that numbers every day from 1600 on: walked day by day the expansion would
    // give up after its cap of periods, long before the window.
    EXPECT_EQ(expanded("FREQ=DAILY;COUNT=1000000000", {1600, 1, 1}, {{2400, 1, 1}, {2400, 12, 31}})
                  .size(),
              366u);
    // The distance counts the steps between the two days, and the start is occurrence 1, hence the
    // added 1. The last occurrence then falls exactly on 1 March 2400, so being off by one shows
    // as a missing 1 March or an extra 2 March.
    const int64_t untilMarchFirst = DayKey(1600, 1, 1).distance(DayKey(2400, 3, 1)) + 1;
    const std::string endsInMarch = "FREQ=DAILY;COUNT=" + std::to_string(untilMarchFirst);
    const Days march = expanded(endsInMarch.c_str(), {1600, 1, 1}, {{2400, 2, 28}, {2400, 12, 31}});
    EXPECT_EQ(march, (Days{{2400, 2, 28}, {2400, 2, 29}, {2400, 3, 1}}));
    // Three million days are more than 8200 years, so a count from year 1 is far from used up in
    // 2025.
    EXPECT_EQ(
        expanded("FREQ=DAILY;COUNT=3000000", {1, 1, 1}, {{2025, 1, 1}, {2025, 12, 31}}).size(),
        365u);
    // Every day of every month for eight thousand years, numbered.
    const Days december = expanded(
        "FREQ=YEARLY;COUNT=1000000000;BYMONTH=1,2,3,4,5,6,7,8,9,10,11,12;"
        "BYDAY=SU,MO,TU,WE,TH,FR,SA",
        {2000, 1, 1}, {{9999, 12, 1}, {9999, 12, 31}});
    // The count runs to under three million by then, so it does not end the series before the year
    // 9999 is over.
    EXPECT_EQ(december.size(), 31u);
    // Months whose number of days varies: the last day of each month from year 1.
    EXPECT_EQ(expanded("FREQ=DAILY;COUNT=1000000000;BYMONTHDAY=-1", {1, 1, 31},
                       {{2025, 1, 1}, {2025, 12, 31}})
                  .size(),
              12u);
    // Without a count the age of the series costs nothing.
    EXPECT_EQ(expanded("FREQ=DAILY", {1, 1, 1}, {{9999, 12, 1}, {9999, 12, 31}}).size(), 31u);
    // The next occurrence would be in the year 10001, after the window, so the start stands alone.
    EXPECT_EQ(expanded("FREQ=YEARLY;INTERVAL=10000", {1, 1, 1}, {{1, 1, 1}, {9999, 12, 31}}),
              (Days{{1, 1, 1}}));
    // A huge window stops at the limit.
    EXPECT_EQ(expanded("FREQ=DAILY", {1, 1, 1}, {{1, 1, 1}, {9999, 12, 31}}, 5000).size(), 5000u);
}

// The expansion as written down: every period from the start, one after the other, with no
// cap. Slow and plain, it is the yardstick for the arithmetic that passes over periods.
class WalkedExpansion {
public:
    // The rule is kept by reference and must outlive this object, while the start is copied.
    WalkedExpansion(const RecurrenceRule& rule, const DayKey& start) : rule_(rule), start_(start) {}

    // Goes through the periods in order and numbers the candidates after the start. It ends at the
    // window's end, the limit, the last day or the count, whichever comes first. This relies on
    // periodDays() giving ascending days, since the first candidate past the last day or the count
    // ends everything.
    Days days(const Window& window, int64_t limit, const std::optional<DayKey>& untilDay) const {
        Days result;
        if (limit <= 0) {
            return result;
        }
        // The start belongs to the series whether or not the rule matches it, so it is added here
        // and not taken from the candidates.
        if (start_ >= window.lower && start_ <= window.upper) {
            result.push_back(start_);
        }
        // The start is occurrence 1, even when it lies outside the window.
        int64_t occurrence = 1;
        for (int64_t period = 0;; ++period) {
            const auto [first, candidates] = periodDays(period);
            // Once a period begins after the window, no later one can reach back into it. This
            // also ends the walk for rules that never match. The limit is tested here too, because
            // the start alone may already have filled it.
            if (first > window.upper.dayNumber() || static_cast<int64_t>(result.size()) >= limit) {
                return result;
            }
            for (const int64_t number : candidates) {
                const DayKey day = DayKey::fromDayNumber(number);
                // The first period can hold days before the start, such as the Monday of a week
                // entered on Wednesday. The start itself is already in the result and must not be
                // numbered twice.
                if (day <= start_) {
                    continue;
                }
                // With a count, the number is raised within the condition itself. For COUNT=3, two
                // candidates after the start become numbers 2 and 3, and the next becomes 4 and
                // ends the series. The days before the window pass through here as well and use up
                // the count.
                if ((untilDay && day > *untilDay) || (rule_.count && ++occurrence > *rule_.count)) {
                    return result;
                }
                // With a count, the condition above has already raised the number, so nothing is
                // added here.
                occurrence += rule_.count ? 0 : 1;
                if (day >= window.lower && day <= window.upper) {
                    result.push_back(day);
                    if (static_cast<int64_t>(result.size()) >= limit) {
                        return result;
                    }
                }
            }
        }
    }

    // The occurrences from the start through the day, the start included.
    int64_t countThrough(const DayKey& last) const {
        int64_t count = 1;
        for (int64_t period = 0;; ++period) {
            const auto [first, candidates] = periodDays(period);
            if (first > last.dayNumber()) {
                return count;
            }
            count += std::count_if(candidates.begin(), candidates.end(), [&](int64_t number) {
                return number > start_.dayNumber() && number <= last.dayNumber();
            });
        }
    }

private:
    static int weekday(int64_t number) { return RecurrenceRule::weekdayOfDayNumber(number); }

    template <typename List, typename Value>
    static bool holds(const List& list, const Value& value) {
        // An empty list sets no restriction, so it accepts any value.
        return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
    }

    int64_t weekStartDay(int64_t number) const {
        // Goes back to the nearest week start on or before the day. With weeks from Monday (2), a
        // Wednesday (4) goes back (4 - 2 + 7) % 7 = 2 days and a Sunday (1) goes back 6. Adding 7
        // keeps the remainder from turning negative.
        return number - (weekday(number) - rule_.weekStart + 7) % 7;
    }

    // Negative values count from the month's end: in a month of 30 days, -1 means 30 + 1 - 1 = 30.
    // A value the month does not have, such as 31 or -31 here, equals no day, so the month is
    // passed over and the date is not moved.
    bool monthDayListed(const DayKey& day) const {
        const int length = DayKey::daysInMonth(day.year(), day.month());
        return rule_.byMonthDay.empty() ||
               std::any_of(rule_.byMonthDay.begin(), rule_.byMonthDay.end(),
                           [&](int v) { return day.day() == (v > 0 ? v : length + 1 + v); });
    }

    // Tests the days of one month in ascending order and adds each at most once, however many
    // entries name it. Repeated list values therefore cannot use up a count twice.
    std::vector<int64_t> monthDays(int64_t year, int64_t month) const {
        const int length = DayKey::daysInMonth(year, month);
        const int64_t firstNumber = DayKey(year, month, 1).dayNumber();
        std::vector<int64_t> days;
        for (int day = 1; day <= length; ++day) {
            const DayKey key(year, month, day);
            bool byDay = rule_.byDay.empty();
            for (const auto& entry : rule_.byDay) {
                // The day of the month on which this weekday first falls. September 1997 begins on
                // a Monday (2), so for Friday (6) it is (6 - 2 + 7) % 7 + 1 = 5.
                const int first = (entry.weekday - weekday(firstNumber) + 7) % 7 + 1;
                // How often the weekday falls in this month: for first = 5 and 30 days, 25 / 7 + 1
                // = 4, the Fridays 5, 12, 19 and 26.
                const int count = (length - first) / 7 + 1;
                const bool isWeekday = (day - first) % 7 == 0 && day >= first;
                const int nth = (day - first) / 7 + 1;
                // An ordinal of 0 means any such weekday in the month. Others match from the front
                // or from the back: the 26th in that September is Friday number 4 of 4, which from
                // the back is 4 - 4 - 1 = -1.
                byDay = byDay || (isWeekday && (entry.ordinal == 0 || entry.ordinal == nth ||
                                                entry.ordinal == nth - count - 1));
            }
            const bool neither = rule_.byDay.empty() && rule_.byMonthDay.empty();
            // With neither list given, the start's day of the month is used, and a month too short
            // for it adds nothing. With both given, a day must satisfy both, which is how FR with
            // day 13 yields only Fridays the 13th.
            if (neither ? day == start_.day() : byDay && monthDayListed(key)) {
                days.push_back(key.dayNumber());
            }
        }
        return days;
    }

    // Returns the number of the period's first day together with its matching days in ascending
    // order, without repeats. The first day is returned even when nothing matches, as the callers'
    // loops need it to see that they have passed their end. Days before the start may be included;
    // the callers drop them.
    std::pair<int64_t, std::vector<int64_t>> periodDays(int64_t period) const {
        const int64_t n = period * rule_.interval;
        std::vector<int64_t> days;
        switch (rule_.frequency) {
            case Frequency::daily: {
                // A daily period is a single day, so the lists can only keep or drop it and never
                // add others.
                const int64_t number = start_.dayNumber() + n;
                const DayKey day = DayKey::fromDayNumber(number);
                if (holds(rule_.byMonth, day.month()) && monthDayListed(day) &&
                    (rule_.byDay.empty() ||
                     std::any_of(rule_.byDay.begin(), rule_.byDay.end(),
                                 [&](const auto& e) { return e.weekday == weekday(number); }))) {
                    days.push_back(number);
                }
                return {number, days};
            }
            case Frequency::weekly: {
                // Weeks are counted from the one that contains the start, so this day can lie
                // before the start. With an interval of 2 it decides which weeks are taken and
                // which are skipped.
                const int64_t first = weekStartDay(start_.dayNumber()) + 7 * n;
                std::vector<int> weekdays;
                for (const auto& entry : rule_.byDay) {
                    weekdays.push_back(entry.weekday);
                }
                // Without BYDAY the series keeps the weekday of its start.
                if (weekdays.empty()) {
                    weekdays.push_back(weekday(start_.dayNumber()));
                }
                for (const int w : weekdays) {
                    // The weekday's place within a week that begins on the rule's week start. With
                    // Monday weeks, Sunday is (1 - 2 + 7) % 7 = 6 days in, at the end of the week
                    // and not its beginning.
                    const int64_t number = first + (w - rule_.weekStart + 7) % 7;
                    // The month is tested for each day, not for the week, because a week can lie
                    // in two months.
                    if (holds(rule_.byMonth, DayKey::fromDayNumber(number).month())) {
                        days.push_back(number);
                    }
                }
                // BYDAY may list weekdays in any order and more than once. Sorting restores the
                // order the callers rely on, and dropping repeats keeps a day from being numbered
                // twice; unique() needs the sorting first, as it removes only neighbours.
                std::sort(days.begin(), days.end());
                days.erase(std::unique(days.begin(), days.end()), days.end());
                return {first, days};
            }
            case Frequency::monthly: {
                // Months are counted in one running number so that an interval carries over into
                // the year. September 1997 with 18 added is 1997 * 12 + 8 + 18 = 23990, which
                // gives year 1999 and remainder 2, March.
                const int64_t index = start_.year() * 12 + start_.month() - 1 + n;
                const int64_t year = index / 12;
                const int64_t month = index % 12 + 1;
                if (holds(rule_.byMonth, month)) {
                    days = monthDays(year, month);
                }
                return {DayKey(year, month, 1).dayNumber(), days};
            }
            case Frequency::yearly: {
                const int64_t year = start_.year() + n;
                // Going through the twelve months in order, not through the rule's list, keeps the
                // days ascending and takes a repeated month once.
                for (int month = 1; month <= 12; ++month) {
                    // Without BYMONTH only the start's month is taken, so a plain yearly rule from
                    // 29 February gives nothing in common years.
                    const bool taken = rule_.byMonth.empty() ? month == start_.month()
                                                             : holds(rule_.byMonth, month);
                    if (taken) {
                        const std::vector<int64_t> more = monthDays(year, month);
                        days.insert(days.end(), more.begin(), more.end());
                    }
                }
                return {DayKey(year, 1, 1).dayNumber(), days};
            }
        }
        return {0, days};
    }

    const RecurrenceRule& rule_;
    DayKey start_;
};

// A random rule of the readable subset, without a count.
std::string randomRuleText(std::mt19937& random) {
    // Both bounds are included, so pick(0, 4) == 0 is true about one time in five.
    const auto pick = [&random](int lowest, int highest) {
        return std::uniform_int_distribution<int>(lowest, highest)(random);
    };
    static const char* const kFrequencies[] = {"DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
    static const char* const kCodes[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
    const int frequency = pick(0, 3);
    std::string text = std::string("FREQ=") + kFrequencies[frequency];
    // Small intervals dominate; about one in five lies between 5 and 400, so that steps larger
    // than a month or a year also occur.
    text += ";INTERVAL=" + std::to_string(pick(0, 4) == 0 ? pick(5, 400) : pick(1, 4));
    // Yearly rules get a second chance at BYMONTH, since without it they may carry neither BYDAY
    // nor BYMONTHDAY.
    const bool withMonths = pick(0, 2) == 0 || (frequency == 3 && pick(0, 1) == 0);
    if (withMonths) {
        text += ";BYMONTH=";
        for (int i = 0, count = pick(1, 4); i < count; ++i) {
            text += (i ? "," : "") + std::to_string(pick(1, 12));
        }
    }
    // Numbered weekdays are refused in daily and weekly rules, so ordinals are drawn only for
    // monthly rules and for yearly ones with months. The conditions here must follow what parse()
    // accepts, as the calling test stops at the first text that does not read.
    const bool ordinals = frequency == 2 || (frequency == 3 && withMonths);
    if ((frequency < 3 || withMonths) && pick(0, 2) == 0) {
        text += ";BYDAY=";
        for (int i = 0, count = pick(1, 3); i < count; ++i) {
            // Zero means no number is written, and the draw from -5 to 5 can also produce it.
            const int ordinal = ordinals && pick(0, 1) ? pick(-5, 5) : 0;
            text += (i ? "," : "") + (ordinal ? std::to_string(ordinal) : "") + kCodes[pick(0, 6)];
        }
    }
    // Weekly rules are left out because parse() refuses BYMONTHDAY for them.
    if (frequency != 1 && (frequency != 3 || withMonths) && pick(0, 2) == 0) {
        text += ";BYMONTHDAY=";
        for (int i = 0, count = pick(1, 3); i < count; ++i) {
            // A quarter of the days are 29, 30 or 31, which some months lack.
            const int day = pick(0, 3) == 0 ? pick(29, 31) : pick(1, 28);
            text += (i ? "," : "") + std::to_string(pick(0, 2) == 0 ? -day : day);
        }
    }
    if (pick(0, 4) == 0) {
        text += std::string(";WKST=") + kCodes[pick(0, 6)];
    }
    return text;
}

TEST(RecurrenceRule, PassingOverPeriodsGivesWhatTheWalkGives) {
    // The fixed seed repeats the same cases on each run with a given standard library. The
    // distributions are not specified exactly, so another library may draw other cases; the
    // failure message therefore names the whole case.
    std::mt19937 random(26);
    const auto pick = [&random](int64_t lowest, int64_t highest) {
        return std::uniform_int_distribution<int64_t>(lowest, highest)(random);
    };
    for (int round = 0; round < 600; ++round) {
        std::string text = randomRuleText(random);
        // The rule is first read without a count, because a useful count depends on how many
        // occurrences lie before the window.
        const std::optional<RecurrenceRule> uncounted = RecurrenceRule::parse(text);
        ASSERT_TRUE(uncounted) << text;
        // Windows lie mostly far after the start, where the arithmetic has periods to pass
        // over; daily rules go less far, as the yardstick walks them day by day.
        const DayKey start = DayKey(1000, 1, 1).adding(pick(0, 365 * 1100));
        const int64_t reach = 365 * (uncounted->frequency == Frequency::daily ? 500 : 1000);
        // About one window in ten opens up to 400 days before the start, which also covers windows
        // that hold the start or end before it.
        const DayKey lower = start.adding(pick(0, 9) == 0 ? -pick(0, 400) : pick(0, reach));
        const Window window{lower, lower.adding(pick(0, 400))};
        // Most counts run out in or near the window, where a miscount shows.
        if (pick(0, 4) != 0) {
            // Counts the occurrences up to a day between 40 days before and 440 days after the
            // window's opening. The window is at most 400 days long, so the count may run out
            // before, in or after it.
            const int64_t near =
                WalkedExpansion(*uncounted, start).countThrough(lower.adding(pick(-40, 440)));
            // Shifting by up to 2 places the end just beside an occurrence, and the lower bound of
            // 1 is needed because COUNT=0 does not read.
            text += ";COUNT=" + std::to_string(std::max<int64_t>(1, near + pick(-2, 2)));
        }
        const std::optional<RecurrenceRule> rule = RecurrenceRule::parse(text);
        ASSERT_TRUE(rule) << text;
        // A quarter of the rounds use a small limit that can cut the list. The other limit of 5000
        // is out of reach, as a window holds at most 401 days.
        const int64_t limit = pick(0, 3) == 0 ? pick(1, 20) : 5000;
        const std::optional<DayKey> untilDay =
            pick(0, 4) == 0 ? std::optional(start.adding(pick(0, 365 * 600))) : std::nullopt;
        EXPECT_EQ(listed(rule->days(start, window, limit, untilDay)),
                  listed(WalkedExpansion(*rule, start).days(window, limit, untilDay)))
            << text << " from " << start.description() << " over " << window.lower.description()
            << " to " << window.upper.description() << " limit " << limit;
    }
}

// A value repeated in a list means what it means once. A hostile rule repeats it thousands of
// times; its days are those of the short list.
TEST(RecurrenceRule, RepeatedListValuesMeanWhatTheyMeanOnce) {
    // The text up to the list's equals sign, and the values that are written once or thousands of
    // times.
    const struct {
        const char* head;
        const char* values;
    } cases[] = {
        {"FREQ=DAILY;COUNT=400;BYMONTHDAY=", "-1,15,-1"},
        {"FREQ=DAILY;BYDAY=", "TU,SA"},
        {"FREQ=WEEKLY;INTERVAL=2;BYDAY=", "SU,TH"},
        {"FREQ=MONTHLY;COUNT=50;BYDAY=", "-1FR,2MO"},
        {"FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=", "13,-1"},
        {"FREQ=YEARLY;BYMONTH=2,8;BYMONTHDAY=", "29,-1"},
        {"FREQ=YEARLY;BYMONTH=5;BYDAY=", "1SU,SA,-1MO"},
    };
    const DayKey start(2000, 1, 3);
    const Window window{start, {2060, 12, 31}};
    for (const auto& c : cases) {
        const std::string once = std::string(c.head) + c.values;
        std::string often = c.head;
        for (int i = 0; i < 3000; ++i) {
            // Appends the whole group each time, so repeats are spread over the list and do not
            // stand side by side. In the first case -1 already occurs twice within the group.
            often += (i == 0 ? "" : ",") + std::string(c.values);
        }
        const Days days = expanded(often.c_str(), start, window, 100000);
        // In the cases with COUNT, a repeat that was numbered again would end the series too early
        // and show up here.
        EXPECT_EQ(days, expanded(once.c_str(), start, window, 100000)) << once;
        // Makes sure that the lists being compared hold a real series and not just the start.
        EXPECT_GT(days.size(), 10u) << once;
    }
}

// The days are wall-clock days: a change of the clocks does not move a series by a day.
TEST(RecurrenceRule, DaylightSavingChangesDoNotShiftDays) {
    // Both this series and the daily one below run across a Sunday on which clocks change in the
    // European Union: 31 March and 27 October 2024.
    EXPECT_EQ(firstDays("FREQ=WEEKLY", {2024, 3, 24}, 3),
              (Days{{2024, 3, 24}, {2024, 3, 31}, {2024, 4, 7}}));
    EXPECT_EQ(firstDays("FREQ=DAILY", {2024, 10, 26}, 3),
              (Days{{2024, 10, 26}, {2024, 10, 27}, {2024, 10, 28}}));
    EXPECT_EQ(firstDays("FREQ=MONTHLY;BYDAY=-1SU", {2024, 3, 31}, 3),
              (Days{{2024, 3, 31}, {2024, 4, 28}, {2024, 5, 26}}));
}

TEST(RecurrenceRule, EqualityAndHashCoverEveryField) {
    const RecurrenceRule rule = ruleOf("FREQ=WEEKLY;BYDAY=MO,WE;COUNT=3");
    // Neither letter case nor the order of the parts is kept in the rule, so these texts read as
    // equal.
    EXPECT_EQ(rule, ruleOf("freq=weekly;count=3;byday=mo,we"));
    // Equal rules must have equal hashes for use in hashed containers. Different rules may share a
    // hash, so the loop below tests only inequality.
    EXPECT_EQ(std::hash<RecurrenceRule>()(rule),
              std::hash<RecurrenceRule>()(ruleOf("FREQ=WEEKLY;COUNT=3;BYDAY=MO,WE")));
    // Each text departs from the rule in a single respect. The first one swaps the weekdays: lists
    // are compared in their written order, so two rules with the same days can still be unequal.
    for (const char* other :
         {"FREQ=WEEKLY;BYDAY=WE,MO;COUNT=3", "FREQ=WEEKLY;BYDAY=MO,WE;COUNT=4",
          "FREQ=WEEKLY;BYDAY=MO,WE", "FREQ=WEEKLY;BYDAY=MO,WE;COUNT=3;WKST=SU",
          "FREQ=WEEKLY;BYDAY=MO,WE;COUNT=3;INTERVAL=2", "FREQ=DAILY;BYDAY=MO,WE;COUNT=3",
          "FREQ=WEEKLY;BYDAY=MO,WE;COUNT=3;BYMONTH=1"}) {
        EXPECT_NE(rule, ruleOf(other)) << other;
    }
}

}  // namespace
}  // namespace daybrook
