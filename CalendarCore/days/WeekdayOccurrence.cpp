#include "days/WeekdayOccurrence.h"

namespace daybrook {

std::vector<WeekdayOccurrence> WeekdayLookup::upcoming(int weekday, Instant from, int64_t count,
                                                       const Calendar& calendar) {
    std::vector<WeekdayOccurrence> occurrences;
    if (weekday < 1 || weekday > 7 || count < 1) {
        return occurrences;
    }
    const Instant startingDay = calendar.startOfDay(from);
    const int64_t lead = (weekday - calendar.weekday(startingDay) + 7) % 7;
    const int64_t startingWeek = calendar.dayOrdinal(calendar.startOfWeek(startingDay));
    // Dates are counted on from the starting date: stepping the instant by days would land
    // a day late once the zone skips a whole day at the date line.
    const Calendar::Components starting = calendar.components(startingDay);
    for (int64_t i = 0; i < count; ++i) {
        const std::optional<Instant> shifted =
            calendar.date(starting.year, starting.month, starting.day + lead + 7 * i);
        if (!shifted) {
            break;
        }
        const Instant date = calendar.startOfDay(*shifted);
        const int64_t week = calendar.dayOrdinal(calendar.startOfWeek(date));
        occurrences.push_back(
            {date, (calendar.components(date).day - 1) / 7 + 1, (week - startingWeek) / 7});
    }
    return occurrences;
}

}  // namespace daybrook
