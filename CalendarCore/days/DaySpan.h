#pragma once

#include <cstdint>

#include "days/Calendar.h"
#include "days/DayOffLookup.h"
#include "days/Holiday.h"
#include "days/Instant.h"

namespace daybrook {

// The counts of a range between two instants in a calendar. The first instant's day is not
// counted and the second's is; counts are negative when the second lies before the first.
struct DaySpan {
    // Calendar days from the first instant's day to the second's.
    int64_t days = 0;
    // Weekdays among the counted days less the counted days off on weekdays, signed as days.
    int64_t weekdays = 0;
    // Counted days off (holidays and day-off entries) that fall on weekdays.
    int64_t excludedHolidays = 0;
    // A holiday table was in use and the first or last counted day lies outside its years.
    bool holidaysIncomplete = false;

    DaySpan() = default;
    DaySpan(Instant from, Instant to, const Calendar& calendar);
    // Never walks the range: the week's weekend pattern gives the weekdays, and only the off
    // days inside the range are visited.
    DaySpan(Instant from, Instant to, const Calendar& calendar, const DayOffLookup* daysOff);
    // The same count with the days off of a table alone.
    DaySpan(Instant from, Instant to, const Calendar& calendar, const HolidayTable* holidays);

    int64_t weeks() const { return magnitude() / 7; }
    int64_t remainderDays() const { return magnitude() % 7; }
    int64_t inclusiveDays() const { return magnitude() + 1; }

    bool operator==(const DaySpan&) const = default;

private:
    int64_t magnitude() const { return days < 0 ? -days : days; }
};

}  // namespace daybrook
