#pragma once

#include <optional>

#include "days/DayKey.h"
#include "days/Instant.h"
#include "ics/CalendarItem.h"
#include "ics/ICSDateValue.h"

namespace daybrook {

// A repeating event cut at a day: the occurrences before the day stay with the old series,
// those from the day on go to a new series that carries the user's edit. Every store of
// events (the application's calendars and the device stores) splits and ends series here, so
// that each keeps what the user did to the series in the same way.
struct SeriesSplit {
    // The old series ended before the day; none when the day is on or before its first day.
    std::optional<CalendarItem> earlier;
    // The occurrences from the day on, under a new UID with SEQUENCE 0: editedFrom's series.
    CalendarItem later;

    // `series` is a repeating master with its overrides; `edited` is a copy of it on which
    // the editor's fields for the occurrence of the day were set through the item's setters
    // (title, time, location, notes, colour, repetition).
    static SeriesSplit of(const CalendarItem& series, const DayKey& day, const CalendarItem& edited,
                          Instant now);

    // The series from the day on with the edit: what the user changed against the occurrence
    // as the editor showed it goes to the series' own event, which keeps what the editor does
    // not show (alarms, categories, attendees, extension properties) and its rhythm from the
    // occurrence's own slot; an occurrence moved or retitled on its own stays so with the
    // edit, and the deleted and changed occurrences from the day on come along, renamed to
    // follow a moved series time. A repetition the edit did not change continues a COUNT with
    // the occurrences left. The UID stays the series'.
    static CalendarItem editedFrom(const CalendarItem& series, const DayKey& day,
                                   const CalendarItem& edited);

    // The series without any occurrence on or after the day, its exceptions and changed
    // occurrences from the day on dropped; none when nothing is left of it. An event that
    // does not repeat and lies before the day comes back unchanged.
    static std::optional<CalendarItem> endedBefore(const CalendarItem& series, const DayKey& before,
                                                   Instant now);
};

// The value that names the series' occurrence on the day: the day itself for an all-day
// series, the series' start time on that day in its zone for a timed one.
ICSDateValue occurrenceValue(const CalendarItem& series, const DayKey& day);

// A new SEQUENCE, LAST-MODIFIED and DTSTAMP for a changed event.
void touchItem(CalendarItem& item, Instant now);

}  // namespace daybrook
