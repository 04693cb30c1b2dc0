#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "DeviceCalendarStore.h"
#include "days/Calendar.h"
#include "events/EventFailure.h"

namespace daybrook {

// An import into a device calendar whose store writes on a worker: begun on the window's
// thread (DeviceEventCalendarStore::beginImport), its events made and written on a worker
// (DeviceEventCalendarStore::runImport), and the result read back on the window's thread.
// Nothing reaches the calendar before the worker writes, and the writing keeps all or none.
struct DeviceImport {
    DeviceImport(std::unique_ptr<DeviceEventWriter> writer, std::string calendarIdentifier,
                 Calendar calendar)
        : writer(std::move(writer)),
          calendarIdentifier(std::move(calendarIdentifier)),
          calendar(std::move(calendar)) {}

    std::unique_ptr<DeviceEventWriter> writer;
    std::string calendarIdentifier;
    // The worker's own copy of the calendar the events' days and times are read in.
    Calendar calendar;

    // What the run gives.
    int taken = 0;
    std::optional<EventFailure> failure;
    bool isCancelled = false;
};

}  // namespace daybrook
