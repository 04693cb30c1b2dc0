#pragma once

#include <optional>
#include <string_view>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace daybrook {

class EventHub;

// The bytes of one .ics file, as the calendar editor exports an application calendar: read
// whole, written unchanged.
struct ICSDocument {
    QByteArray data;

    // The calendar's iCalendar text as the event service holds it now; empty when the service
    // no longer holds a calendar of that "app:" identifier.
    static ICSDocument ofCalendar(const EventHub& events, std::string_view calendarID);
    // The whole file; empty when there is none or it cannot be read. Reading never fails.
    static ICSDocument read(const QString& path);
    // Writes the bytes to the local path atomically (the old file stays whole until the new
    // one is complete); the reason when that failed.
    std::optional<QString> write(const QString& path) const;

    // A file name for the calendar's name: trimmed; "/", "\", NUL and control characters
    // made "-"; leading dots dropped, so the file is not hidden; cut to 200 bytes at a
    // character boundary; "Calendar" when nothing is left; ".ics" added unless it ends so in
    // any case.
    static QString proposedFileName(const QString& name);
    // The export dialog's filter. Linux matches names case-sensitively.
    static QStringList nameFilters();

    bool operator==(const ICSDocument&) const = default;
};

}  // namespace daybrook
