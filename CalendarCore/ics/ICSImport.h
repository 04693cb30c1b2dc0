#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "days/Result.h"
#include "ics/CalendarItem.h"
#include "ics/EventColor.h"
#include "ics/Occurrence.h"

namespace daybrook {

// Why a foreign file could not be imported.
enum class ICSImportError {
    // The text reads as iCalendar but holds no VCALENDAR.
    notCalendar,
    // The bytes do not read as iCalendar text at all.
    unreadable,
};

// A calendar file of another program, read for import: its name and colour, its events
// grouped into series with the zone definitions each needs, and what the import page shows
// before the user confirms. Reading changes nothing on disk.
struct ICSImport {
    std::optional<std::string> calendarName;
    std::optional<EventColor> color;
    std::vector<CalendarItem> items;
    int64_t repeatingCount = 0;
    // Repeating items whose rule the program cannot expand; they are still imported.
    int64_t unsupportedCount = 0;
    // Lines of the file that are not UTF-8; they are read as Latin-1.
    int64_t linesNotUtf8 = 0;
    // From the earliest first day to the latest last day of the items.
    std::optional<Occurrence::DayRange> span;

    static Result<ICSImport, ICSImportError> parse(std::string_view bytes);
    // The same, keeping the given string as the events' text instead of a copy of it.
    static Result<ICSImport, ICSImportError> parseOwned(std::string bytes);

    bool operator==(const ICSImport&) const = default;
};

}  // namespace daybrook
