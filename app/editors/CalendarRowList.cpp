/*
 * A flat list model that feeds calendar rows and account headings to QML from one vector. New
 * content comes in through setRows, which compares it with the held rows and picks the mildest
 * notification that fits: none, dataChanged for single rows, or a full reset. Views then read the
 * fields back through data, under the names given by roleNames.
 */
#include "editors/CalendarRowList.h"

namespace daybrook {

CalendarRowList::CalendarRowList(QObject* parent) : QAbstractListModel(parent) {}

// A line is identified by its calendar id and heading together. A changed name, colour, detail or
// toggle still counts as the same line, while swapping two calendars does not.
bool CalendarRowList::keepsLines(const std::vector<CalendarRowItem>& rows) const {
    if (rows.size() != rows_.size()) {
        return false;
    }
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (rows[index].calendarID != rows_[index].calendarID ||
            rows[index].heading != rows_[index].heading) {
            return false;
        }
    }
    return true;
}

void CalendarRowList::setRows(std::vector<CalendarRowItem> rows) {
    if (rows == rows_) {
        return;
    }
    if (!keepsLines(rows)) {
        beginResetModel();
        // The sizes must be compared before the move below replaces the old rows. A reset that
        // only reorders leaves the count unannounced.
        const bool counted = rows.size() != rows_.size();
        rows_ = std::move(rows);
        endResetModel();
        if (counted) {
            Q_EMIT countChanged();
        }
        return;
    }
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (rows[index] != rows_[index]) {
            rows_[index] = std::move(rows[index]);
            // With five rows and only the third changed, one dataChanged goes out, for row 2. It
            // names no roles, so views refresh all of them.
            const QModelIndex changed = this->index(static_cast<int>(index));
            Q_EMIT dataChanged(changed, changed);
        }
    }
}

int CalendarRowList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant CalendarRowList::data(const QModelIndex& index, int role) const {
    // Rejects invalid and out-of-range indexes, which keeps the vector access below within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const CalendarRowItem& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case CalendarIDRole:
            return row.calendarID;
        case NameRole:
        case Qt::DisplayRole:
            return row.name;
        case ColorRole:
            return row.color;
        case DetailRole:
            return row.detail;
        case IsShownRole:
            return row.isShown;
        case OpensRole:
            return row.opens;
        case HeadingRole:
            return row.heading;
        default:
            return {};
    }
}

QHash<int, QByteArray> CalendarRowList::roleNames() const {
    // The colour goes out as "rowColor", unlike the other roles, which carry their field's name;
    // delegates must use these exact names.
    return {{CalendarIDRole, "calendarID"}, {NameRole, "name"},       {ColorRole, "rowColor"},
            {DetailRole, "detail"},         {IsShownRole, "isShown"}, {OpensRole, "opens"},
            {HeadingRole, "heading"}};
}

}  // namespace daybrook
