#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "days/DayKey.h"

namespace daybrook {

// Places the timed events of one day side by side: events that overlap share the day's
// width in columns, and every event of a chain of overlaps gets the same number of columns.
struct TimedLayout {
    // The shortest an event is drawn, in the caller's unit (minutes on the hour grid).
    static constexpr int64_t minimumLength = 15;

    struct Item {
        std::string id;
        int64_t start = 0;
        int64_t end = 0;
    };

    struct Slot {
        std::string id;
        int64_t start = 0;
        int64_t end = 0;  // exclusive, after the minimum length is applied
        int64_t column = 0;
        int64_t columns = 1;  // columns of its group
        bool operator==(const Slot&) const = default;
    };

    // Slots in order of start, longer events first, then by id.
    static std::vector<Slot> slots(const std::vector<Item>& items);
};

// Stacks the bars of events that span days in one week row: each bar covers the columns of
// its days within the week and goes into the first lane where it touches no other bar.
struct WeekLanes {
    struct Item {
        std::string id;
        DayKey firstDay;  // inclusive range of days
        DayKey lastDay;
    };

    struct Bar {
        std::string id;
        int64_t lane = 0;   // from the top
        int64_t first = 0;  // first column, 0 = the week's first day
        int64_t last = 0;   // last column, inclusive
        bool operator==(const Bar&) const = default;
    };

    // `week` is the row's days in order; only its first and last are read. Bars of the
    // items that touch the week, longest first, then by first column, then by id.
    static std::vector<Bar> bars(const std::vector<DayKey>& week, const std::vector<Item>& items);
};

}  // namespace daybrook

template <>
struct std::hash<daybrook::TimedLayout::Slot> {
    std::size_t operator()(const daybrook::TimedLayout::Slot& slot) const noexcept;
};

template <>
struct std::hash<daybrook::WeekLanes::Bar> {
    std::size_t operator()(const daybrook::WeekLanes::Bar& bar) const noexcept;
};
