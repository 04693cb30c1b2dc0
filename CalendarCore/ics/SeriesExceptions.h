#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "days/DayKey.h"
#include "ics/CalendarItem.h"
#include "ics/RepeatSpec.h"

namespace daybrook {

// What the user did to single occurrences of a series, by recurrence day: the deleted ones
// and the ones moved to another day. A preview of the series' next days leaves the deleted
// ones out and shows the moved ones on their own day.
struct SeriesExceptions {
    std::set<DayKey> deleted;
    std::map<DayKey, DayKey> moved;  // recurrence day → the day the occurrence now starts

    static SeriesExceptions of(const CalendarItem& series);

    // The first `limit` days from `start` on which the series shows, its rule given by the
    // spec, in order.
    std::vector<DayKey> upcomingDays(const RepeatSpec& spec, const DayKey& start,
                                     int64_t limit) const;

    bool operator==(const SeriesExceptions&) const = default;
};

}  // namespace daybrook
