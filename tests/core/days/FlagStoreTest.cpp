/*
 * Exercises a set of calendar days: how edits report their effect, how a range query treats its
 * bounds, and how the set goes to JSON text and back. Two stores are equal when they hold the same
 * days, so an empty `FlagStore()` doubles as the expected result of a decoding that fails. Stores
 * are built inside the tests, so no state passes from one to the next.
 */
#include "days/FlagStore.h"

#include <gtest/gtest.h>

namespace daybrook {
namespace {

TEST(FlagStore, ToggleInsertAndRemoveReportWhatChanged) {
    FlagStore flags;
    EXPECT_TRUE(flags.toggle({2024, 5, 1}));
    EXPECT_EQ(flags.count(), 1u);
    EXPECT_TRUE(flags.contains({2024, 5, 1}));
    EXPECT_FALSE(flags.toggle({2024, 5, 1}));
    EXPECT_EQ(flags, FlagStore());

    flags.toggle({2024, 5, 1});
    // May 1 is already flagged and May 2 is listed twice, so one day is new: the result counts
    // days that changed, not list entries.
    EXPECT_EQ(flags.insert({{2024, 5, 1}, {2024, 5, 2}, {2024, 5, 2}}), 1u);
    EXPECT_EQ(flags.remove({{2024, 6, 1}, {2024, 6, 2}}), 0u);
    EXPECT_EQ(flags.remove({{2024, 5, 2}, {2024, 5, 2}, {2024, 6, 2}}), 1u);
    EXPECT_EQ(flags.sorted(), (std::vector<DayKey>{{2024, 5, 1}}));
    flags.removeAll();
    EXPECT_EQ(flags.count(), 0u);
}

TEST(FlagStore, ContainsAnyLooksAtBothEnds) {
    const DayKey from(2024, 5, 1);
    const DayKey through(2024, 5, 31);
    EXPECT_TRUE(FlagStore({{2024, 5, 31}}).containsAny(from, through));
    EXPECT_TRUE(FlagStore({{2024, 5, 1}}).containsAny(from, through));
    EXPECT_FALSE(FlagStore({{2024, 6, 1}, {2024, 4, 30}}).containsAny(from, through));
    EXPECT_FALSE(FlagStore().containsAny(from, through));
    // With the bounds swapped the range is empty, so May 10 isn't found although it lies between
    // them.
    EXPECT_FALSE(FlagStore({{2024, 5, 10}}).containsAny(through, from));
}

TEST(FlagStore, StoredFormIsCompactSortedAndVersioned) {
    EXPECT_EQ(FlagStore().encoded(), R"({"days":[],"version":1})");
    // Year 999 is padded to four digits, which keeps the order of the texts the same as the order
    // of the days.
    const FlagStore flags({{2024, 12, 1}, {2024, 1, 5}, {999, 1, 1}});
    EXPECT_EQ(flags.encoded(), R"({"days":["0999-01-01","2024-01-05","2024-12-01"],"version":1})");
    EXPECT_EQ(FlagStore::decoding(*flags.encoded()), flags);
    EXPECT_EQ(FlagStore::decoding(*FlagStore().encoded()), FlagStore());
}

TEST(FlagStore, DecodingKeepsAllOrNothing) {
    // Version 7 is accepted because the version just has to be an integer, and the repeated day
    // collapses into one.
    EXPECT_EQ(FlagStore::decoding(R"({"version": 7, "days": ["2024-05-01", "2024-05-01"]})"),
              FlagStore({{2024, 5, 1}}));
    // One bad entry discards the good ones too: month 13 in the first text also loses 2024-05-01.
    for (const char* text : {
             R"({"version": 1, "days": ["2024-05-01", "2024-13-01"]})",
             R"({"days": ["2024-05-01"]})",
             R"({"version": "1", "days": ["2024-05-01"]})",
             R"({"version": 1.5, "days": ["2024-05-01"]})",
             R"({"version": 1, "days": "2024-05-01"})",
             R"({"version": 1, "days": ["2024-05-01", 20240502]})",
             R"({"version": 1})",
             R"(["2024-05-01"])",
             R"({"version": 1, "days": ["2024-05-01"])",
             "",
         }) {
        EXPECT_EQ(FlagStore::decoding(text), FlagStore()) << text;
    }
}

}  // namespace
}  // namespace daybrook
