#pragma once

#include <cstdint>
#include <vector>

#include "days/Calendar.h"
#include "days/Instant.h"

namespace daybrook {

// A coming date on a given weekday, with the two facts people name it by: which of its
// kind it is in its month (the second Tuesday) and how many weeks ahead it lies.
struct WeekdayOccurrence {
    Instant date = 0;            // first instant of the day
    int64_t ordinalInMonth = 1;  // 1 to 5
    int64_t weeksFromToday = 0;  // calendar weeks from the starting day's week

    bool operator==(const WeekdayOccurrence&) const = default;
};

struct WeekdayLookup {
    // The next `count` days on `weekday` (1 = Sunday … 7 = Saturday) from the day of
    // `from` on, that day itself included, earliest first. Empty for a count below 1 or a
    // weekday outside 1 to 7.
    static std::vector<WeekdayOccurrence> upcoming(int weekday, Instant from, int64_t count,
                                                   const Calendar& calendar);
};

}  // namespace daybrook
