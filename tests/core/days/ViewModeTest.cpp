/*
 * Checks that view settings survive being stored as text and read back, and that each setting
 * leads to the right weekday, step unit and timeline support.
 */
#include "days/ViewMode.h"

#include <gtest/gtest.h>

namespace daybrook {
namespace {

TEST(ViewPreferences, StoredTextsReadBackExactly) {
    for (WeekStart value : kAllWeekStarts) {
        EXPECT_EQ(weekStartFromRaw(rawValue(value)), value);
    }
    for (AdjacentMonthStyle value : kAllAdjacentMonthStyles) {
        EXPECT_EQ(adjacentMonthStyleFromRaw(rawValue(value)), value);
    }
    for (ViewMode value : kAllViewModes) {
        EXPECT_EQ(viewModeFromRaw(rawValue(value)), value);
    }
    EXPECT_EQ(weekStartFromRaw("monday"), WeekStart::monday);
    // Reading is exact: another case, a longer word or an empty text gives no value, and no
    // default steps in.
    for (const char* text : {"Monday", "weekday", ""}) {
        EXPECT_FALSE(weekStartFromRaw(text)) << text;
    }
    EXPECT_FALSE(viewModeFromRaw("List"));
}

TEST(ViewPreferences, FirstWeekdayAndSteps) {
    // Weekdays count from 1 for Sunday. The second argument decides for the system setting and is
    // ignored by the other two.
    EXPECT_EQ(firstWeekday(WeekStart::system, 7), 7);
    EXPECT_EQ(firstWeekday(WeekStart::sunday, 7), 1);
    EXPECT_EQ(firstWeekday(WeekStart::monday, 7), 2);
    // Fixes the place of list in the array, fifth, along with its text.
    EXPECT_EQ(rawValue(kAllViewModes[4]), "list");
    EXPECT_EQ(stepComponent(ViewMode::list), Calendar::Unit::weekOfYear);
    EXPECT_FALSE(supportsTimeline(ViewMode::list));
    EXPECT_TRUE(supportsTimeline(ViewMode::week));
    EXPECT_EQ(stepComponent(ViewMode::day), Calendar::Unit::day);
}

}  // namespace
}  // namespace daybrook
