/*
 * Holds the loaded days' occurrences and rebuilds them on demand. A caller sets the range, then
 * calls reload(), which has the stores fill fresh day lists and merges into them what the previous
 * lists hold of calendars that were not expanded again. The lookups read the result of the last
 * reload, so setting a range alone changes no list. The cache, the calendars' places and the
 * counts left out carry over from one reload to the next and have to match the day lists.
 */
#include "events/OccurrenceWindow.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "events/CalendarStoreSet.h"
#include "events/EventHubDayLists.h"
#include "events/TextOrder.h"

namespace daybrook {

// False without a range. A window around day D runs from D-120 to D+240, so it keeps the days from
// D-75 to D+180.
bool OccurrenceWindow::keeps(const DayKey& day) const {
    return range_ && day >= range_->first.adding(kFrontMargin) &&
           day <= range_->last.adding(-kBackMargin);
}

OccurrenceWindow::Range OccurrenceWindow::around(const DayKey& day) {
    return Range{day.adding(-kDaysBefore), day.adding(kDaysAfter)};
}

// Changes the bounds only: the day lists stay those of the last reload until reload() runs again.
bool OccurrenceWindow::setRange(std::optional<Range> range) {
    if (range == range_) {
        return false;
    }
    range_ = range;
    return true;
}

// Needs a range, which reload() checks first. The stores get the counts of the last reload and the
// cache along with the new lists.
eventhub::DayLists OccurrenceWindow::fill(const CalendarStoreSet& stores,
                                          const std::set<std::string>& hidden, bool isLoading,
                                          eventhub::KeptCalendars& kept) {
    eventhub::DayLists lists(*range_);
    WindowFill fill{*range_, hidden, leftOut_, cache_, lists, kept, isLoading};
    for (CalendarStore* store : stores.all()) {
        store->fillWindow(fill);
    }
    return lists;
}

bool OccurrenceWindow::keepsOrder(const eventhub::KeptCalendars& kept) const {
    // Maps each kept calendar's new place to its old one, so walking the map in the new order must
    // meet rising old places: 1 then 3 passes, 3 then 1 fails.
    std::map<std::size_t, std::size_t> placesBefore;
    for (const std::string& id : kept.ids) {
        const auto found = places_.find(id);
        if (found == places_.end()) {
            return false;
        }
        placesBefore.emplace(kept.place(id), found->second);
    }
    return std::is_sorted(placesBefore.begin(), placesBefore.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; });
}

bool OccurrenceWindow::reload(const CalendarStoreSet& stores, const std::set<std::string>& hidden,
                              bool isLoading) {
    if (!range_) {
        return false;
    }
    eventhub::KeptCalendars kept;
    eventhub::DayLists lists = fill(stores, hidden, isLoading, kept);
    // Kept occurrences stay in their calendars' order; should that order have changed, every
    // calendar is expanded again.
    if (!keepsOrder(kept)) {
        cache_.clear();
        kept = {};
        lists = fill(stores, hidden, isLoading, kept);
    }
    // Both counts are taken before sortedDays() below, which uses the lists up.
    LeftOutByCalendar leftOut = lists.takeLeftOut();
    std::set<std::string, std::less<>> partlyCounted = lists.takePartlyCounted();
    // A kept calendar was not expanded this time, so its mark from the earlier expansion is
    // carried over.
    for (const std::string& id : kept.ids) {
        if (partlyCounted_.contains(id)) {
            partlyCounted.insert(id);
        }
    }
    const LocalizedStandardOrder order;
    std::vector<std::vector<Occurrence>> fresh = std::move(lists).sortedDays(order);
    // The kept calendars' occurrences move from the present lists into the new ones; a day
    // where nothing else changes keeps its list as it is.
    bool changed = leftOut != leftOut_ || partlyCounted != partlyCounted_;
    // Counts the new window's days that already had a list. If byDay_ holds 32 days and only 30
    // are met here, two fell outside the window, and that alone counts as a change.
    std::size_t previousDays = 0;
    OccurrencesByDay byDay;
    std::vector<Occurrence> none;
    for (std::size_t index = 0; index < fresh.size(); ++index) {
        const DayKey day = range_->first.adding(static_cast<int64_t>(index));
        const auto previous = byDay_.find(day);
        previousDays += previous != byDay_.end();
        std::vector<Occurrence> list =
            eventhub::DayLists::merged(previous != byDay_.end() ? previous->second : none,
                                       std::move(fresh[index]), kept, order, changed);
        // Days without occurrences get no entry; the count of days below and occurrences() rely on
        // that.
        if (!list.empty()) {
            byDay.emplace_hint(byDay.end(), day, std::move(list));
        }
    }
    changed = changed || previousDays != byDay_.size();
    // Stored even when nothing changed, since the merge has moved occurrences out of the old
    // lists. The places are stored too, for the next reload's order check.
    byDay_ = std::move(byDay);
    places_ = std::move(kept.places);
    if (!changed) {
        return false;
    }
    leftOut_ = std::move(leftOut);
    partlyCounted_ = std::move(partlyCounted);
    crowded_.clear();
    for (const auto& [calendarID, days] : leftOut_) {
        crowded_.insert(calendarID);
    }
    return true;
}

// Sums over the calendars: 3 left out by one and 2 by another give 5.
std::size_t OccurrenceWindow::leftOut(const DayKey& day) const {
    std::size_t count = 0;
    for (const auto& [calendarID, days] : leftOut_) {
        if (const auto found = days.find(day); found != days.end()) {
            count += found->second;
        }
    }
    return count;
}

// The reference points into the present lists, which the next reload replaces.
const std::vector<Occurrence>& OccurrenceWindow::occurrences(const DayKey& day) const {
    static const std::vector<Occurrence> none;
    const auto found = byDay_.find(day);
    return found == byDay_.end() ? none : found->second;
}

// Searches day by day from the earliest and returns a copy, which outlasts a reload.
std::optional<Occurrence> OccurrenceWindow::occurrence(std::string_view id) const {
    for (const auto& [day, list] : byDay_) {
        for (const Occurrence& occurrence : list) {
            if (occurrence.id == id) {
                return occurrence;
            }
        }
    }
    return std::nullopt;
}

}  // namespace daybrook
