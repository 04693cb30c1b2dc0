/*
 * Packs one row's events into numbered lanes and turns the result into value maps for the view.
 * The layout step splits the shown days' occurrences, lets WeekLanes place the bars, fits one-day
 * timed events into the lanes left over and counts per column what found no lane, then clears the
 * last lane where a count must stand. The chips and overflows steps only place that result, so
 * their geometry needs the same lane count as the layout.
 */
#include "month/MonthEventLayer.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include <QVariantMap>

#include "days/TimedLayout.h"

namespace daybrook {

namespace {

constexpr double kDimmedOpacity = 0.35;

// An all-day event is treated as a bar even when it lasts a single day.
bool isOneDayTimed(const Occurrence& occurrence) {
    return !occurrence.isAllDay && occurrence.days.first == occurrence.days.last;
}

// A column past the end of the list counts as not dimmed.
double opacityAt(const std::vector<bool>& dimmed, int column) {
    const auto index = static_cast<std::size_t>(column);
    return index < dimmed.size() && dimmed[index] ? kDimmedOpacity : 1.0;
}

}  // namespace

// Pointers into the vectors returned by the callback are kept throughout, so those vectors must
// stay in place until this returns. With no shown column the result is empty.
MonthEventLayer::Layout MonthEventLayer::layout(const std::vector<DayKey>& keys,
                                                const std::vector<bool>& shown, int laneCount,
                                                const Occurrences& occurrences) {
    std::vector<int> columns;
    for (std::size_t c = 0; c < keys.size() && c < shown.size(); ++c) {
        if (shown[c]) {
            columns.push_back(static_cast<int>(c));
        }
    }
    Layout result;
    if (columns.empty()) {
        return result;
    }
    const DayKey rangeFirst = keys[static_cast<std::size_t>(columns.front())];
    const DayKey rangeLast = keys[static_cast<std::size_t>(columns.back())];

    std::map<int, std::vector<const Occurrence*>> oneDay;
    std::unordered_map<std::string, const Occurrence*> held;
    std::vector<std::string> heldOrder;
    for (const int c : columns) {
        for (const Occurrence& occurrence : occurrences(keys[static_cast<std::size_t>(c)])) {
            if (isOneDayTimed(occurrence)) {
                oneDay[c].push_back(&occurrence);
            } else if (auto [it, added] = held.try_emplace(occurrence.id, &occurrence); !added) {
                // An event over several days can turn up once per day but must become one bar. The
                // occurrence met last is used, in the place its id first took in heldOrder.
                it->second = &occurrence;
            } else {
                heldOrder.push_back(occurrence.id);
            }
        }
    }

    std::vector<WeekLanes::Item> items;
    items.reserve(heldOrder.size());
    for (const std::string& id : heldOrder) {
        const Occurrence& occurrence = *held.at(id);
        // Clipped to the span from the first to the last shown day: if that span is the 3rd to the
        // 8th, an event from the 1st to the 4th is laid out as the 3rd to the 4th.
        items.push_back({id, std::max(occurrence.days.first, rangeFirst),
                         std::min(occurrence.days.last, rangeLast)});
    }
    std::vector<std::set<int>> taken(keys.size());
    for (const WeekLanes::Bar& bar : WeekLanes::bars(keys, items)) {
        const auto first = static_cast<int>(bar.first);
        const auto last = static_cast<int>(bar.last);
        const auto lane = static_cast<int>(bar.lane);
        for (int c = first; c <= last; ++c) {
            taken[static_cast<std::size_t>(c)].insert(lane);
        }
        if (lane < laneCount) {
            result.placed.push_back({bar.id, *held.at(bar.id), first, last, lane, true});
        } else {
            for (int c = first; c <= last; ++c) {
                ++result.leftOut[c];
            }
        }
    }

    for (const auto& [c, events] : oneDay) {
        std::set<int>& lanes = taken[static_cast<std::size_t>(c)];
        for (const Occurrence* occurrence : events) {
            // Takes the lowest free lane. With three lanes and bars in 0 and 2, the first event
            // gets lane 1; the next reaches 3 and is counted as left out.
            int lane = 0;
            while (lanes.contains(lane)) {
                ++lane;
            }
            if (lane < laneCount) {
                result.placed.push_back(
                    {occurrence->id + "#" + std::to_string(c), *occurrence, c, c, lane, false});
                lanes.insert(lane);
            } else {
                ++result.leftOut[c];
            }
        }
    }
    freeLastLaneForCounts(result, laneCount);
    return result;
}

// A day with events left out shows their count in its last lane, so whatever lies in that
// lane there is left out too and counted; a bar left out is counted on each of its days,
// which then show a count as well.
void MonthEventLayer::freeLastLaneForCounts(Layout& layout, int laneCount) {
    const int last = laneCount - 1;
    bool changed = true;
    while (changed) {
        changed = false;
        for (auto placed = layout.placed.begin(); placed != layout.placed.end(); ++placed) {
            if (placed->lane != last) {
                continue;
            }
            bool coversCount = false;
            for (int c = placed->first; c <= placed->last; ++c) {
                coversCount = coversCount || layout.leftOut.contains(c);
            }
            if (!coversCount) {
                continue;
            }
            // If a bar over columns 2 to 4 lies in the last lane and only column 3 had a count, of
            // 1, the counts become 1, 2 and 1.
            for (int c = placed->first; c <= placed->last; ++c) {
                ++layout.leftOut[c];
            }
            // Erasing invalidates the iterator, so the scan starts over. Each such pass removes
            // one item, so the loop comes to an end.
            layout.placed.erase(placed);
            changed = true;
            break;
        }
    }
}

QVariantList MonthEventLayer::chips(const Layout& layout, const Geometry& geometry,
                                    const std::vector<bool>& dimmed, const ColorOf& colorOf) {
    const bool narrow = geometry.metrics.isNarrow;
    const double laneHeight = geometry.metrics.laneHeight();
    QVariantList chips;
    chips.reserve(static_cast<qsizetype>(layout.placed.size()));
    for (const Placed& placed : layout.placed) {
        const int span = placed.last - placed.first + 1;
        // The keys are the ones MonthBarFace::setValue reads. In cells 100 wide, a bar over
        // columns 2 to 4 starts at 202 and is 296 wide, or at 201 and 298 wide when narrow. A bar
        // across dimmed and undimmed days takes its opacity from its first column.
        chips.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(placed.id)},
            {QStringLiteral("title"), QString::fromStdString(placed.occurrence.title)},
            {QStringLiteral("color"), colorOf(placed.occurrence)},
            {QStringLiteral("filled"), placed.filled},
            {QStringLiteral("x"), geometry.cellWidth * placed.first + (narrow ? 1 : 2)},
            {QStringLiteral("y"), geometry.metrics.laneTop() + laneHeight * placed.lane},
            {QStringLiteral("width"), geometry.cellWidth * span - (narrow ? 2 : 4)},
            {QStringLiteral("height"), laneHeight - (narrow ? 1 : 2)},
            {QStringLiteral("opacity"), opacityAt(dimmed, placed.first)},
        });
    }
    return chips;
}

QVariantList MonthEventLayer::overflows(const Layout& layout, const Geometry& geometry,
                                        const std::vector<bool>& dimmed) {
    const double laneHeight = geometry.metrics.laneHeight();
    QVariantList labels;
    for (const auto& [column, count] : layout.leftOut) {
        // The label can use the last lane because freeLastLaneForCounts emptied it in this column.
        // In cells 100 wide, column 3 gets a label at 302, 96 wide.
        labels.append(QVariantMap{
            {QStringLiteral("column"), column},
            // "+12+": at least twelve more.
            {QStringLiteral("text"), layout.atLeast.contains(column)
                                         ? QStringLiteral("+%1+").arg(count)
                                         : QStringLiteral("+%1").arg(count)},
            {QStringLiteral("x"), geometry.cellWidth * column + 2},
            {QStringLiteral("y"),
             geometry.metrics.laneTop() + laneHeight * (geometry.laneCount - 1)},
            {QStringLiteral("width"), geometry.cellWidth - 4},
            {QStringLiteral("height"), laneHeight - 2},
            {QStringLiteral("opacity"), opacityAt(dimmed, column)},
        });
    }
    return labels;
}

}  // namespace daybrook
