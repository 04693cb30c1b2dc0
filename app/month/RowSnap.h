#pragma once

#include <cstdint>
#include <optional>

namespace daybrook {

class WeekGrid;

// Where a paged month scroll comes to rest: on a week row's top, or on a month's first week
// while the days of neighbouring months are hidden. Continuous scrolling stays free.
struct RowSnap {
    const WeekGrid* grid = nullptr;
    int64_t currentRow = 0;
    bool snapsToMonth = false;
    double rowHeight = 0;
    bool isFree = false;

    // A movement this small (in rows) goes back to the current row.
    static constexpr double kStayTolerance = 0.08;

    // The content offset to rest at for a proposed resting offset; nothing when free.
    std::optional<double> target(double proposedOffset) const;
    // The row for a proposed fractional row position.
    int64_t restingRow(double position) const;

    // The length of the settling spring for a distance in rows: longer for longer ways,
    // never above 0.4 s.
    static double settleDuration(double rows);
    // The offset where a flick at this velocity would come to rest by itself.
    static double predictedRest(double offset, double velocity, double deceleration);
};

}  // namespace daybrook
