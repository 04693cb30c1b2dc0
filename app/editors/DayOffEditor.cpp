/*
 * Backs a form that either adds a day off over the current selection or renames and removes one
 * existing entry. setModel() wires the signals that lead to refresh(), which looks the entry up by
 * id, takes its days or else the selection, and stores the texts and the count that the getters
 * hand out. The view is told through one shared changed() signal, while canSave() is worked out
 * afresh at each call. begin() copies the title into the draft, so it has to run after the model
 * and the entry id are set.
 */
#include "editors/DayOffEditor.h"

#include <cstdlib>

#include "editors/DaysOffList.h"
#include "model/AppModel.h"
#include "model/ModelBinding.h"

namespace daybrook {

DayOffEditorModel::DayOffEditorModel(QObject* parent) : QObject(parent) {}

QObject* DayOffEditorModel::model() const {
    return model_;
}

void DayOffEditorModel::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        for (auto signal : {&AppModel::calendarChanged, &AppModel::todayChanged}) {
            connect(model_, signal, this, &DayOffEditorModel::refresh);
        }
        // canSave() reads the problem and canAddDayOff() live, so these signals are also needed to
        // get changed() emitted for it.
        for (auto signal : {&DaysOff::daysOffCalendarChanged, &DaysOff::daysOffProblemChanged,
                            &DaysOff::canAddDayOffChanged}) {
            connect(model_->daysOff(), signal, this, &DayOffEditorModel::refresh);
        }
        connect(model_->texts(), &DayTexts::dayTextsRevisionChanged, this,
                &DayOffEditorModel::refresh);
        connect(model_->navigation(), &Navigation::focusDateChanged, this,
                &DayOffEditorModel::refresh);
        connect(model_->selection(), &Selection::selectedRangeChanged, this,
                &DayOffEditorModel::refresh);
    }
    Q_EMIT modelChanged();
    refresh();
}

void DayOffEditorModel::setEntryID(const QString& id) {
    std::optional<QString> value = id.isEmpty() ? std::nullopt : std::optional(id);
    if (value == entryID_) {
        return;
    }
    entryID_ = std::move(value);
    refresh();
}

void DayOffEditorModel::setDraft(const QString& draft) {
    if (draft == draft_) {
        return;
    }
    draft_ = draft;
    Q_EMIT changed();
}

void DayOffEditorModel::refresh() {
    // Dropped first, so an id whose entry has gone leaves no stale copy behind.
    entry_.reset();
    if (!model_) {
        Q_EMIT changed();
        return;
    }
    const DaysOff& daysOff = *model_->daysOff();
    if (entryID_ && daysOff.daysOffCalendar()) {
        entry_ = daysOff.daysOffCalendar()->entry(entryID_->toStdString());
    }
    std::optional<std::pair<Instant, Instant>> range;
    if (entry_) {
        range = daysOff.dateRange(*entry_);
    }
    // An entry without a date range falls back to the selection, just as a new day off does. The
    // distance is 0 for a single day, hence the + 1 below: the 3rd to the 6th gives 3 and counts
    // as 4 days.
    const auto [first, last] = range.value_or(daysOff.dayOffSelection());
    const int64_t distance = model_->calendar().dayDistance(first, last);
    dayCount_ = static_cast<int>(distance + 1);
    rangeText_ = dayOffRangeText(*model_, first, last);
    countText_ = model_->texts()->daysDurationText(std::llabs(distance + 1));
    Q_EMIT changed();
}

QString DayOffEditorModel::daysNote() const {
    if (entry_) {
        return tr("To change the days, delete this day off and add it again.");
    }
    if (daysNoteIsWarning()) {
        return tr("A day off can cover up to %1 days.").arg(AppCalendar::spanLimit);
    }
    return tr(
        "This is the day or range selected in the calendar. Select another day and it "
        "changes here too.");
}

bool DayOffEditorModel::canSave() const {
    if (!model_) {
        return false;
    }
    if (entry_) {
        // The cleaned draft is compared, so an edit that cleaning undoes does not enable saving.
        return !model_->daysOff()->daysOffProblem() &&
               AppCalendar::cleaned(draft_.toStdString()) != entry_->title;
    }
    // An id that found no entry must not turn into an add.
    return !entryID_ && model_->daysOff()->canAddDayOff();
}

void DayOffEditorModel::begin() {
    setDraft(entry_ ? QString::fromStdString(entry_->title) : QString());
}

bool DayOffEditorModel::save() {
    if (!canSave()) {
        return false;
    }
    if (entry_) {
        model_->daysOff()->renameDayOff(QString::fromStdString(entry_->id), draft_);
    } else if (!model_->daysOff()->addDayOff(draft_)) {
        return false;
    }
    model_->panel()->closeEditor();
    return true;
}

void DayOffEditorModel::remove() {
    if (!model_ || !entry_) {
        return;
    }
    model_->daysOff()->removeDayOff(QString::fromStdString(entry_->id));
    model_->panel()->closeEditor();
}

}  // namespace daybrook
