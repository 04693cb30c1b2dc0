/*
 * Turns the event service's saved calendar sets into rows for a QML list and passes clicks back.
 * The service and the panel are set separately, and each method checks the pointer it uses, so
 * either may be absent or arrive late. No row is cached: the changed signal makes bindings call
 * sets and hasCalendars again.
 */
#include "editors/CalendarSetListModel.h"

#include <QVariantMap>

#include "events/EventHub.h"
#include "model/CalendarDisplaySignals.h"
#include "model/CountedText.h"
#include "model/ModelBinding.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

namespace {

constexpr const char* kSetsPageContext = "CalendarSetsPage";

}  // namespace

CalendarSetListModel::CalendarSetListModel(QObject* parent) : QObject(parent) {}

EventHub* CalendarSetListModel::events() const {
    return events_;
}

void CalendarSetListModel::setEvents(EventHub* events) {
    if (!rebindPart(this, events_, events)) {
        return;
    }
    if (events_) {
        followCalendarDisplay(events_.data(), this, &CalendarSetListModel::changed);
    }
    Q_EMIT eventsChanged();
    // Sent for a null service too, so that clearing it empties the list on screen.
    Q_EMIT changed();
}

SchedulingPanel* CalendarSetListModel::panel() const {
    return panel_;
}

void CalendarSetListModel::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

QVariantList CalendarSetListModel::sets() const {
    QVariantList rows;
    if (!events_) {
        return rows;
    }
    // With no active set the optional is empty and equals no id, so each row gets isActive false.
    const std::optional<std::string> active = events_->activeSetID();
    for (const CalendarSet& set : events_->calendarSets()) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(set.id)},
            {QStringLiteral("name"), QString::fromStdString(set.name)},
            {QStringLiteral("countText"),
             countedText(kSetsPageContext, "%n calendars shown", events_->shownCount(set))},
            {QStringLiteral("isActive"), active == set.id}});
    }
    return rows;
}

bool CalendarSetListModel::hasCalendars() const {
    return events_ && !events_->calendars().empty();
}

void CalendarSetListModel::apply(const QString& id) {
    if (!events_) {
        return;
    }
    // The first match ends the loop, so nothing walks the sets after applySet has run. An id that
    // names no set does nothing.
    for (const CalendarSet& set : events_->calendarSets()) {
        if (set.id == id.toStdString()) {
            events_->applySet(set);
            return;
        }
    }
}

void CalendarSetListModel::edit(const QString& id) {
    if (panel_) {
        panel_->openEditor(EditorPage::calendarSetEditor(id.toStdString()));
    }
}

void CalendarSetListModel::addSet() {
    if (panel_) {
        // The empty optional stands for a new set, where edit passes the id of an existing one.
        panel_->openEditor(EditorPage::calendarSetEditor(std::nullopt));
    }
}

}  // namespace daybrook
