/*
 * Checks that a repeat choice survives being written as rule text, read back, switched to another
 * unit and expanded into days. Two helpers carry the traffic: textOf goes from a spec to text for
 * a fixed start day, and specOf goes from text through RecurrenceRule::parse to a spec, if there
 * is one. The expected specs are built by hand with arguments in the order unit, interval,
 * weekdays, month days, nth weekday, months, end, first day of the week. Weekdays run from 1 for
 * Sunday to 7 for Saturday, and -1 means the last day or last such weekday. The tests share no
 * state.
 */
#include "ics/RepeatSpec.h"

#include <unordered_set>

#include <gtest/gtest.h>

namespace daybrook {
namespace {

using RepeatUnit = RepeatSpec::Unit;
using End = RepeatSpec::End;
using Nth = RepeatSpec::NthWeekday;

// The angle brackets make it visible in the expected text that the UNTIL value came from this
// callback and not from a formatter inside ruleText.
std::string bracketed(const DayKey& day) {
    return "<" + day.description() + ">";
}

// The start day matters where a yearly spec names a day but no month: ruleText then takes the
// month from the start, so the default of 10 March gives BYMONTH=3.
std::string textOf(const RepeatSpec& spec, DayKey start = {2025, 3, 10}) {
    return spec.ruleText(start, bracketed);
}

// An empty result can mean two things, text that does not parse or a rule the spec cannot hold.
// The expectation inside fails the test in the first case, so callers may read an empty result as
// the second.
std::optional<RepeatSpec> specOf(const char* ruleText,
                                 const std::optional<Zone>& zone = std::nullopt) {
    const std::optional<RecurrenceRule> rule = RecurrenceRule::parse(ruleText);
    EXPECT_TRUE(rule) << ruleText;
    return rule ? RepeatSpec::fromRule(*rule, zone) : std::nullopt;
}

// Besides the plain forms, the rows fix what is dropped or corrected on writing. A daily rule
// ignores weekdays, month days and months, a monthly one ignores months, an nth weekday wins over
// month days, and a count of 0 is written as COUNT=1. WKST appears only when the week starts on a
// day other than Monday, so 1 gives WKST=SU and 2 gives nothing.
TEST(RepeatSpec, WritesRuleTexts) {
    // Lists are sorted on writing, but only month days lose their duplicates: {-1, 15, 1, 15}
    // becomes 1,15,-1, while months {12, 1, 12} become 1,12,12.
    const struct {
        RepeatSpec spec;
        const char* text;
    } cases[] = {
        {RepeatSpec(RepeatUnit::day, 1, {}, {}, std::nullopt, {}, End::never(), 2), "FREQ=DAILY"},
        {RepeatSpec(RepeatUnit::day, 3, {}, {}, std::nullopt, {}, End::afterCount(0), 2),
         "FREQ=DAILY;INTERVAL=3;COUNT=1"},
        {RepeatSpec(RepeatUnit::day, 1, {2}, {1}, std::nullopt, {1}, End::never(), 2), "FREQ=DAILY"},
        {RepeatSpec(RepeatUnit::year, 1, {}, {}, std::nullopt, {}, End::never(), 2), "FREQ=YEARLY"},
        {RepeatSpec(RepeatUnit::year, 1, {}, {}, Nth{-1, 6}, {}, End::never(), 2),
         "FREQ=YEARLY;BYMONTH=3;BYDAY=-1FR"},
        {RepeatSpec(RepeatUnit::year, 1, {}, {10}, std::nullopt, {}, End::never(), 2),
         "FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=10"},
        {RepeatSpec(RepeatUnit::year, 1, {}, {}, std::nullopt, {12, 1, 12}, End::never(), 2),
         "FREQ=YEARLY;BYMONTH=1,12,12"},
        {RepeatSpec(RepeatUnit::month, 1, {}, {-1, 15, 1, 15}, std::nullopt, {}, End::never(), 2),
         "FREQ=MONTHLY;BYMONTHDAY=1,15,-1"},
        {RepeatSpec(RepeatUnit::month, 1, {}, {}, Nth{2, 3}, {}, End::afterCount(10), 2),
         "FREQ=MONTHLY;BYDAY=2TU;COUNT=10"},
        {RepeatSpec(RepeatUnit::month, 1, {}, {5}, Nth{1, 2}, {4}, End::never(), 2),
         "FREQ=MONTHLY;BYDAY=1MO"},
        {RepeatSpec(RepeatUnit::week, 2, {6, 2}, {}, std::nullopt, {}, End::never(), 1),
         "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,FR;WKST=SU"},
        {RepeatSpec(RepeatUnit::week, 1, {6, 2, 6}, {}, std::nullopt, {}, End::never(), 1),
         "FREQ=WEEKLY;BYDAY=MO,FR,FR"},
        {RepeatSpec(RepeatUnit::week, 2, {}, {}, std::nullopt, {}, End::never(), 2),
         "FREQ=WEEKLY;INTERVAL=2"},
        {RepeatSpec(RepeatUnit::week, 1, {}, {}, std::nullopt, {}, End::onDay({2025, 6, 30}), 2),
         "FREQ=WEEKLY;UNTIL=<2025-06-30>"},
        {RepeatSpec(RepeatUnit::week, 3, {}, {}, std::nullopt, {}, End::afterCount(4), 4),
         "FREQ=WEEKLY;INTERVAL=3;COUNT=4;WKST=WE"},
        // Weekday numbers outside the model have no code and are left out.
        {RepeatSpec(RepeatUnit::week, 1, {0, 2, 9}, {}, std::nullopt, {}, End::never(), 8),
         "FREQ=WEEKLY;BYDAY=MO"},
        {RepeatSpec(RepeatUnit::month, 1, {}, {}, Nth{2, 0}, {}, End::never(), 2), "FREQ=MONTHLY"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textOf(c.spec), c.text);
    }
}

// Equality after the round trip holds only for specs already in the form that reading produces:
// lists sorted, no duplicates, and months given wherever a yearly spec names a day. Without months
// the text would carry the start's March, and the spec read back would hold {3} where the original
// had none.
TEST(RepeatSpec, WrittenRulesReadBackAsTheSameSpec) {
    const RepeatSpec specs[] = {
        RepeatSpec(RepeatUnit::day, 100, {}, {}, std::nullopt, {}, End::afterCount(7), 2),
        RepeatSpec(RepeatUnit::week, 2, {1, 4, 7}, {}, std::nullopt, {}, End::never(), 1),
        RepeatSpec(RepeatUnit::week, 1, {2}, {}, std::nullopt, {}, End::never(), 2),
        RepeatSpec(RepeatUnit::month, 1, {}, {1, 31, -1}, std::nullopt, {}, End::never(), 2),
        RepeatSpec(RepeatUnit::month, 6, {}, {}, Nth{-1, 1}, {}, End::never(), 2),
        RepeatSpec(RepeatUnit::year, 1, {}, {29}, std::nullopt, {2, 8}, End::never(), 2),
        RepeatSpec(RepeatUnit::year, 1, {}, {}, Nth{4, 5}, {11}, End::never(), 2),
        RepeatSpec(RepeatUnit::year, 1, {}, {}, std::nullopt, {}, End::onDay({2030, 12, 31}), 2),
    };
    for (const RepeatSpec& spec : specs) {
        // UNTIL has to be a bare date here so that the parser can read it, for example 20301231.
        // Month and day are padded to two digits; the year is not, so it must have four digits.
        const std::string text = spec.ruleText({2025, 3, 10}, [](const DayKey& day) {
            return std::to_string(day.year()) + (day.month() < 10 ? "0" : "") +
                   std::to_string(day.month()) + (day.day() < 10 ? "0" : "") +
                   std::to_string(day.day());
        });
        EXPECT_EQ(specOf(text.c_str()), spec) << text;
    }
}

// The first list marks the edges of the model: an interval of 101 is refused while 100 is read
// below, a fifth or second-to-last weekday is refused, and so is more than one nth weekday. Parts
// that the unit cannot show make the whole rule unreadable instead of being dropped silently.
TEST(RepeatSpec, ReadsOnlyRulesTheEditorCanShow) {
    for (const char* text : {
             "FREQ=MONTHLY;BYDAY=1MO,3MO",
             "FREQ=MONTHLY;BYDAY=5MO",
             "FREQ=MONTHLY;BYDAY=-2MO",
             "FREQ=MONTHLY;BYMONTHDAY=-2",
             "FREQ=MONTHLY;BYMONTHDAY=8;BYDAY=2TU",
             "FREQ=MONTHLY;BYDAY=2TU,WE",
             "FREQ=MONTHLY;BYDAY=TU",
             "FREQ=MONTHLY;BYMONTH=3",
             "FREQ=DAILY;BYDAY=MO",
             "FREQ=DAILY;BYMONTH=3",
             "FREQ=DAILY;BYMONTHDAY=3",
             "FREQ=WEEKLY;INTERVAL=101",
             "FREQ=WEEKLY;BYMONTH=3",
             "FREQ=YEARLY;BYMONTH=3;BYDAY=MO",
             "FREQ=YEARLY;BYMONTH=3;BYDAY=1MO,2MO",
         }) {
        EXPECT_FALSE(specOf(text)) << text;
    }

    // Reading normalizes more than writing does: FR,MO,FR becomes {2, 6} without the duplicate,
    // and months 12,1 become {1, 12}. A rule without WKST gets Monday, which is 2, as its first
    // day of the week.
    const struct {
        const char* text;
        RepeatSpec spec;
    } cases[] = {
        {"FREQ=DAILY;INTERVAL=100;COUNT=5",
         RepeatSpec(RepeatUnit::day, 100, {}, {}, std::nullopt, {}, End::afterCount(5), 2)},
        {"FREQ=WEEKLY;BYDAY=FR,MO,FR",
         RepeatSpec(RepeatUnit::week, 1, {2, 6}, {}, std::nullopt, {}, End::never(), 2)},
        {"FREQ=WEEKLY;WKST=SU",
         RepeatSpec(RepeatUnit::week, 1, {}, {}, std::nullopt, {}, End::never(), 1)},
        {"FREQ=MONTHLY;BYMONTHDAY=-1,31,1,31",
         RepeatSpec(RepeatUnit::month, 1, {}, {1, 31, -1}, std::nullopt, {}, End::never(), 2)},
        {"FREQ=MONTHLY;BYDAY=-1FR",
         RepeatSpec(RepeatUnit::month, 1, {}, {}, Nth{-1, 6}, {}, End::never(), 2)},
        {"FREQ=YEARLY;BYMONTH=12,1;BYMONTHDAY=31,-1,31",
         RepeatSpec(RepeatUnit::year, 1, {}, {31, -1}, std::nullopt, {1, 12}, End::never(), 2)},
        {"FREQ=YEARLY;BYMONTH=3;BYDAY=2SU",
         RepeatSpec(RepeatUnit::year, 1, {}, {}, Nth{2, 1}, {3}, End::never(), 2)},
        {"FREQ=YEARLY;UNTIL=20301231",
         RepeatSpec(RepeatUnit::year, 1, {}, {}, std::nullopt, {}, End::onDay({2030, 12, 31}), 2)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(specOf(c.text), c.spec) << c.text;
    }
}

TEST(RepeatSpec, ReadsHandBuiltRulesTheTextCannotHold) {
    RecurrenceRule weekly = *RecurrenceRule::parse("FREQ=WEEKLY;BYDAY=TU");
    // The field is set after parsing to reach fromRule with a combination the text form does not
    // offer.
    weekly.byMonthDay = {15};
    EXPECT_EQ(RepeatSpec::fromRule(weekly, std::nullopt),
              (RepeatSpec(RepeatUnit::week, 1, {3}, {}, std::nullopt, {}, End::never(), 2)))
        << "month days of a weekly rule are not carried over";

    RecurrenceRule both = *RecurrenceRule::parse("FREQ=DAILY;COUNT=4");
    // The end value is borrowed from a second parsed rule, so the rule holds a count and an end
    // day at once. The count wins and the end day is ignored.
    both.until = RecurrenceRule::parse("FREQ=DAILY;UNTIL=20250101")->until;
    EXPECT_EQ(RepeatSpec::fromRule(both, std::nullopt),
              (RepeatSpec(RepeatUnit::day, 1, {}, {}, std::nullopt, {}, End::afterCount(4), 2)));
}

// An UNTIL in UTC is an instant, so its calendar day depends on the zone. The pairs one second
// apart pin the exact local midnight: 21:59:59Z is 23:59:59 in Berlin on 26 October, and 22:00:00Z
// is already the 27th. Without a zone the UTC day is used.
TEST(RepeatSpec, UntilTimesBecomeDaysInTheGivenZone) {
    const std::optional<Zone> berlin = Zone::named("Europe/Berlin");
    const std::optional<Zone> newYork = Zone::named("America/New_York");
    const struct {
        const char* text;
        std::optional<Zone> zone;
        DayKey lastDay;
    } cases[] = {
        // 23:30 UTC on the eve of the spring change is 00:30 the next day in Berlin.
        {"FREQ=DAILY;UNTIL=20240330T233000Z", berlin, {2024, 3, 31}},
        {"FREQ=DAILY;UNTIL=20240330T233000Z", Zone::gmt(), {2024, 3, 30}},
        {"FREQ=DAILY;UNTIL=20240330T233000Z", std::nullopt, {2024, 3, 30}},
        // On the autumn change Berlin is one hour ahead again by 01:00 UTC.
        {"FREQ=DAILY;UNTIL=20241026T215959Z", berlin, {2024, 10, 26}},
        {"FREQ=DAILY;UNTIL=20241026T220000Z", berlin, {2024, 10, 27}},
        {"FREQ=DAILY;UNTIL=20241103T035959Z", newYork, {2024, 11, 2}},
        {"FREQ=DAILY;UNTIL=20241103T040000Z", newYork, {2024, 11, 3}},
        // A floating time is its written day in every zone.
        {"FREQ=DAILY;UNTIL=20240330T233000", berlin, {2024, 3, 30}},
        {"FREQ=DAILY;UNTIL=20240331", newYork, {2024, 3, 31}},
    };
    for (const auto& c : cases) {
        const std::optional<RepeatSpec> spec = specOf(c.text, c.zone);
        // A fatal check, because the next lines dereference the spec.
        ASSERT_TRUE(spec) << c.text;
        EXPECT_EQ(spec->end, End::onDay(c.lastDay))
            << c.text << " in " << (c.zone ? c.zone->identifier() : "no zone");
    }
}

// Interval, end and first day of the week carry over to another unit; weekdays, month days, nth
// weekday and months are cleared. Switching to the unit already set changes nothing, so the month
// day and the nth weekday stay.
TEST(RepeatSpec, SwitchingUnitsKeepsOnlyWhatUnitsShare) {
    const RepeatSpec monthly(RepeatUnit::month, 3, {}, {1}, Nth{2, 3}, {}, End::afterCount(4), 1);
    EXPECT_EQ(monthly.switching(RepeatUnit::month), monthly);
    EXPECT_EQ(monthly.switching(RepeatUnit::week),
              (RepeatSpec(RepeatUnit::week, 3, {}, {}, std::nullopt, {}, End::afterCount(4), 1)));
    const RepeatSpec weekly(RepeatUnit::week, 1, {2, 4}, {}, std::nullopt, {}, End::never(), 2);
    EXPECT_EQ(weekly.switching(RepeatUnit::year),
              (RepeatSpec(RepeatUnit::year, 1, {}, {}, std::nullopt, {}, End::never(), 2)));
}

// A plain numeric sort would put -1 first. It stands for the last day of the month and so goes
// after 31.
TEST(RepeatSpec, SortedDaysPutTheLastDayLast) {
    EXPECT_EQ(RepeatSpec::sortedDays({-1, 15, 1, 15}), (std::vector<int>{1, 15, -1}));
    EXPECT_EQ(RepeatSpec::sortedDays({31, -1, 31, -1}), (std::vector<int>{31, -1}));
    EXPECT_EQ(RepeatSpec::sortedDays({}), std::vector<int>());
}

// The arguments are the start of the series, the first day to show and the number of days wanted.
// The series is always counted from its start, even when the days shown begin later.
TEST(RepeatSpec, UpcomingDaysCountFromTheStart) {
    const RepeatSpec weekly(RepeatUnit::week, 1, {}, {}, std::nullopt, {}, End::never(), 2);
    const DayKey monday(2025, 1, 6);
    EXPECT_EQ(weekly.upcomingDays(monday, {2025, 2, 1}, 3),
              (std::vector<DayKey>{{2025, 2, 3}, {2025, 2, 10}, {2025, 2, 17}}));
    RepeatSpec fiveTimes = weekly;
    // The five occurrences are 6, 13, 20 and 27 January and 3 February, so only the fifth falls on
    // or after 1 February, although three days were asked for.
    fiveTimes.end = End::afterCount(5);
    EXPECT_EQ(fiveTimes.upcomingDays(monday, {2025, 2, 1}, 3), (std::vector<DayKey>{{2025, 2, 3}}));
    RepeatSpec untilDay = weekly;
    untilDay.end = End::onDay({2025, 1, 20});
    EXPECT_EQ(untilDay.upcomingDays(monday, {2024, 1, 1}, 10),
              (std::vector<DayKey>{{2025, 1, 6}, {2025, 1, 13}, {2025, 1, 20}}))
        << "from a day before the start, the start is the first day; the end day is included";
    EXPECT_TRUE(weekly.upcomingDays(monday, monday, 0).empty());
    // The preview looks about forty years ahead, not further.
    const RepeatSpec rare(RepeatUnit::year, 41, {}, {}, std::nullopt, {}, End::never(), 2);
    // The start itself lies before 1 February 2025 and the next occurrence would be in 2066, so
    // nothing is left to show.
    EXPECT_TRUE(rare.upcomingDays(monday, {2025, 2, 1}, 3).empty());
    // No month has a day 0, so the result is empty instead of falling back to the start day.
    const RepeatSpec unreadable(RepeatUnit::month, 1, {}, {0}, std::nullopt, {}, End::never(), 2);
    EXPECT_TRUE(unreadable.upcomingDays(monday, monday, 3).empty());
}

// Raw texts are matched exactly: a capital letter or an empty text gives no unit.
TEST(RepeatSpec, UnitTexts) {
    for (const RepeatUnit unit : RepeatSpec::kAllUnits) {
        EXPECT_EQ(RepeatSpec::unitFromRaw(RepeatSpec::rawValue(unit)), unit);
    }
    EXPECT_EQ(RepeatSpec::rawValue(RepeatUnit::month), "month");
    EXPECT_FALSE(RepeatSpec::unitFromRaw("Month"));
    EXPECT_FALSE(RepeatSpec::unitFromRaw(""));
}

TEST(RepeatSetting, EqualityAndHashFollowTheCase) {
    const RepeatSpec weekly(RepeatUnit::week, 1, {}, {}, std::nullopt, {}, End::never(), 2);
    const RepeatSetting settings[] = {RepeatSetting::none(), RepeatSetting::unsupported(),
                                      RepeatSetting::rule(weekly),
                                      RepeatSetting::rule(weekly.switching(RepeatUnit::day))};
    // Four different settings must stay four entries, so none, unsupported and two different rules
    // may not compare equal to one another.
    std::unordered_set<RepeatSetting> distinct(std::begin(settings), std::end(settings));
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_EQ(
        RepeatSetting::rule(weekly),
        RepeatSetting::rule(RepeatSpec(RepeatUnit::week, 1, {}, {}, std::nullopt, {}, End::never(), 2)));
    // The lookup uses a freshly built equal value, so it succeeds only if equal settings also have
    // equal hashes.
    EXPECT_TRUE(distinct.count(
        RepeatSetting::rule(RepeatSpec(RepeatUnit::week, 1, {}, {}, std::nullopt, {}, End::never(), 2))));
    EXPECT_FALSE(RepeatSetting::none().spec());
    EXPECT_EQ(RepeatSetting::rule(weekly).spec(), weekly);
    EXPECT_NE(End::onDay({2025, 1, 1}), End::onDay({2025, 1, 2}));
    EXPECT_NE(End::afterCount(1), End::never());
}

}  // namespace
}  // namespace daybrook
