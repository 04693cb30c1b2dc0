/*
 * Keeps the application's and the device's calendar stores in one ordered list, which both the
 * search for an identifier's owner and the listing of calendars walk.
 */
#include "events/CalendarStoreSet.h"

#include <utility>

namespace daybrook {

// The raw pointers in all_ are taken after app_ and device_ are filled, as members are initialised
// in declaration order.
CalendarStoreSet::CalendarStoreSet(std::unique_ptr<AppEventCalendarStore> app,
                                   std::unique_ptr<DeviceEventCalendarStore> device)
    : app_(std::move(app)), device_(std::move(device)), all_{app_.get(), device_.get()} {}

CalendarStore* CalendarStoreSet::storeOf(std::string_view calendarID) const {
    for (CalendarStore* store : all_) {
        if (store->owns(calendarID)) {
            return store;
        }
    }
    return nullptr;
}

std::vector<CalendarInfo> CalendarStoreSet::calendars() const {
    std::vector<CalendarInfo> all;
    for (const CalendarStore* store : all_) {
        std::vector<CalendarInfo> listed = store->calendars();
        all.insert(all.end(), std::make_move_iterator(listed.begin()),
                   std::make_move_iterator(listed.end()));
    }
    return all;
}

}  // namespace daybrook
