/*
 * Backs two pages with the application model: a list of calendar sets, and an editor for one set.
 * The list reads the event service afresh on each call and caches nothing. The editor instead
 * holds a draft of the name and hidden ids, which load fills once and save hands to the service.
 * Its set id and model must be in place before load, because a later id does not fill the draft
 * again. Save, cancel and remove end by closing the panel's editor.
 */
#include "editors/CalendarSetPages.h"

#include <QVariantMap>

#include "controls/ColorPaletteRow.h"
#include "editors/EditorViews.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/CalendarDisplaySignals.h"
#include "model/CountedText.h"
#include "model/ModelBinding.h"

namespace daybrook {

namespace {

constexpr const char* kSetsPageContext = "CalendarSetsPage";

}  // namespace

CalendarSetListModel::CalendarSetListModel(QObject* parent) : QObject(parent) {}

QObject* CalendarSetListModel::model() const {
    return model_;
}

void CalendarSetListModel::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        // The rows come from the service alone, so following its display changes is enough to keep
        // the list current.
        followCalendarDisplay(model_->events(), this, &CalendarSetListModel::changed);
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

QVariantList CalendarSetListModel::sets() const {
    QVariantList rows;
    if (!model_) {
        return rows;
    }
    // Dereferenced without a check: a model that is set must have its event service.
    const EventHub& events = *model_->events();
    const std::optional<std::string> active = events.activeSetID();
    for (const CalendarSet& set : events.calendarSets()) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(set.id)},
            {QStringLiteral("name"), QString::fromStdString(set.name)},
            {QStringLiteral("countText"),
             countedText(kSetsPageContext, "%n calendars shown", events.shownCount(set))},
            {QStringLiteral("isActive"), active == set.id}});
    }
    return rows;
}

bool CalendarSetListModel::hasCalendars() const {
    return model_ && !model_->events()->calendars().empty();
}

void CalendarSetListModel::apply(const QString& id) {
    if (!model_) {
        return;
    }
    EventHub& events = *model_->events();
    for (const CalendarSet& set : events.calendarSets()) {
        if (set.id == id.toStdString()) {
            events.applySet(set);
            // Leaves before the loop can step on, since the sets are walked by reference while
            // applySet works on the service.
            return;
        }
    }
}

void CalendarSetListModel::edit(const QString& id) {
    if (model_) {
        model_->panel()->openEditor(EditorPage::calendarSetEditor(id.toStdString()));
    }
}

void CalendarSetListModel::addSet() {
    if (model_) {
        model_->panel()->openEditor(EditorPage::calendarSetEditor(std::nullopt));
    }
}

CalendarSetEditorModel::CalendarSetEditorModel(QObject* parent) : QObject(parent) {}

QObject* CalendarSetEditorModel::model() const {
    return model_;
}

void CalendarSetEditorModel::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        // A calendar change only makes the page read the rows again; the draft name and hidden ids
        // stay as the user left them.
        connect(model_->events(), &EventHub::calendarsChanged, this,
                &CalendarSetEditorModel::changed);
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

void CalendarSetEditorModel::setSetID(const QString& id) {
    // Maps the empty string to no value, so that setID_ alone tells a new set from an existing
    // one, as showsDelete, save and remove rely on.
    std::optional<QString> value = id.isEmpty() ? std::nullopt : std::optional(id);
    if (value != setID_) {
        setID_ = std::move(value);
        Q_EMIT changed();
    }
}

void CalendarSetEditorModel::setName(const QString& name) {
    // Setting the same text again sends no signal, which keeps a field bound in both directions
    // from looping.
    if (name != name_) {
        name_ = name;
        Q_EMIT changed();
    }
}

QVariantList CalendarSetEditorModel::calendars() const {
    QVariantList rows;
    if (!model_) {
        return rows;
    }
    for (const CalendarInfo& calendar : model_->events()->calendars()) {
        // The shown flag is taken from the draft, not from what the service hides now, so toggles
        // appear here before they are saved.
        rows.append(QVariantMap{{QStringLiteral("id"), QString::fromStdString(calendar.id)},
                                {QStringLiteral("name"), QString::fromStdString(calendar.name)},
                                {QStringLiteral("color"), displayColor(calendar.color)},
                                {QStringLiteral("shown"), !hidden_.contains(calendar.id)}});
    }
    return rows;
}

bool CalendarSetEditorModel::canSave() const {
    // A name of spaces only trims to nothing and cannot be saved.
    return model_ && !trimmedName().isEmpty();
}

void CalendarSetEditorModel::load() {
    if (loaded_ || !model_) {
        return;
    }
    // Marked only once a model is there, so a call that comes too early does not use up the single
    // fill.
    loaded_ = true;
    const EventHub& events = *model_->events();
    if (setID_) {
        for (const CalendarSet& set : events.calendarSets()) {
            if (set.id == setID_->toStdString()) {
                name_ = QString::fromStdString(set.name);
                hidden_ = set.hiddenSet();
                Q_EMIT changed();
                return;
            }
        }
    }
    // Reached for a new set and for an id that matched nothing. The name is left as it is; only
    // the hidden calendars get a starting value.
    hidden_ = events.hiddenCalendars();
    Q_EMIT changed();
}

void CalendarSetEditorModel::toggle(const QString& calendarID) {
    const std::string id = calendarID.toStdString();
    // The erase returns how many ids it removed, so one lookup decides both ways. With a hidden,
    // toggling a leaves nothing hidden, while toggling b leaves a and b hidden.
    if (!hidden_.erase(id)) {
        hidden_.insert(id);
    }
    Q_EMIT changed();
}

void CalendarSetEditorModel::save() {
    // Also covers the missing model, which is why the calls below use it unchecked.
    if (!canSave()) {
        return;
    }
    std::optional<std::string> id;
    if (setID_) {
        id = setID_->toStdString();
    }
    // The hidden ids go out as they stand, including one whose calendar has since left the list.
    model_->events()->saveSet(id, trimmedName().toStdString(), hidden_);
    model_->panel()->closeEditor();
}

void CalendarSetEditorModel::cancel() {
    if (model_) {
        model_->panel()->closeEditor();
    }
}

void CalendarSetEditorModel::remove() {
    if (!model_ || !setID_) {
        return;
    }
    model_->events()->deleteSet(*setID_);
    model_->panel()->closeEditor();
}

}  // namespace daybrook
