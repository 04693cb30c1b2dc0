/*
 * Turns events into drawing positions: timed events into columns side by side, events that span
 * days into lanes of a week row. Both entry points first adjust or clip the ranges, attach a
 * normalised sort key and sort, then place greedily in that order, so an item takes the first
 * column or lane that is free for it. Timed events pass through one Group, which collects a chain
 * of overlaps and writes it out on closing, when its number of columns is known.
 */
#include "days/TimedLayout.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "days/Unicode.h"

namespace daybrook {

namespace {

// The shifted seed makes the result depend on the order in which fields are mixed in, so swapping
// two values usually gives another hash.
std::size_t combinedHash(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// An end at or before the start is replaced: 600 to 600 becomes 600 to 615. A later end is
// returned as it is.
int64_t drawnEnd(int64_t start, int64_t end) {
    if (end > start) {
        return end;
    }
    // The room is measured before adding, so a start within the minimum length of the largest
    // value gets that value as its end instead of overflowing the sum.
    const int64_t room = std::numeric_limits<int64_t>::max() - start;
    return room < TimedLayout::minimumLength ? std::numeric_limits<int64_t>::max()
                                             : start + TimedLayout::minimumLength;
}

// An item with its id in the form texts are ordered by.
template <typename Placed>
struct Keyed {
    Placed placed;
    std::string sortKey;
};

template <typename Placed>
Keyed<Placed> keyed(Placed placed) {
    // The key is built once per item, not in each comparison of the sort, and before `placed` is
    // moved from, which would leave its id unspecified.
    std::string key = composedNFC(placed.id);
    return {std::move(placed), std::move(key)};
}

// One chain of overlapping events and the end of each column it has opened.
class Group {
public:
    explicit Group(std::vector<TimedLayout::Slot>& output) : output_(output) {}

    // `end_` counts only while there are members; after a close it still holds the previous
    // group's end.
    bool endsBy(int64_t start) const { return members_.empty() || start >= end_; }

    void place(const TimedLayout::Slot& item) {
        // Ends are exclusive, so a column ending exactly at the start is free. Events 0–60, 30–90
        // and 60–120 take columns 0, 1 and 0, and all three get a count of 2.
        auto column = std::find_if(columnEnds_.begin(), columnEnds_.end(),
                                   [&](int64_t end) { return end <= item.start; });
        if (column == columnEnds_.end()) {
            column = columnEnds_.insert(columnEnds_.end(), item.end);
        }
        *column = item.end;
        TimedLayout::Slot member = item;
        member.column = column - columnEnds_.begin();
        // The maximum is needed because a long early event can outlast those that start after it.
        end_ = members_.empty() ? item.end : std::max(end_, item.end);
        members_.push_back(std::move(member));
    }

    // Members wait until here because a later one may still open a column, and the count must be
    // the same for the whole group. Closing an empty group adds nothing.
    void close() {
        for (TimedLayout::Slot& member : members_) {
            member.columns = static_cast<int64_t>(columnEnds_.size());
            output_.push_back(std::move(member));
        }
        members_.clear();
        columnEnds_.clear();
    }

private:
    std::vector<TimedLayout::Slot>& output_;
    std::vector<TimedLayout::Slot> members_;
    std::vector<int64_t> columnEnds_;
    int64_t end_ = std::numeric_limits<int64_t>::min();
};

// Both ends are inclusive: columns 0–2 and 2–4 overlap, 0–1 and 2–4 do not.
bool barsOverlap(const WeekLanes::Bar& a, const WeekLanes::Bar& b) {
    return a.first <= b.last && b.first <= a.last;
}

}  // namespace

std::vector<TimedLayout::Slot> TimedLayout::slots(const std::vector<Item>& items) {
    std::vector<Keyed<Slot>> sorted;
    sorted.reserve(items.size());
    for (const Item& item : items) {
        sorted.push_back(keyed(Slot{item.id, item.start, drawnEnd(item.start, item.end), 0, 1}));
    }
    // The ends are swapped between the two sides, which sorts them descending while start and key
    // ascend. Group relies on the ascending starts.
    std::sort(sorted.begin(), sorted.end(), [](const Keyed<Slot>& a, const Keyed<Slot>& b) {
        return std::tie(a.placed.start, b.placed.end, a.sortKey) <
               std::tie(b.placed.start, a.placed.end, b.sortKey);
    });
    std::vector<Slot> slots;
    slots.reserve(sorted.size());
    Group group(slots);
    for (const Keyed<Slot>& item : sorted) {
        // An event that starts exactly when the group ends begins a new group.
        if (group.endsBy(item.placed.start)) {
            group.close();
        }
        group.place(item.placed);
    }
    // The loop closes a group only when a later event begins a new one, so the last is still
    // pending here.
    group.close();
    return slots;
}

std::vector<WeekLanes::Bar> WeekLanes::bars(const std::vector<DayKey>& week,
                                            const std::vector<Item>& items) {
    if (week.empty() || week.back() < week.front()) {
        return {};
    }
    const DayKey& weekFirst = week.front();
    const DayKey& weekLast = week.back();
    const int64_t firstDayNumber = weekFirst.dayNumber();
    std::vector<Keyed<Bar>> sorted;
    for (const Item& item : items) {
        // A reversed range covers no day.
        if (item.lastDay < item.firstDay || weekLast < item.firstDay || item.lastDay < weekFirst) {
            continue;
        }
        // Clipped to the week, then counted from its first day: with a week of day numbers
        // 100–106, an item of 98–102 gets columns 0 to 2.
        const int64_t first = std::max(item.firstDay, weekFirst).dayNumber() - firstDayNumber;
        const int64_t last = std::min(item.lastDay, weekLast).dayNumber() - firstDayNumber;
        sorted.push_back(keyed(Bar{item.id, 0, first, last}));
    }
    std::sort(sorted.begin(), sorted.end(), [](const Keyed<Bar>& a, const Keyed<Bar>& b) {
        const int64_t lengthA = a.placed.last - a.placed.first;
        const int64_t lengthB = b.placed.last - b.placed.first;
        return std::tie(lengthB, a.placed.first, a.sortKey) <
               std::tie(lengthA, b.placed.first, b.sortKey);
    });
    std::vector<std::vector<Bar>> lanes;
    std::vector<Bar> bars;
    bars.reserve(sorted.size());
    for (Keyed<Bar>& item : sorted) {
        Bar bar = std::move(item.placed);
        // Bars come by length, not by first column, so a gap may lie anywhere in a lane and each
        // bar in it has to be checked.
        const auto free =
            std::find_if(lanes.begin(), lanes.end(), [&](const std::vector<Bar>& lane) {
                return std::none_of(lane.begin(), lane.end(),
                                    [&](const Bar& placed) { return barsOverlap(placed, bar); });
            });
        // With no free lane this is the number of lanes, which is the index of the one appended
        // next. It is taken before appending, which would invalidate the iterator.
        bar.lane = free - lanes.begin();
        if (free == lanes.end()) {
            lanes.emplace_back();
        }
        lanes[static_cast<std::size_t>(bar.lane)].push_back(bar);
        bars.push_back(std::move(bar));
    }
    return bars;
}

}  // namespace daybrook

std::size_t std::hash<daybrook::TimedLayout::Slot>::operator()(
    const daybrook::TimedLayout::Slot& slot) const noexcept {
    std::size_t seed = std::hash<std::string>()(slot.id);
    for (const int64_t field : {slot.start, slot.end, slot.column, slot.columns}) {
        seed = daybrook::combinedHash(seed, std::hash<int64_t>()(field));
    }
    return seed;
}

std::size_t std::hash<daybrook::WeekLanes::Bar>::operator()(
    const daybrook::WeekLanes::Bar& bar) const noexcept {
    std::size_t seed = std::hash<std::string>()(bar.id);
    for (const int64_t field : {bar.lane, bar.first, bar.last}) {
        seed = daybrook::combinedHash(seed, std::hash<int64_t>()(field));
    }
    return seed;
}
