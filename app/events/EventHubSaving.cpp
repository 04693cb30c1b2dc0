#include "events/EventHub.h"

namespace daybrook {

std::optional<DeviceEvent> EventHub::deviceEvent(const Occurrence& occurrence) const {
    return stores_->device().event(occurrence);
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
    CalendarStore* store = stores_->storeOf(copy.calendarID);
    if (!store || !succeeded(store->save(copy, occurrence, span, isMove))) {
        return false;
    }
    if (isMove) {
        deleteOccurrence(*occurrence, span);
    }
    reload();
    return true;
}

bool EventHub::deleteOccurrence(const Occurrence& occurrence, bool futureEvents) {
    setLastError(std::nullopt);
    CalendarStore* store = stores_->storeOf(occurrence);
    if (store && !succeeded(store->remove(occurrence, futureEvents))) {
        return false;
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

void EventHub::setColor(const std::optional<EventColor>& color, const Occurrence& occurrence) {
    CalendarStore* store = stores_->storeOf(occurrence);
    if (store && !succeeded(store->setColor(color, occurrence))) {
        return;
    }
    reload();
}

void EventHub::setDeviceColor(const std::optional<EventColor>& color, const std::string& key) {
    stores_->device().setEventColor(color, key);
}

RepeatSetting EventHub::repeatSetting(const Occurrence& occurrence) const {
    const CalendarStore* store = stores_->storeOf(occurrence);
    return store ? store->repeatSetting(occurrence) : RepeatSetting::none();
}

SeriesExceptions EventHub::seriesExceptions(const Occurrence& occurrence) const {
    const CalendarStore* store = stores_->storeOf(occurrence);
    return store ? store->seriesExceptions(occurrence) : SeriesExceptions();
}

std::string EventHub::notes(const Occurrence& occurrence) const {
    const CalendarStore* store = stores_->storeOf(occurrence);
    return store ? store->notes(occurrence) : std::string();
}

bool EventHub::hasInvitees(const Occurrence& occurrence) const {
    const CalendarStore* store = stores_->storeOf(occurrence);
    return store && store->hasInvitees(occurrence);
}

std::optional<DayKey> EventHub::seriesFirstDay(const Occurrence& occurrence) const {
    const CalendarStore* store = stores_->storeOf(occurrence);
    return store ? store->seriesFirstDay(occurrence) : std::nullopt;
}

}  // namespace daybrook
