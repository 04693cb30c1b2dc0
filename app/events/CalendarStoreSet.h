#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "events/AppEventCalendarStore.h"
#include "events/CalendarStore.h"
#include "events/DeviceEventCalendarStore.h"

namespace daybrook {

// Every store of calendars the event service reads, in the order their calendars are listed
// and their occurrences gathered: the application's calendars, then the device's. A calendar
// identifier, a draft or an occurrence goes to the store that owns its calendar.
class CalendarStoreSet {
public:
    CalendarStoreSet(std::unique_ptr<AppEventCalendarStore> app,
                     std::unique_ptr<DeviceEventCalendarStore> device);

    AppEventCalendarStore& app() const { return *app_; }
    DeviceEventCalendarStore& device() const { return *device_; }
    const std::vector<CalendarStore*>& all() const { return all_; }

    // The store of the calendar with this identifier; none for a text no store owns.
    CalendarStore* storeOf(std::string_view calendarID) const;
    CalendarStore* storeOf(const Occurrence& occurrence) const {
        return storeOf(occurrence.calendarID.str());
    }
    // Every store's calendars, in the stores' order.
    std::vector<CalendarInfo> calendars() const;

private:
    std::unique_ptr<AppEventCalendarStore> app_;
    std::unique_ptr<DeviceEventCalendarStore> device_;
    std::vector<CalendarStore*> all_;
};

}  // namespace daybrook
