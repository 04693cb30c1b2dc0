#pragma once

#include <string>
#include <vector>

#include "days/DayKey.h"
#include "ics/EventCalendar.h"
#include "days/Instant.h"
#include "days/Zone.h"

namespace daybrook {

// The sample calendars of a demonstration run: "Work" and "Personal" with thirteen events
// from two weeks before today to about two weeks after, some repeating, in Japanese for the
// language "ja" and in English otherwise. Timed events are wall times in the given zone; the
// items are stamped with `now`. Reads and writes no file.
std::vector<EventCalendar> demoCalendars(const std::string& language, const DayKey& today,
                                         const Zone& zone, Instant now);
// The same in the device's zone at the present moment.
std::vector<EventCalendar> demoCalendars(const std::string& language, const DayKey& today);

}  // namespace daybrook
