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

}  // namespace daybrook
