/*
 * Answers calendar questions for one time zone by driving the single ICU Gregorian calendar that
 * each Calendar value owns. Most queries go through `scratch`, which moves that object to an
 * instant, and then read fields back; `date` and `startOfDay` clear it and set fields instead.
 * Const methods therefore overwrite shared state, so results are copied into plain values before
 * another method is called. ICU failures come back as nullopt, a fallback value or false, not as
 * exceptions.
 */
#include "days/Calendar.h"

#include <cfloat>
#include <limits>

#include <unicode/datefmt.h>
#include <unicode/dtitvfmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace daybrook {

namespace {

// ICU pins instants near its own limit (about year 5,800,000) instead of failing; treat
// everything from a little before it as out of range.
constexpr Instant kInstantLimit = 1.8e17;

bool withinRange(Instant time) {
    // Both comparisons are false for NaN, so it counts as out of range too.
    return time > -kInstantLimit && time < kInstantLimit;
}

// ICU's calendar fields are 32-bit; anything beyond cannot be formed.
bool fitsField(int64_t value) {
    return value >= std::numeric_limits<int32_t>::min() &&
           value <= std::numeric_limits<int32_t>::max();
}

// If ICU cannot build a calendar for the locale, the root locale takes its place, so callers still
// get a calendar in the right zone. The week settings are set explicitly below and do not depend
// on which locale was used.
std::unique_ptr<icu::GregorianCalendar> makeGregorian(const Zone& zone, const std::string& localeID,
                                                      int firstWeekday, int minimumDays) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(localeID.c_str());
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone.icuZone(), locale, status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        calendar = std::make_unique<icu::GregorianCalendar>(zone.icuZone(), icu::Locale::getRoot(),
                                                            status);
    }
    // The Gregorian rules apply to every year: day numbers are proleptic.
    status = U_ZERO_ERROR;
    // By default ICU uses Julian rules before October 1582. A change date at the lowest double
    // puts the whole time line on the Gregorian side, in step with the day numbers DayKey
    // computes.
    calendar->setGregorianChange(-DBL_MAX, status);
    // `date` and `landedOnDay` depend on lenient mode to roll fields over, and ICU honours the
    // next-valid option below only while the calendar is lenient.
    calendar->setLenient(true);
    calendar->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(firstWeekday));
    calendar->setMinimalDaysInFirstWeek(static_cast<uint8_t>(minimumDays));
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    return calendar;
}

UCalendarDateFields fieldOf(Calendar::Unit unit) {
    switch (unit) {
        case Calendar::Unit::second:
            return UCAL_SECOND;
        case Calendar::Unit::minute:
            return UCAL_MINUTE;
        case Calendar::Unit::hour:
            return UCAL_HOUR_OF_DAY;
        case Calendar::Unit::day:
            return UCAL_DATE;
        case Calendar::Unit::weekOfYear:
            return UCAL_WEEK_OF_YEAR;
        case Calendar::Unit::month:
            return UCAL_MONTH;
        case Calendar::Unit::year:
            // The extended year runs straight through the eras (1 BC is 0, 2 BC is -1), so year
            // steps and comparisons need no era field.
            return UCAL_EXTENDED_YEAR;
    }
    return UCAL_DATE;
}

// A failed read gives 0, so callers have no error path to handle.
int get(const icu::GregorianCalendar& calendar, UCalendarDateFields field) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t value = calendar.get(field, status);
    return U_SUCCESS(status) ? value : 0;
}

// Setting fields only records them; getTime is what resolves them to an instant. The fallback is
// returned when that fails.
Instant timeOf(icu::GregorianCalendar& calendar, Instant fallback) {
    UErrorCode status = U_ZERO_ERROR;
    const Instant time = calendar.getTime(status);
    return U_SUCCESS(status) ? time : fallback;
}

void clearTimeOfDay(icu::GregorianCalendar& calendar) {
    calendar.set(UCAL_HOUR_OF_DAY, 0);
    calendar.set(UCAL_MINUTE, 0);
    calendar.set(UCAL_SECOND, 0);
    calendar.set(UCAL_MILLISECOND, 0);
}

}  // namespace

// `calendar_` is built from the four members before it, so it must stay declared after them in the
// class. A week setting outside 1-7 becomes 1 here, whereas the setters ignore it and keep the old
// value.
Calendar::Calendar(Zone zone, std::string localeID, int firstWeekday, int minimumDaysInFirstWeek)
    : zone_(std::move(zone)),
      localeID_(std::move(localeID)),
      firstWeekday_(firstWeekday >= 1 && firstWeekday <= 7 ? firstWeekday : 1),
      minimumDaysInFirstWeek_(
          minimumDaysInFirstWeek >= 1 && minimumDaysInFirstWeek <= 7 ? minimumDaysInFirstWeek : 1),
      calendar_(makeGregorian(zone_, localeID_, firstWeekday_, minimumDaysInFirstWeek_)) {}

// The ICU object is cloned because two values sharing one would overwrite each other's fields
// during queries.
Calendar::Calendar(const Calendar& other)
    : zone_(other.zone_),
      localeID_(other.localeID_),
      firstWeekday_(other.firstWeekday_),
      minimumDaysInFirstWeek_(other.minimumDaysInFirstWeek_),
      calendar_(other.calendar_->clone()) {}

Calendar& Calendar::operator=(const Calendar& other) {
    if (this != &other) {
        zone_ = other.zone_;
        localeID_ = other.localeID_;
        firstWeekday_ = other.firstWeekday_;
        minimumDaysInFirstWeek_ = other.minimumDaysInFirstWeek_;
        calendar_.reset(other.calendar_->clone());
    }
    return *this;
}

// A moved-from value holds a null `calendar_`, so it may only be destroyed or assigned to. These
// members are defined here because deleting the ICU calendar needs its complete type, which the
// header only forward-declares.
Calendar::Calendar(Calendar&&) noexcept = default;
Calendar& Calendar::operator=(Calendar&&) noexcept = default;
Calendar::~Calendar() = default;

// Reads the setting from a throwaway calendar; its zone is the default one, which has no bearing
// on week rules. Sunday is the answer when ICU fails.
int Calendar::localeFirstWeekday(const std::string& localeID) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(icu::Locale(localeID.c_str()), status);
    if (U_FAILURE(status)) {
        return 1;
    }
    return calendar.getFirstDayOfWeek(status);
}

int Calendar::localeMinimumDaysInFirstWeek(const std::string& localeID) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(icu::Locale(localeID.c_str()), status);
    if (U_FAILURE(status)) {
        return 1;
    }
    return calendar.getMinimalDaysInFirstWeek();
}

void Calendar::setZone(Zone zone) {
    zone_ = std::move(zone);
    // Reads from `zone_` because the parameter has already been moved from.
    calendar_->setTimeZone(zone_.icuZone());
}

// The number is kept twice and both must change together: `startOfWeek` computes with
// `firstWeekday_`, while week numbers come from the ICU object.
void Calendar::setFirstWeekday(int weekday) {
    if (weekday < 1 || weekday > 7) {
        return;
    }
    firstWeekday_ = weekday;
    calendar_->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(weekday));
}

void Calendar::setMinimumDaysInFirstWeek(int days) {
    if (days < 1 || days > 7) {
        return;
    }
    minimumDaysInFirstWeek_ = days;
    calendar_->setMinimalDaysInFirstWeek(static_cast<uint8_t>(days));
}

// Setting the time replaces the fields left by the previous computation, so no clearing is needed
// between queries. The reference is to `calendar_` itself: the next query on this value may move
// it.
icu::GregorianCalendar& Calendar::scratch(Instant at) const {
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(at, status);
    return *calendar_;
}

Calendar::Components Calendar::components(Instant at) const {
    const icu::GregorianCalendar& calendar = scratch(at);
    Components parts;
    parts.year = get(calendar, UCAL_EXTENDED_YEAR);
    // ICU counts months from 0, this program from 1; `date` subtracts the 1 again.
    parts.month = get(calendar, UCAL_MONTH) + 1;
    parts.day = get(calendar, UCAL_DATE);
    parts.hour = get(calendar, UCAL_HOUR_OF_DAY);
    parts.minute = get(calendar, UCAL_MINUTE);
    parts.second = get(calendar, UCAL_SECOND);
    parts.millisecond = get(calendar, UCAL_MILLISECOND);
    parts.weekday = get(calendar, UCAL_DAY_OF_WEEK);
    return parts;
}

int Calendar::weekday(Instant at) const {
    return get(scratch(at), UCAL_DAY_OF_WEEK);
}

std::optional<Instant> Calendar::date(int64_t year, int64_t month, int64_t day, int64_t hour,
                                      int64_t minute, int64_t second) const {
    // Checked before the casts below, which would wrap: day 4,294,967,297 would turn into day 1.
    if (!fitsField(year) || !fitsField(month - 1) || !fitsField(day) || !fitsField(hour) ||
        !fitsField(minute) || !fitsField(second)) {
        return std::nullopt;
    }
    icu::GregorianCalendar& calendar = *calendar_;
    // Drops fields left from the last query, such as the weekday or week number, which could
    // otherwise compete with the ones set here when ICU resolves the date.
    calendar.clear();
    calendar.set(UCAL_EXTENDED_YEAR, static_cast<int32_t>(year));
    calendar.set(UCAL_MONTH, static_cast<int32_t>(month - 1));
    calendar.set(UCAL_DATE, static_cast<int32_t>(day));
    calendar.set(UCAL_HOUR_OF_DAY, static_cast<int32_t>(hour));
    calendar.set(UCAL_MINUTE, static_cast<int32_t>(minute));
    calendar.set(UCAL_SECOND, static_cast<int32_t>(second));
    calendar.set(UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    // Rollover happens here: year 2023, month 14, day 0 resolves to 31 January 2024. ICU pins far
    // instants without reporting an error, hence the range check besides the status.
    const Instant time = calendar.getTime(status);
    if (U_FAILURE(status) || !withinRange(time)) {
        return std::nullopt;
    }
    return time;
}

// Splits the minute into clock fields (150 gives 02:30), builds that time on the day's date and
// reads the result back to see whether the clocks really show it.
std::optional<Instant> Calendar::atWallClock(Instant day, int64_t minuteOfDay) const {
    if (minuteOfDay < 0 || minuteOfDay >= 24 * 60) {
        return std::nullopt;
    }
    const Components date = components(day);
    const int64_t hour = minuteOfDay / 60;
    const int64_t minute = minuteOfDay % 60;
    const std::optional<Instant> found = this->date(date.year, date.month, date.day, hour, minute);
    if (!found) {
        return std::nullopt;
    }
    const Components shown = components(*found);
    // A mismatch means a zone change skipped the time. The day is compared as well because a gap
    // can push the result past midnight.
    if (shown.day == date.day && shown.hour == hour && shown.minute == minute) {
        return found;
    }
    // The time was skipped and read with the offset before the gap, which lands as far past
    // the gap's end as the time lay past its start (on it, for the gap's first minute): the
    // gap ends at the change at or before that instant.
    return zone_.previousTransition(*found + 1).value_or(*found);
}

Instant Calendar::startOfDay(Instant at) const {
    icu::GregorianCalendar& calendar = scratch(at);
    // The date has to be read before clear() wipes it. The month stays in ICU's 0-based form
    // because it goes straight back into ICU.
    const int32_t year = get(calendar, UCAL_EXTENDED_YEAR);
    const int32_t month = get(calendar, UCAL_MONTH);
    const int32_t day = get(calendar, UCAL_DATE);
    calendar.clear();
    calendar.set(UCAL_EXTENDED_YEAR, year);
    calendar.set(UCAL_MONTH, month);
    calendar.set(UCAL_DATE, day);
    clearTimeOfDay(calendar);
    return timeOf(calendar, at);
}

Instant Calendar::startOfWeek(Instant at) const {
    const Instant dayStart = startOfDay(at);
    // Days since the last first weekday, with 7 added to keep the remainder from going negative.
    // For weeks starting on Monday (2), Wednesday (4) gives 2 and Sunday (1) gives 6.
    const int back = (weekday(dayStart) - firstWeekday_ + 7) % 7;
    // Stepping back keeps the wall time, and a day whose midnight is skipped may start at 01:00,
    // so the day reached is cut to its own start again.
    return startOfDay(adding(Unit::day, -back, dayStart).value_or(dayStart));
}

Instant Calendar::startOfMonth(Instant at) const {
    const Components parts = components(at);
    // The fallback serves instants so near the range's edge that the first of their month cannot
    // be formed.
    return date(parts.year, parts.month, 1).value_or(startOfDay(at));
}

Instant Calendar::startOfYear(Instant at) const {
    const Components parts = components(at);
    return date(parts.year, 1, 1).value_or(startOfDay(at));
}

std::optional<Instant> Calendar::adding(Unit unit, int64_t value, Instant to) const {
    if (!fitsField(value)) {
        return std::nullopt;
    }
    icu::GregorianCalendar& calendar = scratch(to);
    UErrorCode status = U_ZERO_ERROR;
    // ICU adds hours, minutes and seconds as elapsed time: 24 hours from noon across a one-hour
    // spring change gives 13:00. Larger units keep the wall time.
    calendar.add(fieldOf(unit), static_cast<int32_t>(value), status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    const Instant time = calendar.getTime(status);
    if (U_FAILURE(status) || !withinRange(time)) {
        return std::nullopt;
    }
    // Weeks are checked as 7 days each. `landedOnDay` moves the shared calendar, so the result
    // must already be held in `time`.
    if (unit == Unit::day || unit == Unit::weekOfYear) {
        return landedOnDay(time, to, value * (unit == Unit::day ? 1 : 7));
    }
    return time;
}

// ICU adds days as 24-hour steps and then restores the wall time, which lands a day late
// where a zone skipped a whole calendar day (Pacific/Apia, 2011-12-30). Count the days by
// their dates there instead.
std::optional<Instant> Calendar::landedOnDay(Instant added, Instant from, int64_t days) const {
    // In Apia, 29 December 2011 plus 2 days comes back from ICU as 1 January, three ordinals on
    // instead of two. The mismatch leads to the path below, where day 29 + 2 gives the 31st.
    if (dayOrdinal(added) - dayOrdinal(from) == days) {
        return added;
    }
    const Components start = components(from);
    const std::optional<Instant> byDate =
        date(start.year, start.month, start.day + days, start.hour, start.minute, start.second);
    // `date` sets the milliseconds to 0, so the starting ones are added back, and the sum is
    // checked against the range once more.
    if (!byDate || !withinRange(*byDate + static_cast<Instant>(start.millisecond))) {
        return std::nullopt;
    }
    return *byDate + static_cast<Instant>(start.millisecond);
}

int64_t Calendar::dayOrdinal(Instant at) const {
    // ICU's Julian day changes at local midnight, not at noon as in astronomy, so each local date
    // has one number.
    return get(scratch(at), UCAL_JULIAN_DAY);
}

int Calendar::dayOfYear(Instant at) const {
    return get(scratch(at), UCAL_DAY_OF_YEAR);
}

// Counts dates, not hours: 23:59 to 00:01 the next day is 1. The result is negative when `to`
// falls on an earlier day.
int64_t Calendar::dayDistance(Instant from, Instant to) const {
    return dayOrdinal(to) - dayOrdinal(from);
}

int Calendar::daysInMonth(Instant at) const {
    icu::GregorianCalendar& calendar = scratch(at);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t days = calendar.getActualMaximum(UCAL_DATE, status);
    // On failure, 31 is the longest length a month can have.
    return U_SUCCESS(status) ? days : 31;
}

int Calendar::weekOfYear(Instant at) const {
    return get(scratch(at), UCAL_WEEK_OF_YEAR);
}

// Pairs with `weekOfYear`, as the week's year can differ from the date's. With Monday weeks and a
// minimum of 4 days, 1 January 2023 is in week 52 of 2022; with a minimum of 1 it is in week 1 of
// 2023.
int64_t Calendar::yearForWeekOfYear(Instant at) const {
    return get(scratch(at), UCAL_YEAR_WOY);
}

bool Calendar::isWeekend(Instant at) const {
    UErrorCode status = U_ZERO_ERROR;
    const UBool weekend = calendar_->isWeekend(at, status);
    return U_SUCCESS(status) && weekend;
}

bool Calendar::isWeekendWeekday(int weekday) const {
    if (weekday < 1 || weekday > 7) {
        return false;
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCalendarWeekdayType type =
        calendar_->getDayOfWeekType(static_cast<UCalendarDaysOfWeek>(weekday), status);
    // Days on which a weekend only begins or ends partway through also have a type other than
    // weekday, and so count as weekend here.
    return U_SUCCESS(status) && type != UCAL_WEEKDAY;
}

// A formatter takes its zone from its calendar, so this call also puts it in GMT; a caller wanting
// another zone must set it afterwards. The old week rules are read first because adopting the
// clone deletes the calendar `own` refers to.
void Calendar::useProlepticCalendar(icu::DateFormat& formatter, const std::string& localeID) {
    const icu::Calendar& own = *formatter.getCalendar();
    UErrorCode status = U_ZERO_ERROR;
    const int firstWeekday = own.getFirstDayOfWeek(status);
    const Calendar gregorian(Zone::gmt(), localeID, U_SUCCESS(status) ? firstWeekday : 1,
                             own.getMinimalDaysInFirstWeek());
    formatter.adoptCalendar(gregorian.calendar_->clone());
}

bool Calendar::formatInterval(const icu::DateIntervalFormat& formatter, Instant from, Instant to,
                              icu::UnicodeString& text) const {
    // ICU needs two calendars of the same kind at different instants, so each end gets its own
    // clone and `calendar_` stays where it was.
    const std::unique_ptr<icu::Calendar> lower(calendar_->clone());
    const std::unique_ptr<icu::Calendar> upper(calendar_->clone());
    UErrorCode status = U_ZERO_ERROR;
    lower->setTime(from, status);
    upper->setTime(to, status);
    icu::FieldPosition position;
    // ICU calls do nothing once the status holds a failure, so the one check at the end covers the
    // setTime calls too.
    formatter.format(*lower, *upper, text, position, status);
    return U_SUCCESS(status);
}

}  // namespace daybrook
