/*
 * Collects the deleted and moved occurrences of a series, keyed by the day the rule gives them,
 * and lays them over the days of a spec's rule, so that a preview reflects changes the rule alone
 * does not show.
 */
#include "ics/SeriesExceptions.h"

#include <algorithm>

namespace daybrook {

SeriesExceptions SeriesExceptions::of(const CalendarItem& series) {
    SeriesExceptions exceptions;
    if (!series.isRecurring()) {
        return exceptions;
    }
    exceptions.deleted = series.excludedDays(series.timeZone(Zone::gmt()));
    for (const CalendarItem& override : series.overrides()) {
        if (const std::optional<DayKey> day = override.recurrenceDay(&series)) {
            exceptions.moved[*day] = override.when().firstDay();
        }
    }
    return exceptions;
}

std::vector<DayKey> SeriesExceptions::upcomingDays(const RepeatSpec& spec, const DayKey& start,
                                                   int64_t limit) const {
    // Enough rule days that the exceptions cannot leave fewer than the limit.
    const auto extra = static_cast<int64_t>(deleted.size() + moved.size());
    std::vector<DayKey> days;
    for (const DayKey& day : spec.upcomingDays(start, start, limit + extra)) {
        if (deleted.contains(day)) {
            continue;
        }
        const auto change = moved.find(day);
        days.push_back(change == moved.end() ? day : change->second);
    }
    // A moved day can jump past its neighbours. Daily from the 1st with limit 3 and the 2nd moved
    // to the 20th, four rule days become 1, 20, 3, 4 and, sorted and cut, 1, 3, 4.
    std::sort(days.begin(), days.end());
    if (static_cast<int64_t>(days.size()) > limit) {
        days.resize(static_cast<std::size_t>(limit));
    }
    return days;
}

}  // namespace daybrook
