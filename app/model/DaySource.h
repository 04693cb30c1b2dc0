#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/Instant.h"
#include "days/Month.h"
#include "days/ViewMode.h"
#include "ics/EventColor.h"
#include "ics/Occurrence.h"

namespace daybrook {

class WeekGrid;

// What the calendar views (month, week, year, the day columns and the range band) read of the
// application model and its services, one question per member. The views' models are built
// over it so that they can be tried on a small fixture; the application's model answers
// through AppDaySource.
class DaySource {
public:
    virtual ~DaySource() = default;

    virtual const Calendar& calendar() const = 0;
    virtual const WeekGrid& grid() const = 0;
    virtual DayKey today() const = 0;
    virtual DayKey focusDate() const = 0;
    virtual std::optional<DayKey> rangeAnchor() const = 0;
    // Earlier and later end of the selected range; nothing without one.
    virtual std::optional<std::pair<DayKey, DayKey>> selectedRange() const = 0;
    // The weekday (1 = Sunday … 7) whose dates the panel lists, if it lists one.
    virtual std::optional<int> panelWeekday() const = 0;
    virtual bool isFlagged(const DayKey& day) const = 0;
    virtual bool isWorkday(const DayKey& day) const = 0;
    virtual bool monthContinuous() const = 0;
    virtual int monthRowLevel() const = 0;
    virtual AdjacentMonthStyle adjacentMonthStyle() const = 0;
    virtual bool showsWeekNumbers() const = 0;
    virtual bool hasVisibleCalendars() const = 0;
    virtual const std::vector<Occurrence>& occurrences(const DayKey& day) const = 0;
    // How many occurrences beginning on the day its list leaves out (a day fuller than the
    // lists keep of one).
    virtual std::size_t occurrencesLeftOut(const DayKey& /*day*/) const { return 0; }
    // True when the day may leave out more than that count: a calendar held more than was
    // weighed.
    virtual bool countsOnlyPartLeftOut(const DayKey& /*day*/) const { return false; }
    virtual EventColor color(const Occurrence& occurrence) const = 0;
    // The holiday and day-off texts of the day, the holiday first.
    virtual std::vector<QString> dayLabelLines(const DayKey& day) const = 0;
    // "match", "mismatch", "info", "relative", "candidate", or empty for none.
    virtual QString dayMark(const DayKey& day) const = 0;
    // Symbol name of the day's forecast; empty when there is none.
    virtual QString forecastSymbol(const DayKey& day) const = 0;

    // Texts of a day in the model's calendar and locale.
    virtual QString weekdayName(const DayKey& day) const = 0;
    virtual QString dayMonthText(const DayKey& day) const = 0;
    virtual QString relativeDayText(const DayKey& day) const = 0;
    virtual QString fullDateText(const DayKey& day) const = 0;

    // Days from the first to the second day and the weekdays among them, days off left out.
    virtual std::pair<int64_t, int64_t> dayCounts(const DayKey& from, const DayKey& to) const = 0;
    // A number of days as a duration ("12 days").
    virtual QString daysText(int64_t days) const = 0;

    virtual Month visibleMonth() const = 0;
    virtual void setVisibleMonth(const Month& month) = 0;
};

}  // namespace daybrook
