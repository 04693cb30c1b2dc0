// The expansion of a calendar's events into occurrences: the first bytes choose the display
// zone and the window, the rest is the calendar file. Every occurrence lies in the window,
// ends no earlier than it starts, and comes in display order.
#include <algorithm>
#include <array>
#include <string>

#include "FuzzInput.h"
#include "days/Calendar.h"
#include "ics/EventCalendar.h"

namespace daybrook {
namespace {

// Zones with a skipped and a repeated hour, a half-hour change, a day-long jump and none.
constexpr std::array<const char*, 8> kZones = {
    "UTC",          "Europe/Berlin",       "America/New_York", "Pacific/Auckland",
    "Pacific/Apia", "Australia/Lord_Howe", "Asia/Kolkata",     "America/Sao_Paulo"};

struct Window {
    Zone zone;
    Occurrence::DayRange days;
};

// Four bytes: the zone, the first day within about 90 years of 1980, and the window's length.
Window windowOf(const uint8_t* data) {
    const Zone zone = *Zone::named(kZones[data[0] % kZones.size()]);
    const int64_t offset = (int64_t(data[1]) << 8 | data[2]) % 33000;
    const DayKey first = DayKey(1980, 1, 1).adding(offset);
    const DayKey last = first.adding(data[3] % 120);
    return {zone, {first, last}};
}

}  // namespace
}  // namespace daybrook

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace daybrook;
    constexpr std::size_t kHead = 4;
    if (size < kHead) {
        return 0;
    }
    const Window window = windowOf(data);
    EventCalendarLoad load = EventCalendar::read(fuzzText(data + kHead, size - kHead), "fuzz");
    if (!load.calendar()) {
        return 0;
    }
    const std::vector<Occurrence> occurrences =
        load.calendar()->occurrences(window.days, window.zone);
    fuzzRequire(occurrences.size() <= EventCalendar::occurrenceLimit);
    fuzzRequire(std::is_sorted(occurrences.begin(), occurrences.end(), occurrenceOrder));
    const Calendar calendar(window.zone);
    for (const Occurrence& occurrence : occurrences) {
        fuzzRequire(occurrence.days.first <= window.days.last);
        fuzzRequire(occurrence.days.last >= window.days.first);
        fuzzRequire(occurrence.days.first <= occurrence.days.last);
        fuzzRequire(occurrence.start.has_value() == !occurrence.isAllDay);
        if (occurrence.start) {
            fuzzRequire(*occurrence.start <= *occurrence.end);
            occurrence.minutes(occurrence.days.first, calendar);
        }
    }
    return 0;
}
