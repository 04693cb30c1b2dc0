#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "days/DayKey.h"
#include "events/EventHubWindowCache.h"
#include "ics/Occurrence.h"

namespace daybrook {

class CalendarStoreSet;

// The days around the one the user looks at whose occurrences are loaded, one sorted list per
// day, and what the window keeps to make its next reload cheaper. A day near either end opens
// a new window around it.
class OccurrenceWindow {
public:
    using Range = Occurrence::DayRange;
    using OccurrencesByDay = std::map<DayKey, std::vector<Occurrence>>;

    static constexpr int kDaysBefore = 120;
    static constexpr int kDaysAfter = 240;
    static constexpr int kFrontMargin = 45;
    static constexpr int kBackMargin = 60;

    const std::optional<Range>& range() const { return range_; }
    // Whether the day is far enough inside the window to keep it.
    bool keeps(const DayKey& day) const;
    static Range around(const DayKey& day);
    // False when the range is the one held already.
    bool setRange(std::optional<Range> range);

    // Gathers the occurrences of the stores' shown calendars over the window; true when the
    // day lists came out different. Nothing without a window.
    bool reload(const CalendarStoreSet& stores, const std::set<std::string>& hidden,
                bool isLoading);

    const OccurrencesByDay& byDay() const { return byDay_; }
    // The day's occurrences in their order; none outside the window.
    const std::vector<Occurrence>& occurrences(const DayKey& day) const;
    std::optional<Occurrence> occurrence(std::string_view id) const;
    // The calendars with a day that begins more occurrences than one expansion keeps of a
    // day: those hold more than the day lists show.
    const std::set<std::string, std::less<>>& crowdedCalendars() const { return crowded_; }
    // How many occurrences beginning on the day the day lists leave out.
    std::size_t leftOut(const DayKey& day) const;
    // True when a day of the window may leave out more than leftOut() counts: an expansion
    // stopped before it weighed every event of its calendar.
    bool countsOnlyPart(const DayKey& day) const {
        return !partlyCounted_.empty() && range_ && range_->contains(day);
    }

    // Which application calendars the day lists hold, or were expanded for them elsewhere.
    eventhub::WindowCache& cache() { return cache_; }

private:
    eventhub::DayLists fill(const CalendarStoreSet& stores, const std::set<std::string>& hidden,
                            bool isLoading, eventhub::KeptCalendars& kept);
    // Whether the kept calendars stand in the order they stood in at the last reload.
    bool keepsOrder(const eventhub::KeptCalendars& kept) const;

    using LeftOutByCalendar = std::map<std::string, std::map<DayKey, std::size_t>, std::less<>>;

    std::optional<Range> range_;
    OccurrencesByDay byDay_;
    LeftOutByCalendar leftOut_;
    std::set<std::string, std::less<>> crowded_;
    std::set<std::string, std::less<>> partlyCounted_;
    eventhub::WindowCache cache_;
    // The place of each calendar in the order the last reload added them.
    std::map<std::string, std::size_t, std::less<>> places_;
};

}  // namespace daybrook
