#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "days/AppCalendar.h"
#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/Holiday.h"

namespace daybrook {

// The weekdays (1 = Sunday … 7 = Saturday) that a calendar counts as weekend days, asked
// once so that counting needs no calendar call for each day.
class WeekendDays {
public:
    explicit WeekendDays(const Calendar& calendar);

    bool contains(int weekday) const { return weekday >= 1 && weekday <= 7 && weekend_[weekday]; }

private:
    std::array<bool, 8> weekend_{};
};

// The days off by day: the holidays of a table and the dated entries of the calendars whose
// effect is off. Built once from its sources and not changed afterwards.
class DayOffLookup {
public:
    // Calendars whose effect is not off add nothing. The entries of a day stand in the order
    // of their calendars, then by first day, then by list order.
    DayOffLookup(std::optional<HolidayTable> table, const std::vector<AppCalendar>& calendars);

    const std::optional<HolidayTable>& table() const { return table_; }
    bool hasEntries() const { return !sortedEntryDays_.empty(); }
    const std::vector<DayKey>& sortedEntryDays() const { return sortedEntryDays_; }

    std::optional<Holiday> holiday(const DayKey& day) const;
    std::vector<DayEntry> entries(const DayKey& day) const;
    // Weekends are not days off by this test.
    bool isOff(const DayKey& day) const;
    // The off days of the inclusive range, each once, ascending.
    std::vector<DayKey> offDays(const DayKey& from, const DayKey& through) const;
    // True without a table, else whether the table covers the year.
    bool tableCovers(int64_t year) const { return !table_ || table_->covers(year); }

    // The off days of the inclusive range that exist and do not fall on weekend days. Costs
    // two binary searches, however long the range.
    int64_t offWeekdayCount(const DayKey& from, const DayKey& through,
                            const WeekendDays& weekend) const;

private:
    using EntryRange = std::pair<std::vector<std::pair<DayKey, std::size_t>>::const_iterator,
                                 std::vector<std::pair<DayKey, std::size_t>>::const_iterator>;
    EntryRange entriesOn(const DayKey& day) const;

    std::optional<HolidayTable> table_;
    // Each indexed entry once, in the order it was indexed.
    std::vector<DayEntry> indexedEntries_;
    // (day, position in indexedEntries_), by day; a day's positions keep indexing order.
    std::vector<std::pair<DayKey, std::size_t>> entriesByDay_;
    std::vector<DayKey> sortedEntryDays_;
    // The existing days of the table and the entries together; empty without entries, when
    // the table's own tally serves.
    DayTally mergedOffDays_;
};

}  // namespace daybrook
