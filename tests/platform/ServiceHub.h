#pragma once

#include <memory>

#include "Defaults.h"
#include "EdsCalendarStore.h"
#include "TestSupport.h"
#include "days/Calendar.h"
#include "events/EventHub.h"

namespace daybrook::testing {

// The event service over the desktop's calendars, with preferences and a data folder of its
// own. The hub goes before the store it reads.
struct ServiceHub {
    explicit ServiceHub(bool usesDeviceCalendars) : defaults(scratch.defaultsFile()) {
        defaults.setBool("usesDeviceCalendars", usesDeviceCalendars);
        hub = std::make_unique<EventHub>(defaults, scratch.dataFolder(), Calendar(), store);
    }
    Scratch scratch;
    Defaults defaults;
    EdsCalendarStore store;
    std::unique_ptr<EventHub> hub;
};

}  // namespace daybrook::testing
