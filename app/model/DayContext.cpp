/*
 * Holds today, the calendar and the week grid built from it, and signals changes to each. The
 * setters compare old and new values, so setting an equal one stays silent.
 */
#include "model/DayContext.h"
#include "model/TextConversion.h"

#include <utility>

namespace daybrook {

namespace {

// The years the week grid spans: far enough either way for any date a user scrolls to.
const int kFirstGridYear = 1900;
const int kLastGridYear = 2199;

bool sameCalendar(const Calendar& a, const Calendar& b) {
    return a.zone() == b.zone() && a.localeID() == b.localeID() &&
           a.firstWeekday() == b.firstWeekday() &&
           a.minimumDaysInFirstWeek() == b.minimumDaysInFirstWeek();
}

}  // namespace

DayContext::DayContext(Calendar calendar, const DayKey& today, QObject* parent)
    : QObject(parent), today_(today), calendar_(std::move(calendar)) {
    // Built from the member, as the parameter has already been moved from.
    grid_.emplace(calendar_, kFirstGridYear, kLastGridYear);
}

Instant DayContext::todayStart() const {
    return today_.date(calendar_).value_or(0);
}

QString DayContext::todayKey() const {
    return dayKeyText(today_);
}

void DayContext::setToday(const DayKey& day) {
    if (day == today_) {
        return;
    }
    today_ = day;
    Q_EMIT todayChanged();
}

void DayContext::setCalendar(Calendar calendar) {
    const bool changed = !sameCalendar(calendar, calendar_);
    // Taken before the calendar is replaced: the same day can begin at another instant in a new
    // zone, which must raise todayChanged although today_ is unchanged.
    const Instant todayStartBefore = todayStart();
    calendar_ = std::move(calendar);
    WeekGrid grid(calendar_, kFirstGridYear, kLastGridYear);
    const bool gridChanged = !(grid == *grid_);
    grid_ = std::move(grid);
    // Signals wait until calendar and grid are both replaced, so no slot sees a mismatched pair.
    if (changed) {
        Q_EMIT calendarChanged();
    }
    if (gridChanged) {
        Q_EMIT this->gridChanged();
    }
    if (todayStart() != todayStartBefore) {
        Q_EMIT todayChanged();
    }
}

}  // namespace daybrook
