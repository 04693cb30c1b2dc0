/*
 * Checks which rule texts are read or refused, and which days a rule yields from a start day.
 * Texts go through ruleOf, which parses them, then expanded, which calls days with a window and a
 * limit; firstDays fixes the window to a long stretch from the start. The tables compare just as
 * many days as a case lists, so the end of a series is tested separately. Weekdays are numbers
 * from 1 for Sunday to 7 for Saturday.
 */
#include "RecurrenceRule.h"

#include <gtest/gtest.h>

namespace daybrook {
namespace {

using Frequency = RecurrenceRule::Frequency;
using Window = RecurrenceRule::Window;
using Days = std::vector<DayKey>;

// An unreadable text is reported and the test goes on with a default rule, because ASSERT_TRUE
// cannot be used in a function that returns a value.
RecurrenceRule ruleOf(const char* text) {
    const std::optional<RecurrenceRule> rule = RecurrenceRule::parse(text);
    EXPECT_TRUE(rule) << text;
    return rule.value_or(RecurrenceRule());
}

Days expanded(const char* text, DayKey start, Window window, int64_t limit = 1000) {
    return ruleOf(text).days(start, window, limit);
}

// The first `limit` days of a series, from its start on.
Days firstDays(const char* text, DayKey start, int64_t limit) {
    // 40000 days are a little over 109 years, room enough for the leap-day series that runs from
    // 2024 to 2032.
    return expanded(text, start, {start, start.adding(40000)}, limit);
}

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
    EXPECT_EQ(plain.weekStart, 2);

    // Spaces and tabs around names and values, letter case, a plus sign and a closing semicolon do
    // not matter, and the empty item between two commas is skipped. The text -1fr becomes {-1, 6},
    // the last Friday, and +2mo becomes {2, 2}.
    const RecurrenceRule loose = ruleOf(" freq = monthly ;\tInterval=\t+3 ; bYdAy = -1fr,,+2mo ;");
    EXPECT_EQ(loose.frequency, Frequency::monthly);
    EXPECT_EQ(loose.interval, 3);
    EXPECT_EQ(loose.byDay, (std::vector<RecurrenceRule::WeekdayNumber>{{-1, 6}, {2, 2}}));

    const RecurrenceRule lists = ruleOf("FREQ=YEARLY;BYMONTH=12,1,12;BYMONTHDAY=31,-1,31;WKST=su");
    EXPECT_EQ(lists.byMonth, (std::vector<int>{12, 1, 12})) << "order and repeats are kept";
    EXPECT_EQ(lists.byMonthDay, (std::vector<int>{31, -1, 31}));
    EXPECT_EQ(lists.weekStart, 1);

    EXPECT_EQ(ruleOf("FREQ=WEEKLY;INTERVAL=10000").interval, 10000);
    EXPECT_EQ(ruleOf("FREQ=DAILY;COUNT=1000000000;").count, 1000000000);
    EXPECT_EQ(ruleOf("FREQ=WEEKLY;BYDAY=SU,MO,TU,WE,TH,FR,SA").byDay.size(), 7u);
    EXPECT_EQ(ruleOf("FREQ=MONTHLY;BYDAY=+5SU,-5SA").byDay,
              (std::vector<RecurrenceRule::WeekdayNumber>{{5, 1}, {-5, 7}}));
}

TEST(RecurrenceRule, RefusesEveryTextOutsideTheSubset) {
    // The whole text is refused because dropping an unknown part such as BYSETPOS=1 would leave a
    // rule with other days. The list also marks where the leniency above ends: a part or list item
    // made of a single space is refused, though an empty item between others is skipped.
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

TEST(RecurrenceRule, WeekdaysOfDayNumbers) {
    // Days before 1970 have negative numbers. For day -5 the C++ remainder of (4 - 5) by 7 is -1,
    // which would lead to weekday 0, so the calculation has to wrap upward to reach 7.
    EXPECT_EQ(RecurrenceRule::weekdayOfDayNumber(0), 5) << "1970-01-01 was a Thursday";
    EXPECT_EQ(RecurrenceRule::weekdayOfDayNumber(-1), 4);
    EXPECT_EQ(RecurrenceRule::weekdayOfDayNumber(-5), 7);
    EXPECT_EQ(RecurrenceRule::weekdayOfDayNumber(DayKey(2025, 1, 5).dayNumber()), 1);
    EXPECT_EQ(RecurrenceRule::weekdayOfDayNumber(DayKey(1600, 3, 1).dayNumber()), 4);
}

struct ExpansionCase {
    const char* rule;
    DayKey start;
    Days expected;  // the first days of the series
};

void expectFirstDays(const std::vector<ExpansionCase>& cases) {
    for (const ExpansionCase& c : cases) {
        // The limit is the length of the expected list, so this compares the beginning of a series
        // and cannot show that it ends there.
        const Days days = firstDays(c.rule, c.start, static_cast<int64_t>(c.expected.size()));
        EXPECT_EQ(days, c.expected)
            << c.rule << " from " << c.start.description() << ": " << listed(days);
    }
}

// A month without the wanted day is skipped, not shortened: from 31 January, FREQ=MONTHLY goes on
// at 31 March. With INTERVAL=3 and BYMONTHDAY=-1 a day must meet both: 31 January is 30 days after
// the start and counts, while 28 February is 58 days after it and does not.
TEST(RecurrenceRule, ExpandsEachFrequency) {
    // Overlapping parts give a day once: the Mondays of February 2025 are 3, 10, 17 and 24, so
    // -1MO and 4MO both name the 24th.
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

TEST(RecurrenceRule, CountNumbersOccurrencesFromTheStart) {
    expectFirstDays({
        {"FREQ=WEEKLY;BYDAY=MO,WE;COUNT=3",
         {2025, 1, 1},
         {{2025, 1, 1}, {2025, 1, 6}, {2025, 1, 8}}},
        {"FREQ=DAILY;COUNT=1", {2025, 1, 1}, {{2025, 1, 1}}},
    });
    // The table above asks for three days and would not notice a fourth, so this call leaves room
    // for 100.
    EXPECT_EQ(firstDays("FREQ=WEEKLY;BYDAY=MO,WE;COUNT=3", {2025, 1, 1}, 100).size(), 3u);
    // Occurrences before the window still count.
    EXPECT_EQ(expanded("FREQ=DAILY;COUNT=10", {2025, 1, 1}, {{2025, 1, 8}, {2025, 12, 31}}),
              (Days{{2025, 1, 8}, {2025, 1, 9}, {2025, 1, 10}}));
}

TEST(RecurrenceRule, WindowAndLimitCutTheResult) {
    const DayKey start(2025, 1, 1);
    EXPECT_TRUE(expanded("FREQ=DAILY", start, {{2024, 1, 1}, {2024, 12, 31}}).empty());
    EXPECT_EQ(expanded("FREQ=DAILY", start, {{2025, 3, 1}, {2025, 3, 3}}),
              (Days{{2025, 3, 1}, {2025, 3, 2}, {2025, 3, 3}}));
    EXPECT_EQ(expanded("FREQ=DAILY", start, {start, {2025, 12, 31}}, 2),
              (Days{{2025, 1, 1}, {2025, 1, 2}}));
    EXPECT_EQ(expanded("FREQ=DAILY", start, {start, {2025, 12, 31}}, 1), (Days{start}));
    EXPECT_TRUE(expanded("FREQ=DAILY", start, {start, {2025, 12, 31}}, 0).empty())
        << "a limit of nothing returns nothing, not the start day";
    EXPECT_TRUE(expanded("FREQ=DAILY", start, {{2025, 3, 3}, {2025, 3, 1}}).empty());
}

TEST(RecurrenceRule, EndTestsStopTheSeries) {
    const RecurrenceRule weekly = ruleOf("FREQ=WEEKLY");
    const DayKey start(2025, 1, 1);
    const Window year{start, {2025, 12, 31}};
    // The start is returned even by a test that answers yes to everything, whereas a yes for a
    // later day leaves that day out, as 12 February shows below.
    EXPECT_EQ(weekly.days(start, year, 100, [](const DayKey&) { return true; }), (Days{start}));
    EXPECT_EQ(weekly.days(start, year, 100, DayKey(2025, 1, 15)),
              (Days{{2025, 1, 1}, {2025, 1, 8}, {2025, 1, 15}}))
        << "the last day is included";
    // An empty optional means no last day. 2025 begins and ends on a Wednesday, 364 days apart, so
    // 364 / 7 + 1 = 53.
    EXPECT_EQ(weekly.days(start, year, 100, std::optional<DayKey>()).size(), 53u);
    // The test is asked in order and ends the series at its first yes, even if it would
    // say no again later.
    std::vector<DayKey> asked;
    const Days days =
        weekly.days(start, {{2025, 2, 1}, {2025, 12, 31}}, 100, [&](const DayKey& day) {
            asked.push_back(day);
            return day == DayKey(2025, 2, 12);
        });
    EXPECT_EQ(days, (Days{{2025, 2, 5}}));
    EXPECT_LT(asked.front(), DayKey(2025, 2, 1)) << "candidates before the window are tested";
    EXPECT_EQ(asked.back(), DayKey(2025, 2, 12));
}

// The start counts as an occurrence though these rules do not match it. The window reaches to the
// year 3000, so the search must end without finding a second day.
TEST(RecurrenceRule, RulesThatNeverMatchYieldTheStartAlone) {
    for (const char* text :
         {"FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30", "FREQ=MONTHLY;BYMONTH=4;BYMONTHDAY=31",
          "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30"}) {
        EXPECT_EQ(expanded(text, {2025, 1, 1}, {{2025, 1, 1}, {3000, 1, 1}}), (Days{{2025, 1, 1}}))
            << text;
    }
}

// Without a count the expansion starts just before the window; it must find exactly the
// days that a walk from the start finds.
TEST(RecurrenceRule, SkippingToTheWindowKeepsTheDays) {
    // Starting on the 31st makes month lengths matter, and the ten years before the window let an
    // interval that lost its phase show. With INTERVAL=2 in weeks, a jump by an odd number of
    // weeks would return the weeks in between.
    const DayKey start(2013, 5, 31);
    const Window later{{2023, 5, 1}, {2025, 12, 31}};
    for (const char* text :
         {"FREQ=DAILY;INTERVAL=3", "FREQ=DAILY;INTERVAL=7;BYDAY=MO,FR",
          "FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,WE;WKST=SU", "FREQ=WEEKLY;INTERVAL=5",
          "FREQ=MONTHLY;INTERVAL=5;BYDAY=-1FR", "FREQ=MONTHLY;INTERVAL=7;BYMONTHDAY=1",
          "FREQ=MONTHLY;BYMONTHDAY=31,-2", "FREQ=YEARLY;INTERVAL=3;BYMONTH=5,8;BYDAY=1SU",
          "FREQ=YEARLY;INTERVAL=2;BYMONTH=5;BYMONTHDAY=31"}) {
        // A window that opens at the start leaves nothing to skip, so these days are the
        // reference. FREQ=DAILY;INTERVAL=3 yields over 1500 of them, more than the default limit
        // of 1000.
        const Days all = expanded(text, start, {start, later.upper}, 100000);
        Days inWindow;
        for (const DayKey& day : all) {
            if (day >= later.lower) {
                inWindow.push_back(day);
            }
        }
        // Two empty lists would agree without proving anything.
        ASSERT_FALSE(inWindow.empty()) << text;
        EXPECT_EQ(expanded(text, start, later), inWindow) << text;
    }
}

// With a COUNT, the occurrences before the window have to be numbered, so the walk cannot skip
// ahead and a cap on its periods bounds the work. Without one it can jump close to the window.
TEST(RecurrenceRule, HostileRulesEndWithinThePeriodCap) {
    // A count that numbers every period from 1600 on: the walk gives up after its cap of
    // periods (about 547 years of days), long before the window.
    EXPECT_TRUE(
        expanded("FREQ=DAILY;COUNT=1000000000", {1600, 1, 1}, {{2400, 1, 1}, {2400, 12, 31}})
            .empty());
    EXPECT_EQ(
        expanded("FREQ=DAILY;COUNT=1000000000", {1600, 1, 1}, {{2100, 1, 1}, {2100, 1, 31}}).size(),
        31u);
    // Every day of every month for eight thousand years, numbered.
    const Days december = expanded(
        "FREQ=YEARLY;COUNT=1000000000;BYMONTH=1,2,3,4,5,6,7,8,9,10,11,12;"
        "BYDAY=SU,MO,TU,WE,TH,FR,SA",
        {2000, 1, 1}, {{9999, 12, 1}, {9999, 12, 31}});
    // The cap counts periods, not days: this rule passes through 8000 yearly periods but numbers
    // over 2.9 million days, far more than a daily series may.
    EXPECT_EQ(december.size(), 31u);
    // Without a count the age of the series costs nothing.
    EXPECT_EQ(expanded("FREQ=DAILY", {1, 1, 1}, {{9999, 12, 1}, {9999, 12, 31}}).size(), 31u);
    // The next occurrence would fall in the year 10001, outside the window.
    EXPECT_EQ(expanded("FREQ=YEARLY;INTERVAL=10000", {1, 1, 1}, {{1, 1, 1}, {9999, 12, 31}}),
              (Days{{1, 1, 1}}));
    // A huge window stops at the limit.
    EXPECT_EQ(expanded("FREQ=DAILY", {1, 1, 1}, {{1, 1, 1}, {9999, 12, 31}}, 5000).size(), 5000u);
}

// The days are wall-clock days: a change of the clocks does not move a series by a day.
TEST(RecurrenceRule, DaylightSavingChangesDoNotShiftDays) {
    // Clocks in much of Europe went forward on 31 March 2024 and back on 27 October. Adding 24
    // hours at a time could miss or repeat a date around such days of 23 or 25 hours.
    EXPECT_EQ(firstDays("FREQ=WEEKLY", {2024, 3, 24}, 3),
              (Days{{2024, 3, 24}, {2024, 3, 31}, {2024, 4, 7}}));
    EXPECT_EQ(firstDays("FREQ=DAILY", {2024, 10, 26}, 3),
              (Days{{2024, 10, 26}, {2024, 10, 27}, {2024, 10, 28}}));
    EXPECT_EQ(firstDays("FREQ=MONTHLY;BYDAY=-1SU", {2024, 3, 31}, 3),
              (Days{{2024, 3, 31}, {2024, 4, 28}, {2024, 5, 26}}));
}

TEST(RecurrenceRule, EqualityAndHashCoverEveryField) {
    const RecurrenceRule rule = ruleOf("FREQ=WEEKLY;BYDAY=MO,WE;COUNT=3");
    // Letter case and the order of the parts do not matter, but order inside a list does:
    // BYDAY=WE,MO makes a different rule below.
    EXPECT_EQ(rule, ruleOf("freq=weekly;count=3;byday=mo,we"));
    // Hashes are compared for an equal pair alone, since unequal rules may share one.
    EXPECT_EQ(std::hash<RecurrenceRule>()(rule),
              std::hash<RecurrenceRule>()(ruleOf("FREQ=WEEKLY;COUNT=3;BYDAY=MO,WE")));
    for (const char* other :
         {"FREQ=WEEKLY;BYDAY=WE,MO;COUNT=3", "FREQ=WEEKLY;BYDAY=MO,WE;COUNT=4",
          "FREQ=WEEKLY;BYDAY=MO,WE", "FREQ=WEEKLY;BYDAY=MO,WE;COUNT=3;WKST=SU",
          "FREQ=WEEKLY;BYDAY=MO,WE;COUNT=3;INTERVAL=2", "FREQ=DAILY;BYDAY=MO,WE;COUNT=3",
          "FREQ=WEEKLY;BYDAY=MO,WE;COUNT=3;BYMONTH=1"}) {
        // Each text departs from the rule in a single part, so a comparison that ignored that part
        // would fail here.
        EXPECT_NE(rule, ruleOf(other)) << other;
    }
}

}  // namespace
}  // namespace daybrook
