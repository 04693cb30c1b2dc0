#include "events/DeviceRepeatRules.h"
#include "events/EventHub.h"
#include "events/EventHubSupport.h"

namespace daybrook {

void EventHub::setPendingImport(std::optional<PendingImport> pending) {
    if (pending == pendingImport_) {
        return;
    }
    pendingImport_ = std::move(pending);
    Q_EMIT pendingImportChanged();
}

QString EventHub::pendingImportFileName() const {
    return pendingImport_ ? QString::fromStdString(pendingImport_->fileName) : QString();
}

bool EventHub::preparseImport(const std::string& fileName, std::string bytes) {
    auto parsed = ICSImport::parseOwned(std::move(bytes));
    if (!parsed) {
        setLastError(tr("This file can’t be read as a calendar."));
        return false;
    }
    setPendingImport(PendingImport{fileName, std::move(*parsed)});
    return true;
}

std::optional<int> EventHub::performImport(const ImportDestination& destination) {
    if (!pendingImport_) {
        return std::nullopt;
    }
    switch (destination.kind()) {
        case ImportDestination::Kind::appCalendar:
            return importIntoAppCalendar(destination.calendarID());
        case ImportDestination::Kind::deviceCalendar:
            return importIntoDeviceCalendar(destination.calendarID());
        case ImportDestination::Kind::newCalendar: {
            const ICSImport& parsed = pendingImport_->parsed;
            const std::string name =
                parsed.calendarName.value_or(calendarNameOfFile(pendingImport_->fileName));
            const EventColor color = parsed.color.value_or(EventColor::palette()[5]);
            const std::optional<std::string> id = createAppCalendar(name, color);
            return id ? importIntoAppCalendar(*id) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<int> EventHub::importIntoAppCalendar(const std::string& id) {
    const AppCalendarEntry* entry = appCalendar(id);
    if (!entry) {
        return std::nullopt;
    }
    EventCalendar calendar = entry->calendar;
    const std::string fileName = entry->fileName;
    const EventCalendar::MergeCounts counts = calendar.merge(pendingImport_->parsed.items);
    if (!storeCalendar(calendar, fileName)) {
        return std::nullopt;
    }
    setPendingImport(std::nullopt);
    reload();
    return static_cast<int>(counts.added + counts.replaced);
}

std::optional<int> EventHub::importIntoDeviceCalendar(const std::string& id) {
    const std::string identifier = eventhub::deviceCalendarIdentifier(id);
    if (identifier.empty() || !deviceStore_.calendar(identifier)) {
        return std::nullopt;
    }
    int count = 0;
    for (const CalendarItem& item : pendingImport_->parsed.items) {
        std::optional<DeviceEvent> event = importedDeviceEvent(item, identifier);
        if (event && !deviceStore_.saveEvent(*event, DeviceSpan::futureEvents, false)) {
            ++count;
        }
    }
    if (const DeviceStoreFailure failure = deviceStore_.commit()) {
        // Nothing of this import may land with a later commit: a retry would double it.
        deviceStore_.rollback();
        setLastError(*failure);
        return std::nullopt;
    }
    setPendingImport(std::nullopt);
    reload();
    return count;
}

std::optional<DeviceEvent> EventHub::importedDeviceEvent(
    const CalendarItem& item, const std::string& calendarIdentifier) const {
    DeviceEvent event = deviceStore_.newEvent();
    event.calendarIdentifier = calendarIdentifier;
    event.title = item.title();
    event.location = eventhub::unlessEmpty(item.location());
    event.notes = eventhub::unlessEmpty(item.notes());
    if (const ItemTime::Timed* span = item.when().timedSpan()) {
        const Zone zone = span->zone.timeZone(calendar_.zone());
        const std::optional<Instant> start = span->start.resolve(zone).firstInstant();
        const std::optional<Instant> end = span->end.resolve(zone).firstInstant();
        if (!start || !end) {
            return std::nullopt;
        }
        event.startDate = *start;
        event.endDate = std::max(*start, *end);
        if (span->zone.kind() == ItemZone::Kind::named) {
            // A zone only the imported file defines has no name a device calendar knows:
            // the times go in UTC, which every reader places at the same instants.
            event.timeZone =
                ItemZone::timeZone(span->zone.tzid()) ? zone.identifier() : std::string("UTC");
        }
    } else if (const ItemTime::AllDay* days = item.when().allDayRange()) {
        const std::optional<Instant> first = days->from.date(calendar_);
        const std::optional<Instant> last = days->through.date(calendar_);
        if (!first || !last) {
            return std::nullopt;
        }
        event.isAllDay = true;
        event.startDate = *first;
        const std::optional<Instant> dayAfter = calendar_.adding(Calendar::Unit::day, 1, *last);
        event.endDate = dayAfter ? *dayAfter - kMillisecondsPerSecond : *last;
    }
    event.recurrenceRules =
        DeviceRepeatRules::rules(item.repeatSetting(), event.startDate, calendar_);
    event.hasRecurrenceRules = !event.recurrenceRules.empty();
    return event;
}

}  // namespace daybrook
