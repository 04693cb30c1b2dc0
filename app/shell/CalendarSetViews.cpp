#include "shell/CalendarSetViews.h"

#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/CalendarDisplaySignals.h"
#include "model/ModelBinding.h"

namespace daybrook {

CalendarDisplayMenu::CalendarDisplayMenu(QObject* parent) : QObject(parent) {}

QObject* CalendarDisplayMenu::model() const {
    return model_;
}

void CalendarDisplayMenu::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        followCalendarDisplay(model_->events(), this, &CalendarDisplayMenu::changed);
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

QString CalendarDisplayMenu::symbol() const {
    return concealed() ? QStringLiteral("calendar.badge.minus") : QStringLiteral("calendar");
}

bool CalendarDisplayMenu::concealed() const {
    return model_ && model_->events()->isConcealed();
}

bool CalendarDisplayMenu::standardChecked() const {
    return model_ && !concealed() && !model_->events()->activeSetID();
}

QVariantList CalendarDisplayMenu::sets() const {
    QVariantList list;
    if (!model_) {
        return list;
    }
    const std::optional<std::string> active = model_->events()->activeSetID();
    for (const CalendarSet& set : model_->events()->calendarSets()) {
        list.append(QVariantMap{{QStringLiteral("id"), QString::fromStdString(set.id)},
                                {QStringLiteral("name"), QString::fromStdString(set.name)},
                                {QStringLiteral("checked"), active == set.id}});
    }
    return list;
}

void CalendarDisplayMenu::chooseStandard() {
    if (model_ && !standardChecked()) {
        model_->events()->showStandardCalendars();
    }
}

void CalendarDisplayMenu::toggleConcealed() {
    if (model_) {
        model_->events()->setConcealed(!concealed());
    }
}

void CalendarDisplayMenu::chooseSet(const QString& id) {
    if (!model_) {
        return;
    }
    EventHub& events = *model_->events();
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
    if (model_) {
        model_->panel()->openEditor(EditorPage::calendarSetEditor(std::nullopt));
    }
}

}  // namespace daybrook
