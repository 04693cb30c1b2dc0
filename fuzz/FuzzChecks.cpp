/*
 * Holds the property checks that the fuzz targets run on arbitrary bytes. Input that the parser
 * turns down counts as a pass, because the properties concern what was accepted. From there the
 * checks follow one pattern: read, use the result, write it and read it again, or compare the
 * occurrences found with the window and the limits. Several calls drop their result, as they are
 * made to bring out crashes.
 */
#include "FuzzChecks.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "days/Calendar.h"
#include "ics/EventCalendar.h"
#include "ics/ICSComponent.h"
#include "ics/ICSImport.h"

namespace daybrook {

namespace {

// Goes down into nested components by recursion and tries each way of reading a line on the
// others. Asking for a nested component may be what makes the reader parse it, so the caller
// compares the text from before and after.
void readEveryLine(const ICSComponent& component) {
    for (const ICSEntryRef entry : component.entries) {
        if (const ICSComponent* nested = entry.component()) {
            readEveryLine(*nested);
            continue;
        }
        std::string unfolded;
        if (const std::optional<ICSLineView> view = entry.lineView(unfolded)) {
            view->firstParameterValue("TZID");
            view->firstParameterValue("VALUE");
        }
        std::string value;
        entry.valueView(value);
        entry.parameters();
        if (const std::optional<ICSProperty> property = entry.property()) {
            ICSText::unescape(property->value);
            ICSText::dateTime(property->value);
            ICSText::duration(property->value);
        }
    }
}

bool readerKeepsText(std::string_view text, ICSNestedComponents nested) {
    const auto parsed = ICSComponent::parse(text, nested);
    if (!parsed) {
        return true;
    }
    for (const ICSComponent& component : parsed->components) {
        const std::string written = component.text();
        readEveryLine(component);
        // Reading must leave the written form as it was, even where nested components are read
        // when asked for.
        if (component.text() != written) {
            return false;
        }
        // The text of one component has to come back as exactly one component with the same text.
        const auto again = ICSComponent::parse(written, nested);
        if (!again || again->components.size() != 1 ||
            again->components.front().text() != written) {
            return false;
        }
    }
    return true;
}

// Zones with a skipped and a repeated hour, a half-hour change, a day-long jump and none.
constexpr std::array<const char*, 8> kZones = {
    "UTC",          "Europe/Berlin",       "America/New_York", "Pacific/Auckland",
    "Pacific/Apia", "Australia/Lord_Howe", "Asia/Kolkata",     "America/Sao_Paulo"};

// At most the expansion's total, and on each day at most its day's limit of those that begin
// there. One series' limit of start days bounds no more than that series: several series
// together give more.
bool withinExpansionLimits(const std::vector<Occurrence>& found) {
    if (found.size() > EventCalendar::expansionLimit) {
        return false;
    }
    std::map<DayKey, std::size_t> beginning;
    for (const Occurrence& occurrence : found) {
        // The count is raised before it is compared, so a day holding exactly the limit passes and
        // the next one fails.
        if (++beginning[occurrence.days.first] > EventCalendar::dayOccurrenceLimit) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool FuzzChecks::reader(std::string_view text) {
    return readerKeepsText(text, ICSNestedComponents::readWhenAsked) &&
           readerKeepsText(text, ICSNestedComponents::readNow);
}

bool FuzzChecks::calendarRead(std::string_view text) {
    EventCalendarLoad load = EventCalendar::read(text, "fuzz");
    const EventCalendar* calendar = load.calendar();
    if (!calendar) {
        return true;
    }
    for (const CalendarItem& item : calendar->items()) {
        // The window runs from the day before the item to 40 days after it, which takes in repeats
        // as well as the first occurrence.
        const DayKey first = item.when().firstDay();
        calendar->occurrences({first.adding(-1), first.adding(40)}, Zone::gmt());
    }
    const std::string written = calendar->encoded();
    EventCalendarLoad again = EventCalendar::read(written);
    return again.calendar() && again.calendar()->encoded() == written;
}

bool FuzzChecks::occurrences(std::string_view bytes) {
    constexpr std::size_t kHead = 4;
    if (bytes.size() < kHead) {
        return true;
    }
    // A plain char may be signed, and a negative value would spoil the index and the shifts below.
    const auto byte = [bytes](std::size_t at) { return static_cast<uint8_t>(bytes[at]); };
    // The zone, the first day within about 90 years of 1980, and the window's length.
    const Zone zone = *Zone::named(kZones[byte(0) % kZones.size()]);
    // Bytes 1 and 2 form a big-endian number: 1 and 2 give 258, which is 15 September 1980. The
    // remainder keeps the offset below 33,000 days.
    const DayKey first = DayKey(1980, 1, 1).adding((int64_t(byte(1)) << 8 | byte(2)) % 33000);
    // Both ends belong to the window, so it spans 1 to 120 days.
    const Occurrence::DayRange window{first, first.adding(byte(3) % 120)};
    EventCalendarLoad load = EventCalendar::read(bytes.substr(kHead), "fuzz");
    if (!load.calendar()) {
        return true;
    }
    const std::vector<Occurrence> found = load.calendar()->occurrences(window, zone);
    if (!withinExpansionLimits(found) ||
        !std::is_sorted(found.begin(), found.end(), occurrenceOrder)) {
        return false;
    }
    const Calendar calendar(zone);
    for (const Occurrence& occurrence : found) {
        // An occurrence need only overlap the window, so one that began earlier is accepted. The
        // last comparison fails both an all-day occurrence with a start and a timed one without.
        if (occurrence.days.first > window.last || occurrence.days.last < window.first ||
            occurrence.days.first > occurrence.days.last ||
            occurrence.start.has_value() == occurrence.isAllDay) {
            return false;
        }
        if (occurrence.start) {
            // Equal start and end pass, as an event may have no length.
            if (*occurrence.start > *occurrence.end) {
                return false;
            }
            occurrence.minutes(occurrence.days.first, calendar);
        }
    }
    return true;
}

bool FuzzChecks::importMerge(std::string_view text) {
    auto file = ICSImport::parse(text);
    if (!file) {
        return true;
    }
    EventCalendar calendar(file->calendarName.value_or("Imported"),
                           file->color.value_or(EventColor::defaultCalendar()));
    calendar.merge(std::move(file->items));
    if (file->span) {
        calendar.occurrences({file->span->first, file->span->first.adding(40)}, Zone::gmt());
    }
    EventCalendarLoad again = EventCalendar::read(calendar.encoded());
    // The items were moved into the calendar, so the count read back is compared with the merged
    // calendar's and not with the file's.
    return again.calendar() && again.calendar()->items().size() == calendar.items().size();
}

}  // namespace daybrook
