/*
 * Turns the stored days off into display rows, warning notes and two permissions for a list view,
 * and words a day range as one line of text. refresh() rebuilds all of it from the model on every
 * connected signal and then emits changed() once; rows() formats the dates through
 * dayOffDatesText(), which builds on dayOffRangeText(). open() and add() go by the permissions
 * from the last refresh and hand the editing over to the panel.
 */
#include "editors/DaysOffList.h"

#include <cstdlib>

#include <QVariantMap>

#include "editors/EditorViews.h"
#include "model/AppModel.h"
#include "model/CountedText.h"
#include "model/ModelBinding.h"

namespace daybrook {

namespace {

// Goes to countedText() with the %n note; the notes made with tr() use the class's own context
// instead.
constexpr const char* kDaysOffContext = "DaysOffListPage";

}  // namespace

QString dayOffRangeText(const AppModel& model, Instant first, Instant last) {
    if (model.calendar().dayDistance(first, last) == 0) {
        return model.texts()->shortDateText(first);
    }
    return model.texts()->shortDateText(first) + QStringLiteral(" \u2192 ") +
           model.texts()->shortDateText(last);
}

QString dayOffDatesText(const AppModel& model, Instant first, Instant last) {
    // A distance of 0 is one day and needs no count. A distance of 4 reads as both dates followed
    // by the text for 4 + 1 = 5 days, since first and last both belong to the range.
    const int64_t distance = model.calendar().dayDistance(first, last);
    if (distance == 0) {
        return model.texts()->shortDateText(first);
    }
    return dayOffRangeText(model, first, last) + QStringLiteral(" \u00B7 ") +
           model.texts()->daysDurationText(std::llabs(distance + 1));
}

DaysOffListModel::DaysOffListModel(QObject* parent) : QObject(parent) {}

QObject* DaysOffListModel::model() const {
    return model_;
}

void DaysOffListModel::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        for (auto signal : {&AppModel::calendarChanged, &AppModel::todayChanged}) {
            connect(model_, signal, this, &DaysOffListModel::refresh);
        }
        // canAdd_ follows from the calendar and the problem, so it needs no signal of its own.
        for (auto signal : {&DaysOff::daysOffCalendarChanged, &DaysOff::daysOffProblemChanged,
                            &DaysOff::daysOffSaveFailedChanged}) {
            connect(model_->daysOff(), signal, this, &DaysOffListModel::refresh);
        }
        connect(model_->texts(), &DayTexts::dayTextsRevisionChanged, this,
                &DaysOffListModel::refresh);
    }
    Q_EMIT modelChanged();
    refresh();
}

void DaysOffListModel::refresh() {
    // Emptied before the model check, so that a null model gives no rows and permits nothing.
    notes_.clear();
    upcoming_.clear();
    past_.clear();
    canAdd_ = false;
    rowsEnabled_ = false;
    if (model_) {
        const DaysOff& daysOff = *model_->daysOff();
        const auto& problem = daysOff.daysOffProblem();
        const auto& calendar = daysOff.daysOffCalendar();
        // These two notes exclude each other; the ones further down can be added to either.
        if (problem == DaysOffProblem::newer) {
            notes_ << tr(
                "The days off on this device were saved by a newer version of Daybrook. "
                "This version leaves them untouched, so you can’t add or edit days off "
                "here.");
        } else if (problem == DaysOffProblem::unreadable) {
            notes_ << tr(
                "The days off file on this device couldn’t be read. This version leaves "
                "it untouched, so you can’t add or edit days off here.");
        }
        if (calendar && calendar->hiddenEntryCount() > 0) {
            notes_ << countedText(
                kDaysOffContext,
                "%n items can’t be shown in this version. They are kept as they are.",
                static_cast<int>(calendar->hiddenEntryCount()));
        }
        if (daysOff.daysOffSaveFailed()) {
            notes_ << tr("The last change couldn’t be saved.");
        }
        // A missing calendar does not stop adding; one that exists has to agree through canAdd().
        // When it refuses, rows can still be opened, as rowsEnabled_ looks only at the problem.
        canAdd_ = !problem && (!calendar || calendar->canAdd());
        rowsEnabled_ = !problem;
        const auto [upcoming, past] = daysOff.dayOffSections();
        upcoming_ = rows(upcoming);
        past_ = rows(past);
    }
    Q_EMIT changed();
}

QVariantList DaysOffListModel::rows(const std::vector<DayEntry>& entries) const {
    QVariantList list;
    for (const DayEntry& entry : entries) {
        // model_ is used unchecked, so rows() may be called only behind the null check in
        // refresh().
        const auto range = model_->daysOff()->dateRange(entry);
        list.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(entry.id)},
            {QStringLiteral("title"), DaysOff::displayTitle(entry)},
            {QStringLiteral("datesText"),
             range ? dayOffDatesText(*model_, range->first, range->second) : QString()}});
    }
    return list;
}

void DaysOffListModel::open(const QString& entryID) {
    if (model_ && rowsEnabled_) {
        model_->panel()->openEditor(EditorPage::dayOff(entryID.toStdString(), true));
    }
}

void DaysOffListModel::add() {
    if (model_ && canAdd_) {
        model_->panel()->openEditor(EditorPage::dayOff(std::nullopt, true));
    }
}

}  // namespace daybrook
