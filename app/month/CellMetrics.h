#pragma once

namespace daybrook {

// The layout flags one month row shares between its day cells and its event layer, and the
// geometry of the event lanes that follows from them.
struct CellMetrics {
    static constexpr double kNarrowWidth = 76;

    bool compact = false;
    bool isNarrow = false;
    // Some day of the row has a holiday or day-off line, so every cell keeps room for one.
    bool reservesHoliday = false;

    static CellMetrics forRow(bool compact, double cellWidth, bool reservesHoliday) {
        return {compact, cellWidth < kNarrowWidth, reservesHoliday};
    }

    // The y of the first lane below the row's top: a narrow row gives a holiday line its own
    // room, a wide one has it beside the number.
    double laneTop() const;
    double laneHeight() const { return isNarrow ? 13 : 17; }
    double fontSize() const { return isNarrow ? 9.5 : 11; }
    // How many whole lanes fit under the head; compact rows have none.
    int laneCount(double rowHeight) const;
    // Whether a row of this height has room for the event dots under the day's head, so that
    // no dot is drawn over the next row.
    bool fitsDots(double rowHeight) const;

    bool operator==(const CellMetrics&) const = default;
};

}  // namespace daybrook
