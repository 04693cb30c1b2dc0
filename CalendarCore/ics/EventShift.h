#pragma once

#include <variant>

#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/Instant.h"

namespace daybrook {

// Moves an event to another first day keeping its wall-clock times and the number of
// midnights it crosses, whatever the daylight-saving offsets of the two days.
namespace EventShift {

struct Moved {
    Instant start = 0;
    // Never before `start`.
    Instant end = 0;
    bool operator==(const Moved&) const = default;
};
// The start's or the end's wall-clock time does not exist on its new day.
struct MissingTime {
    bool operator==(const MissingTime&) const = default;
};
using Result = std::variant<Moved, MissingTime>;

// The calendar gives the zone; an end before the start counts as the start.
Result move(Instant start, Instant end, bool isAllDay, const DayKey& to, const Calendar& calendar);

}  // namespace EventShift

}  // namespace daybrook
