/*
 * Serves a list of days to a view, building each row's content when it is first read and keeping
 * it. Subclasses supply the days through makeDays. Setting a part or changing the calendar runs
 * remakeDays, which resets the model, while a change that touches only what rows show runs
 * refreshRows, which drops the kept contents and announces the row role. shownDays_ and rows_ run
 * in parallel, one entry per row, so they are resized together in setShownDays.
 */
#include "day/DayRowsModel.h"

#include <algorithm>

#include <QLocale>

#include "events/EventHub.h"
#include "model/DayContext.h"
#include "model/DayLabels.h"
#include "model/DayTexts.h"
#include "model/DaysOff.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

QVariantList eventItems(const DayRowParts& parts, const DayKey& day) {
    QVariantList events;
    for (const Occurrence& occurrence : parts.events.occurrences(day)) {
        events << parts.texts.eventRowItem(occurrence, day);
    }
    return events;
}

}  // namespace

QVariantMap ListDayRowContent::make(const DayRowParts& parts, DayTextFormats& formats,
                                    const DayKey& day) {
    const Calendar& calendar = parts.days.calendar();
    // The date serves only the weekend test below; a key the calendar cannot place falls back to
    // the start of today.
    const Instant date = day.date(calendar).value_or(parts.days.todayStart());
    const std::optional<QString> label = parts.daysOff.dayLabelText(day);
    // A weekday counts as off when it has at least one day-off line; a weekend day counts without
    // any.
    const bool isOff = calendar.isWeekend(date) || !parts.daysOff.dayLabelLines(day).empty();
    return {
        {QStringLiteral("key"), dayKeyText(day)},
        {QStringLiteral("number"), QLocale().toString(static_cast<qlonglong>(day.day()))},
        {QStringLiteral("weekday"), formats.date(day, calendar, "EEE")},
        {QStringLiteral("isToday"), day == parts.days.today()},
        {QStringLiteral("isFocused"), day == parts.navigation.focusDate()},
        {QStringLiteral("isOff"), isOff},
        {QStringLiteral("isCandidate"), parts.panel.dayMark(day) == DayMark::candidate},
        {QStringLiteral("isFlagged"), parts.selection.flags().contains(day)},
        {QStringLiteral("label"), label.value_or(QString())},
        {QStringLiteral("accessibleName"), parts.texts.fullDateText(day)},
        {QStringLiteral("events"), eventItems(parts, day)},
    };
}

QString ListDayRowContent::monthTitle(const DayContext& days, DayTextFormats& formats,
                                      const DayKey& day) {
    const Calendar& calendar = days.calendar();
    return formats.date(day.date(calendar).value_or(days.todayStart()), calendar, "yMMMM");
}

DayRowsModel::DayRowsModel(QObject* parent)
    : QAbstractListModel(parent), formats_(std::make_unique<DayTextFormats>()) {}

// Defined here because deleting formats_ needs the complete DayTextFormats, which the header only
// forward-declares.
DayRowsModel::~DayRowsModel() = default;

DayContext* DayRowsModel::days() const {
    return days_;
}

void DayRowsModel::setDays(DayContext* days) {
    if (!rebindPart(this, days_, days)) {
        return;
    }
    if (days_) {
        // A new today alters only marks within rows, so the contents are refreshed. A new calendar
        // also affects the days and the month titles, so the whole list is made again.
        connect(days_, &DayContext::todayChanged, this, &DayRowsModel::refreshRows);
        connect(days_, &DayContext::calendarChanged, this, &DayRowsModel::remakeDays);
    }
    remakeDays();
    Q_EMIT daysChanged();
}

Navigation* DayRowsModel::navigation() const {
    return navigation_;
}

void DayRowsModel::setNavigation(Navigation* navigation) {
    if (!rebindPart(this, navigation_, navigation)) {
        return;
    }
    if (navigation_) {
        // The base class connects nothing here; a subclass decides whether a moved focus refreshes
        // its rows or changes its days.
        connectNavigation(*navigation_);
    }
    remakeDays();
    Q_EMIT navigationChanged();
}

Selection* DayRowsModel::selection() const {
    return selection_;
}

void DayRowsModel::setSelection(Selection* selection) {
    if (!rebindPart(this, selection_, selection)) {
        return;
    }
    if (selection_) {
        // Slots run in the order they were connected, so the rows are marked stale before a
        // subclass's own handler, which may replace the days.
        connect(selection_, &Selection::flagsChanged, this, &DayRowsModel::refreshRows);
        connectSelection(*selection_);
    }
    remakeDays();
    Q_EMIT selectionChanged();
}

SchedulingPanel* DayRowsModel::panel() const {
    return panel_;
}

void DayRowsModel::setPanel(SchedulingPanel* panel) {
    if (!followPart(this, &DayRowsModel::refreshRows, panel_, panel,
                    &SchedulingPanel::dayMarksChanged)) {
        return;
    }
    // Needed even though the panel only affects row contents: the list stays empty until all seven
    // parts are set, so whichever arrives last must fill it.
    remakeDays();
    Q_EMIT panelChanged();
}

DayTexts* DayRowsModel::texts() const {
    return texts_;
}

void DayRowsModel::setTexts(DayTexts* texts) {
    if (!followPart(this, &DayRowsModel::refreshRows, texts_, texts,
                    &DayTexts::dayTextsRevisionChanged)) {
        return;
    }
    remakeDays();
    Q_EMIT textsChanged();
}

DaysOff* DayRowsModel::daysOff() const {
    return daysOff_;
}

void DayRowsModel::setDaysOff(DaysOff* daysOff) {
    if (!followPart(this, &DayRowsModel::refreshRows, daysOff_, daysOff,
                    &DaysOff::dayOffLookupChanged)) {
        return;
    }
    remakeDays();
    Q_EMIT daysOffChanged();
}

EventHub* DayRowsModel::events() const {
    return events_;
}

void DayRowsModel::setEvents(EventHub* events) {
    if (!followPart(this, &DayRowsModel::refreshRows, events_, events, &EventHub::byDayChanged,
                    &EventHub::isConcealedChanged, &EventHub::deviceEventColorsChanged)) {
        return;
    }
    remakeDays();
    Q_EMIT eventsChanged();
}

bool DayRowsModel::hasParts() const {
    return days_ && navigation_ && selection_ && panel_ && texts_ && daysOff_ && events_;
}

// With a part missing, the model is reset only if there are days to remove, so setting the parts
// one by one does not cause a string of empty resets.
void DayRowsModel::remakeDays() {
    if (hasParts()) {
        setShownDays(makeDays());
    } else if (!shownDays_.empty()) {
        setShownDays({});
    }
}

int DayRowsModel::indexOf(const QString& dayKey) const {
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    return day ? indexOf(*day) : -1;
}

// The binary search relies on shownDays_ being in ascending order, so makeDays must return sorted
// days. With days 3, 7 and 12 of one month shown, the 7th gives 1; the 8th lands on the 12th, does
// not match and gives -1.
int DayRowsModel::indexOf(const DayKey& day) const {
    const auto found = std::lower_bound(shownDays_.begin(), shownDays_.end(), day);
    return found != shownDays_.end() && *found == day ? static_cast<int>(found - shownDays_.begin())
                                                      : -1;
}

int DayRowsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant DayRowsModel::data(const QModelIndex& index, int role) const {
    // Also rejects a row beyond the count, so the unchecked indexing into shownDays_ and rows_
    // below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
        case keyRole:
            return dayKeyText(shownDays_[row]);
        case monthTitleRole:
            return monthTitle(shownDays_[row]);
        case isMonthStartRole:
            // Tests the date itself, not the position: a list whose first day in May is the 5th
            // has no month start there.
            return shownDays_[row].day() == 1;
        case rowRole:
            // Parts can be destroyed while days are still shown, so they are checked again before
            // references are taken. The slot then stays unset and the row reads as an empty map.
            if (!rows_[row] && hasParts()) {
                const DayRowParts parts{*days_,  *navigation_, *selection_, *panel_,
                                        *texts_, *daysOff_,    *events_};
                rows_[row] = ListDayRowContent::make(parts, *formats_, shownDays_[row]);
            }
            return rows_[row].value_or(QVariantMap());
        default:
            return {};
    }
}

QHash<int, QByteArray> DayRowsModel::roleNames() const {
    return {{keyRole, "key"},
            {monthTitleRole, "monthTitle"},
            {isMonthStartRole, "isMonthStart"},
            {rowRole, "row"}};
}

void DayRowsModel::setShownDays(std::vector<DayKey> days) {
    // The sizes are compared before the move, since shownDays_ is overwritten by it.
    const bool counted = days.size() != shownDays_.size();
    beginResetModel();
    shownDays_ = std::move(days);
    // Cached titles were formatted with the calendar of the time, so they go with the old days.
    monthTitles_.clear();
    rows_.assign(shownDays_.size(), std::nullopt);
    endResetModel();
    if (counted) {
        Q_EMIT countChanged();
    }
}

// December 2023 gives 2023 * 12 + 12 = 24288 and January 2024 gives 24289, so neighbouring months
// never share a key. Without days_ an empty title is returned but not cached, so a later read can
// still format it.
QString DayRowsModel::monthTitle(const DayKey& day) const {
    // Titles change only with the month, so each month is formatted once.
    const int64_t month = day.year() * 12 + day.month();
    auto found = monthTitles_.find(month);
    if (found == monthTitles_.end()) {
        if (!days_) {
            return {};
        }
        found = monthTitles_.emplace(month, ListDayRowContent::monthTitle(*days_, *formats_, day))
                    .first;
    }
    return found->second;
}

void DayRowsModel::refreshRows() {
    // An empty list has no last row, and index(-1) would announce an invalid range.
    if (shownDays_.empty()) {
        return;
    }
    rows_.assign(shownDays_.size(), std::nullopt);
    // Only the row role is named, because keys, month titles and month starts depend on the days,
    // which have not changed.
    Q_EMIT dataChanged(index(0), index(count() - 1), {rowRole});
}

}  // namespace daybrook
