#include "month/CellMetrics.h"

#include <algorithm>

namespace daybrook {

double CellMetrics::laneTop() const {
    if (!isNarrow) {
        return 32.9;
    }
    return reservesHoliday ? 37.2 : 27.2;
}

int CellMetrics::laneCount(double rowHeight) const {
    if (compact) {
        return 0;
    }
    const double lanes = (rowHeight - laneTop() - 3) / laneHeight();
    return std::max(0, static_cast<int>(lanes));
}

bool CellMetrics::fitsDots(double rowHeight) const {
    // A compact head is the number's line under its padding; a holiday line adds its own.
    constexpr double kCompactHead = 2 + 18;
    constexpr double kHolidayLine = 10;
    constexpr double kDots = 2 + 5 + 1;
    const double head = compact ? kCompactHead + (reservesHoliday ? kHolidayLine : 0) : laneTop();
    return rowHeight >= head + kDots;
}

}  // namespace daybrook
