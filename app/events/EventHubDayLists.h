#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "days/DayKey.h"
#include "ics/Occurrence.h"

namespace daybrook {

class LocalizedStandardOrder;

namespace eventhub {

// How many occurrences the day limit of an expansion left out, by the day they begin on.
using LeftOutDays = std::map<DayKey, std::size_t>;

// One calendar's occurrences over a window, as its expansion gives them.
struct Expanded {
    std::vector<Occurrence> occurrences;
    LeftOutDays leftOut;
    // The expansion stopped before it weighed every event: the counts are only a part.
    bool countsOnlyPart = false;
};

// The same put on the window's days and sorted there, the first day's list first: made on a
// worker, so that the window's thread only moves the lists into place.
struct SortedDays {
    std::vector<std::vector<Occurrence>> days;
    LeftOutDays leftOut;
    bool countsOnlyPart = false;
};

// The calendars whose occurrences a reload keeps as the day lists it replaces hold them, and
// the place of each calendar in the order the reload adds calendars: occurrences the day's
// order cannot tell apart stand in that order. A calendar without a place comes after all.
struct KeptCalendars {
    std::set<std::string, std::less<>> ids;
    std::map<std::string, std::size_t, std::less<>> places;

    std::size_t place(std::string_view calendarID) const {
        const auto found = places.find(calendarID);
        return found == places.end() ? places.size() : found->second;
    }
};

// The occurrences of each day of a window while a reload gathers them, one list per day in
// the order they are added; made into the service's sorted day lists at the end.
class DayLists {
public:
    explicit DayLists(const Occurrence::DayRange& window);

    // Puts each occurrence on every day of the window it covers.
    void add(std::vector<Occurrence> occurrences);
    // Puts day lists made over the same window after what each day holds; a day that holds
    // nothing yet takes its list as it is.
    void add(SortedDays sorted);
    // Notes what the day limit left out of a calendar's days; `onlyPart` when more may be
    // left out than counted.
    void addLeftOut(const std::string& calendarID, LeftOutDays leftOut, bool onlyPart = false);

    // Each day that has occurrences, its list in the day's order: stable, so occurrences
    // the order cannot tell apart keep the order they were added in.
    std::map<DayKey, std::vector<Occurrence>> sorted(const LocalizedStandardOrder& order) &&;
    // The same over the window's days, one list for each day.
    std::vector<std::vector<Occurrence>> sortedDays(const LocalizedStandardOrder& order) &&;
    // What the day limit left out, by calendar; only calendars with such days.
    std::map<std::string, LeftOutDays, std::less<>> takeLeftOut() { return std::move(leftOut_); }
    // The calendars whose left out occurrences were counted only in part.
    std::set<std::string, std::less<>> takePartlyCounted() { return std::move(partlyCounted_); }

    // A day's list after a reload that keeps some calendars: the kept calendars' occurrences
    // taken out of the list it replaces, in their order, merged with the other calendars'
    // `fresh` ones (sorted), as sorting all of them together would place them. `changed` is
    // set when the list differs from the one it replaces.
    static std::vector<Occurrence> merged(std::vector<Occurrence>& previous,
                                          std::vector<Occurrence> fresh, const KeptCalendars& kept,
                                          const LocalizedStandardOrder& order, bool& changed);
    // A calendar's expansion put on the window's days and sorted there.
    static SortedDays sortedDays(const Occurrence::DayRange& window, Expanded expanded,
                                 const LocalizedStandardOrder& order);

private:
    // Positions [from, to) of a day's list that hold one list added already sorted.
    struct SortedRun {
        uint32_t from = 0;
        uint32_t to = 0;
    };

    // The list of the day, or none outside the window.
    std::vector<Occurrence>* list(const DayKey& day);
    std::vector<Occurrence> sortedDay(std::size_t index, const LocalizedStandardOrder& order,
                                      std::vector<uint32_t>& places);

    Occurrence::DayRange window_;
    std::vector<std::vector<Occurrence>> days_;
    std::vector<SortedRun> sortedRuns_;
    std::map<std::string, LeftOutDays, std::less<>> leftOut_;
    std::set<std::string, std::less<>> partlyCounted_;
};

}  // namespace eventhub
}  // namespace daybrook
