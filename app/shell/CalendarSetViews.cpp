/*
 * Answers a menu's questions about which calendars are displayed by asking the hub at each read,
 * and forwards the user's choice to it. The choosing methods first compare with the current state,
 * so picking a checked entry again causes no work; toggleConcealed is the exception and always
 * flips. Creating a set goes to the scheduling panel instead.
 */
#include "shell/CalendarSetViews.h"

#include "events/EventHub.h"
#include "model/CalendarDisplaySignals.h"
#include "model/ModelBinding.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

CalendarDisplayMenu::CalendarDisplayMenu(QObject* parent) : QObject(parent) {}

EventHub* CalendarDisplayMenu::events() const {
    return events_;
}

void CalendarDisplayMenu::setEvents(EventHub* events) {
    if (!rebindPart(this, events_, events)) {
        return;
    }
    if (events_) {
        // Runs after the rebinding, so the connection is made to the new hub.
        followCalendarDisplay(events_.data(), this, &CalendarDisplayMenu::changed);
    }
    Q_EMIT eventsChanged();
    Q_EMIT changed();
}

SchedulingPanel* CalendarDisplayMenu::panel() const {
    return panel_;
}

void CalendarDisplayMenu::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

QString CalendarDisplayMenu::symbol() const {
    return concealed() ? QStringLiteral("calendar.badge.minus") : QStringLiteral("calendar");
}

bool CalendarDisplayMenu::concealed() const {
    return events_ && events_->isConcealed();
}

bool CalendarDisplayMenu::standardChecked() const {
    // Needs all three: a hub, visible events and no active set. Choosing Standard while events are
    // concealed therefore still reaches the hub.
    return events_ && !concealed() && !events_->activeSetID();
}

QVariantList CalendarDisplayMenu::sets() const {
    QVariantList list;
    if (!events_) {
        return list;
    }
    const std::optional<std::string> active = events_->activeSetID();
    for (const CalendarSet& set : events_->calendarSets()) {
        list.append(QVariantMap{{QStringLiteral("id"), QString::fromStdString(set.id)},
                                {QStringLiteral("name"), QString::fromStdString(set.name)},
                                {QStringLiteral("checked"), active == set.id}});
    }
    return list;
}

void CalendarDisplayMenu::chooseStandard() {
    if (events_ && !standardChecked()) {
        events_->showStandardCalendars();
    }
}

void CalendarDisplayMenu::toggleConcealed() {
    if (events_) {
        events_->setConcealed(!concealed());
    }
}

void CalendarDisplayMenu::chooseSet(const QString& id) {
    if (!events_) {
        return;
    }
    EventHub& events = *events_;
    // Reapplying the active set would be wasted work, so it ends here before the search.
    if (events.activeSetID() == id.toStdString()) {
        return;
    }
    for (const CalendarSet& set : events.calendarSets()) {
        if (set.id == id.toStdString()) {
            events.applySet(set);
            return;
        }
    }
}

void CalendarDisplayMenu::makeSet() {
    if (panel_) {
        // The empty optional asks for the editor of a new set rather than that of a stored one.
        panel_->openEditor(EditorPage::calendarSetEditor(std::nullopt));
    }
}

}  // namespace daybrook
