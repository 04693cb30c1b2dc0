/*
 * Picks the row where a paged scroll stops: an offset becomes a fractional row, its direction from
 * the current row chooses a whole row, and that becomes an offset again. Nothing is kept between
 * calls.
 */
#include "month/RowSnap.h"

#include <algorithm>
#include <cmath>

#include "days/WeekGrid.h"

namespace daybrook {

std::optional<double> RowSnap::target(double proposedOffset) const {
    if (isFree || grid == nullptr || rowHeight <= 0) {
        return std::nullopt;
    }
    return rowHeight * static_cast<double>(restingRow(proposedOffset / rowHeight));
}

// Needs a grid, which target has checked. Without month snapping and with currentRow 10, position
// 10.05 stays at 10, 10.2 goes to 11 and 9.7 to 9.
int64_t RowSnap::restingRow(double position) const {
    const auto current = static_cast<double>(currentRow);
    int direction = 0;
    if (std::abs(position - current) >= kStayTolerance) {
        direction = position > current ? 1 : -1;
    }
    int64_t row = currentRow;
    if (snapsToMonth) {
        row = grid->monthStartRow(position, direction);
    } else if (direction > 0) {
        row = static_cast<int64_t>(std::ceil(position));
    } else if (direction < 0) {
        row = static_cast<int64_t>(std::floor(position));
    }
    return std::clamp<int64_t>(row, 0, grid->rowCount() - 1);
}

double RowSnap::settleDuration(double rows) {
    return std::min(0.4, 0.16 + 0.03 * rows);
}

double RowSnap::predictedRest(double offset, double velocity, double deceleration) {
    if (deceleration <= 0) {
        return offset;
    }
    // One factor keeps its sign, so direction survives the squaring: 1000 against 2000 travels
    // 250, and -1000 travels -250.
    return offset + velocity * std::abs(velocity) / (2 * deceleration);
}

}  // namespace daybrook
