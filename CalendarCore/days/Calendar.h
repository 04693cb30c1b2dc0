#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "days/Instant.h"
#include "days/Zone.h"

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Calendar;
class GregorianCalendar;
class DateFormat;
class DateIntervalFormat;
class UnicodeString;
U_NAMESPACE_END

namespace daybrook {

// The proleptic Gregorian calendar in one time zone, with a first weekday, a minimum number
// of days in the first week and a locale (which decides the weekend). A value type: copies
// are independent. One value must not be used from two threads at once; copy it instead.
//
// This is the only place that talks to ICU's calendar classes; every day, week, month and
// year computation in the program goes through it.
class Calendar {
public:
    enum class Unit { second, minute, hour, day, weekOfYear, month, year };

    // Fields of an instant as this calendar reads them in its zone. Months are 1-12 and
    // weekdays 1 = Sunday … 7 = Saturday.
    struct Components {
        int64_t year = 0;
        int64_t month = 0;
        int64_t day = 0;
        int64_t hour = 0;
        int64_t minute = 0;
        int64_t second = 0;
        int64_t millisecond = 0;
        int weekday = 0;
        bool operator==(const Components&) const = default;
    };

    explicit Calendar(Zone zone = Zone::gmt(), std::string localeID = "en_US", int firstWeekday = 1,
                      int minimumDaysInFirstWeek = 1);
    Calendar(const Calendar& other);
    Calendar& operator=(const Calendar& other);
    Calendar(Calendar&&) noexcept;
    Calendar& operator=(Calendar&&) noexcept;
    ~Calendar();

    // The first weekday the locale itself uses (1 = Sunday … 7 = Saturday).
    static int localeFirstWeekday(const std::string& localeID);
    // The minimum number of days the locale counts in the first week of a year.
    static int localeMinimumDaysInFirstWeek(const std::string& localeID);

    const Zone& zone() const { return zone_; }
    const std::string& localeID() const { return localeID_; }
    int firstWeekday() const { return firstWeekday_; }
    int minimumDaysInFirstWeek() const { return minimumDaysInFirstWeek_; }
    void setZone(Zone zone);
    void setFirstWeekday(int weekday);
    void setMinimumDaysInFirstWeek(int days);

    Components components(Instant at) const;
    int weekday(Instant at) const;

    // Lenient construction: out-of-range fields roll over (month 13 is January of the next
    // year, day 0 is the last day of the month before). Nothing when a field does not fit
    // the calendar's range. A wall time skipped by a zone change moves forward past the
    // gap; a repeated wall time takes its first occurrence.
    std::optional<Instant> date(int64_t year, int64_t month, int64_t day, int64_t hour = 0,
                                int64_t minute = 0, int64_t second = 0) const;

    // The instant the clocks show the minute of the day (0-1439) on the day holding `day`,
    // counted on the wall clock rather than in minutes elapsed since midnight. Where a zone
    // change skips that time, the first instant after the gap (02:30 in a gap from 02:00 to
    // 03:00 gives 03:00); a repeated time takes its first occurrence. Nothing for another
    // minute or a day outside the calendar's range.
    std::optional<Instant> atWallClock(Instant day, int64_t minuteOfDay) const;

    // First instant of the day holding the instant (later than midnight where a zone change
    // skips midnight).
    Instant startOfDay(Instant at) const;
    Instant startOfWeek(Instant at) const;
    Instant startOfMonth(Instant at) const;
    Instant startOfYear(Instant at) const;

    // Adds without wrapping: a month or year step keeps the day of the month where the
    // target month has it, else takes that month's last day; a day step keeps the wall
    // time across zone changes. Nothing when the result leaves the calendar's range.
    std::optional<Instant> adding(Unit unit, int64_t value, Instant to) const;

    // Ordinal of the instant's day within the era (a Julian day number: days are counted
    // as this calendar's zone sees them).
    int64_t dayOrdinal(Instant at) const;
    // Day of the year, 1-366.
    int dayOfYear(Instant at) const;
    // Calendar days from the first instant's day to the second's; a 23- or 25-hour day
    // counts as one.
    int64_t dayDistance(Instant from, Instant to) const;
    // Number of days in the month holding the instant.
    int daysInMonth(Instant at) const;

    // Week of the year and the year it belongs to, by the first weekday and the minimum
    // days in the first week.
    int weekOfYear(Instant at) const;
    int64_t yearForWeekOfYear(Instant at) const;

    // The weekend by the calendar's locale.
    bool isWeekend(Instant at) const;
    bool isWeekendWeekday(int weekday) const;

    // Gives the formatter the proleptic Gregorian rules in every year, so dates before 1582
    // are written as the rest of the program counts days; the formatter's own week rules
    // stay.
    static void useProlepticCalendar(icu::DateFormat& formatter, const std::string& localeID);
    // Appends the range from one instant to the other, as the formatter writes it in this
    // calendar's zone. False when the formatter fails.
    bool formatInterval(const icu::DateIntervalFormat& formatter, Instant from, Instant to,
                        icu::UnicodeString& text) const;

private:
    icu::GregorianCalendar& scratch(Instant at) const;
    std::optional<Instant> landedOnDay(Instant added, Instant from, int64_t days) const;

    Zone zone_;
    std::string localeID_;
    int firstWeekday_;
    int minimumDaysInFirstWeek_;
    // Reused for every computation so a call allocates nothing; copies get their own.
    mutable std::unique_ptr<icu::GregorianCalendar> calendar_;
};

}  // namespace daybrook
