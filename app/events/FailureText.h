#pragma once

#include <QCoreApplication>
#include <QString>

#include "DeviceStoreError.h"
#include "DeviceStoreNote.h"
#include "events/EventFailure.h"

namespace daybrook {

// The words the user reads for a failure of the event service or of the device's store,
// and for what keeps device calendars from showing.
class FailureText {
    Q_DECLARE_TR_FUNCTIONS(FailureText)

public:
    // Empty for a calendar or event that is gone.
    static QString of(const EventFailure& failure);
    static QString of(const DeviceStoreError& error);
    static QString of(const DeviceStoreNote& note);
    // Why none of the desktop's calendars show: "… not available yet: …" while the store
    // keeps asking its service.
    static QString ofUnavailableStore(const DeviceStoreError& reason);
    // An event that is not in the calendar as loaded: gone, or out of reach for the reason.
    static QString ofMissingEvent(const std::optional<DeviceStoreError>& unreachable);

private:
    static QString ofCalendarFile(EventCalendarStoreError error, const QString& fileName);
    // Why the calendars of the desktop are unavailable, as the end of a sentence.
    static QString unavailability(const DeviceStoreError& error);
};

}  // namespace daybrook
