/*
 * Decides whether one occurrence may be edited and opens its editor. The answer is cached in
 * canEdit_: refresh works it out again when the hub, its days or calendars, its reload count or
 * the occurrence ID change, and edit acts on the cached value.
 */
#include "editors/EventEditRule.h"

#include "events/EventHub.h"
#include "model/ModelBinding.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

bool mayEditOccurrence(const EventHub& events, std::string_view occurrenceID) {
    const std::optional<Occurrence> occurrence = events.occurrence(occurrenceID);
    if (!occurrence) {
        return false;
    }
    const std::optional<CalendarInfo> calendar = events.calendarInfo(occurrence->calendarID);
    // An unknown calendar counts as not writable, so the answer stays false until the hub knows
    // it.
    return calendar && calendar->isWritable && !events.hasInvitees(*occurrence);
}

EventEditRule::EventEditRule(QObject* parent) : QObject(parent) {}

EventHub* EventEditRule::events() const {
    return events_;
}

void EventEditRule::setEvents(EventHub* events) {
    if (!followPart(this, &EventEditRule::refresh, events_, events, &EventHub::byDayChanged,
                    &EventHub::calendarsChanged, &EventHub::reloadCountChanged)) {
        return;
    }
    refresh();
    Q_EMIT eventsChanged();
}

SchedulingPanel* EventEditRule::panel() const {
    return panel_;
}

void EventEditRule::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

void EventEditRule::setOccurrenceID(const QString& id) {
    if (id == occurrenceID_) {
        return;
    }
    occurrenceID_ = id;
    refresh();
    // The ID and canEdit share this signal, so it is emitted for the new ID even when refresh
    // leaves canEdit as it was.
    Q_EMIT changed();
}

void EventEditRule::refresh() {
    // The order matters: the hub is dereferenced only after the null check, and an empty ID is
    // never looked up.
    const bool can = events_ && !occurrenceID_.isEmpty() &&
                     mayEditOccurrence(*events_, occurrenceID_.toStdString());
    if (can != canEdit_) {
        canEdit_ = can;
        Q_EMIT changed();
    }
}

void EventEditRule::edit() {
    if (panel_ && canEdit_) {
        panel_->openEditor(
            EditorPage::eventEditor(EventEditorTarget::edit(occurrenceID_.toStdString())));
    }
}

}  // namespace daybrook
