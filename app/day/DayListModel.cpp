/*
 * Keeps a long run of days around a centre and decides when the run moves and when the view
 * scrolls. A focus change well inside the window only refreshes the rows; one beyond that, or a
 * reveal, recentres first and then asks for a scroll to the focus. Separately, the view reports
 * month row tops and its scroll offset, from which the passed month and the feedback count follow.
 */
#include "day/DayListModel.h"

#include <cmath>

#include "model/DayContext.h"
#include "model/Navigation.h"
#include "model/TextConversion.h"

namespace daybrook {

DayListModel::DayListModel(QObject* parent) : DayRowsModel(parent) {}

bool DayListModel::keepsWindow(const DayKey& first, const DayKey& day) {
    // The bounds are offsets 7 and 174 from the first day; with the centre at 30, the focus may go
    // 23 days back or 144 days on.
    return first.adding(kEdgeDays) <= day && day <= first.adding(kWindowDays - kEdgeDays);
}

std::optional<DayKey> DayListModel::passedMonth(const std::map<DayKey, double>& monthOffsets,
                                                double scrollY) {
    std::optional<std::pair<DayKey, double>> best;
    for (const auto& [day, top] : monthOffsets) {
        // At scrollY 500 a top of 501 still counts and 502 does not; on equal tops the earlier day
        // stays, as the map runs in key order.
        if (top <= scrollY + kPassTolerance && (!best || top > best->second)) {
            best = {day, top};
        }
    }
    return best ? std::optional<DayKey>(best->first) : std::nullopt;
}

QString DayListModel::centerKey() const {
    return center_ ? dayKeyText(*center_) : QString();
}

QString DayListModel::passedMonthKey() const {
    return passedMonth_ ? dayKeyText(*passedMonth_) : QString();
}

void DayListModel::setUserScrolling(bool scrolling) {
    if (scrolling == isUserScrolling_) {
        return;
    }
    isUserScrolling_ = scrolling;
    Q_EMIT isUserScrollingChanged();
}

DayKey DayListModel::focusKey() const {
    return days() && navigation() ? navigation()->focusDate() : DayKey();
}

void DayListModel::connectNavigation(Navigation& navigation) {
    connect(&navigation, &Navigation::focusDateChanged, this, &DayListModel::focusMoved);
    connect(&navigation, &Navigation::revealRequested, this, &DayListModel::reveal);
}

std::vector<DayKey> DayListModel::makeDays() const {
    // Before the first recentre there is no centre, so the window is built around the focus.
    const DayKey first = firstDay(center_.value_or(focusKey()));
    std::vector<DayKey> window;
    window.reserve(kWindowDays);
    for (int offset = 0; offset < kWindowDays; ++offset) {
        window.push_back(first.adding(offset));
    }
    return window;
}

void DayListModel::recenter(const DayKey& day) {
    if (center_ == day) {
        return;
    }
    center_ = day;
    // The list made around the focus before it appeared already shows these days: its rows
    // stay rather than being made again.
    std::vector<DayKey> days = makeDays();
    if (days != shownDays()) {
        // The old tops belong to rows about to go; clearing them before the swap keeps whatever
        // the new rows report.
        monthOffsets_.clear();
        setShownDays(std::move(days));
    }
    Q_EMIT centerChanged();
}

void DayListModel::focusMoved() {
    const DayKey focus = focusKey();
    if (center_ && keepsWindow(firstDay(*center_), focus)) {
        refreshRows();
        return;
    }
    recenter(focus);
    refreshRows();
    Q_EMIT scrollRequested(indexOf(focus));
}

void DayListModel::reveal() {
    const DayKey focus = focusKey();
    // Unlike a focus move, this recentres even when the focus is still well inside the window.
    recenter(focus);
    Q_EMIT scrollRequested(indexOf(focus));
}

void DayListModel::appear() {
    reveal();
}

void DayListModel::reportMonthStart(const QString& dayKey, double top) {
    if (const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString())) {
        monthOffsets_[*day] = std::round(top);
    }
}

void DayListModel::forgetMonthStart(const QString& dayKey) {
    if (const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString())) {
        monthOffsets_.erase(*day);
    }
}

void DayListModel::setScrollY(double y) {
    setPassedMonth(passedMonth(monthOffsets_, y));
}

void DayListModel::setPassedMonth(std::optional<DayKey> month) {
    if (month == passedMonth_) {
        return;
    }
    passedMonth_ = month;
    Q_EMIT passedMonthChanged();
    // A change to no month counts too, but changes outside a user's scroll do not.
    if (isUserScrolling_) {
        ++feedbackCount_;
        Q_EMIT feedbackCountChanged();
    }
}

}  // namespace daybrook
