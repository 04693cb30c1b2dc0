#include <algorithm>
#include <charconv>

#include "Defaults.h"
#include "events/DeviceRepeatRules.h"
#include "events/EventHub.h"
#include "events/EventHubSupport.h"
#include "ics/SeriesSplit.h"

namespace daybrook {

namespace {

DeviceSpan spanOf(bool futureEvents) {
    return futureEvents ? DeviceSpan::futureEvents : DeviceSpan::thisEvent;
}

const std::string& deviceKey(const DeviceEvent& event) {
    return event.calendarItemExternalIdentifier ? *event.calendarItemExternalIdentifier
                                                : event.calendarItemIdentifier;
}

// The whole seconds of a device occurrence's start, the last part of its identifier.
std::optional<Instant> occurrenceStart(std::string_view id) {
    const std::size_t bar = id.rfind('|');
    if (bar == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits = id.substr(bar + 1);
    int64_t seconds = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return static_cast<Instant>(seconds) * kMillisecondsPerSecond;
}

}  // namespace

std::optional<DeviceEvent> EventHub::deviceEvent(const Occurrence& occurrence) const {
    if (!occurrence.id.starts_with("ek|")) {
        return std::nullopt;
    }
    if (const auto loaded = deviceEvents_.find(occurrence.id); loaded != deviceEvents_.end()) {
        return loaded->second;
    }
    // The window may have moved since the occurrence was shown (an editor left open).
    const std::optional<Instant> start = occurrenceStart(occurrence.id.str());
    if (!start) {
        return std::nullopt;
    }
    return deviceStore_.event(occurrence.itemID, *start);
}

const CalendarItem* EventHub::appItem(const Occurrence& occurrence) const {
    const AppCalendarEntry* entry = appCalendar(occurrence.calendarID);
    return entry ? entry->calendar.item(occurrence.itemID) : nullptr;
}

bool EventHub::save(const EventDraft& draft, const std::optional<Occurrence>& occurrence,
                    bool span) {
    setLastError(std::nullopt);
    EventDraft copy = draft;
    const bool isMove = occurrence && occurrence->calendarID != draft.calendarID;
    if (isMove && !span) {
        copy.repeatSetting = RepeatSetting::none();
    }
    if (occurrence && span && copy.repeatSetting == repeatSetting(*occurrence)) {
        copy.repeatSetting = remainingSetting(copy.repeatSetting, *occurrence);
    }
    if (copy.calendarID.starts_with(eventhub::kAppPrefix)) {
        return saveToAppCalendar(std::move(copy), occurrence, span, isMove);
    }
    if (copy.calendarID.starts_with(eventhub::kDevicePrefix)) {
        return saveToDeviceCalendar(copy, occurrence, span, isMove);
    }
    return false;
}

bool EventHub::saveToAppCalendar(EventDraft draft, const std::optional<Occurrence>& occurrence,
                                 bool span, bool isMove) {
    const AppCalendarEntry* entry = appCalendar(draft.calendarID);
    if (!entry) {
        return false;
    }
    EventCalendar calendar = entry->calendar;
    const std::string fileName = entry->fileName;
    const Instant at = now();

    // The series' own event carries the edit, so that it keeps what the editor does not show.
    const CalendarItem* source = occurrence ? appItem(*occurrence) : nullptr;
    const bool movesSeries = isMove && span && occurrence->isRecurring && source;
    std::optional<CalendarItem> item;
    if (source && (!isMove || movesSeries)) {
        item = *source;
    }
    if (!item) {
        item.emplace(draft.title, itemTime(draft, std::nullopt), "", "", std::nullopt, at);
    }
    const std::optional<ItemTime> former =
        isMove ? std::nullopt : std::optional<ItemTime>(item->when());
    item->setTitle(draft.title);
    item->setWhen(itemTime(draft, former));
    item->setLocation(draft.location);
    item->setNotes(draft.notes);
    item->setColor(draft.color);
    item->setRepeat(draft.repeatSetting);

    if (movesSeries) {
        // The occurrences from the day on go to the other calendar with their exceptions;
        // the old series is ended below.
        calendar.upsert(SeriesSplit::of(*source, occurrence->recurrenceDay, *item, at).later, at);
    } else if (!occurrence || !occurrence->isRecurring || isMove) {
        calendar.upsert(std::move(*item), at);
    } else if (!span) {
        CalendarItem single = *item;
        single.setRepeat(RepeatSetting::none());
        calendar.updateOccurrence(occurrence->itemID, occurrence->recurrenceDay, single, at);
    } else {
        const CalendarItem* stored = calendar.item(occurrence->itemID);
        if (!stored || stored->when().firstDay() >= occurrence->recurrenceDay) {
            calendar.upsert(std::move(*item), at);
        } else {
            calendar.splitSeries(occurrence->itemID, occurrence->recurrenceDay, std::move(*item),
                                 at);
        }
    }
    if (!storeCalendar(calendar, fileName)) {
        return false;
    }
    if (isMove) {
        deleteOccurrence(*occurrence, span);
    }
    reload();
    return true;
}

bool EventHub::saveToDeviceCalendar(const EventDraft& draft,
                                    const std::optional<Occurrence>& occurrence, bool span,
                                    bool isMove) {
    const std::string identifier = eventhub::deviceCalendarIdentifier(draft.calendarID);
    if (!deviceStore_.calendar(identifier)) {
        return false;
    }
    std::optional<DeviceEvent> event;
    if (occurrence && !isMove) {
        event = deviceEvent(*occurrence);
    }
    if (!event) {
        event = deviceStore_.newEvent();
    }
    event->calendarIdentifier = identifier;
    event->title = draft.title;
    event->isAllDay = draft.isAllDay;
    applyDeviceTimes(draft, *event);
    event->location = eventhub::unlessEmpty(draft.location);
    event->notes = eventhub::unlessEmpty(draft.notes);
    applyDeviceRepeat(draft, occurrence, span, *event);

    if (const DeviceStoreFailure failure = deviceStore_.saveEvent(*event, spanOf(span), true)) {
        setLastError(*failure);
        return false;
    }
    setDeviceColor(draft.color, deviceKey(*event));
    if (isMove) {
        deleteOccurrence(*occurrence, span);
    }
    reload();
    return true;
}

void EventHub::applyDeviceTimes(const EventDraft& draft, DeviceEvent& event) const {
    if (draft.isAllDay) {
        event.startDate = calendar_.startOfDay(draft.start);
        const DayKey lastDay(std::max(draft.start, draft.end), calendar_);
        const std::optional<Instant> dayAfter = lastDay.adding(1).date(calendar_);
        event.endDate = dayAfter ? *dayAfter - kMillisecondsPerSecond
                                 : lastDay.date(calendar_).value_or(event.startDate);
        event.timeZone.reset();
        return;
    }
    event.startDate = draft.start;
    event.endDate = std::max(draft.start, draft.end);
    if (!event.timeZone && event.calendarItemIdentifier.empty()) {
        // A new timed event is meant in the user's zone, as the editor showed it.
        event.timeZone = calendar_.zone().identifier();
    }
}

void EventHub::applyDeviceRepeat(const EventDraft& draft,
                                 const std::optional<Occurrence>& occurrence, bool span,
                                 DeviceEvent& event) const {
    if (draft.repeatSetting.kind() == RepeatSetting::Kind::unsupported || (occurrence && !span)) {
        return;
    }
    // A rule the user did not change keeps the rule the store has (its week start too).
    if (DeviceRepeatRules::setting(event, calendar_) == draft.repeatSetting) {
        return;
    }
    event.recurrenceRules =
        DeviceRepeatRules::rules(draft.repeatSetting, event.startDate, calendar_);
    event.hasRecurrenceRules = !event.recurrenceRules.empty();
}

bool EventHub::deleteOccurrence(const Occurrence& occurrence, bool futureEvents) {
    setLastError(std::nullopt);
    if (const AppCalendarEntry* entry = appCalendar(occurrence.calendarID)) {
        return deleteAppOccurrence(*entry, occurrence, futureEvents);
    }
    if (const std::optional<DeviceEvent> event = deviceEvent(occurrence)) {
        if (const DeviceStoreFailure failure =
                deviceStore_.removeEvent(*event, spanOf(futureEvents), true)) {
            setLastError(*failure);
            return false;
        }
    }
    reload();
    return true;
}

bool EventHub::deleteOccurrence(const QString& occurrenceID, bool futureEvents) {
    const std::string id = occurrenceID.toStdString();
    std::optional<Occurrence> found = occurrence(id);
    if (!found && pendingDeletion_ && pendingDeletion_->id == id) {
        found = pendingDeletion_;
    }
    return found && deleteOccurrence(*found, futureEvents);
}

bool EventHub::deleteAppOccurrence(const AppCalendarEntry& entry, const Occurrence& occurrence,
                                   bool futureEvents) {
    EventCalendar calendar = entry.calendar;
    const std::string fileName = entry.fileName;
    const Instant at = now();
    const CalendarItem* item = calendar.item(occurrence.itemID);
    if (!occurrence.isRecurring) {
        calendar.remove(occurrence.itemID);
    } else if (futureEvents) {
        if (!item || item->when().firstDay() >= occurrence.recurrenceDay) {
            calendar.remove(occurrence.itemID);
        } else {
            calendar.endSeries(occurrence.itemID, occurrence.recurrenceDay, at);
        }
    } else {
        calendar.removeOccurrence(occurrence.itemID, occurrence.recurrenceDay, at);
    }
    if (!storeCalendar(calendar, fileName)) {
        return false;
    }
    reload();
    return true;
}

void EventHub::setColor(const std::optional<EventColor>& color, const Occurrence& occurrence) {
    if (const AppCalendarEntry* entry = appCalendar(occurrence.calendarID)) {
        if (const CalendarItem* stored = entry->calendar.item(occurrence.itemID)) {
            EventCalendar calendar = entry->calendar;
            const std::string fileName = entry->fileName;
            CalendarItem item = *stored;
            item.setColor(color);
            calendar.upsert(std::move(item), now());
            if (storeCalendar(calendar, fileName)) {
                reload();
            }
            return;
        }
    }
    if (const std::optional<DeviceEvent> event = deviceEvent(occurrence)) {
        setDeviceColor(color, deviceKey(*event));
    }
    reload();
}

void EventHub::setDeviceColor(const std::optional<EventColor>& color, const std::string& key) {
    if (color) {
        deviceEventColors_.insert_or_assign(key, color->name());
    } else {
        deviceEventColors_.erase(key);
    }
    Q_EMIT deviceEventColorsChanged();
    if (persists_) {
        std::map<QString, QString> stored;
        for (const auto& [eventKey, name] : deviceEventColors_) {
            stored.emplace(QString::fromStdString(eventKey), QString::fromStdString(name));
        }
        defaults_.setTextMap("deviceEventColors", stored);
    }
}

RepeatSetting EventHub::repeatSetting(const Occurrence& occurrence) const {
    if (const std::optional<DeviceEvent> event = deviceEvent(occurrence)) {
        return DeviceRepeatRules::setting(*event, calendar_);
    }
    if (const CalendarItem* item = appItem(occurrence)) {
        return item->repeatSetting();
    }
    return RepeatSetting::none();
}

SeriesExceptions EventHub::seriesExceptions(const Occurrence& occurrence) const {
    const CalendarItem* item = appItem(occurrence);
    return item ? SeriesExceptions::of(*item) : SeriesExceptions();
}

std::string EventHub::notes(const Occurrence& occurrence) const {
    if (const std::optional<DeviceEvent> event = deviceEvent(occurrence)) {
        return event->notes.value_or("");
    }
    if (const CalendarItem* item = appItem(occurrence)) {
        return item->notes();
    }
    return "";
}

bool EventHub::hasInvitees(const Occurrence& occurrence) const {
    const std::optional<DeviceEvent> event = deviceEvent(occurrence);
    return event && event->hasAttendees;
}

}  // namespace daybrook
