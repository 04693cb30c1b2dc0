/*
 * Pins down how a year with a month number becomes a normal Month, and how that value is shifted,
 * ordered, printed and turned into days. The first test reads year and month back one by one. The
 * later ones compare whole Month values, so they rest on the normal form it establishes.
 */
#include "days/Month.h"

#include <gtest/gtest.h>

namespace daybrook {
namespace {

struct Carry {
    int64_t year;
    int64_t month;
    int64_t expectedYear;
    int expectedMonth;
};

// Month numbers past either end carry into the year, also below zero, where a truncating
// division would give the wrong year.
TEST(Month, OutOfRangeMonthsCarryIntoTheYear) {
    // For {-1, 0} the zero-based count is -1 * 12 - 1 = -13. Floored by 12 that is year -2 with
    // remainder 11, December; truncation would say year -1.
    const Carry cases[] = {
        {2025, 1, 2025, 1},   {2025, 12, 2025, 12},  {2025, 13, 2026, 1}, {2025, 0, 2024, 12},
        {2025, -11, 2024, 1}, {2025, -12, 2023, 12}, {2025, 25, 2027, 1}, {-1, 0, -2, 12},
    };
    for (const Carry& c : cases) {
        const Month month(c.year, c.month);
        EXPECT_EQ(month.year(), c.expectedYear) << c.year << "/" << c.month;
        EXPECT_EQ(month.month(), c.expectedMonth) << c.year << "/" << c.month;
    }
}

TEST(Month, AddingCrossesYears) {
    EXPECT_EQ(Month(2025, 11).adding(3), Month(2026, 2));
    EXPECT_EQ(Month(2025, 2).adding(-2), Month(2024, 12));
    // 2025 * 12 + 5 - 18 = 24287 = 2023 * 12 + 11, hence December 2023.
    EXPECT_EQ(Month(2025, 6).adding(-18), Month(2023, 12));
}

TEST(Month, FirstAndLastDayFollowLeapYears) {
    EXPECT_EQ(Month(2024, 2).lastDay(), DayKey(2024, 2, 29));
    // 1900 divides by 100 but not by 400, so it has no leap day; 2000 divides by 400 and keeps it.
    EXPECT_EQ(Month(1900, 2).lastDay(), DayKey(1900, 2, 28));
    EXPECT_EQ(Month(2000, 2).lastDay(), DayKey(2000, 2, 29));
    EXPECT_EQ(Month(2025, 12).firstDay(), DayKey(2025, 12, 1));
}

TEST(Month, ContainsOnlyItsOwnDays) {
    const Month june(2025, 6);
    EXPECT_TRUE(june.contains(DayKey(2025, 6, 1)));
    EXPECT_TRUE(june.contains(DayKey(2025, 6, 30)));
    EXPECT_FALSE(june.contains(DayKey(2025, 7, 1)));
    EXPECT_FALSE(june.contains(DayKey(2024, 6, 15)));
    EXPECT_EQ(Month::of(DayKey(2025, 6, 18)), june);
}

TEST(Month, OrderIsByYearThenMonth) {
    EXPECT_LT(Month(2024, 12), Month(2025, 1));
    EXPECT_LT(Month(2025, 1), Month(2025, 2));
    EXPECT_EQ(Month(2025, 3).description(), "2025-03");
    EXPECT_EQ(Month(987, 3).description(), "0987-03");
}

}  // namespace
}  // namespace daybrook
