#include "days/YearPages.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace daybrook {

namespace {

// A drag shorter than this, in pages, springs back.
constexpr double kSpringBack = 0.08;
// A small month is 7 day cells wide and 7.6 high: a header line, the weekday line and up
// to six weeks.
constexpr double kCellsAcross = 7;
constexpr double kCellsDown = 7.6;
constexpr double kMeaningfulGain = 0.01;

double cellSize(const YearGridShape& shape, double width, double height, double spacing) {
    const auto columns = static_cast<double>(shape.columns);
    const auto rows = static_cast<double>(shape.rows);
    const double down = (height - (rows - 1) * spacing) / rows / kCellsDown;
    const double across = (width - (columns - 1) * spacing) / columns / kCellsAcross;
    // Not a number when either is: std::min would quietly pick the other.
    return std::isnan(down) || std::isnan(across) ? NAN : std::min(down, across);
}

}  // namespace

const std::array<YearGridShape, 4> YearGridShape::candidates = {
    YearGridShape{2, 6}, YearGridShape{3, 4}, YearGridShape{4, 3}, YearGridShape{6, 2}};

YearPages::YearPages(int64_t firstYear, int64_t lastYear)
    : firstYear_(firstYear), lastYear_(std::max(firstYear, lastYear)) {}

int64_t YearPages::clampedPage(int64_t page) const {
    return std::clamp<int64_t>(page, 0, count() - 1);
}

int64_t YearPages::clampedPage(double page) const {
    // Clamped while still a floating-point number, so that no conversion overflows.
    if (!(page > 0)) {
        return 0;
    }
    const auto last = static_cast<double>(count() - 1);
    return page >= last ? count() - 1 : static_cast<int64_t>(page);
}

int64_t YearPages::page(int64_t ofYear) const {
    if (ofYear <= firstYear_) {
        return 0;
    }
    return ofYear >= lastYear_ ? count() - 1 : ofYear - firstYear_;
}

int64_t YearPages::year(int64_t atPage) const {
    return firstYear_ + clampedPage(atPage);
}

int64_t YearPages::page(double atOffset) const {
    return clampedPage(std::round(atOffset));
}

int64_t YearPages::snappedPage(double position, int64_t from) const {
    const auto start = static_cast<double>(from);
    if (std::isnan(position) || std::abs(position - start) < kSpringBack) {
        return clampedPage(from);
    }
    return clampedPage(position > start ? std::ceil(position) : std::floor(position));
}

YearGridShape YearGridShape::best(double width, double height, double spacing) {
    YearGridShape best;
    double bestSize = -std::numeric_limits<double>::infinity();
    for (const YearGridShape& candidate : candidates) {
        const double size = cellSize(candidate, width, height, spacing);
        if (size > bestSize + kMeaningfulGain) {
            best = candidate;
            bestSize = size;
        }
    }
    return best;
}

}  // namespace daybrook
