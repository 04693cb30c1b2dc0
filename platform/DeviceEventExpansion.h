#pragma once

#include <string>
#include <vector>

#include "Calendar.h"
#include "DeviceCalendarStore.h"
#include "EventCalendar.h"

namespace daybrook {

// The device events of one event file (an event with its changed occurrences, read as an
// iCalendar calendar): every occurrence overlapping [start, end), repeating events expanded
// with the application's own expansion. All-day events and floating times are read in the
// local calendar's zone. Every occurrence carries the item identifier given, which names
// the file, never the event's UID.
std::vector<DeviceEvent> expandDeviceEvents(const EventCalendar& file,
                                            const std::string& calendarIdentifier,
                                            const std::string& itemIdentifier, Instant start,
                                            Instant end, const Calendar& local);

// A readable repeat rule in the device store's form.
DeviceRecurrenceRule deviceRule(const RecurrenceRule& rule, const Zone& zone);

}  // namespace daybrook
