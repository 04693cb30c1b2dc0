/*
 * Keeps a draft of one calendar set, a name and the ids of hidden calendars, apart from the event
 * hub until it is saved. The hub and the set id have to be in place before load, which fills the
 * draft once; toggle and setName then change only the draft. save and remove pass the result to
 * the hub and close the page, while cancel just closes it. One changed signal serves the id, the
 * name, the rows and the button states, so any edit makes QML read them all again.
 */
#include "editors/CalendarSetEditorModel.h"

#include <QVariantMap>

#include "controls/ColorPaletteRow.h"
#include "events/EventHub.h"
#include "model/ModelBinding.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

CalendarSetEditorModel::CalendarSetEditorModel(QObject* parent) : QObject(parent) {}

EventHub* CalendarSetEditorModel::events() const {
    return events_;
}

void CalendarSetEditorModel::setEvents(EventHub* events) {
    if (followPart(this, events_, events, &EventHub::calendarsChanged)) {
        Q_EMIT eventsChanged();
        // The calendar rows and canSave both depend on the hub, so they are announced along with
        // it.
        Q_EMIT changed();
    }
}

SchedulingPanel* CalendarSetEditorModel::panel() const {
    return panel_;
}

void CalendarSetEditorModel::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

void CalendarSetEditorModel::setSetID(const QString& id) {
    // An empty id is stored as no value, so a held id is never empty and showsDelete can simply
    // test for its presence.
    std::optional<QString> value = id.isEmpty() ? std::nullopt : std::optional(id);
    if (value != setID_) {
        setID_ = std::move(value);
        Q_EMIT changed();
    }
}

void CalendarSetEditorModel::setName(const QString& name) {
    if (name != name_) {
        name_ = name;
        Q_EMIT changed();
    }
}

QVariantList CalendarSetEditorModel::calendars() const {
    QVariantList rows;
    if (!events_) {
        return rows;
    }
    for (const CalendarInfo& calendar : events_->calendars()) {
        rows.append(QVariantMap{{QStringLiteral("id"), QString::fromStdString(calendar.id)},
                                {QStringLiteral("name"), QString::fromStdString(calendar.name)},
                                {QStringLiteral("color"), displayColor(calendar.color)},
                                {QStringLiteral("shown"), !hidden_.contains(calendar.id)}});
    }
    return rows;
}

bool CalendarSetEditorModel::canSave() const {
    return events_ && !trimmedName().isEmpty();
}

void CalendarSetEditorModel::load() {
    // Without a hub the draft is not marked as loaded, so a later call can still fill it.
    if (loaded_ || !events_) {
        return;
    }
    loaded_ = true;
    if (setID_) {
        for (const CalendarSet& set : events_->calendarSets()) {
            if (set.id == setID_->toStdString()) {
                name_ = QString::fromStdString(set.name);
                hidden_ = set.hiddenSet();
                Q_EMIT changed();
                return;
            }
        }
    }
    hidden_ = events_->hiddenCalendars();
    Q_EMIT changed();
}

void CalendarSetEditorModel::toggle(const QString& calendarID) {
    const std::string id = calendarID.toStdString();
    // erase returns how many ids it removed; zero means the calendar was shown and now has to be
    // hidden. Toggling "a" twice leaves the set as it was.
    if (!hidden_.erase(id)) {
        hidden_.insert(id);
    }
    Q_EMIT changed();
}

void CalendarSetEditorModel::save() {
    if (!canSave()) {
        return;
    }
    // Stays without a value for a new set, which tells the hub that no existing set is meant.
    std::optional<std::string> id;
    if (setID_) {
        id = setID_->toStdString();
    }
    events_->saveSet(id, trimmedName().toStdString(), hidden_);
    closePage();
}

void CalendarSetEditorModel::cancel() {
    closePage();
}

void CalendarSetEditorModel::remove() {
    // A new set has nothing to delete, so the page stays open.
    if (!events_ || !setID_) {
        return;
    }
    events_->deleteSet(*setID_);
    closePage();
}

void CalendarSetEditorModel::closePage() {
    if (panel_) {
        panel_->closeEditor();
    }
}

}  // namespace daybrook
