#include "days/WeekGrid.h"

#include <algorithm>
#include <cmath>

#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/tzrule.h>

#include "days/Arithmetic.h"
#include "days/DayKey.h"

namespace daybrook {

namespace {

constexpr int64_t kDaysPerWeek = 7;
constexpr int64_t kMonthsPerYear = 12;
// Far enough around the rows that the first day of any month they touch lies inside.
constexpr Instant kTableMargin = 40 * kMillisecondsPerDay;
// How far a scrolled position may lie on the wrong side of a month-start row and still
// snap to it in the direction of the scroll.
constexpr double kSnapTolerance = 0.02;

// 1 = Sunday … 7 = Saturday; day 0 (1970-01-01) was a Thursday.
int weekdayOfDay(int64_t dayNumber) {
    return static_cast<int>(dayNumber + 4 - floorDivide(dayNumber + 4, kDaysPerWeek) * 7) + 1;
}

Instant wallMidnight(int64_t dayNumber) {
    return static_cast<Instant>(dayNumber) * kMillisecondsPerDay;
}

int64_t firstOfMonth(int64_t year, int64_t month, int64_t monthsAdded) {
    const int64_t months = year * kMonthsPerYear + (month - 1) + monthsAdded;
    const int64_t newYear = floorDivide(months, kMonthsPerYear);
    return DayKey(newYear, months - newYear * kMonthsPerYear + 1, 1).dayNumber();
}

bool sameCalendar(const Calendar& a, const Calendar& b) {
    return a.zone() == b.zone() && a.localeID() == b.localeID() &&
           a.firstWeekday() == b.firstWeekday() &&
           a.minimumDaysInFirstWeek() == b.minimumDaysInFirstWeek();
}

// An offset change: the first instant with the new total offset, in milliseconds.
struct Change {
    Instant at = 0;
    double offset = 0;
};

double offsetAt(const icu::TimeZone& zone, Instant at) {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone.getOffset(at, false, raw, dst, status);
    return U_SUCCESS(status) ? raw + dst : 0;
}

// ICU keeps a zone's historic changes as arrays of instants. Reading them directly is far
// faster than asking for each next transition, which copies those arrays on every call.
// Gives the last historic instant, or nothing when the rules are not in that form.
std::optional<Instant> readHistoricChanges(const icu::BasicTimeZone& zone, Instant from, Instant to,
                                           std::vector<Change>& changes) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t count = zone.countTransitionRules(status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    std::vector<const icu::TimeZoneRule*> rules(static_cast<std::size_t>(count));
    const icu::InitialTimeZoneRule* initial = nullptr;
    zone.getTimeZoneRules(initial, rules.data(), count, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    Instant last = -INFINITY;
    for (int32_t index = 0; index < count; ++index) {
        const auto* array = dynamic_cast<const icu::TimeArrayTimeZoneRule*>(rules[index]);
        if (array == nullptr) {
            continue;
        }
        if (array->getTimeType() != icu::DateTimeRule::UTC_TIME) {
            return std::nullopt;
        }
        const double offset = array->getRawOffset() + array->getDSTSavings();
        for (int32_t i = 0; i < array->countStartTimes(); ++i) {
            Instant start = 0;
            array->getStartTimeAt(i, start);
            last = std::max(last, start);
            if (start > from && start <= to) {
                changes.push_back({start, offset});
            }
        }
    }
    return last;
}

std::vector<Change> offsetChanges(const Zone& zone, Instant from, Instant to) {
    std::vector<Change> changes;
    Instant cursor = from;
    if (const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(&zone.icuZone())) {
        if (const std::optional<Instant> lastHistoric =
                readHistoricChanges(*basic, from, to, changes)) {
            cursor = std::max(from, *lastHistoric);
        } else {
            changes.clear();
        }
    }
    // What the arrays do not hold: the yearly rules in force since then.
    while (const std::optional<Instant> next = zone.nextTransition(cursor)) {
        if (*next > to) {
            break;
        }
        changes.push_back({*next, offsetAt(zone.icuZone(), *next)});
        cursor = *next;
    }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& a, const Change& b) { return a.at < b.at; });
    return changes;
}

}  // namespace

// The zone's total offset over a span of instants, as the instants at which it changes.
class WeekGrid::OffsetTable {
public:
    OffsetTable(const Zone& zone, Instant from, Instant to)
        : from_(from), to_(to), initialOffset_(offsetAt(zone.icuZone(), from)) {
        double offset = initialOffset_;
        for (const Change& change : offsetChanges(zone, from, to)) {
            if (change.offset == offset) {
                continue;
            }
            changes_.push_back(change.at);
            // The wall clock's reading when the stretch before this change ends.
            wallEnds_.push_back(change.at + offset);
            offsetsAfter_.push_back(change.offset);
            offset = change.offset;
        }
    }

    bool covers(Instant at) const { return at >= from_ && at <= to_; }
    Instant from() const { return from_; }
    Instant to() const { return to_; }

    int64_t dayNumber(Instant at) const {
        const auto stretch = std::upper_bound(changes_.begin(), changes_.end(), at);
        const double wall = at + offsetOfStretch(stretch - changes_.begin());
        return static_cast<int64_t>(std::floor(wall / kMillisecondsPerDay));
    }

    // The earliest instant whose wall clock reads the day's midnight or later: the first
    // of a repeated midnight, the end of a gap that skips it.
    Instant startOfDay(int64_t dayNumber) const {
        const Instant midnight = wallMidnight(dayNumber);
        const auto stretch = std::upper_bound(wallEnds_.begin(), wallEnds_.end(), midnight);
        const auto index = stretch - wallEnds_.begin();
        const Instant stretchStart = index == 0 ? -INFINITY : changes_[index - 1];
        return std::max(stretchStart, midnight - offsetOfStretch(index));
    }

private:
    double offsetOfStretch(std::ptrdiff_t index) const {
        return index == 0 ? initialOffset_ : offsetsAfter_[index - 1];
    }

    Instant from_;
    Instant to_;
    double initialOffset_;
    std::vector<Instant> changes_;
    std::vector<Instant> wallEnds_;
    std::vector<double> offsetsAfter_;
};

WeekGrid::WeekGrid(const Calendar& calendar, int64_t firstYear, int64_t lastYear)
    : calendar_(calendar) {
    lastYear = std::max(firstYear, lastYear);
    const int64_t firstDay = DayKey(firstYear, 1, 1).dayNumber();
    originDay_ = firstDay - (weekdayOfDay(firstDay) - calendar.firstWeekday() + 7) % 7;
    const int64_t lastDay = DayKey(lastYear, 12, 31).dayNumber();
    rowCount_ = (lastDay - originDay_) / kDaysPerWeek + 1;
    offsets_ = std::make_shared<const OffsetTable>(
        calendar.zone(), wallMidnight(originDay_) - kTableMargin,
        wallMidnight(originDay_ + rowCount_ * kDaysPerWeek) + kTableMargin);
    origin_ = offsets_->startOfDay(originDay_);
}

int64_t WeekGrid::clampedRow(int64_t row) const {
    return std::clamp<int64_t>(row, 0, rowCount_ - 1);
}

int64_t WeekGrid::rowOfDay(int64_t dayNumber) const {
    return clampedRow(floorDivide(dayNumber - originDay_, kDaysPerWeek));
}

Instant WeekGrid::startOfWeek(int64_t row) const {
    return offsets_->startOfDay(originDay_ + clampedRow(row) * kDaysPerWeek);
}

std::array<Instant, 7> WeekGrid::days(int64_t row) const {
    const int64_t first = originDay_ + clampedRow(row) * kDaysPerWeek;
    std::array<Instant, 7> days{};
    for (int64_t i = 0; i < kDaysPerWeek; ++i) {
        days[static_cast<std::size_t>(i)] = offsets_->startOfDay(first + i);
    }
    return days;
}

int64_t WeekGrid::row(Instant containing) const {
    // Instants outside the table lie before the first row or after the last; NaN counts as
    // before.
    if (!(containing >= offsets_->from())) {
        return 0;
    }
    if (containing > offsets_->to()) {
        return rowCount_ - 1;
    }
    return rowOfDay(offsets_->dayNumber(containing));
}

Instant WeekGrid::day(int64_t row, Instant sameColumnAs) const {
    int64_t column = 0;
    if (offsets_->covers(sameColumnAs)) {
        const int64_t ownRowStart = originDay_ + this->row(sameColumnAs) * kDaysPerWeek;
        column = std::clamp<int64_t>(offsets_->dayNumber(sameColumnAs) - ownRowStart, 0, 6);
    } else if (sameColumnAs > offsets_->to()) {
        column = kDaysPerWeek - 1;
    }
    return offsets_->startOfDay(originDay_ + clampedRow(row) * kDaysPerWeek + column);
}

Instant WeekGrid::startOfMonth(Instant within) const {
    if (!offsets_->covers(within)) {
        // A copy: the calendar is not to be used from two threads at once.
        return Calendar(calendar_).startOfMonth(within);
    }
    const DayKey day = DayKey::fromDayNumber(offsets_->dayNumber(within));
    return offsets_->startOfDay(DayKey(day.year(), day.month(), 1).dayNumber());
}

int64_t WeekGrid::monthStartRow(Instant within) const {
    return row(startOfMonth(within));
}

bool WeekGrid::containsMonthStart(int64_t row) const {
    const int64_t first = originDay_ + clampedRow(row) * kDaysPerWeek;
    for (int64_t i = 0; i < kDaysPerWeek; ++i) {
        if (DayKey::fromDayNumber(first + i).day() == 1) {
            return true;
        }
    }
    return false;
}

int64_t WeekGrid::firstDayOfFocusedMonth(int64_t topRow) const {
    // Capped first so that adding two cannot overflow.
    const int64_t middleDay =
        originDay_ + clampedRow(std::min(topRow, rowCount_) + 2) * kDaysPerWeek + 3;
    const DayKey middle = DayKey::fromDayNumber(middleDay);
    return DayKey(middle.year(), middle.month(), 1).dayNumber();
}

Instant WeekGrid::focusedMonth(int64_t topRow) const {
    return offsets_->startOfDay(firstDayOfFocusedMonth(topRow));
}

int64_t WeekGrid::monthStartRow(double nearest, double direction) const {
    const double position =
        nearest > 0 ? std::min(nearest, static_cast<double>(rowCount_ - 1)) : 0.0;
    const DayKey focused = DayKey::fromDayNumber(firstDayOfFocusedMonth(std::llround(position)));
    std::array<int64_t, 3> candidates{};
    for (int64_t i = 0; i < 3; ++i) {
        candidates[static_cast<std::size_t>(i)] =
            rowOfDay(firstOfMonth(focused.year(), focused.month(), i - 1));
    }
    if (direction > 0) {
        for (const int64_t candidate : candidates) {
            if (static_cast<double>(candidate) >= position - kSnapTolerance) {
                return candidate;
            }
        }
    } else if (direction < 0) {
        for (auto candidate = candidates.rbegin(); candidate != candidates.rend(); ++candidate) {
            if (static_cast<double>(*candidate) <= position + kSnapTolerance) {
                return *candidate;
            }
        }
    }
    int64_t best = candidates[0];
    for (const int64_t candidate : candidates) {
        if (std::abs(static_cast<double>(candidate) - position) <
            std::abs(static_cast<double>(best) - position)) {
            best = candidate;
        }
    }
    return best;
}

std::array<int, 7> WeekGrid::orderedWeekdays() const {
    std::array<int, 7> weekdays{};
    for (int i = 0; i < 7; ++i) {
        weekdays[static_cast<std::size_t>(i)] = (calendar_.firstWeekday() + i - 1) % 7 + 1;
    }
    return weekdays;
}

bool WeekGrid::operator==(const WeekGrid& other) const {
    return sameCalendar(calendar_, other.calendar_) && origin_ == other.origin_ &&
           rowCount_ == other.rowCount_;
}

MonthLayout::MonthLayout(Instant monthContaining, const Calendar& calendar)
    : start(calendar.startOfMonth(monthContaining)),
      leadingBlanks((calendar.weekday(start) - calendar.firstWeekday() + 7) % 7) {
    // Each day is formed from its date: stepping by days from the month's start would land
    // a day late after a zone skips a whole day at the date line, as the week grid does not.
    const Calendar::Components month = calendar.components(start);
    const int count = calendar.daysInMonth(start);
    days.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (const std::optional<Instant> day = calendar.date(month.year, month.month, i + 1)) {
            days.push_back(calendar.startOfDay(*day));
        }
    }
}

std::vector<MonthLayout> MonthLayout::months(Instant ofYearContaining, const Calendar& calendar) {
    const Instant yearStart = calendar.startOfYear(ofYearContaining);
    std::vector<MonthLayout> months;
    for (int64_t i = 0; i < kMonthsPerYear; ++i) {
        const Instant month =
            calendar.adding(Calendar::Unit::month, i, yearStart).value_or(yearStart);
        months.emplace_back(month, calendar);
    }
    return months;
}

}  // namespace daybrook
