/*
 * Turns the display state of an EventHub into checks, a symbol and a list of sets for a menu, and
 * passes choices back to the hub. Nothing is cached: getters ask the hub at each read, and the
 * changed signal tells QML to read again. Without a hub they return the plain symbol, false or an
 * empty list.
 */
#include "shell/CalendarDisplayItems.h"

#include "events/EventHub.h"
#include "model/CalendarDisplaySignals.h"
#include "model/ModelBinding.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

CalendarDisplayItems::CalendarDisplayItems(QObject* parent) : QObject(parent) {}

EventHub* CalendarDisplayItems::events() const {
    return events_;
}

void CalendarDisplayItems::setEvents(EventHub* events) {
    // Leaving when the hub is unchanged avoids connecting the changed signal a second time.
    if (!rebindPart(this, events_, events)) {
        return;
    }
    if (events_) {
        followCalendarDisplay(events_.data(), this, &CalendarDisplayItems::changed);
    }
    Q_EMIT eventsChanged();
    // Emitted for a null hub too, since the checks and the sets then fall back to their empty
    // values.
    Q_EMIT changed();
}

SchedulingPanel* CalendarDisplayItems::panel() const {
    return panel_;
}

void CalendarDisplayItems::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

QString CalendarDisplayItems::symbol() const {
    return concealed() ? QStringLiteral("calendar.badge.minus") : QStringLiteral("calendar");
}

bool CalendarDisplayItems::concealed() const {
    return events_ && events_->isConcealed();
}

bool CalendarDisplayItems::standardChecked() const {
    // Concealment wins: while events are hidden, Standard is unchecked even if no set is active.
    return events_ && !concealed() && !events_->activeSetID();
}

QVariantList CalendarDisplayItems::sets() const {
    QVariantList list;
    if (!events_) {
        return list;
    }
    // An empty optional equals no identifier, so without an active set no row is checked.
    const std::optional<std::string> active = events_->activeSetID();
    for (const CalendarSet& set : events_->calendarSets()) {
        list.append(QVariantMap{{QStringLiteral("id"), QString::fromStdString(set.id)},
                                {QStringLiteral("name"), QString::fromStdString(set.name)},
                                {QStringLiteral("checked"), active == set.id}});
    }
    return list;
}

void CalendarDisplayItems::chooseStandard() {
    if (events_ && !standardChecked()) {
        events_->showStandardCalendars();
    }
}

void CalendarDisplayItems::toggleConcealed() {
    if (events_) {
        events_->setConcealed(!concealed());
    }
}

void CalendarDisplayItems::chooseSet(const QString& id) {
    if (!events_) {
        return;
    }
    EventHub& events = *events_;
    if (events.activeSetID() == id.toStdString()) {
        return;
    }
    for (const CalendarSet& set : events.calendarSets()) {
        if (set.id == id.toStdString()) {
            // Leaves the loop at once, so the walk does not go on over sets that applying one may
            // have altered. An unknown identifier simply falls through.
            events.applySet(set);
            return;
        }
    }
}

void CalendarDisplayItems::makeSet() {
    if (panel_) {
        panel_->openEditor(EditorPage::calendarSetEditor(std::nullopt));
    }
}

}  // namespace daybrook
