/*
 * Writes event changes to the calendar store that owns them and answers questions about one
 * occurrence from the same store. Each write looks up the store, returns early with the failure if
 * the store refuses, and otherwise reloads the hub. Moving an event to another calendar is a save
 * into the new store followed by a deletion from the old one.
 */
#include "events/EventHub.h"

namespace daybrook {

std::optional<DeviceEvent> EventHub::deviceEvent(const Occurrence& occurrence) const {
    return stores_->device().event(occurrence);
}

EventResult<> EventHub::save(const EventDraft& draft, const std::optional<Occurrence>& occurrence,
                             bool span) {
    setLastFailure(std::nullopt);
    EventDraft copy = draft;
    const bool isMove = occurrence && occurrence->calendarID != draft.calendarID;
    // Moving one occurrence alone drops the repeat rule, so a single day taken out of a weekly
    // series does not start a second series in the new calendar.
    if (isMove && !span) {
        copy.repeatSetting = RepeatSetting::none();
    }
    // Only a rule the draft left unchanged is cut to what remains from this occurrence; an edited
    // one is saved as given. The comparison reads the occurrence's own store, so it has to come
    // before the save.
    if (occurrence && span && copy.repeatSetting == repeatSetting(*occurrence)) {
        copy.repeatSetting = remainingSetting(copy.repeatSetting, *occurrence);
    }
    // The draft's calendar picks the store, so a move is saved at its destination.
    CalendarStore* store = stores_->storeOf(copy.calendarID);
    if (!store) {
        return EventResult<>::failure(EventFailure::gone());
    }
    if (EventResult<> saved = noted(store->save(copy, occurrence, span, isMove)); !saved) {
        return saved;
    }
    // The original goes only after the copy is saved: a failed save has already returned with the
    // original untouched.
    if (isMove) {
        deleteOccurrence(*occurrence, span);
    }
    reload();
    return std::monostate();
}

EventResult<> EventHub::deleteOccurrence(const Occurrence& occurrence, bool futureEvents) {
    setLastFailure(std::nullopt);
    CalendarStore* store = stores_->storeOf(occurrence);
    // With no store there is nothing to remove, which counts as success.
    if (!store) {
        reload();
        return std::monostate();
    }
    if (EventResult<> removed = noted(store->remove(occurrence, futureEvents)); !removed) {
        return removed;
    }
    reload();
    return std::monostate();
}

bool EventHub::deleteOccurrence(const QString& occurrenceID, bool futureEvents) {
    const std::string id = occurrenceID.toStdString();
    std::optional<Occurrence> found = occurrence(id);
    // An occurrence the lookup no longer finds can still be deleted while it is the pending
    // deletion.
    if (!found && pendingDeletion_ && pendingDeletion_->id == id) {
        found = pendingDeletion_;
    }
    // False means either an unknown identifier or a failed removal.
    return found && deleteOccurrence(*found, futureEvents).ok();
}

EventResult<> EventHub::setColor(const std::optional<EventColor>& color,
                                 const Occurrence& occurrence) {
    CalendarStore* store = stores_->storeOf(occurrence);
    if (store) {
        if (EventResult<> colored = noted(store->setColor(color, occurrence)); !colored) {
            return colored;
        }
    }
    reload();
    return std::monostate();
}

void EventHub::setDeviceColor(const std::optional<EventColor>& color, const std::string& key) {
    stores_->device().setEventColor(color, key);
}

RepeatSetting EventHub::repeatSetting(const Occurrence& occurrence) const {
    const CalendarStore* store = stores_->storeOf(occurrence);
    // No store reads the same as an event that does not repeat.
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
