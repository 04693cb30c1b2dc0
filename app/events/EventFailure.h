#pragma once

#include <optional>
#include <string>
#include <variant>

#include "DeviceStoreError.h"
#include "days/Result.h"
#include "ics/EventCalendarStore.h"

namespace daybrook {

// Why the event service did not make a change. The views word it (see FailureText); a
// calendar or event that is gone has nothing to tell.
struct EventFailure {
    enum class Kind {
        // The calendar or event is no longer there, or there was nothing to do it with.
        gone,
        // An application calendar's file could not be written or removed: `fileError`,
        // `fileName`.
        calendarFile,
        // The chosen file does not read as a calendar.
        unreadableFile,
        // The device's store refused: `deviceError`.
        deviceStore,
    };

    static EventFailure gone() { return EventFailure(); }
    static EventFailure unreadableFile() {
        EventFailure failure;
        failure.kind = Kind::unreadableFile;
        return failure;
    }
    static EventFailure calendarFile(EventCalendarStoreError error, std::string fileName) {
        EventFailure failure;
        failure.kind = Kind::calendarFile;
        failure.fileError = error;
        failure.fileName = std::move(fileName);
        return failure;
    }
    static EventFailure deviceStore(DeviceStoreError error) {
        EventFailure failure;
        failure.kind = Kind::deviceStore;
        failure.deviceError = std::move(error);
        return failure;
    }

    // Whether the user is told: everything but a calendar or event that is gone.
    bool isTold() const { return kind != Kind::gone; }

    Kind kind = Kind::gone;
    std::optional<EventCalendarStoreError> fileError;
    std::string fileName;
    DeviceStoreFailure deviceError;

    bool operator==(const EventFailure&) const = default;
};

// What an operation of the event service gives: its value, or why it failed.
template <typename T = std::monostate>
using EventResult = Result<T, EventFailure>;

}  // namespace daybrook
