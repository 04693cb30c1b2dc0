#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "days/DayKey.h"
#include "events/EventHubSearchCache.h"
#include "ics/Occurrence.h"

namespace daybrook {

class CalendarStoreSet;

// Search of every store's shown calendars around a day: each repeating event once, the first
// upcoming and the last past ones. What it works out of the application calendars is kept
// until a calendar changes.
class EventSearch {
public:
    static constexpr int kDaysBefore = 366;
    static constexpr int kDaysAfter = 731;

    struct Result {
        std::vector<Occurrence> upcoming;
        std::vector<Occurrence> past;
        bool operator==(const Result&) const = default;
    };

    // The first `limit` upcoming and the last `limit` past matches of the query.
    Result find(std::string_view query, const DayKey& day, int limit,
                const CalendarStoreSet& stores, const std::set<std::string>& hidden);

    // Forgets what it kept of the calendar with that identifier, or of every calendar.
    void forget(const std::optional<std::string>& calendarID);

private:
    eventhub::SearchCache cache_;
};

}  // namespace daybrook
