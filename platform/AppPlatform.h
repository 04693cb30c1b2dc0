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

    // The user's preferences, the system clock, the device's calendars, the desktop's
    // location service and the forecast service the preferences name.
    static AppPlatform standard();
};

// The device's calendars: the desktop's calendar service when its plugin is there and its
// source registry runs or can be started on the session bus, otherwise the calendar folders.
// Nothing waits for the registry's answer here: a registry that is slow to answer is still the
// service, whose store shows its calendars once it answers. The service's plugin loads only
// when its calendars are first read. DAYBROOK_DEVICE_STORE=eds or =folders forces one; a
// folder named by DAYBROOK_DEVICE_CALENDARS means the folders. Without a session bus the
// folders stand in, with a note that the desktop's calendars are not available here.
std::unique_ptr<DeviceCalendarStore> makeDeviceStore(Defaults& defaults);

// Where the calendar service stands on the session bus, as the bus itself tells.
enum class CalendarServicePresence {
    noSessionBus,
    // Its registry neither runs nor can be started: it is not installed.
    absent,
    // Its registry runs (answering or not) or the bus starts it when asked.
    present,
};
CalendarServicePresence calendarServicePresence();

}  // namespace daybrook
