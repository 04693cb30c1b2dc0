#pragma once

#include <chrono>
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

    // The user's preferences, the system clock, the device's calendars, the desktop's
    // location service and the forecast service the preferences name.
    static AppPlatform standard();
};

// The device's calendars: the desktop's calendar service when its source registry answers on
// the session bus within a short time and its plugin is there, otherwise the calendar folders.
// The service's plugin loads only when its calendars are first read.
// DAYBROOK_DEVICE_STORE=eds or =folders forces one; a folder named by
// DAYBROOK_DEVICE_CALENDARS means the folders.
std::unique_ptr<DeviceCalendarStore> makeDeviceStore(Defaults& defaults);

// Whether the calendar service's source registry answers on the session bus within the time;
// a ping starts it when the bus knows how to.
bool calendarServiceAnswers(std::chrono::milliseconds within);

}  // namespace daybrook
