/*
 * Lists the flagged days of one AppModel and follows that model's signals. setModel connects the
 * signals to refresh, which builds fresh rows through flagRows and resets the list only when they
 * differ from the cached ones. The view and the count and copy texts read the cached rows.
 * Selecting or removing a flag is passed on to the model's navigation or selection, so the rows
 * themselves change only when refresh runs again.
 */
#include "panel/FlagSection.h"

#include "model/AppModel.h"
#include "model/ModelBinding.h"

namespace daybrook {

std::vector<FlagRow> flagRows(const AppModel& model) {
    std::vector<FlagRow> rows;
    for (const Instant date : model.selection()->flaggedDates()) {
        // The comparison with today is strict, so a flag on today is not past.
        rows.push_back({date, QString::fromStdString(DayKey(date, model.calendar()).description()),
                        model.texts()->shortDateText(date), model.texts()->relativeDayText(date),
                        date < model.today()});
    }
    return rows;
}

FlagSectionModel::FlagSectionModel(QObject* parent) : QAbstractListModel(parent) {}

QObject* FlagSectionModel::model() const {
    return model_;
}

void FlagSectionModel::setModel(QObject* model) {
    // When rebindModel returns false, nothing is connected, rebuilt or announced.
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        for (auto signal : {&AppModel::todayChanged, &AppModel::calendarChanged}) {
            connect(model_, signal, this, &FlagSectionModel::refresh);
        }
        connect(model_->copyTexts(), &CopyTexts::copyTextsChanged, this,
                &FlagSectionModel::refresh);
        connect(model_->selection(), &Selection::flagsChanged, this, &FlagSectionModel::refresh);
    }
    refresh();
    Q_EMIT modelChanged();
}

void FlagSectionModel::refresh() {
    std::vector<FlagRow> rows = model_ ? flagRows(*model_) : std::vector<FlagRow>();
    // Equal rows skip the reset, which would make attached views rebuild their items. The changed
    // signal below is sent regardless, since the copy text can change while the rows stay equal.
    if (rows != rows_) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    Q_EMIT changed();
}

QString FlagSectionModel::countText() const {
    return model_ && !rows_.empty() ? model_->texts()->daysDurationText(count()) : QString();
}

QString FlagSectionModel::copyText() const {
    std::vector<Instant> dates;
    for (const FlagRow& row : rows_) {
        dates.push_back(row.date);
    }
    return model_ && !dates.empty() ? model_->copyTexts()->copyText(dates) : QString();
}

int FlagSectionModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invalid root index has children.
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
    if (!model_ || row < 0 || row >= count()) {
        return;
    }
    // The date is copied out of the row, so it stays valid if moving the focus leads to a refresh
    // that replaces the rows.
    const Instant date = rows_[static_cast<size_t>(row)].date;
    model_->navigation()->moveFocus(date);
}

void FlagSectionModel::removeFlag(int row) {
    // A row outside 0 to count() - 1 is ignored.
    if (model_ && row >= 0 && row < count()) {
        model_->selection()->toggleFlag(rows_[static_cast<size_t>(row)].date);
    }
}

void FlagSectionModel::removeAll() {
    if (model_) {
        model_->selection()->clearFlags();
    }
}

}  // namespace daybrook
