#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "days/Calendar.h"
#include "days/Instant.h"

namespace daybrook {

// Every week from the one holding 1 January of a first year to the one holding 31 December
// of a last year, numbered from 0, with the days of each row and the row of each day. Days
// are calendar days of the calendar's zone, so 23- and 25-hour days count as one.
//
// Answers come from day numbers and a table of the zone's offset changes over the grid's
// years, built once: a view scrolling through some 15,000 rows asks for rows constantly and
// a calendar operation costs microseconds. Safe to read from several threads.
class WeekGrid {
public:
    WeekGrid(const Calendar& calendar, int64_t firstYear, int64_t lastYear);

    const Calendar& calendar() const { return calendar_; }
    // First instant of row 0: the start of the week that holds 1 January of the first year.
    Instant origin() const { return origin_; }
    int64_t rowCount() const { return rowCount_; }

    // Rows outside 0 to rowCount() − 1 are clamped wherever a row is taken as input.
    Instant startOfWeek(int64_t row) const;
    std::array<Instant, 7> days(int64_t row) const;
    // Always within 0 to rowCount() − 1.
    int64_t row(Instant containing) const;
    // The day of `row` in the weekday column of `sameColumnAs`.
    Instant day(int64_t row, Instant sameColumnAs) const;
    int64_t monthStartRow(Instant within) const;
    Instant startOfMonth(Instant within) const;
    bool containsMonthStart(int64_t row) const;
    // The month a view whose top row is `topRow` names in its header: the month of the
    // middle day two rows below the top.
    Instant focusedMonth(int64_t topRow) const;
    // The month-start row to snap a scrolled position to: with a positive direction the
    // next one at or after the position, with a negative one the last at or before it,
    // else the nearest.
    int64_t monthStartRow(double nearest, double direction) const;
    // Weekday numbers (1 = Sunday … 7 = Saturday) in the order of the calendar's week.
    std::array<int, 7> orderedWeekdays() const;

    bool operator==(const WeekGrid& other) const;

    class OffsetTable;

private:
    int64_t clampedRow(int64_t row) const;
    int64_t rowOfDay(int64_t dayNumber) const;
    int64_t firstDayOfFocusedMonth(int64_t topRow) const;

    Calendar calendar_;
    Instant origin_ = 0;
    int64_t rowCount_ = 1;
    int64_t originDay_ = 0;
    std::shared_ptr<const OffsetTable> offsets_;
};

// The cells of one month page.
struct MonthLayout {
    Instant start = 0;          // first instant of the month
    int64_t leadingBlanks = 0;  // empty cells before the first day, 0 to 6
    std::vector<Instant> days;  // first instant of every day of the month

    MonthLayout(Instant monthContaining, const Calendar& calendar);
    // January first.
    static std::vector<MonthLayout> months(Instant ofYearContaining, const Calendar& calendar);

    bool operator==(const MonthLayout&) const = default;
};

}  // namespace daybrook
