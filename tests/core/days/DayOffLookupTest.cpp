/*
 * Checks a lookup that joins an optional holiday table with the entries of several calendars and
 * answers which days are off. Calendars are filtered by their effect when the lookup is built, and
 * their date ranges, both ends included, become single days. The table and the entries stay apart
 * when asked for by holiday() or entries(), but isOff() and offDays() merge them. Weekends play no
 * part in any of these answers.
 */
#include "days/DayOffLookup.h"

#include <gtest/gtest.h>

namespace daybrook {
namespace {

// Builds a calendar whose entries are numbered from 1 in the order given, so the second range of
// "a" has the ID "a-2" and a test can name the entry it expects.
AppCalendar calendarOf(const std::string& id, DayEffect effect,
                       const std::vector<std::pair<DayKey, DayKey>>& ranges) {
    AppCalendar calendar(id, id, effect);
    int number = 0;
    for (const auto& [from, through] : ranges) {
        calendar.add("", from, through, id + "-" + std::to_string(++number));
    }
    return calendar;
}

// Keeps the order in which the lookup returns entries, because the ordering test compares it
// directly.
std::vector<std::string> entryIDs(const DayOffLookup& lookup, const DayKey& day) {
    std::vector<std::string> ids;
    for (const DayEntry& entry : lookup.entries(day)) {
        ids.push_back(entry.id);
    }
    return ids;
}

TEST(DayOffLookup, OnlyCalendarsWhoseEffectIsOffAddDays) {
    AppCalendar unknownRule = calendarOf("rules", DayEffect::off(), {});
    // The calendar's effect is off, but an entry with an unknown rule has no days to give. It is
    // pushed directly because add() takes a date range.
    unknownRule.entries.push_back(DayEntry{"weekly", "", DayRule::unknown(JSONValue(1)), {}});
    const DayOffLookup lookup(
        std::nullopt,
        {calendarOf("off", DayEffect::off(), {{{2024, 5, 1}, {2024, 5, 3}}}),
         calendarOf("none", DayEffect::none(), {{{2024, 5, 2}, {2024, 5, 2}}}),
         calendarOf("other", DayEffect::other("x"), {{{2024, 5, 9}, {2024, 5, 9}}}), unknownRule});
    EXPECT_TRUE(lookup.hasEntries());
    for (const DayKey day : {DayKey(2024, 5, 1), DayKey(2024, 5, 2), DayKey(2024, 5, 3)}) {
        EXPECT_TRUE(lookup.isOff(day)) << day.description();
    }
    EXPECT_FALSE(lookup.isOff({2024, 5, 4}));
    EXPECT_FALSE(lookup.isOff({2024, 5, 9}));
    // The "none" calendar also covers May 2, yet its entry is left out of the list as well as out
    // of isOff().
    EXPECT_EQ(entryIDs(lookup, {2024, 5, 2}), std::vector<std::string>{"off-1"});
    EXPECT_TRUE(lookup.entries({2024, 5, 4}).empty());
    EXPECT_EQ(lookup.sortedEntryDays(),
              (std::vector<DayKey>{{2024, 5, 1}, {2024, 5, 2}, {2024, 5, 3}}));
}

TEST(DayOffLookup, EntriesOfADayFollowCalendarThenFirstDayThenListOrder) {
    const DayOffLookup lookup(std::nullopt,
                              {calendarOf("a", DayEffect::off(),
                                          {{{2024, 5, 2}, {2024, 5, 2}},
                                           {{2024, 4, 30}, {2024, 5, 6}},
                                           {{2024, 5, 2}, {2024, 5, 3}}}),
                               calendarOf("b", DayEffect::off(), {{{2024, 5, 1}, {2024, 5, 2}}})});
    // Within "a", a-2 comes first because it starts on April 30; a-1 and a-3 both start on May 2
    // and keep their list order. b-1 starts on May 1 but still follows, since calendar order ranks
    // above the first day.
    EXPECT_EQ(entryIDs(lookup, {2024, 5, 2}),
              (std::vector<std::string>{"a-2", "a-1", "a-3", "b-1"}));
    EXPECT_EQ(entryIDs(lookup, {2024, 5, 6}), std::vector<std::string>{"a-2"});
}

TEST(DayOffLookup, WithoutATableOnlyEntriesCount) {
    const DayOffLookup lookup(std::nullopt, {});
    EXPECT_FALSE(lookup.holiday({2024, 1, 1}));
    EXPECT_FALSE(lookup.isOff({2024, 1, 1}));
    EXPECT_FALSE(lookup.hasEntries());
    for (const int64_t year : {-500, 1954, 2024, 3000}) {
        // With no table there is no holiday data to run out of, so these years count as covered.
        // DaySpan relies on this to avoid marking such spans incomplete.
        EXPECT_TRUE(lookup.tableCovers(year));
    }
}

TEST(DayOffLookup, TableHolidaysAreOffAndMergeWithEntries) {
    const DayOffLookup holidaysOnly(HolidayTable::japan(), {});
    EXPECT_TRUE(holidaysOnly.isOff({2024, 1, 1}));
    EXPECT_FALSE(holidaysOnly.isOff({2024, 1, 2}));
    EXPECT_EQ(holidaysOnly.holiday({2024, 1, 1})->name, "元日");
    EXPECT_FALSE(holidaysOnly.tableCovers(2028));
    // Both ends are included: May 6 is in the result. April 27 is a Saturday and is absent, as it
    // is neither a holiday nor an entry.
    EXPECT_EQ(holidaysOnly.offDays({2024, 4, 27}, {2024, 5, 6}),
              (std::vector<DayKey>{
                  {2024, 4, 29}, {2024, 5, 3}, {2024, 5, 4}, {2024, 5, 5}, {2024, 5, 6}}));
    // A range whose end precedes its start yields no days; it is not swapped.
    EXPECT_TRUE(holidaysOnly.offDays({2024, 5, 6}, {2024, 4, 27}).empty());

    const DayOffLookup merged(
        HolidayTable::japan(),
        {calendarOf("trip", DayEffect::off(),
                    {{{2024, 5, 6}, {2024, 5, 8}}, {{2024, 4, 27}, {2024, 4, 27}}})});
    // May 6 is both a table holiday and the first day of trip-1, but appears once. April 27 comes
    // from the second entry and still sorts to the front.
    EXPECT_EQ(merged.offDays({2024, 4, 27}, {2024, 5, 10}), (std::vector<DayKey>{{2024, 4, 27},
                                                                                 {2024, 4, 29},
                                                                                 {2024, 5, 3},
                                                                                 {2024, 5, 4},
                                                                                 {2024, 5, 5},
                                                                                 {2024, 5, 6},
                                                                                 {2024, 5, 7},
                                                                                 {2024, 5, 8}}));
    EXPECT_EQ(merged.offDays({2024, 5, 7}, {2024, 5, 7}), (std::vector<DayKey>{{2024, 5, 7}}));
    // On a day that has both, entries() reports the calendar's entry and holiday() the table's
    // name, so neither hides the other.
    EXPECT_EQ(entryIDs(merged, {2024, 5, 6}), std::vector<std::string>{"trip-1"});
    EXPECT_EQ(merged.holiday({2024, 5, 6})->name, "休日");
}

}  // namespace
}  // namespace daybrook
