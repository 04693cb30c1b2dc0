// A foreign file imported into a new calendar, as the import page does it: read, merged,
// written, and read back as the program's own calendar with every imported event.
#include <string>

#include "FuzzInput.h"
#include "ics/EventCalendar.h"
#include "ics/ICSImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace daybrook;
    auto file = ICSImport::parse(fuzzText(data, size));
    if (!file) {
        return 0;
    }
    EventCalendar calendar(file->calendarName.value_or("Imported"),
                           file->color.value_or(EventColor::defaultCalendar()));
    calendar.merge(std::move(file->items));
    if (file->span) {
        calendar.occurrences({file->span->first, file->span->first.adding(40)}, Zone::gmt());
    }
    EventCalendarLoad again = EventCalendar::read(calendar.encoded());
    fuzzRequire(again.calendar() != nullptr);
    fuzzRequire(again.calendar()->items().size() == calendar.items().size());
    return 0;
}
