/*
 * Prepares the days-off list from three parts, daysOff for the data, texts for the wording and
 * days as a source of change signals, with a panel for opening the editor. A newly set part other
 * than the panel leads to refresh(), which starts from an empty, locked state and fills it only
 * when all three are set, so their order does not matter. The outcome is published by a single
 * changed() at the end.
 */
#include "editors/DaysOffListModel.h"

#include <cstdlib>

#include <QVariantMap>

#include "model/CountedText.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/DaysOff.h"
#include "model/ModelBinding.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

namespace {

constexpr const char* kDaysOffContext = "DaysOffListPage";

}  // namespace

QString dayOffRangeText(const DayTexts& texts, const DayKey& first, const DayKey& last) {
    // Day keys measure the distance themselves, so no calendar has to be passed in.
    if (first.distance(last) == 0) {
        return texts.shortDateText(first);
    }
    return texts.shortDateText(first) + QStringLiteral(" \u2192 ") + texts.shortDateText(last);
}

QString dayOffDatesText(const DayTexts& texts, const DayKey& first, const DayKey& last) {
    const int64_t distance = first.distance(last);
    if (distance == 0) {
        return texts.shortDateText(first);
    }
    // The count includes both ends: from the 10th to the 12th the distance is 2, and the line ends
    // in the text for 3 days.
    return dayOffRangeText(texts, first, last) + QStringLiteral(" \u00B7 ") +
           texts.daysDurationText(std::llabs(distance + 1));
}

DaysOffListModel::DaysOffListModel(QObject* parent) : QObject(parent) {}

DayContext* DaysOffListModel::days() const {
    return days_;
}

void DaysOffListModel::setDays(DayContext* days) {
    if (!followPart(this, &DaysOffListModel::refresh, days_, days, &DayContext::calendarChanged,
                    &DayContext::todayChanged)) {
        return;
    }
    Q_EMIT daysChanged();
    refresh();
}

DaysOff* DaysOffListModel::daysOff() const {
    return daysOff_;
}

void DaysOffListModel::setDaysOff(DaysOff* daysOff) {
    // The failed-save signal is among these because refresh() turns that state into a note.
    if (!followPart(this, &DaysOffListModel::refresh, daysOff_, daysOff,
                    &DaysOff::daysOffCalendarChanged, &DaysOff::daysOffProblemChanged,
                    &DaysOff::daysOffSaveFailedChanged)) {
        return;
    }
    Q_EMIT daysOffChanged();
    refresh();
}

DayTexts* DaysOffListModel::texts() const {
    return texts_;
}

void DaysOffListModel::setTexts(DayTexts* texts) {
    // The rows hold their date lines as finished text, so they have to be built again when the
    // texts' revision changes.
    if (!followPart(this, &DaysOffListModel::refresh, texts_, texts,
                    &DayTexts::dayTextsRevisionChanged)) {
        return;
    }
    Q_EMIT textsChanged();
    refresh();
}

SchedulingPanel* DaysOffListModel::panel() const {
    return panel_;
}

void DaysOffListModel::setPanel(SchedulingPanel* panel) {
    // The panel is consulted only at the moment of opening, so the rows can stay as they are.
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

void DaysOffListModel::refresh() {
    notes_.clear();
    upcoming_.clear();
    past_.clear();
    canAdd_ = false;
    rowsEnabled_ = false;
    if (days_ && daysOff_ && texts_) {
        const DaysOff& daysOff = *daysOff_;
        const auto& problem = daysOff.daysOffProblem();
        const auto& calendar = daysOff.daysOffCalendar();
        // problem is an optional: when empty it equals neither value, and no note about the file
        // is added.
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
        // With a problem set both flags are false, yet the sections below are still read and
        // listed.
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
        // daysOff_ and texts_ are used without a check; refresh() calls this only after testing
        // them. An entry without a range still keeps its row.
        const auto range = daysOff_->dateRange(entry);
        list.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(entry.id)},
            {QStringLiteral("title"), DaysOff::displayTitle(entry)},
            {QStringLiteral("datesText"),
             range ? dayOffDatesText(*texts_, range->first, range->second) : QString()}});
    }
    return list;
}

void DaysOffListModel::open(const QString& entryID) {
    // The flag is tested here too, so a call made while the rows are disabled has no effect.
    if (panel_ && rowsEnabled_) {
        panel_->openEditor(EditorPage::dayOff(entryID.toStdString(), true));
    }
}

void DaysOffListModel::add() {
    // Without an id the editor page starts a new day off.
    if (panel_ && canAdd_) {
        panel_->openEditor(EditorPage::dayOff(std::nullopt, true));
    }
}

}  // namespace daybrook
