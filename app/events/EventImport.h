#pragma once

#include <optional>
#include <string>

#include <QObject>
#include <QString>

#include "events/CalendarImport.h"
#include "events/CalendarStore.h"
#include "ics/EventColor.h"

namespace daybrook {

// A chosen calendar file read and waiting for the user to say where its events go, and
// their import into a calendar of any store.
class EventImport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<PendingImport>& pending() const { return pending_; }
    void setPending(std::optional<PendingImport> pending);

    // Parses a chosen file's bytes into the pending import, which keeps them as its text;
    // false when they do not read as a calendar.
    bool prepare(const std::string& fileName, std::string bytes);

    // The name and colour of a new calendar made for the pending file.
    std::string newCalendarName() const;
    EventColor newCalendarColor() const;

    // Adds the pending events to the store's calendar and lets them go; gives how many were
    // taken.
    EventResult<int> into(CalendarStore& store, const std::string& calendarID);

Q_SIGNALS:
    void pendingChanged();

private:
    std::optional<PendingImport> pending_;
};

}  // namespace daybrook
