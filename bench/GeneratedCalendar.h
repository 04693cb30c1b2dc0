#pragma once

#include <string>

namespace daybrook {

// The text of an application calendar of `eventCount` events of a realistic shape: timed in
// one of three zones (every fifth all-day), with stamps, a summary, a location and notes.
// Every other event repeats (daily, weekly on two weekdays, monthly by day or by nth
// weekday) with an exception, and every eighth event an override beside it.
std::string generatedCalendarText(int eventCount);

}  // namespace daybrook
