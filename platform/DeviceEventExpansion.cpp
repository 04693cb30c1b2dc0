#include "DeviceEventExpansion.h"

#include <algorithm>

namespace daybrook {

namespace {

Instant startOfDay(const DayKey& day, const Calendar& local) {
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
    const LocalDateTime wallTime(day, span->start.minute, span->start.second);
    return wallTime.date(span->zone.timeZone(local.zone()));
}

const CalendarItem* overrideOn(const CalendarItem& master, const DayKey& day) {
    for (const CalendarItem& changed : master.overrides()) {
        if (changed.recurrenceDay(&master) == day) {
            return &changed;
        }
    }
    return nullptr;
}

bool overlaps(Instant start, Instant end, Instant from, Instant to) {
    if (end <= start) {
        return start >= from && start < to;
    }
    return start < to && end > from;
}

std::optional<std::string> unlessEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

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
        event.endDate = startOfDay(occurrence.days.last.adding(1), local) - kMillisecondsPerSecond;
    } else {
        event.startDate = occurrence.start.value_or(0);
        event.endDate = occurrence.end.value_or(event.startDate);
        event.timeZone = zoneIdentifier(shown, local.zone());
    }
    event.hasRecurrenceRules = master.isRecurring();
    if (event.hasRecurrenceRules) {
        event.occurrenceDate = occurrenceDate(master, occurrence.recurrenceDay, local);
        if (const std::optional<RecurrenceRule> rule = master.rule()) {
            event.recurrenceRules.push_back(
                deviceRule(*rule, master.timeZone(local.zone()).value_or(local.zone())));
        }
    }
    event.isDetached = changed != nullptr;
    event.hasAttendees = shown.component().hasProperty("ATTENDEE");
    return event;
}

}  // namespace

DeviceRecurrenceRule deviceRule(const RecurrenceRule& rule, const Zone& zone) {
    DeviceRecurrenceRule device;
    device.frequency = static_cast<DeviceRecurrenceRule::Frequency>(rule.frequency);
    device.interval = static_cast<int>(rule.interval);
    device.firstDayOfTheWeek = rule.weekStart;
    for (const RecurrenceRule::WeekdayNumber& day : rule.byDay) {
        device.daysOfTheWeek.push_back({day.weekday, day.ordinal});
    }
    device.daysOfTheMonth = rule.byMonthDay;
    device.monthsOfTheYear = rule.byMonth;
    if (rule.count) {
        device.recurrenceEnd = DeviceRecurrenceEnd{std::nullopt, static_cast<int>(*rule.count)};
    } else if (rule.until) {
        Instant until = 0;
        if (const DayKey* day = rule.until->asDate()) {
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
    // A day on either side: an all-day event is placed by the local day, a timed one by its
    // instants, and both are tested against the instants below.
    const Occurrence::DayRange days{DayKey(start, local).adding(-1), DayKey(end, local).adding(1)};
    for (const Occurrence& occurrence : file.occurrences(days, local.zone())) {
        const CalendarItem* master = file.item(occurrence.itemID);
        if (!master) {
            continue;
        }
        DeviceEvent event =
            describe(occurrence, *master, calendarIdentifier, itemIdentifier, local);
        if (overlaps(event.startDate, event.endDate, start, end)) {
            events.push_back(std::move(event));
        }
    }
    return events;
}

}  // namespace daybrook
