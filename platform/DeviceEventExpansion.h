#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DeviceCalendarStore.h"
#include "days/Calendar.h"
#include "ics/EventCalendar.h"

namespace daybrook {

// The device events of one event file (events with their changed occurrences, read as an
// iCalendar calendar): every occurrence overlapping [start, end), repeating events expanded
// with the application's own expansion. All-day events and floating times are read in the
// local calendar's zone. Every occurrence carries the item identifier given, which names
// the file, never the event's UID; in a file of several events each event's identifier is
// the file's, "#" and its UID.
std::vector<DeviceEvent> expandDeviceEvents(const EventCalendar& file,
                                            const std::string& calendarIdentifier,
                                            const std::string& itemIdentifier, Instant start,
                                            Instant end, const Calendar& local);

// A readable repeat rule in the device store's form.
DeviceRecurrenceRule deviceRule(const RecurrenceRule& rule, const Zone& zone);
// The rules of an event as the store gives them: none when it does not repeat or its
// repetition cannot be read into the rule form.
std::vector<DeviceRecurrenceRule> deviceRules(const CalendarItem& item, const Calendar& local);

// The day of the series an occurrence stands for, from its occurrence date.
DayKey recurrenceDayOf(const CalendarItem& master, Instant occurrenceDate, const Calendar& local);

// Writes a device event's title, times, location and notes into an item; a field that did
// not change leaves its lines as they were. A timed event keeps its zone's form (a UTC time
// stays UTC) while the zone is the same.
void applyEventFields(const DeviceEvent& event, const Calendar& local, CalendarItem& item);
// Writes the event's repetition: rules equal to the item's own, or rules the store could not
// read and the caller left alone, change nothing; no rules remove the repetition; other
// rules replace it, dropping its exceptions.
void applyEventRules(const DeviceEvent& event, const Calendar& local, CalendarItem& item);
// The series' own event with the device event's edit applied, so that an edit of "this and
// future" occurrences keeps what the store's event does not carry (alarms, categories,
// attendees, extension properties, exceptions).
CalendarItem editedSeries(const DeviceEvent& event, const CalendarItem& master,
                          const Calendar& local);
// The text of an event that is gone, and the occurrence of it a new event stood for, that the
// new event is made from; with `laterOccurrences`, the new event stands for that occurrence
// and the later ones of the former series.
struct FormerEvent {
    const std::string* text = nullptr;
    std::optional<Instant> occurrence;
    bool laterOccurrences = false;
};

// A new event's item made from a former event's text (its first UID), under a new UID: for
// the later occurrences of a former series, what was left of the series from the occurrence's
// day on with the edit (its COUNT going on with the occurrences left, its exceptions and
// changed occurrences of those days); else the component of the changed occurrence standing
// for the former occurrence, or the series' own, with its properties and without changed
// occurrences, the device event's fields and rules written over it. An empty item with the
// fields for no text or one without an event.
CalendarItem newEventItem(const DeviceEvent& event, const FormerEvent& former,
                          const Calendar& local, Instant at);
// The RRULE value of a rule for the item's times.
std::string ruleText(const DeviceRecurrenceRule& rule, const CalendarItem& item,
                     const Calendar& local);

}  // namespace daybrook
