/*
 * Checks two layouts that place overlapping things side by side: timed events in columns within a
 * day, and day ranges as bars in lanes across a week. Both sort their items first and then give
 * each one the lowest place that is free, so the expected lists fix the order of the results as
 * well as the places. Inputs are given out of order in several cases to show that the caller's
 * order does not count.
 */
#include "days/TimedLayout.h"

#include <unordered_set>

#include <gtest/gtest.h>

namespace daybrook {
namespace {

using Slot = TimedLayout::Slot;
using Bar = WeekLanes::Bar;

TEST(TimedLayout, OverlapsShareColumnsWithinTheirGroup) {
    struct Case {
        const char* name;
        // An item is id, start and end. The order is by start, then the longer first, then id.
        std::vector<TimedLayout::Item> items;
        // After id, start and end come the column and the number of columns in the group. In the
        // first case C starts at 600, just as A ends, and takes over column 0; D starts at 660,
        // when B has ended too, so it opens a group of its own with one column.
        std::vector<Slot> slots;
    } cases[] = {
        {"a column frees up; an event starting at the group's end begins a new group",
         {{"D", 660, 720}, {"C", 600, 630}, {"B", 570, 660}, {"A", 540, 600}},
         {{"A", 540, 600, 0, 2},
          {"B", 570, 660, 1, 2},
          {"C", 600, 630, 0, 2},
          {"D", 660, 720, 0, 1}}},
        {"a chain of overlaps is one group",
         {{"A", 540, 600}, {"B", 590, 650}, {"C", 640, 700}},
         {{"A", 540, 600, 0, 2}, {"B", 590, 650, 1, 2}, {"C", 640, 700, 0, 2}}},
        {"the longer of two with one start comes first",
         {{"short", 600, 630}, {"long", 600, 700}},
         {{"long", 600, 700, 0, 2}, {"short", 600, 630, 1, 2}}},
        {"equal times go by id",
         {{"b", 600, 630}, {"a", 600, 630}, {"c", 600, 630}},
         {{"a", 600, 630, 0, 3}, {"b", 600, 630, 1, 3}, {"c", 600, 630, 2, 3}}},
        {"empty and reversed events last fifteen minutes",
         {{"empty", 600, 600}, {"reversed", 600, 590}, {"after", 615, 700}},
         {{"empty", 600, 615, 0, 2}, {"reversed", 600, 615, 1, 2}, {"after", 615, 700, 0, 1}}},
        {"a long event keeps its group open past a shorter one's column",
         {{"all", 0, 1440}, {"x", 60, 120}, {"y", 120, 180}, {"z", 100, 130}},
         {{"all", 0, 1440, 0, 3},
          {"x", 60, 120, 1, 3},
          {"z", 100, 130, 2, 3},
          {"y", 120, 180, 1, 3}}},
        {"far ends do not overflow",
         {{"end", INT64_MAX - 3, INT64_MAX - 3}},
         {{"end", INT64_MAX - 3, INT64_MAX, 0, 1}}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        // The fifteen-minute minimum counts for overlaps as well: "empty" at 600 lasts until 615
        // and shares its group with "reversed", while "after" at 615 touches neither. Near
        // INT64_MAX the added minutes stop at the largest value instead of wrapping round.
        EXPECT_EQ(TimedLayout::slots(c.items), c.slots) << c.name;
    }
}

// Compared byte by byte as given, the accented id would start with a plain "e" and come before
// "f".
TEST(TimedLayout, IdsAreOrderedByScalarValuesOfTheirComposedForms) {
    // "e" + combining acute composes to U+00E9, which sorts after "f"; "Z" before "a".
    const std::vector<Slot> slots =
        TimedLayout::slots({{"f", 0, 10}, {"e\xCC\x81", 0, 10}, {"a", 0, 10}, {"Z", 0, 10}});
    // Stops the test here on a wrong size, as the lines below index four slots.
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_EQ(slots[0].id, "Z");
    EXPECT_EQ(slots[1].id, "a");
    EXPECT_EQ(slots[2].id, "f");
    EXPECT_EQ(slots[3].id, "e\xCC\x81") << "the caller's id is kept as given";
}

// Seven days in a row; a bar's columns are offsets into them, so with 3 March first, 5 March is
// column 2.
std::vector<DayKey> weekFrom(const DayKey& first) {
    std::vector<DayKey> week;
    for (int i = 0; i < 7; ++i) {
        week.push_back(first.adding(i));
    }
    return week;
}

TEST(WeekLanes, StacksBarsInTheFirstFreeLane) {
    const std::vector<DayKey> week = weekFrom({2024, 3, 3});
    struct Case {
        const char* name;
        std::vector<WeekLanes::Item> items;
        // A bar is id, lane, first column and last column, both ends included. Length is measured
        // after cutting to the week: X spans four days but only two of them here, so Y with three
        // goes first. Equal lengths go by start, then by id.
        std::vector<Bar> bars;
    } cases[] = {
        {"longest first, items outside the week dropped",
         {{"X", {2024, 3, 1}, {2024, 3, 4}},
          {"Y", {2024, 3, 4}, {2024, 3, 6}},
          {"Z", {2024, 3, 8}, {2024, 3, 12}},
          {"W", {2024, 3, 10}, {2024, 3, 11}}},
         {{"Y", 0, 1, 3}, {"X", 1, 0, 1}, {"Z", 0, 5, 6}}},
        {"one day on the first day; more than the whole week",
         {{"first", {2024, 3, 3}, {2024, 3, 3}}, {"all", {2024, 2, 1}, {2024, 4, 1}}},
         {{"all", 0, 0, 6}, {"first", 1, 0, 0}}},
        {"two bars on one day stack, on neighbouring days they share a lane",
         {{"a", {2024, 3, 5}, {2024, 3, 5}},
          {"b", {2024, 3, 5}, {2024, 3, 5}},
          {"c", {2024, 3, 6}, {2024, 3, 6}}},
         {{"a", 0, 2, 2}, {"b", 1, 2, 2}, {"c", 0, 3, 3}}},
        {"a later lane fills before a new one opens",
         {{"long", {2024, 3, 3}, {2024, 3, 7}},
          {"left", {2024, 3, 3}, {2024, 3, 4}},
          {"right", {2024, 3, 8}, {2024, 3, 9}},
          {"middle", {2024, 3, 5}, {2024, 3, 6}}},
         {{"long", 0, 0, 4}, {"left", 1, 0, 1}, {"middle", 1, 2, 3}, {"right", 0, 5, 6}}},
        {"ranges touching the week's edges only",
         {{"before", {2024, 2, 20}, {2024, 3, 2}},
          {"edgeStart", {2024, 2, 20}, {2024, 3, 3}},
          {"edgeEnd", {2024, 3, 9}, {2024, 3, 20}},
          {"after", {2024, 3, 10}, {2024, 3, 20}}},
         {{"edgeStart", 0, 0, 0}, {"edgeEnd", 0, 6, 6}}},
        {"a reversed range covers no day", {{"reversed", {2024, 3, 6}, {2024, 3, 4}}}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeekLanes::bars(week, c.items), c.bars) << c.name;
    }
}

TEST(WeekLanes, NoWeekNoBars) {
    const std::vector<WeekLanes::Item> items = {{"a", {2024, 3, 5}, {2024, 3, 5}}};
    EXPECT_TRUE(WeekLanes::bars({}, items).empty());
    // The last day lies before the first, which leaves no day to cover.
    EXPECT_TRUE(WeekLanes::bars({{2024, 3, 9}, {2024, 3, 3}}, items).empty());
    // Only the first and last day of the week are read.
    EXPECT_EQ(WeekLanes::bars({{2024, 3, 3}, {2024, 3, 9}}, items),
              (std::vector<Bar>{{"a", 0, 2, 2}}));
}

TEST(TimedLayout, SlotsAndBarsHashByTheirFields) {
    // The two equal slots must hash alike to fall together; the third differs in its column and
    // column count.
    const std::unordered_set<Slot> slots = {
        {"a", 0, 10, 0, 1}, {"a", 0, 10, 0, 1}, {"a", 0, 10, 1, 2}};
    EXPECT_EQ(slots.size(), 2u);
    // Here the lane alone tells the second bar from the others.
    const std::unordered_set<Bar> bars = {{"a", 0, 1, 2}, {"a", 1, 1, 2}, {"a", 0, 1, 2}};
    EXPECT_EQ(bars.size(), 2u);
}

}  // namespace
}  // namespace daybrook
