/*
 * Translates between the items of a calendar file and device events, in both directions. Reading
 * goes through expandDeviceEvents, which takes the file's occurrences over a window and describes
 * each as an event with its series' rules. Writing puts an event's fields and then its rules onto
 * an item; editedSeries does this on a copy of a series, newEventItem on a blank item or one made
 * from a former event's text. The fields go first because the rules are compared and written using
 * the item's time zone. Nothing is kept between calls.
 */
#include "DeviceEventExpansion.h"

#include <algorithm>
#include <string_view>

#include "ics/SeriesSplit.h"

namespace daybrook {

namespace {

Instant startOfDay(const DayKey& day, const Calendar& local) {
    // A day the calendar cannot turn into an instant falls back to the start of the day holding
    // instant 0.
    return day.date(local).value_or(local.startOfDay(0));
}

// The identifier of the zone a timed event is written in; none for a floating time.
std::optional<std::string> zoneIdentifier(const CalendarItem& item, const Zone& fallback) {
    const ItemTime::Timed* span = item.when().timedSpan();
    if (!span || span->zone.kind() == ItemZone::Kind::floating) {
        return std::nullopt;
    }
    return span->zone.timeZone(fallback).identifier();
}

// The instant the occurrence stood at in its series: the series' start time on its day.
Instant occurrenceDate(const CalendarItem& master, const DayKey& day, const Calendar& local) {
    const ItemTime::Timed* span = master.when().timedSpan();
    if (!span) {
        return startOfDay(day, local);
    }
    // The wall time is fixed and the instant worked out for each day, so a 09:00 series stays at
    // 09:00 when daylight saving shifts its instants by an hour.
    const LocalDateTime wallTime(day, span->start.minute, span->start.second);
    return wallTime.date(span->zone.timeZone(local.zone()));
}

// Matches by the day the change replaces, not the day it shows on: an occurrence moved from Monday
// to Wednesday is found under Monday. The pointer leads into the master's own overrides, so it
// must not outlive a change to them.
const CalendarItem* overrideOn(const CalendarItem& master, const DayKey& day) {
    for (const CalendarItem& changed : master.overrides()) {
        if (changed.recurrenceDay(&master) == day) {
            return &changed;
        }
    }
    return nullptr;
}

bool overlaps(Instant start, Instant end, Instant from, Instant to) {
    // An event without length needs its own test, as it could not end after the window's start
    // when it stands exactly there. For a window from 100 to 200, an event at 100 counts and one
    // at 200 does not; one from 50 to 100 is outside too.
    if (end <= start) {
        return start >= from && start < to;
    }
    return start < to && end > from;
}

std::optional<std::string> unlessEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// Title, place and times come from the occurrence; notes, zone and attendees from the changed
// occurrence when there is one. The identifiers and rules are the master's, so a changed
// occurrence still belongs to its series.
DeviceEvent describe(const Occurrence& occurrence, const CalendarItem& master,
                     const std::string& calendarIdentifier, const std::string& itemIdentifier,
                     const Calendar& local) {
    const CalendarItem* changed = overrideOn(master, occurrence.recurrenceDay);
    const CalendarItem& shown = changed ? *changed : master;
    DeviceEvent event;
    event.calendarItemIdentifier = itemIdentifier;
    event.calendarItemExternalIdentifier = master.uid();
    event.calendarIdentifier = calendarIdentifier;
    event.title = unlessEmpty(occurrence.title);
    event.location = unlessEmpty(occurrence.location);
    event.notes = unlessEmpty(shown.notes());
    event.isAllDay = occurrence.isAllDay;
    if (occurrence.isAllDay) {
        event.startDate = startOfDay(occurrence.days.first, local);
        // The last day is inclusive, so the end is one second before the next day starts: an event
        // on 18 June ends at 23:59:59 that day. Stepping by a day rather than 24 hours keeps this
        // right when the clocks change.
        event.endDate = startOfDay(occurrence.days.last.adding(1), local) - kMillisecondsPerSecond;
    } else {
        event.startDate = occurrence.start.value_or(0);
        event.endDate = occurrence.end.value_or(event.startDate);
        event.timeZone = zoneIdentifier(shown, local.zone());
    }
    event.hasRecurrenceRules = master.isRecurring();
    if (event.hasRecurrenceRules) {
        // Uses the master's start time even for a moved occurrence, so that recurrenceDayOf can
        // lead back to its place in the series.
        event.occurrenceDate = occurrenceDate(master, occurrence.recurrenceDay, local);
        event.seriesStartDate = occurrenceDate(master, master.when().firstDay(), local);
        event.recurrenceRules = deviceRules(master, local);
    }
    event.isDetached = changed != nullptr;
    event.hasAttendees = shown.component().hasProperty("ATTENDEE");
    return event;
}

}  // namespace

// Gives at most one rule. An empty list alone does not mean a single event; hasRecurrenceRules
// tells the two apart.
std::vector<DeviceRecurrenceRule> deviceRules(const CalendarItem& item, const Calendar& local) {
    if (const std::optional<RecurrenceRule> rule = item.rule()) {
        return {deviceRule(*rule, item.timeZone(local.zone()).value_or(local.zone()))};
    }
    return {};
}

DeviceRecurrenceRule deviceRule(const RecurrenceRule& rule, const Zone& zone) {
    DeviceRecurrenceRule device;
    // The cast relies on both enumerations numbering the frequencies alike, from daily as 0 to
    // yearly as 3.
    device.frequency = static_cast<DeviceRecurrenceRule::Frequency>(rule.frequency);
    device.interval = static_cast<int>(rule.interval);
    device.firstDayOfTheWeek = rule.weekStart;
    for (const RecurrenceRule::WeekdayNumber& day : rule.byDay) {
        device.daysOfTheWeek.push_back({day.weekday, day.ordinal});
    }
    device.daysOfTheMonth = rule.byMonthDay;
    device.monthsOfTheYear = rule.byMonth;
    // A count wins over an end date; with neither, the rule has no end.
    if (rule.count) {
        device.recurrenceEnd = DeviceRecurrenceEnd{std::nullopt, static_cast<int>(*rule.count)};
    } else if (rule.until) {
        Instant until = 0;
        if (const DayKey* day = rule.until->asDate()) {
            // An end given as a day becomes that day's start in the item's zone. ruleText reads it
            // back in the same zone, so 30 June stays 30 June.
            until = day->date(Calendar(zone)).value_or(0);
        } else {
            const ICSDateValue::DateTime* time = rule.until->asDateTime();
            until = time->time.date(time->zone.timeZone(zone));
        }
        device.recurrenceEnd = DeviceRecurrenceEnd{until, 0};
    }
    return device;
}

std::vector<DeviceEvent> expandDeviceEvents(const EventCalendar& file,
                                            const std::string& calendarIdentifier,
                                            const std::string& itemIdentifier, Instant start,
                                            Instant end, const Calendar& local) {
    std::vector<DeviceEvent> events;
    if (end <= start) {
        return events;
    }
    // A lone event keeps the identifier as given. With several in the file each adds its UID, as
    // in "file#uid", since they would otherwise share one identifier.
    const bool severalEvents = file.items().size() > 1;
    // A day on either side: an all-day event is placed by the local day, a timed one by its
    // instants, and both are tested against the instants below.
    const Occurrence::DayRange days{DayKey(start, local).adding(-1), DayKey(end, local).adding(1)};
    for (const Occurrence& occurrence : file.occurrences(days, local.zone())) {
        const CalendarItem* master = file.item(occurrence.itemID);
        if (!master) {
            continue;
        }
        const std::string identifier =
            severalEvents ? itemIdentifier + "#" + master->uid() : itemIdentifier;
        DeviceEvent event = describe(occurrence, *master, calendarIdentifier, identifier, local);
        if (overlaps(event.startDate, event.endDate, start, end)) {
            events.push_back(std::move(event));
        }
    }
    return events;
}

namespace {

std::string joined(const std::vector<int>& values) {
    std::string text;
    for (int value : values) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(value);
    }
    return text;
}

// The zone a timed event's wall times are written in: its former zone while that is still
// the event's zone, so a UTC or Windows-named time keeps its form; else the named zone, or a
// floating time without one.
ItemZone zoneOf(const DeviceEvent& event, const std::optional<ItemTime>& former,
                const Calendar& local) {
    if (!event.timeZone) {
        return ItemZone::floating();
    }
    const ItemTime::Timed* kept = former ? former->timedSpan() : nullptr;
    // Zones are compared by the identifier they resolve to, not by how they are written. A former
    // floating time is passed over, so an event that now names a zone gets it.
    if (kept && kept->zone.kind() != ItemZone::Kind::floating &&
        kept->zone.timeZone(local.zone()).identifier() == *event.timeZone) {
        return kept->zone;
    }
    return ItemZone::named(*event.timeZone);
}

ItemTime itemTimeOf(const DeviceEvent& event, const std::optional<ItemTime>& former,
                    const Calendar& local) {
    if (event.isAllDay) {
        const DayKey from(event.startDate, local);
        // The day holding the end is taken as the last day, so the end must lie inside it: 18 June
        // 23:59:59 gives 18 June, but 19 June 00:00 would give 19 June. An end before the start
        // counts as the start.
        const DayKey through(std::max(event.startDate, event.endDate), local);
        return ItemTime::allDay(from, std::max(from, through));
    }
    const ItemZone zone = zoneOf(event, former, local);
    const Zone wallZone = zone.timeZone(local.zone());
    return ItemTime::timed(LocalDateTime(event.startDate, wallZone),
                           LocalDateTime(std::max(event.startDate, event.endDate), wallZone), zone);
}

}  // namespace

DayKey recurrenceDayOf(const CalendarItem& master, Instant occurrenceDate, const Calendar& local) {
    // The day is read in the series' zone, not the local one: 23:30 on 18 June in New York is
    // already 19 June in Berlin, yet the occurrence belongs to 18 June.
    if (const std::optional<Zone> zone = master.timeZone(local.zone())) {
        return LocalDateTime(occurrenceDate, *zone).day;
    }
    return DayKey(occurrenceDate, local);
}

void applyEventFields(const DeviceEvent& event, const Calendar& local, CalendarItem& item) {
    item.setTitle(event.title.value_or(""));
    // The item's present time goes in as the former one, so that zoneOf can keep the way its zone
    // is written.
    item.setWhen(itemTimeOf(event, item.when(), local));
    item.setLocation(event.location.value_or(""));
    item.setNotes(event.notes.value_or(""));
}

void applyEventRules(const DeviceEvent& event, const Calendar& local, CalendarItem& item) {
    if (event.recurrenceRules.empty()) {
        // No rules with the flag still set means a repeat that could not be read, which is left as
        // it stands. Only with the flag clear does the item stop repeating.
        if (!event.hasRecurrenceRules) {
            item.setRepeat(RepeatSetting::none());
        }
        return;
    }
    // Unchanged rules are not rewritten, so a mere change of title keeps the series' exceptions
    // and changed occurrences.
    if (event.recurrenceRules == deviceRules(item, local)) {
        return;
    }
    std::vector<ICSProperty> rules;
    for (const DeviceRecurrenceRule& rule : event.recurrenceRules) {
        rules.emplace_back("RRULE", std::vector<ICSParameter>{}, ruleText(rule, item, local));
    }
    ICSComponent& component = item.componentForUncachedEdits();
    component.setProperties(std::move(rules), "RRULE");
    // Added and excluded days, like the changed occurrences cleared below, belong to the old
    // pattern and could add or drop days in the new one.
    for (std::string_view name : {"RDATE", "EXRULE", "EXDATE"}) {
        component.setProperties({}, name);
    }
    item.overrides().clear();
}

// Every second Monday and Wednesday, ten times, with weeks from Monday, gives
// "FREQ=WEEKLY;INTERVAL=2;COUNT=10;BYDAY=MO,WE;WKST=MO". The frequency names are indexed by the
// enumeration's value and must keep its order.
std::string ruleText(const DeviceRecurrenceRule& rule, const CalendarItem& item,
                     const Calendar& local) {
    static const char* const frequencies[] = {"DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
    std::string text = "FREQ=";
    text += frequencies[static_cast<int>(rule.frequency)];
    if (rule.interval > 1) {
        text += ";INTERVAL=" + std::to_string(rule.interval);
    }
    if (rule.recurrenceEnd) {
        if (rule.recurrenceEnd->endDate) {
            text += ";UNTIL=" +
                    item.untilText(recurrenceDayOf(item, *rule.recurrenceEnd->endDate, local));
        } else {
            // A count below 1 is written as 1, so the text never holds COUNT=0.
            text += ";COUNT=" + std::to_string(std::max(rule.recurrenceEnd->occurrenceCount, 1));
        }
    }
    std::string days;
    for (const DeviceRecurrenceDay& day : rule.daysOfTheWeek) {
        const std::string_view code = RecurrenceRule::weekdayCode(day.dayOfTheWeek);
        // A weekday without a code is left out together with its week number; a number alone would
        // be no valid BYDAY entry.
        if (code.empty()) {
            continue;
        }
        if (!days.empty()) {
            days += ',';
        }
        // The last Friday, week number -1, becomes "-1FR"; 0 adds no number and means every such
        // weekday.
        if (day.weekNumber != 0) {
            days += std::to_string(day.weekNumber);
        }
        days += code;
    }
    const std::pair<std::string_view, const std::vector<int>*> lists[] = {
        {"BYMONTHDAY", &rule.daysOfTheMonth},
        {"BYYEARDAY", &rule.daysOfTheYear},
        {"BYWEEKNO", &rule.weeksOfTheYear},
        {"BYMONTH", &rule.monthsOfTheYear},
        {"BYSETPOS", &rule.setPositions}};
    if (!days.empty()) {
        text += ";BYDAY=" + days;
    }
    for (const auto& [name, values] : lists) {
        if (!values->empty()) {
            text += ";" + std::string(name) + "=" + joined(*values);
        }
    }
    const std::string_view weekStart = RecurrenceRule::weekdayCode(rule.firstDayOfTheWeek);
    if (!weekStart.empty()) {
        text += ";WKST=" + std::string(weekStart);
    }
    return text;
}

CalendarItem editedSeries(const DeviceEvent& event, const CalendarItem& master,
                          const Calendar& local) {
    CalendarItem edited = master;
    applyEventFields(event, local, edited);
    applyEventRules(event, local, edited);
    return edited;
}

CalendarItem newEventItem(const DeviceEvent& event, const FormerEvent& former,
                          const Calendar& local, Instant at) {
    // A blank item whose day is a placeholder; it stays the base when there is no former text or
    // no event can be read from it.
    CalendarItem item("", ItemTime::allDay({}, {}), "", "", std::nullopt, at);
    if (former.text) {
        EventCalendarLoad load = EventCalendar::read(*former.text, "device");
        const EventCalendar* formerFile = load.calendar();
        if (formerFile && !formerFile->items().empty()) {
            const CalendarItem& master = formerFile->items().front();
            const bool ofSeries = former.occurrence && master.isRecurring();
            const DayKey day =
                ofSeries ? recurrenceDayOf(master, *former.occurrence, local) : DayKey();
            // The rest of a series comes from splitting the former one at this day, with the
            // event's edits in the later part. A day before the series' first falls through to the
            // single-item path.
            if (ofSeries && former.laterOccurrences && master.when().firstDay() <= day) {
                return SeriesSplit::of(master, day, editedSeries(event, master, local), at).later;
            }
            const CalendarItem* changed = ofSeries ? overrideOn(master, day) : nullptr;
            item = changed ? *changed : master;
            item.overrides().clear();
            // The copy may be a changed occurrence, which RECURRENCE-ID ties to its old series.
            // Without it, and with a new UID, the item stands as an event of its own.
            item.componentForUncachedEdits().setProperties({}, "RECURRENCE-ID");
            item.setUID(makeEventUID());
            item.setSequence(0);
            item.setCreated(at);
        }
    }
    applyEventFields(event, local, item);
    // When the event has no rules and its flag is clear, this also removes the repeat copied from
    // a former master.
    applyEventRules(event, local, item);
    return item;
}

}  // namespace daybrook
