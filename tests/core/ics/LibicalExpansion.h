#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "days/DayKey.h"

namespace daybrook {

// One occurrence as libical sees the written bytes. Times are seconds: instants for UTC and
// zoned times, wall-clock seconds for floating times and dates.
struct SeenOccurrence {
    std::string uid;
    int64_t recurrence = 0;
    DayKey recurrenceDay;  // in the zone of its series
    int64_t start = 0;
    int64_t length = 0;  // wall-clock seconds (dates: whole days)
    std::string title;
    bool isOverride = false;

    auto operator<=>(const SeenOccurrence&) const = default;
};

// Every occurrence of every event in an iCalendar text that starts before the horizon (as
// seconds of the same kind as the times), expanded by libical: its recurrence iterator, its
// EXDATE values and the overrides' RECURRENCE-ID values, matched exactly.
std::vector<SeenOccurrence> expandWithLibical(const std::string& text, int64_t horizon);

}  // namespace daybrook
