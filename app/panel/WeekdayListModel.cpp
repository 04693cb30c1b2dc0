/*
 * Builds the coming dates that fall on one weekday and serves them to QML as a flat list. The
 * setters for the four parts and for the weekday all lead to refresh(), which builds a new set of
 * rows with weekdayRows() and swaps it in only when it differs. Until all four parts are present
 * the list stays empty, so they can be set in any order. select() hands a row's date to the
 * navigation, and the focus signal followed there leads back into refresh() to move the tint.
 */
#include "panel/WeekdayListModel.h"

#include <QCoreApplication>

#include "days/WeekdayOccurrence.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/Selection.h"
#include "model/TextConversion.h"
#include "model/WeekdayNames.h"

namespace daybrook {

namespace {

bool isWeekdayNumber(int weekday) {
    return weekday >= 1 && weekday <= 7;
}

// The weekday's full name as a word of the list's phrases ("Upcoming: Thursday").
QString weekdayName(const Calendar& calendar, int weekday) {
    // All seven names are asked for in order, so weekday n is read at n - 1: 5 for Thursday reads
    // names[4]. Callers must check the number with isWeekdayNumber() first, since 0 would turn
    // into a huge index.
    const std::vector<WeekdayName> names =
        weekdayNames(wordsLocaleID(calendar.localeID()), {1, 2, 3, 4, 5, 6, 7});
    return names[static_cast<size_t>(weekday - 1)].fullName;
}

}  // namespace

std::vector<WeekdayRow> weekdayRows(const DayContext& days, const DayTexts& texts,
                                    const Navigation& navigation, const Selection& selection,
                                    int weekday) {
    std::vector<WeekdayRow> rows;
    // This has to come before weekdayName(), which indexes by the weekday. A model whose weekday
    // was not set yet passes 0 and ends here too.
    if (!isWeekdayNumber(weekday)) {
        return rows;
    }
    const Calendar& calendar = days.calendar();
    const QString name = weekdayName(calendar, weekday);
    for (const WeekdayOccurrence& occurrence :
         WeekdayLookup::upcoming(weekday, days.todayStart(), kWeekdayListLength, calendar)) {
        const DayKey day(occurrence.date, calendar);
        // The pattern is translated as a whole, so a language can put the name before the ordinal.
        // An ordinalInMonth of 3 on a Thursday gives "3rd Thursday" in English.
        const QString place = QCoreApplication::translate("WeekdayList", "%1 %2")
                                  .arg(texts.ordinalText(occurrence.ordinalInMonth), name);
        // The values follow the field order of WeekdayRow. Several neighbours are QStrings, so a
        // swapped pair would still compile and show the wrong text.
        rows.push_back({day, dayKeyText(day), texts.dayMonthText(day),
                        texts.relativeWeeksText(occurrence.weeksFromToday) +
                            QStringLiteral(" \u00B7 ") + place,
                        texts.relativeDayText(day), selection.flags().contains(day),
                        day == navigation.focusDate()});
    }
    return rows;
}

QString weekdayListTitle(const Calendar& calendar, int weekday) {
    return isWeekdayNumber(weekday) ? QCoreApplication::translate("WeekdayList", "Upcoming: %1")
                                          .arg(weekdayName(calendar, weekday))
                                    : QString();
}

WeekdayListModel::WeekdayListModel(QObject* parent) : QAbstractListModel(parent) {}

// A new today moves the start of the list, and a new calendar can change both the dates and the
// names, so both signals lead to refresh().
void WeekdayListModel::setDays(DayContext* days) {
    if (!followPart(this, &WeekdayListModel::refresh, days_, days, &DayContext::todayChanged,
                    &DayContext::calendarChanged)) {
        return;
    }
    refresh();
    Q_EMIT partsChanged();
}

// No signal is named here: the rows are rebuilt when this part is replaced, and otherwise through
// the signals of the other parts.
void WeekdayListModel::setTexts(DayTexts* texts) {
    if (rebindPart(this, texts_, texts)) {
        refresh();
        Q_EMIT partsChanged();
    }
}

void WeekdayListModel::setNavigation(Navigation* navigation) {
    if (!followPart(this, &WeekdayListModel::refresh, navigation_, navigation,
                    &Navigation::focusDateChanged)) {
        return;
    }
    refresh();
    Q_EMIT partsChanged();
}

void WeekdayListModel::setSelection(Selection* selection) {
    if (!followPart(this, &WeekdayListModel::refresh, selection_, selection,
                    &Selection::flagsChanged)) {
        return;
    }
    refresh();
    Q_EMIT partsChanged();
}

bool WeekdayListModel::hasParts() const {
    return days_ && texts_ && navigation_ && selection_;
}

void WeekdayListModel::setWeekday(int weekday) {
    if (weekday != weekday_) {
        weekday_ = weekday;
        refresh();
    }
}

// Needs only the calendar, so the title can be there before the rows are.
QString WeekdayListModel::title() const {
    return days_ ? weekdayListTitle(days_->calendar(), weekday_) : QString();
}

void WeekdayListModel::refresh() {
    std::vector<WeekdayRow> rows =
        hasParts() ? weekdayRows(*days_, *texts_, *navigation_, *selection_, weekday_)
                   : std::vector<WeekdayRow>();
    // An equal result skips the reset, which would make views drop and rebuild their delegates.
    if (rows != rows_) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    // Sent even when the rows are equal, because weekday and title share this signal: going from 0
    // to 8 leaves the list empty, yet the weekday is another.
    Q_EMIT changed();
}

// A valid parent is a row of this flat list, and rows have no children.
int WeekdayListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant WeekdayListModel::data(const QModelIndex& index, int role) const {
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

QHash<int, QByteArray> WeekdayListModel::roleNames() const {
    return {{DayKeyRole, "dayKey"},         {DateTextRole, "dateText"},
            {DetailTextRole, "detailText"}, {RelativeTextRole, "relativeText"},
            {IsFlaggedRole, "isFlagged"},   {IsFocusRole, "isFocus"}};
}

// The dates are counted from today and not from the focus, so moving the focus changes only which
// row is tinted. With eight rows, 0 to 7 are accepted and other positions are ignored.
void WeekdayListModel::select(int row) {
    if (!navigation_ || row < 0 || row >= count()) {
        return;
    }
    navigation_->moveFocus(rows_[static_cast<size_t>(row)].date);
}

}  // namespace daybrook
