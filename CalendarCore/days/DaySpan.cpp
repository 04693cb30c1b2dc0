#include "days/DaySpan.h"

#include <algorithm>

namespace daybrook {

DaySpan::DaySpan(Instant from, Instant to, const Calendar& calendar)
    : DaySpan(from, to, calendar, static_cast<const DayOffLookup*>(nullptr)) {}

DaySpan::DaySpan(Instant from, Instant to, const Calendar& calendar, const HolidayTable* holidays) {
    if (holidays == nullptr) {
        *this = DaySpan(from, to, calendar);
        return;
    }
    const DayOffLookup lookup(*holidays, {});
    *this = DaySpan(from, to, calendar, &lookup);
}

DaySpan::DaySpan(Instant from, Instant to, const Calendar& calendar, const DayOffLookup* daysOff) {
    // Day keys read in the calendar's zone differ by exactly the calendar's day count, and
    // their day numbers give weekdays without asking the calendar about each day.
    const DayKey start(from, calendar);
    const DayKey end(to, calendar);
    days = start.distance(end);
    if (days == 0) {
        return;
    }
    const int64_t count = days < 0 ? -days : days;
    const int64_t step = days < 0 ? -1 : 1;
    const WeekendDays weekend(calendar);

    // Every full week of counted days holds the weekend days of the first seven; the part
    // week holds those of its first count % 7 days.
    int64_t weekendsInWeek = 0;
    int64_t weekendsInPartWeek = 0;
    for (int64_t k = 1; k <= 7; ++k) {
        if (weekend.contains(DayTally::weekdayOf(start.dayNumber() + k * step))) {
            ++weekendsInWeek;
            if (k <= count % 7) {
                ++weekendsInPartWeek;
            }
        }
    }
    int64_t counted = (count / 7) * (7 - weekendsInWeek) + (count % 7 - weekendsInPartWeek);

    if (daysOff != nullptr) {
        const DayKey first = start.adding(step);
        const DayKey last = start.adding(days);
        const DayKey& low = std::min(first, last);
        const DayKey& high = std::max(first, last);
        holidaysIncomplete = daysOff->table() && !(daysOff->tableCovers(low.year()) &&
                                                   daysOff->tableCovers(high.year()));
        excludedHolidays = daysOff->offWeekdayCount(low, high, weekend);
        counted -= excludedHolidays;
    }
    weekdays = counted * step;
}

}  // namespace daybrook
