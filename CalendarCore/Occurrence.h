#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Calendar.h"
#include "DayKey.h"
#include "EventColor.h"
#include "Instant.h"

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
    std::string id;
    // The UID of the item; an override carries the UID of its series.
    std::string itemID;
    std::string calendarID;
    std::string title;
    std::string location;
    // The item's own colour; absent when the calendar's colour applies.
    std::optional<EventColor> color;
    bool isAllDay = false;
    DayRange days;
    // Absent for an all-day occurrence.
    std::optional<Instant> start;
    std::optional<Instant> end;
    bool isRecurring = false;
    // The day of the series this occurrence stands for: the key of occurrence edits.
    DayKey recurrenceDay;

    // Minutes of the day (0 to 1440) that a timed occurrence covers on the day, read in the
    // calendar; nothing for an all-day occurrence or a day it does not show on.
    std::optional<std::pair<int64_t, int64_t>> minutes(const DayKey& day,
                                                       const Calendar& calendar) const;

    bool operator==(const Occurrence&) const = default;
};

// The order occurrences are listed in: by first day, all-day first, by start, longer spans
// first, then by title and identifier (compared as NFC texts).
bool occurrenceOrder(const Occurrence& a, const Occurrence& b);

}  // namespace daybrook
