/*
 * Checks the arithmetic behind a pager with one page per year, and the choice of a grid of twelve
 * cells. Years, scroll offsets and drag positions are turned into page indexes held within the
 * range, and the grid tests compare the columns and rows picked for a given area.
 */
#include "days/YearPages.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace daybrook {
namespace {

TEST(YearPages, RangeNeverRunsBackwards) {
    const YearPages pages(2030, 2020);
    EXPECT_EQ(pages.firstYear(), 2030);
    EXPECT_EQ(pages.lastYear(), 2030);
    EXPECT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.snappedPage(0.7, 0), 0);
}

TEST(YearPages, PagesAndYearsAreClamped) {
    const YearPages pages(1900, 2199);
    EXPECT_EQ(pages.count(), 300);
    struct Case {
        int64_t year;
        int64_t page;
    } years[] = {{1899, 0}, {1900, 0}, {2024, 124}, {2199, 299}, {2300, 299}};
    for (const Case& c : years) {
        EXPECT_EQ(pages.page(c.year), c.page) << c.year;
    }
    // Subtracting 1900 from the smallest integer would overflow, so the year has to be clamped
    // before it becomes an index.
    EXPECT_EQ(pages.page(std::numeric_limits<int64_t>::min()), 0);
    EXPECT_EQ(pages.page(std::numeric_limits<int64_t>::max()), 299);
    EXPECT_EQ(pages.year(-5), 1900);
    EXPECT_EQ(pages.year(124), 2024);
    EXPECT_EQ(pages.year(std::numeric_limits<int64_t>::max()), 2199);
}

// Infinite and huge offsets have to be clamped before the conversion to an integer, which is
// undefined for values out of range. NaN has no nearest page and gives page 0.
TEST(YearPages, OffsetsRoundToTheNearestPage) {
    const YearPages pages(1900, 2199);
    struct Case {
        double offset;
        int64_t page;
    } cases[] = {{2.5, 3},     {2.49, 2},      {-0.4, 0},       {-7, 0}, {298.6, 299},
                 {1e300, 299}, {-INFINITY, 0}, {INFINITY, 299}, {NAN, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(pages.page(c.offset), c.page) << c.offset;
    }
}

TEST(YearPages, SnapsBackOrOnInTheDragDirection) {
    const YearPages pages(1900, 2199);
    // A drag of 0.07 pages falls back and one of 0.08 moves on. Past that point the position is
    // rounded onward in the direction of the drag: 12.2 from page 10 gives 13, and 7.9 gives 7.
    // NaN stays on the starting page.
    struct Case {
        double position;
        int64_t from;
        int64_t page;
    } cases[] = {
        {10.07, 10, 10}, {10.08, 10, 11},     {9.95, 10, 10},     {9.5, 10, 9},
        {12.2, 10, 13},  {7.9, 10, 7},        {299.5, 299, 299},  {-0.5, 0, 0},
        {NAN, 10, 10},   {INFINITY, 10, 299}, {-INFINITY, 10, 0}, {0.5, -4, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pages.snappedPage(c.position, c.from), c.page)
            << c.position << " from " << c.from;
    }
}

TEST(YearGridShape, BestShapeGivesTheLargestCells) {
    struct Case {
        double width;
        double height;
        double spacing;
        YearGridShape shape;
    } cases[] = {
        {1000, 700, 10, {4, 3}},
        {400, 1200, 10, {2, 6}},
        {1400, 400, 10, {6, 2}},
        // Every candidate has negative cells: the least bad still wins.
        {0, 0, 10, {3, 4}},
        {0, 100, 10, {2, 6}},
        {NAN, 700, 10, {3, 4}},
        {1000, 700, NAN, {3, 4}},
    };
    for (const Case& c : cases) {
        const YearGridShape best = YearGridShape::best(c.width, c.height, c.spacing);
        EXPECT_EQ(best, c.shape) << c.width << "x" << c.height << " → " << best.columns << "x"
                                 << best.rows;
    }
}

TEST(YearGridShape, NearlyEqualSizesKeepTheEarlierShape) {
    // 2 × 6 gives cells of 10 (height-bound); 3 × 4 gives width ÷ 21 (width-bound).
    EXPECT_EQ(YearGridShape::best(21 * 10.005, 456, 0), (YearGridShape{2, 6}));
    // A later shape must win by more than a small margin: cells of 10.005 against 10 keep 2 × 6,
    // while 10.02 is enough for 3 × 4.
    EXPECT_EQ(YearGridShape::best(21 * 10.02, 456, 0), (YearGridShape{3, 4}));
}

}  // namespace
}  // namespace daybrook
