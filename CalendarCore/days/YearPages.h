#pragma once

#include <array>
#include <cstdint>

namespace daybrook {

// One page per year of a range, for the year view that scrolls from page to page.
class YearPages {
public:
    // The last year is never before the first.
    YearPages(int64_t firstYear, int64_t lastYear);

    int64_t firstYear() const { return firstYear_; }
    int64_t lastYear() const { return lastYear_; }
    int64_t count() const { return lastYear_ - firstYear_ + 1; }

    // Every page and year is clamped to the range.
    int64_t page(int64_t ofYear) const;
    int64_t year(int64_t atPage) const;
    // The nearest page to a scroll offset counted in pages.
    int64_t page(double atOffset) const;
    // Where a released scroll comes to rest: a small drag springs back to the page it
    // began on, any larger one moves at least one page in its direction.
    int64_t snappedPage(double position, int64_t from) const;

    bool operator==(const YearPages&) const = default;

private:
    int64_t clampedPage(int64_t page) const;
    int64_t clampedPage(double page) const;

    int64_t firstYear_;
    int64_t lastYear_;
};

// How the twelve small months of a year page are arranged.
struct YearGridShape {
    int64_t columns = 3;
    int64_t rows = 4;

    static const std::array<YearGridShape, 4> candidates;

    // The shape that gives the largest day cells in the space; on nearly equal sizes the
    // earlier candidate.
    static YearGridShape best(double width, double height, double spacing);

    bool operator==(const YearGridShape&) const = default;
};

}  // namespace daybrook
