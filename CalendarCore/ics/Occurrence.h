#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/Instant.h"
#include "days/LocalDateTime.h"
#include "days/OptionalInstant.h"
#include "days/SharedText.h"
#include "days/Zone.h"
#include "ics/EventColor.h"
#include "ics/ICSDateValue.h"
#include "ics/OccurrenceID.h"

namespace daybrook {

// One appearance of an event on the calendar: its days in the display zone, its instants
// when timed, and what views need to draw and identify it.
struct Occurrence {
    // An inclusive range of days.
    struct DayRange {
        DayKey first;
        DayKey last;
        bool contains(const DayKey& day) const { return first <= day && day <= last; }
        bool operator==(const DayRange&) const = default;
    };

    // Calendar identifier, "|", item UID, "|", recurrence day text.
    OccurrenceID id;
    // The UID of the item; an override carries the UID of its series. Shared with the item
    // and with the id.
    SharedText itemID;
    // Shared by the occurrences of one calendar.
    SharedText calendarID;
    // Shared with the item.
    SharedText title;
    SharedText location;
    // The item's own colour; absent when the calendar's colour applies. The flags after it
    // take the room its optional leaves: a window keeps thousands of occurrences.
    [[no_unique_address]] std::optional<EventColor> color;
    bool isAllDay = false;
    bool isRecurring = false;
    DayRange days;
    // The day of the series this occurrence stands for: the key of occurrence edits.
    DayKey recurrenceDay;
    // Absent for an all-day occurrence.
    OptionalInstant start;
    OptionalInstant end;

    // Minutes of the day (0 to 1440) that a timed occurrence covers on the day, read in the
    // calendar; nothing for an all-day occurrence or a day it does not show on.
    std::optional<std::pair<int64_t, int64_t>> minutes(const DayKey& day,
                                                       const Calendar& calendar) const;

    bool operator==(const Occurrence&) const = default;
};

class CalendarItem;

// Wall-clock times of many events read in a few zones, as LocalDateTime::date,
// ICSDateValue::day and CalendarItem::recurrenceDay read them, but with each TZID resolved
// once and each zone's offsets remembered between its transitions: asking ICU for every
// occurrence would dominate the cost of an expansion or of reading a large file.
class ZoneClocks {
public:
    class Clock {
    public:
        explicit Clock(Zone zone) : zone_(std::move(zone)) {}
        int32_t offsetSeconds(Instant at);
        // The earlier instant of a repeated time; a skipped time is read with the offset
        // before the gap.
        Instant instant(const LocalDateTime& time);
        // The same for a wall-clock time given as seconds since 1970-01-01 00:00:00.
        Instant instant(int64_t wallClockSeconds);
        DayKey day(Instant at);
        int64_t dayNumber(Instant at);

    private:
        struct Stretch {
            Instant from;
            Instant to;
            int32_t offset;
        };
        const Stretch& stretchAt(Instant at);

        Zone zone_;
        std::vector<Stretch> stretches_;
    };

    explicit ZoneClocks(const Zone& display) : display_(&clock(display)) {}

    Clock& display() { return *display_; }
    Clock& clock(const Zone& zone);
    // The clock of an item's zone: the fallback for a floating time or an unknown TZID.
    Clock& clock(const ItemZone& zone, Clock& fallback);
    // The day a value falls on seen from the clock's zone, or as written without one.
    DayKey day(const ICSDateValue& value, Clock* seenFrom);
    // The day of the occurrence an override replaces, counted in its series' zone.
    std::optional<DayKey> recurrenceDay(const CalendarItem& item, const CalendarItem& series);

private:
    std::unordered_map<std::string, std::unique_ptr<Clock>> clocks_;
    std::unordered_map<std::string, Clock*> named_;
    Clock* display_;
};

// The instants of the occurrence of a timed event that starts on the day, read on the clock
// of the event's zone: a start the clocks skip is read with the offset before the gap, and
// the event keeps its length; the exact part of a length is elapsed time.
std::pair<Instant, Instant> placedSpan(const ItemTime::Timed& time, const DayKey& day,
                                       ZoneClocks::Clock& zone);

// The timed event's own time moved to the day `start` falls on, when its occurrence there
// spans exactly `start` to `end`; nothing otherwise. An edit that leaves the times as they
// were keeps the time as read: a start the clocks skip, a length of elapsed time.
std::optional<ItemTime> unchangedTime(const ItemTime::Timed& time, Instant start, Instant end,
                                      ZoneClocks::Clock& zone);

// The order occurrences are listed in: by first day, all-day first, by start, longer spans
// first, then by title and identifier (compared as NFC texts).
bool occurrenceOrder(const Occurrence& a, const Occurrence& b);

}  // namespace daybrook

template <>
struct std::hash<daybrook::Occurrence> {
    std::size_t operator()(const daybrook::Occurrence& occurrence) const noexcept;
};
