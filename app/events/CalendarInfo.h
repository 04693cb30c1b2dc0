#pragma once

#include <string>

#include "ics/EventColor.h"

namespace daybrook {

// One calendar as the views list it: an application calendar ("app:" + its id) or a device
// calendar ("ek:" + the store's identifier).
struct CalendarInfo {
    enum class Kind { app, device };

    std::string id;
    std::string name;
    EventColor color = EventColor::defaultCalendar();
    Kind kind = Kind::app;
    // The device calendar's account, "" without one; always "" for an application calendar.
    std::string source;
    bool isWritable = false;
    bool isSubscription = false;

    bool operator==(const CalendarInfo&) const = default;
};

}  // namespace daybrook
