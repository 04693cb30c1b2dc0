#pragma once

#include <optional>

#include <QString>

namespace daybrook {

// Why a device store did not do what was asked, or why some of its calendars don't show. The
// store names the kind; the application words it for the user.
struct DeviceStoreError {
    enum class Kind {
        noAccess,
        calendarGone,
        calendarReadOnly,
        eventGone,
        // The calendar service gave the event's text, and it does not read as an event.
        eventUnreadable,
        eventFileUnreadable,
        movedToOtherCalendar,
        notSaved,
        // The calendar service did not answer in time: before writing, or while writing.
        serviceSilent,
        serviceSilentWhileSaving,
        // There is no session bus to reach the calendar service on.
        noSessionBus,
        // The calendar service still works on an earlier change; nothing was changed.
        serviceBusy,
        pluginMissing,
        // The plugin is there but does not load; `detail` holds the loader's own words.
        pluginUnloadable,
        // A calendar the service listed has left it since.
        calendarLeftService,
        // The service could not open a calendar; `detail` holds the service's own words.
        calendarRefused,
    };

    DeviceStoreError(Kind kind, QString detail = {}) : kind(kind), detail(std::move(detail)) {}

    Kind kind;
    QString detail;

    bool operator==(const DeviceStoreError&) const = default;
};

// Nothing when the store did what was asked.
using DeviceStoreFailure = std::optional<DeviceStoreError>;

}  // namespace daybrook
