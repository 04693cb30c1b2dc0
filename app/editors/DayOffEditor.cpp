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
        for (auto signal : {&AppModel::daysOffCalendarChanged, &AppModel::daysOffProblemChanged,
                            &AppModel::canAddDayOffChanged, &AppModel::dayTextsRevisionChanged,
                            &AppModel::calendarChanged, &AppModel::todayChanged}) {
            connect(model_, signal, this, &DayOffEditorModel::refresh);
        }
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
    entry_.reset();
    if (!model_) {
        Q_EMIT changed();
        return;
    }
    if (entryID_ && model_->daysOffCalendar()) {
        entry_ = model_->daysOffCalendar()->entry(entryID_->toStdString());
    }
    std::optional<std::pair<Instant, Instant>> range;
    if (entry_) {
        range = model_->dateRange(*entry_);
    }
    const auto [first, last] = range.value_or(model_->dayOffSelection());
    const int64_t distance = model_->calendar().dayDistance(first, last);
    dayCount_ = static_cast<int>(distance + 1);
    rangeText_ = dayOffRangeText(*model_, first, last);
    countText_ = model_->daysDurationText(std::llabs(distance + 1));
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
        return !model_->daysOffProblem() &&
               AppCalendar::cleaned(draft_.toStdString()) != entry_->title;
    }
    return !entryID_ && model_->canAddDayOff();
}

void DayOffEditorModel::begin() {
    setDraft(entry_ ? QString::fromStdString(entry_->title) : QString());
}

bool DayOffEditorModel::save() {
    if (!canSave()) {
        return false;
    }
    if (entry_) {
        model_->renameDayOff(QString::fromStdString(entry_->id), draft_);
    } else if (!model_->addDayOff(draft_)) {
        return false;
    }
    model_->closeEditor();
    return true;
}

void DayOffEditorModel::remove() {
    if (!model_ || !entry_) {
        return;
    }
    model_->removeDayOff(QString::fromStdString(entry_->id));
    model_->closeEditor();
}

}  // namespace daybrook
