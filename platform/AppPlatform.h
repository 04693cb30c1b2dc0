#pragma once

#include <memory>

#include "Clock.h"
#include "Defaults.h"
#include "DeviceCalendarStore.h"
#include "ForecastClient.h"
#include "LocationSource.h"

namespace daybrook {

// The platform services the application model starts from. The services after the
// preferences may use them, so they are declared later and go first.
struct AppPlatform {
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<DeviceCalendarStore> deviceStore;
    std::unique_ptr<LocationSource> location;
    std::unique_ptr<ForecastClient> forecast;

    // The user's preferences, the system clock, the device's calendar folder, the desktop's
    // location service and the forecast service the preferences name.
    static AppPlatform standard();
};

}  // namespace daybrook
