#pragma once

#include <optional>
#include <string>

#include "ics/EventColor.h"
#include "days/Instant.h"
#include "ics/RepeatSpec.h"

namespace daybrook {

// The fields of an event the editor lets the user change, edited as a plain value and handed
// to the event service when the user saves.
struct EventDraft {
    // "app:" or "ek:" and the calendar's own identifier; empty when none could be chosen.
    std::string calendarID;
    std::string title;
    bool isAllDay = false;
    // For an all-day draft any instant of the first day.
    Instant start = 0;
    // For an all-day draft any instant of the last day (not the day after).
    Instant end = 0;
    std::string location;
    std::string notes;
    // None: the calendar's colour.
    std::optional<EventColor> color;
    RepeatSetting repeatSetting = RepeatSetting::none();

    bool operator==(const EventDraft&) const = default;
};

}  // namespace daybrook
