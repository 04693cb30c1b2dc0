// An application calendar file of any bytes: read, its occurrences around its events, and
// written. What the program writes of a calendar it read reads back to the same text.
#include <string>

#include "FuzzInput.h"
#include "ics/EventCalendar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace daybrook;
    EventCalendarLoad load = EventCalendar::read(fuzzText(data, size), "fuzz");
    const EventCalendar* calendar = load.calendar();
    if (!calendar) {
        return 0;
    }
    for (const CalendarItem& item : calendar->items()) {
        const DayKey first = item.when().firstDay();
        calendar->occurrences({first.adding(-1), first.adding(40)}, Zone::gmt());
    }
    const std::string written = calendar->encoded();
    EventCalendarLoad again = EventCalendar::read(written);
    fuzzRequire(again.calendar() != nullptr);
    fuzzRequire(again.calendar()->encoded() == written);
    return 0;
}
