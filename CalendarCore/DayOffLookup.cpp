/*
 * Answers which days are off by combining an optional holiday table with the dated entries of
 * calendars whose day effect is "off". The constructor does the indexing: it spreads entries over
 * the days they cover, sorts those pairs, and derives two parallel lists of distinct days, one as
 * keys and one as numbers. The const queries then rely on that sorted order for binary searches
 * and linear merges.
 */
#include "DayOffLookup.h"

#include <algorithm>
#include <iterator>

namespace daybrook {

namespace {

// Ignores the position, so the stable sort keeps entries of one day in insertion order and a probe
// pair with any position matches the whole day.
bool dayIsBefore(const std::pair<DayKey, std::size_t>& a, const std::pair<DayKey, std::size_t>& b) {
    return a.first < b.first;
}

}  // namespace

WeekendDays::WeekendDays(const Calendar& calendar) {
    for (int weekday = 1; weekday <= 7; ++weekday) {
        weekend_[weekday] = calendar.isWeekendWeekday(weekday);
    }
}

// Maps a day number to 1 through 7, where day 0 gives 5 and day 3 gives 1. The double remainder
// keeps negative numbers in range: -1 becomes 6, then (6 + 4) % 7 + 1 = 4.
int WeekendDays::weekdayOf(int64_t dayNumber) {
    const int64_t fromThursday = ((dayNumber % 7) + 7) % 7;
    return static_cast<int>((fromThursday + 4) % 7) + 1;
}

DayOffLookup::DayOffLookup(std::optional<HolidayTable> table,
                           const std::vector<AppCalendar>& calendars)
    : table_(std::move(table)) {
    for (const AppCalendar& calendar : calendars) {
        if (calendar.dayEffect != DayEffect::off()) {
            continue;
        }
        for (DayEntry& entry : calendar.datedEntries()) {
            // Read before the entry is moved into the index below.
            const DayRange range = *entry.when.span();
            const std::size_t position = indexedEntries_.size();
            indexedEntries_.push_back(std::move(entry));
            // Both ends are included: an entry at position 4 covering days 10 to 12 adds (10, 4),
            // (11, 4) and (12, 4).
            for (int64_t day = range.from.dayNumber(); day <= range.through.dayNumber(); ++day) {
                entriesByDay_.emplace_back(DayKey::fromDayNumber(day), position);
            }
        }
    }
    std::stable_sort(entriesByDay_.begin(), entriesByDay_.end(), dayIsBefore);
    for (const auto& [day, position] : entriesByDay_) {
        if (sortedEntryDays_.empty() || sortedEntryDays_.back() != day) {
            sortedEntryDays_.push_back(day);
            entryDayNumbers_.push_back(day.dayNumber());
        }
    }
}

DayOffLookup::EntryRange DayOffLookup::entriesOn(const DayKey& day) const {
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
        // The upper bound keeps `through` itself in the result.
        return std::pair(first, std::upper_bound(first, sorted.end(), through));
    };
    const auto [entryFirst, entryLast] = inRange(sortedEntryDays_);
    if (!table_) {
        return std::vector<DayKey>(entryFirst, entryLast);
    }
    const auto [holidayFirst, holidayLast] = inRange(table_->sortedDays());
    // Both inputs are sorted, so a day that is a holiday and also has an entry comes out once.
    std::set_union(holidayFirst, holidayLast, entryFirst, entryLast, std::back_inserter(days));
    return days;
}

// Counts days off in the inclusive range that do not fall on a weekend, by merging two sorted
// number lists without building a day list.
int64_t DayOffLookup::offWeekdayCount(const DayKey& from, const DayKey& through,
                                      const WeekendDays& weekend) const {
    if (through < from) {
        return 0;
    }
    const int64_t first = from.dayNumber();
    const int64_t last = through.dayNumber();
    static const std::vector<int64_t> noHolidays;
    const std::vector<int64_t>& holidays = table_ ? table_->existingDayNumbers() : noHolidays;
    auto holiday = std::lower_bound(holidays.begin(), holidays.end(), first);
    auto entry = std::lower_bound(entryDayNumbers_.begin(), entryDayNumbers_.end(), first);
    int64_t count = 0;
    while (true) {
        const bool holidayLeft = holiday != holidays.end() && *holiday <= last;
        const bool entryLeft = entry != entryDayNumbers_.end() && *entry <= last;
        if (!holidayLeft && !entryLeft) {
            break;
        }
        int64_t day;
        // On a tie the holiday is taken and the entry skipped too, so the day counts once:
        // holidays 10, 12 and entries 12, 13 yield 10, 12, 13.
        if (holidayLeft && (!entryLeft || *holiday <= *entry)) {
            day = *holiday++;
            if (entryLeft && *entry == day) {
                ++entry;
            }
        } else {
            day = *entry++;
        }
        if (!weekend.contains(WeekendDays::weekdayOf(day))) {
            ++count;
        }
    }
    return count;
}

}  // namespace daybrook
