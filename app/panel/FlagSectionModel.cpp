/*
 * Lists the flagged days from separately set parts: days, texts and selection make the rows,
 * copyTexts makes the copy text and navigation serves only the jump to a day. Each setter whose
 * part feeds the rows or the copy text ends in partChanged, which refreshes first and then
 * announces the part. Later signals of the followed parts go straight to refresh. Removing flags
 * acts on the selection alone, and the rows follow when refresh runs again.
 */
#include "panel/FlagSectionModel.h"

#include "model/CopyTexts.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/Selection.h"
#include "model/TextConversion.h"

namespace daybrook {

std::vector<FlagRow> flagRows(const DayContext& days, const Selection& selection,
                              const DayTexts& texts) {
    std::vector<FlagRow> rows;
    // The rows keep the order in which the selection hands out its days; nothing is sorted here.
    for (const DayKey& day : selection.flaggedDates()) {
        rows.push_back({day, dayKeyText(day), texts.shortDateText(day), texts.relativeDayText(day),
                        day < days.today()});
    }
    return rows;
}

FlagSectionModel::FlagSectionModel(QObject* parent) : QAbstractListModel(parent) {}

void FlagSectionModel::setDays(DayContext* days) {
    // Both signals can alter the rows: a new today moves the relative texts and the past marks,
    // and a new calendar can change how days are written.
    if (!followPart(this, &FlagSectionModel::refresh, days_, days, &DayContext::todayChanged,
                    &DayContext::calendarChanged)) {
        return;
    }
    partChanged();
}

void FlagSectionModel::setTexts(DayTexts* texts) {
    // No signal of the texts is followed, so setting another part is the only way this one
    // triggers a refresh.
    if (rebindPart(this, texts_, texts)) {
        partChanged();
    }
}

void FlagSectionModel::setCopyTexts(CopyTexts* copyTexts) {
    if (!followPart(this, &FlagSectionModel::refresh, copyTexts_, copyTexts,
                    &CopyTexts::copyTextsChanged)) {
        return;
    }
    partChanged();
}

void FlagSectionModel::setNavigation(Navigation* navigation) {
    // The rows and texts do not read the navigation, so there is nothing to refresh.
    if (rebindPart(this, navigation_, navigation)) {
        Q_EMIT partsChanged();
    }
}

void FlagSectionModel::setSelection(Selection* selection) {
    if (!followPart(this, &FlagSectionModel::refresh, selection_, selection,
                    &Selection::flagsChanged)) {
        return;
    }
    partChanged();
}

void FlagSectionModel::partChanged() {
    // The rows are rebuilt before the signal, so a listener to partsChanged already reads the new
    // ones.
    refresh();
    Q_EMIT partsChanged();
}

bool FlagSectionModel::hasParts() const {
    // Without one of these three the list is empty. The copy texts and the navigation may be
    // absent while rows are shown.
    return days_ && texts_ && selection_;
}

void FlagSectionModel::refresh() {
    std::vector<FlagRow> rows =
        hasParts() ? flagRows(*days_, *selection_, *texts_) : std::vector<FlagRow>();
    // The reset is kept for rows that really differ, while changed is sent each time because the
    // copy text may be new although the rows are equal.
    if (rows != rows_) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    Q_EMIT changed();
}

QString FlagSectionModel::countText() const {
    return texts_ && !rows_.empty() ? texts_->daysDurationText(count()) : QString();
}

QString FlagSectionModel::copyText() const {
    std::vector<DayKey> days;
    for (const FlagRow& row : rows_) {
        days.push_back(row.date);
    }
    // Without flags the text is empty and the copy texts are not asked.
    return copyTexts_ && !days.empty() ? copyTexts_->copyText(days) : QString();
}

int FlagSectionModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant FlagSectionModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const FlagRow& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
        case DayKeyRole:
            return row.dayKey;
        case DateTextRole:
            return row.dateText;
        case RelativeTextRole:
            return row.relativeText;
        case IsPastRole:
            return row.isPast;
        default:
            return {};
    }
}

QHash<int, QByteArray> FlagSectionModel::roleNames() const {
    return {{DayKeyRole, "dayKey"},
            {DateTextRole, "dateText"},
            {RelativeTextRole, "relativeText"},
            {IsPastRole, "isPast"}};
}

void FlagSectionModel::select(int row) {
    if (!navigation_ || !days_ || row < 0 || row >= count()) {
        return;
    }
    navigation_->moveFocus(rows_[static_cast<size_t>(row)].date);
}

void FlagSectionModel::removeFlag(int row) {
    if (!selection_ || !days_ || row < 0 || row >= count()) {
        return;
    }
    selection_->toggleFlag(rows_[static_cast<size_t>(row)].date);
}

void FlagSectionModel::removeAll() {
    if (selection_) {
        selection_->clearFlags();
    }
}

}  // namespace daybrook
