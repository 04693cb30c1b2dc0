/*
 * Presents one day's events as a list model without owning them: it holds a pointer to the week
 * model's vector and a cached count. WeekViewModel calls a begin method, alters the events, then
 * calls the matching end method, which counts again where the length may have changed. Until then
 * rowCount keeps giving the old count. Both scopes read the same vector; the rows' scope merely
 * stops at the first event that is not shown.
 */
#include "week/WeekEventList.h"

#include <algorithm>

#include "week/WeekViewModel.h"

namespace daybrook {

WeekEventList::WeekEventList(Scope scope, QObject* parent)
    : QAbstractListModel(parent), scope_(scope) {}

void WeekEventList::beginChange() {
    beginResetModel();
}

// Null leaves the list empty, which is how a slot without a day is cleared. The shownInRow flags
// must be set before this call, because the count is taken from them here.
void WeekEventList::endChange(const std::vector<WeekEventItem>* events) {
    events_ = events;
    count_ = countInScope();
    endResetModel();
}

// The rows' list changes its length with the places, so it starts anew; the full list keeps
// its items and tells them their places.
void WeekEventList::beginPlacing() {
    if (scope_ == Scope::shownInRow) {
        beginResetModel();
    }
}

void WeekEventList::endPlacing() {
    if (scope_ == Scope::shownInRow) {
        count_ = countInScope();
        endResetModel();
    } else if (count_ > 0) {
        // An empty list has no first and last index to report, hence the test of the count.
        Q_EMIT dataChanged(index(0), index(count_ - 1),
                           {RowColumnRole, RowLineRole, ShownInRowRole});
    }
}

int WeekEventList::countInScope() const {
    if (!events_) {
        return 0;
    }
    if (scope_ == Scope::all) {
        return static_cast<int>(events_->size());
    }
    // The shown events are the first ones.
    const auto firstHidden =
        std::find_if(events_->begin(), events_->end(),
                     [](const WeekEventItem& event) { return !event.shownInRow; });
    // Flags of true, true, false give 2; with nothing hidden the search ends at end() and gives
    // the full size.
    return static_cast<int>(firstHidden - events_->begin());
}

int WeekEventList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_;
}

QVariant WeekEventList::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    // The row has been checked against rowCount, which is 0 while events_ is null, so the pointer
    // can be followed here.
    const WeekEventItem& event = (*events_)[static_cast<std::size_t>(index.row())];
    switch (role) {
        case EventIdRole:
            return event.id;
        case TitleRole:
            return event.title;
        case TimeTextRole:
            return event.timeText;
        case StartTimeTextRole:
            return event.startTimeText;
        case NarrowTimeTextRole:
            return event.narrowTimeText();
        case IsAllDayRole:
            return event.isAllDay;
        case EventColorRole:
            return event.color;
        case FillRole:
            return event.fill;
        case AccessibleLabelRole:
            return event.accessibleLabel;
        case RowColumnRole:
            return event.column;
        case RowLineRole:
            return event.line;
        case ShownInRowRole:
            return event.shownInRow;
        default:
            return {};
    }
}

QHash<int, QByteArray> WeekEventList::roleNames() const {
    return {{EventIdRole, "eventId"},
            {TitleRole, "title"},
            {TimeTextRole, "timeText"},
            {StartTimeTextRole, "startTimeText"},
            {NarrowTimeTextRole, "narrowTimeText"},
            {IsAllDayRole, "isAllDay"},
            {EventColorRole, "eventColor"},
            {FillRole, "fill"},
            {AccessibleLabelRole, "accessibleLabel"},
            {RowColumnRole, "rowColumn"},
            {RowLineRole, "rowLine"},
            {ShownInRowRole, "shownInRow"}};
}

}  // namespace daybrook
