/*
 * Tells which days are off by combining an optional holiday table with the dated entries of
 * calendars whose effect is off. The constructor does the heavy work: it spreads each entry over
 * the days it covers, sorts those rows, and derives a list of distinct days and a tally merged
 * with the holidays. The queries then rely on that order for binary searches and merges, or read
 * the tally.
 */
#include "days/DayOffLookup.h"

#include <algorithm>
#include <iterator>

namespace daybrook {

namespace {

// Compares the day alone, so rows of one day count as equal whatever entry they point to.
bool dayIsBefore(const std::pair<DayKey, std::size_t>& a, const std::pair<DayKey, std::size_t>& b) {
    return a.first < b.first;
}

std::vector<int64_t> mergedDayNumbers(const std::optional<HolidayTable>& table,
                                      const std::vector<int64_t>& entryDays) {
    if (!table) {
        return entryDays;
    }
    const std::vector<int64_t>& holidays = table->existingDays().dayNumbers();
    std::vector<int64_t> merged;
    merged.reserve(holidays.size() + entryDays.size());
    // Both inputs must be ascending. A day that is both a holiday and an entry day appears once,
    // so it is not counted twice.
    std::set_union(holidays.begin(), holidays.end(), entryDays.begin(), entryDays.end(),
                   std::back_inserter(merged));
    return merged;
}

}  // namespace

WeekendDays::WeekendDays(const Calendar& calendar) {
    for (int weekday = 1; weekday <= 7; ++weekday) {
        weekend_[weekday] = calendar.isWeekendWeekday(weekday);
    }
}

DayOffLookup::DayOffLookup(std::optional<HolidayTable> table,
                           const std::vector<AppCalendar>& calendars)
    : table_(std::move(table)) {
    for (const AppCalendar& calendar : calendars) {
        if (calendar.dayEffect != DayEffect::off()) {
            continue;
        }
        for (DayEntry& entry : calendar.datedEntries()) {
            // The range is copied before the entry is moved away below. The dereference relies on
            // datedEntries() yielding only entries that have a span.
            const DayRange range = *entry.when.span();
            const std::size_t position = indexedEntries_.size();
            indexedEntries_.push_back(std::move(entry));
            // Both ends are included: an entry from 3 to 5 May adds three rows, all pointing to
            // one stored entry.
            for (int64_t day = range.from.dayNumber(); day <= range.through.dayNumber(); ++day) {
                entriesByDay_.emplace_back(DayKey::fromDayNumber(day), position);
            }
        }
    }
    // A stable sort keeps entries of the same day in the order of the calendars they came from.
    std::stable_sort(entriesByDay_.begin(), entriesByDay_.end(), dayIsBefore);
    std::vector<int64_t> entryDays;
    for (const auto& [day, position] : entriesByDay_) {
        // Equal days are adjacent after the sort, so comparing with the last one kept is enough to
        // drop repeats.
        if (sortedEntryDays_.empty() || sortedEntryDays_.back() != day) {
            sortedEntryDays_.push_back(day);
            entryDays.push_back(day.dayNumber());
        }
    }
    // Without entries a merge would only repeat the table's days, so the tally stays empty and
    // `offWeekdayCount` uses the table's own.
    if (!entryDays.empty()) {
        mergedOffDays_ = DayTally(mergedDayNumbers(table_, entryDays));
    }
}

DayOffLookup::EntryRange DayOffLookup::entriesOn(const DayKey& day) const {
    // The 0 only fills the pair; the comparison ignores it.
    return std::equal_range(entriesByDay_.begin(), entriesByDay_.end(),
                            std::pair<DayKey, std::size_t>(day, 0), dayIsBefore);
}

std::optional<Holiday> DayOffLookup::holiday(const DayKey& day) const {
    return table_ ? table_->holiday(day) : std::nullopt;
}

std::vector<DayEntry> DayOffLookup::entries(const DayKey& day) const {
    std::vector<DayEntry> found;
    const auto [first, last] = entriesOn(day);
    for (auto at = first; at != last; ++at) {
        found.push_back(indexedEntries_[at->second]);
    }
    return found;
}

bool DayOffLookup::isOff(const DayKey& day) const {
    return std::binary_search(sortedEntryDays_.begin(), sortedEntryDays_.end(), day) ||
           (table_ && table_->names().contains(day));
}

std::vector<DayKey> DayOffLookup::offDays(const DayKey& from, const DayKey& through) const {
    std::vector<DayKey> days;
    if (through < from) {
        return days;
    }
    const auto inRange = [&](const std::vector<DayKey>& sorted) {
        const auto first = std::lower_bound(sorted.begin(), sorted.end(), from);
        // upper_bound stops after `through`, so the last day is included in the range.
        return std::pair(first, std::upper_bound(first, sorted.end(), through));
    };
    const auto [entryFirst, entryLast] = inRange(sortedEntryDays_);
    if (!table_) {
        return std::vector<DayKey>(entryFirst, entryLast);
    }
    const auto [holidayFirst, holidayLast] = inRange(table_->sortedDays());
    // Merges two ascending ranges into one ascending list, with a day present in both listed once.
    std::set_union(holidayFirst, holidayLast, entryFirst, entryLast, std::back_inserter(days));
    return days;
}

int64_t DayOffLookup::offWeekdayCount(const DayKey& from, const DayKey& through,
                                      const WeekendDays& weekend) const {
    // A named object lets the choice below yield a reference in all three cases, so no tally is
    // copied.
    static const DayTally noDays;
    const DayTally& offDays = hasEntries() ? mergedOffDays_
                              : table_     ? table_->existingDays()
                                           : noDays;
    const std::array<int64_t, 7> counts =
        offDays.countsByWeekday(from.dayNumber(), through.dayNumber());
    int64_t count = 0;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        if (!weekend.contains(weekday)) {
            // Weekdays run from 1 (Sunday) while the array starts at 0, hence the shift by one.
            count += counts[static_cast<std::size_t>(weekday - 1)];
        }
    }
    return count;
}

}  // namespace daybrook
