#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QVariantList>

#include "days/DayKey.h"
#include "ics/Occurrence.h"
#include "month/CellMetrics.h"

namespace daybrook {

// The events of one month row over its day cells: all-day and multi-day events as bars in
// lanes, one-day timed events in the lanes their day leaves free, and per day the number of
// events that found no lane, shown in the day's last lane, which then holds nothing else.
struct MonthEventLayer {
    struct Placed {
        // The occurrence's id for a bar; for a one-day event its id, "#" and the column.
        std::string id;
        Occurrence occurrence;
        int first = 0;
        int last = 0;
        int lane = 0;
        bool filled = true;
        bool operator==(const Placed&) const = default;
    };

    struct Layout {
        std::vector<Placed> placed;  // in drawing order
        std::map<int, int> leftOut;  // column → events without a lane, only counts above 0
        std::set<int> atLeast;       // columns whose count is only of the events weighed
        bool operator==(const Layout&) const = default;
    };

    using Occurrences = std::function<const std::vector<Occurrence>&(const DayKey&)>;

    // `keys` are the row's seven days; `shown` says per column whether its day takes part.
    static Layout layout(const std::vector<DayKey>& keys, const std::vector<bool>& shown,
                         int laneCount, const Occurrences& occurrences);

    // Where the view draws the layout: the chips and the "+N" labels with their frames.
    struct Geometry {
        double cellWidth = 0;
        CellMetrics metrics;
        int laneCount = 0;
    };
    using ColorOf = std::function<QString(const Occurrence&)>;
    static QVariantList chips(const Layout& layout, const Geometry& geometry,
                              const std::vector<bool>& dimmed, const ColorOf& colorOf);
    static QVariantList overflows(const Layout& layout, const Geometry& geometry,
                                  const std::vector<bool>& dimmed);

private:
    static void freeLastLaneForCounts(Layout& layout, int laneCount);
};

}  // namespace daybrook
