/*
 * Does the work of a day-off form on separately assigned parts: it adds over the selection, or
 * renames or removes the entry named by the id. The parts can arrive in any order, since a newly
 * set part other than the panel leads to refresh(), which fills in nothing until days, daysOff and
 * texts are all there. Results are cached in members and announced together by changed(). Saving
 * and removing go through daysOff and then close the page on the panel.
 */
#include "editors/DayOffEditorModel.h"

#include <cstdlib>

#include "editors/DaysOffListModel.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/DaysOff.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"

namespace daybrook {

DayOffEditorModel::DayOffEditorModel(QObject* parent) : QObject(parent) {}

DayContext* DayOffEditorModel::days() const {
    return days_;
}

void DayOffEditorModel::setDays(DayContext* days) {
    // followPart() gets refresh() and the signals that should trigger it. Later only the presence
    // of days_ is checked; no value is read from it.
    if (!followPart(this, &DayOffEditorModel::refresh, days_, days, &DayContext::calendarChanged,
                    &DayContext::todayChanged)) {
        return;
    }
    Q_EMIT daysChanged();
    refresh();
}

DaysOff* DayOffEditorModel::daysOff() const {
    return daysOff_;
}

void DayOffEditorModel::setDaysOff(DaysOff* daysOff) {
    if (!followPart(this, &DayOffEditorModel::refresh, daysOff_, daysOff,
                    &DaysOff::daysOffCalendarChanged, &DaysOff::daysOffProblemChanged,
                    &DaysOff::canAddDayOffChanged)) {
        return;
    }
    Q_EMIT daysOffChanged();
    refresh();
}

DayTexts* DayOffEditorModel::texts() const {
    return texts_;
}

void DayOffEditorModel::setTexts(DayTexts* texts) {
    if (!followPart(this, &DayOffEditorModel::refresh, texts_, texts,
                    &DayTexts::dayTextsRevisionChanged)) {
        return;
    }
    Q_EMIT textsChanged();
    refresh();
}

Navigation* DayOffEditorModel::navigation() const {
    return navigation_;
}

void DayOffEditorModel::setNavigation(Navigation* navigation) {
    // refresh() reads neither this part nor the selection: daysOff supplies the range, and their
    // signals only tell when to ask for it again. Both may be null without blocking refresh().
    if (!followPart(this, &DayOffEditorModel::refresh, navigation_, navigation,
                    &Navigation::focusDateChanged)) {
        return;
    }
    Q_EMIT navigationChanged();
    refresh();
}

Selection* DayOffEditorModel::selection() const {
    return selection_;
}

void DayOffEditorModel::setSelection(Selection* selection) {
    if (!followPart(this, &DayOffEditorModel::refresh, selection_, selection,
                    &Selection::selectedRangeChanged)) {
        return;
    }
    Q_EMIT selectionChanged();
    refresh();
}

SchedulingPanel* DayOffEditorModel::panel() const {
    return panel_;
}

void DayOffEditorModel::setPanel(SchedulingPanel* panel) {
    // No refresh here, as no displayed value depends on the panel; only save() and remove() use
    // it.
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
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
    // canSave() depends on the draft, so its readers must be told too. refresh() is not needed
    // because it does not read the draft.
    Q_EMIT changed();
}

void DayOffEditorModel::refresh() {
    entry_.reset();
    if (!days_ || !daysOff_ || !texts_) {
        Q_EMIT changed();
        return;
    }
    const DaysOff& daysOff = *daysOff_;
    if (entryID_ && daysOff.daysOffCalendar()) {
        entry_ = daysOff.daysOffCalendar()->entry(entryID_->toStdString());
    }
    std::optional<std::pair<DayKey, DayKey>> range;
    if (entry_) {
        range = daysOff.dateRange(*entry_);
    }
    const auto [first, last] = range.value_or(daysOff.dayOffSelection());
    const int64_t distance = first.distance(last);
    // Both ends count: equal days have distance 0 and give 1, a distance of 6 gives 7.
    dayCount_ = static_cast<int>(distance + 1);
    rangeText_ = dayOffRangeText(*texts_, first, last);
    countText_ = texts_->daysDurationText(std::llabs(distance + 1));
    Q_EMIT changed();
}

QString DayOffEditorModel::daysNote() const {
    if (entry_) {
        return tr("To change the days, delete this day off and add it again.");
    }
    // Not reached with an entry. Without one, a count equal to spanLimit still gets the plain
    // note; one day more gets the warning.
    if (daysNoteIsWarning()) {
        return tr("A day off can cover up to %1 days.").arg(AppCalendar::spanLimit);
    }
    return tr(
        "This is the day or range selected in the calendar. Select another day and it "
        "changes here too.");
}

bool DayOffEditorModel::canSave() const {
    if (!daysOff_) {
        return false;
    }
    if (entry_) {
        return !daysOff_->daysOffProblem() &&
               AppCalendar::cleaned(draft_.toStdString()) != entry_->title;
    }
    return !entryID_ && daysOff_->canAddDayOff();
}

void DayOffEditorModel::begin() {
    setDraft(entry_ ? QString::fromStdString(entry_->title) : QString());
}

bool DayOffEditorModel::save() {
    // canSave() does not look at the panel, so it is checked here before anything is changed;
    // otherwise a change could go through with no page to close.
    if (!canSave() || !panel_) {
        return false;
    }
    if (entry_) {
        daysOff_->renameDayOff(QString::fromStdString(entry_->id), draft_);
    } else if (!daysOff_->addDayOff(draft_)) {
        return false;
    }
    panel_->closeEditor();
    return true;
}

void DayOffEditorModel::remove() {
    if (!daysOff_ || !panel_ || !entry_) {
        return;
    }
    // fromStdString() copies the id, so the argument stays valid if the removal sets off a refresh
    // that resets entry_.
    daysOff_->removeDayOff(QString::fromStdString(entry_->id));
    panel_->closeEditor();
}

}  // namespace daybrook
