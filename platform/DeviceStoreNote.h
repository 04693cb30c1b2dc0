#pragma once

#include <QString>

#include "DeviceStoreError.h"

namespace daybrook {

// Something that keeps some of a device store's calendars or events from showing, for the
// application to word.
struct DeviceStoreNote {
    enum class Kind {
        // None of the store's calendars can be read; `reason` says why.
        storeUnavailable,
        // The calendar titled `calendarTitle` can't be opened; `reason` says why.
        calendarUnopenable,
        // `count` events of the calendar titled `calendarTitle` can't be read.
        eventsUnreadable,
    };

    Kind kind;
    DeviceStoreError reason = DeviceStoreError::Kind::serviceSilent;
    QString calendarTitle;
    int count = 0;

    bool operator==(const DeviceStoreNote&) const = default;
};

}  // namespace daybrook
