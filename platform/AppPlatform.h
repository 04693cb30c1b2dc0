#pragma once

#include <memory>

#include "Clock.h"
#include "Defaults.h"
#include "DeviceCalendarStore.h"

namespace daybrook {

// The platform services the application model starts from. The device store may use the
// preferences, so it is declared last and goes first.
struct AppPlatform {
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<DeviceCalendarStore> deviceStore;

    // The user's preferences, the system clock and the device's calendar folder.
    static AppPlatform standard();
};

}  // namespace daybrook
