#pragma once

#include <optional>
#include <vector>

#include "days/Calendar.h"
#include "DeviceCalendarStore.h"
#include "days/Instant.h"
#include "ics/RepeatSpec.h"

namespace daybrook {

// The bridge between the repeat editor's settings and the device store's repeat rules. The
// calendar given is the event service's: it turns end dates into days and days into end
// dates.
namespace DeviceRepeatRules {

// The setting the editor shows for a device event's rules: none without rules, a spec when
// the one rule is one the editor can show, unsupported for anything else (kept untouched).
RepeatSetting setting(const std::vector<DeviceRecurrenceRule>& rules, const Calendar& calendar);
// The same for an event, which may repeat by rules the store could not read into the rule
// form: those are unsupported too, never no repetition.
RepeatSetting setting(const DeviceEvent& event, const Calendar& calendar);

// The one rule of a spec for a series starting at `start`; no rules for none and unsupported.
std::vector<DeviceRecurrenceRule> rules(const RepeatSetting& setting, Instant start,
                                        const Calendar& calendar);

// 23:59:59 on the instant's day (the next existing time where that does not exist, the first
// where it occurs twice).
std::optional<Instant> endOfDay(Instant at, const Calendar& calendar);

}  // namespace DeviceRepeatRules

}  // namespace daybrook
