/*
 * Lists the upcoming dates of one weekday for a QML view. The free functions compute the rows and
 * the title from the application model; WeekdayListModel keeps the rows and offers them through
 * roles. Changes of today, the calendar, the focused day, the flags or the weekday lead to
 * refresh(), which computes the rows anew and resets the list only if they differ. Selecting a row
 * moves the focus, and the signal for that brings the list up to date.
 */
#include "panel/WeekdayList.h"

#include <QCoreApplication>

#include "days/WeekdayOccurrence.h"
#include "model/AppModel.h"
#include "model/ModelBinding.h"
#include "model/WeekdayNames.h"

namespace daybrook {

namespace {

bool isWeekdayNumber(int weekday) {
    return weekday >= 1 && weekday <= 7;
}

// The weekday must already be within 1 to 7, as it is used as an index unchecked: 3 reads the name
// at position 2.
QString weekdayName(const AppModel& model, int weekday) {
    const std::vector<WeekdayName> names =
        weekdayNames(model.calendar().localeID(), {1, 2, 3, 4, 5, 6, 7});
    return names[static_cast<size_t>(weekday - 1)].fullName;
}

}  // namespace

std::vector<WeekdayRow> weekdayRows(const AppModel& model, int weekday) {
    std::vector<WeekdayRow> rows;
    // A number such as 0 or 8 gives an empty list rather than an error.
    if (!isWeekdayNumber(weekday)) {
        return rows;
    }
    // Looked up once, since all rows share the same weekday.
    const QString name = weekdayName(model, weekday);
    const Calendar& calendar = model.calendar();
    for (const WeekdayOccurrence& occurrence :
         WeekdayLookup::upcoming(weekday, model.today(), kWeekdayListLength, calendar)) {
        const DayKey day(occurrence.date, calendar);
        // The order of ordinal and name is part of the translated pattern, so a language can swap
        // them.
        const QString place = QCoreApplication::translate("WeekdayList", "%1 %2")
                                  .arg(model.texts()->ordinalText(occurrence.ordinalInMonth), name);
        // The values are matched to the fields of WeekdayRow by position, so both orders have to
        // change together. Flags are looked up by day key, while the focus is compared by date.
        rows.push_back({occurrence.date, QString::fromStdString(day.description()),
                        model.texts()->dayMonthText(occurrence.date),
                        model.texts()->relativeWeeksText(occurrence.weeksFromToday) +
                            QStringLiteral(" \u00B7 ") + place,
                        model.texts()->relativeDayText(occurrence.date),
                        model.selection()->flags().contains(day),
                        occurrence.date == model.navigation()->focusDate()});
    }
    return rows;
}

// Empty for a number outside 1 to 7, which also keeps weekdayName within its range.
QString weekdayListTitle(const AppModel& model, int weekday) {
    return isWeekdayNumber(weekday) ? QCoreApplication::translate("WeekdayList", "Upcoming: %1")
                                          .arg(weekdayName(model, weekday))
                                    : QString();
}

WeekdayListModel::WeekdayListModel(QObject* parent) : QAbstractListModel(parent) {}

QObject* WeekdayListModel::model() const {
    return model_;
}

void WeekdayListModel::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    // Without a model there is nothing to follow, but the refresh below still runs and empties the
    // list.
    if (model_) {
        for (auto signal : {&AppModel::todayChanged, &AppModel::calendarChanged}) {
            connect(model_, signal, this, &WeekdayListModel::refresh);
        }
        // Each row stores whether it is focused and flagged, so both signals have to rebuild the
        // rows.
        connect(model_->navigation(), &Navigation::focusDateChanged, this,
                &WeekdayListModel::refresh);
        connect(model_->selection(), &Selection::flagsChanged, this, &WeekdayListModel::refresh);
    }
    // The rows are brought up to date before modelChanged, so its listeners do not read those of
    // the former model.
    refresh();
    Q_EMIT modelChanged();
}

void WeekdayListModel::setWeekday(int weekday) {
    // Setting the same weekday again does nothing; a new one is announced by the changed signal
    // from refresh().
    if (weekday != weekday_) {
        weekday_ = weekday;
        refresh();
    }
}

QString WeekdayListModel::title() const {
    return model_ ? weekdayListTitle(*model_, weekday_) : QString();
}

void WeekdayListModel::refresh() {
    std::vector<WeekdayRow> rows =
        model_ ? weekdayRows(*model_, weekday_) : std::vector<WeekdayRow>();
    // Equal rows skip the reset, which would make the view rebuild its items and lose its place.
    // The assignment must stay between the begin and end calls, as views rely on them.
    if (rows != rows_) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    // Emitted even when the rows are equal, because the title is computed on reading and may have
    // changed on its own.
    Q_EMIT changed();
}

int WeekdayListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: only the invalid root index has rows, and an item has no children.
    return parent.isValid() ? 0 : count();
}

QVariant WeekdayListModel::data(const QModelIndex& index, int role) const {
    // Stale or foreign indexes get an empty value instead of reading past the rows.
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const WeekdayRow& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
        case DayKeyRole:
            return row.dayKey;
        case DateTextRole:
            return row.dateText;
        case DetailTextRole:
            return row.detailText;
        case RelativeTextRole:
            return row.relativeText;
        case IsFlaggedRole:
            return row.isFlagged;
        case IsFocusRole:
            return row.isFocus;
        default:
            return {};
    }
}

// These are the names QML delegates use. A new role needs an entry here as well as a case in
// data().
QHash<int, QByteArray> WeekdayListModel::roleNames() const {
    return {{DayKeyRole, "dayKey"},         {DateTextRole, "dateText"},
            {DetailTextRole, "detailText"}, {RelativeTextRole, "relativeText"},
            {IsFlaggedRole, "isFlagged"},   {IsFocusRole, "isFocus"}};
}

void WeekdayListModel::select(int row) {
    // A row outside the current list is ignored, as the list may have become shorter since the
    // view was drawn.
    if (!model_ || row < 0 || row >= count()) {
        return;
    }
    model_->navigation()->moveFocus(rows_[static_cast<size_t>(row)].date);
}

}  // namespace daybrook
