/*
 * Turns the panel's candidates into rows of ready texts and serves them to a view by role. Each
 * setter that takes a new part ends in the same refresh as the followed signals, which rebuilds
 * every row and resets the model only when something differs. The candidates are kept beside the
 * rows in the same order, so a row number is enough to hand the right candidate back to the panel.
 */
#include "panel/CandidateListModel.h"

#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/PanelContent.h"
#include "model/SchedulingPanel.h"
#include "model/TextConversion.h"

namespace daybrook {

std::vector<CandidateRow> candidateRows(const DayContext& days, const DayTexts& texts,
                                        const std::vector<DateCandidate>& candidates) {
    std::vector<CandidateRow> rows;
    rows.reserve(candidates.size());
    for (const DateCandidate& candidate : candidates) {
        CandidateRow row;
        row.reading = texts.readingText(candidate);
        const DayKey day(candidate.date, days.calendar());
        row.dateText = texts.shortDateText(day);
        row.relativeText = texts.relativeDayText(day);
        row.note = texts.noteText(candidate).value_or(QString());
        row.dayKey = dayKeyText(day);
        // True for the first candidate only, as the row is pushed after this test.
        row.isFirst = rows.empty();
        rows.push_back(std::move(row));
    }
    return rows;
}

CandidateListModel::CandidateListModel(QObject* parent) : QAbstractListModel(parent) {}

void CandidateListModel::setPanel(SchedulingPanel* panel) {
    if (!followPart(this, &CandidateListModel::refresh, panel_, panel,
                    &SchedulingPanel::panelChanged)) {
        return;
    }
    partChanged();
}

void CandidateListModel::setDays(DayContext* days) {
    if (!followPart(this, &CandidateListModel::refresh, days_, days, &DayContext::todayChanged,
                    &DayContext::calendarChanged)) {
        return;
    }
    partChanged();
}

void CandidateListModel::setTexts(DayTexts* texts) {
    // Unlike the other parts, the texts are bound without naming a signal that would call refresh.
    if (rebindPart(this, texts_, texts)) {
        partChanged();
    }
}

void CandidateListModel::setNavigation(Navigation* navigation) {
    if (!followPart(this, &CandidateListModel::refresh, navigation_, navigation,
                    &Navigation::focusDateChanged)) {
        return;
    }
    partChanged();
}

void CandidateListModel::partChanged() {
    // Refreshed first, so a handler of partsChanged already reads rows made from the new parts.
    refresh();
    Q_EMIT partsChanged();
}

void CandidateListModel::refresh() {
    // The pointers turn null when their objects are destroyed, and the list is then empty.
    // Navigation is not asked for here because it only triggers refreshes.
    const bool readsRows = panel_ && days_ && texts_;
    const std::vector<DateCandidate>* shown =
        readsRows ? panel_->content().asCandidates() : nullptr;
    std::vector<DateCandidate> candidates = shown ? *shown : std::vector<DateCandidate>();
    std::vector<CandidateRow> rows =
        readsRows ? candidateRows(*days_, *texts_, candidates) : std::vector<CandidateRow>();
    // Both lists are compared: different candidates could give the same texts, and accept must
    // still pass on the current one.
    if (rows == rows_ && candidates == candidates_) {
        return;
    }
    // Worked out before the move below, after which rows_ already has the new size.
    const bool countChanges = rows.size() != rows_.size();
    // Both lists change between begin and end, so a view never pairs old rows with new candidates.
    beginResetModel();
    candidates_ = std::move(candidates);
    rows_ = std::move(rows);
    endResetModel();
    if (countChanges) {
        Q_EMIT countChanged();
    }
}

int CandidateListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant CandidateListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const CandidateRow& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
        case ReadingRole:
            return row.reading;
        case DateTextRole:
            return row.dateText;
        case RelativeTextRole:
            return row.relativeText;
        case NoteRole:
            return row.note;
        case DayKeyRole:
            return row.dayKey;
        case IsFirstRole:
            return row.isFirst;
        default:
            return {};
    }
}

QHash<int, QByteArray> CandidateListModel::roleNames() const {
    return {
        {ReadingRole, "reading"}, {DateTextRole, "dateText"}, {RelativeTextRole, "relativeText"},
        {NoteRole, "note"},       {DayKeyRole, "dayKey"},     {IsFirstRole, "isFirst"}};
}

void CandidateListModel::accept(int row) {
    if (panel_ && row >= 0 && row < count()) {
        // A copy: accepting changes the panel, which refills the rows while it runs.
        const DateCandidate chosen = candidates_[static_cast<size_t>(row)];
        panel_->accept(chosen);
    }
}

}  // namespace daybrook
