/*
 * Spreads calendar occurrences over the days of a window and hands them back as one sorted list
 * per day. Occurrences arrive loose or as day lists already sorted on a worker, and each day
 * remembers one sorted stretch so that it need not be sorted again. The adding calls come first;
 * `sorted` or `sortedDays` then empties the lists, so the object is used up by them. `merged`
 * stands apart: it combines a day's former list with fresh occurrences when a reload keeps some
 * calendars.
 */
#include "events/EventHubDayLists.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>

#include "events/EventHubSupport.h"
#include "events/TextOrder.h"

namespace daybrook::eventhub {

// A window of n days gets n lists, the first day at index 0. A window whose last day lies before
// its first gives a length of zero or less, which is raised to 0 before the cast to an unsigned
// size.
DayLists::DayLists(const Occurrence::DayRange& window) : window_(window) {
    const int64_t length = window.first.distance(window.last) + 1;
    days_.resize(static_cast<std::size_t>(std::max<int64_t>(length, 0)));
    sortedRuns_.resize(days_.size());
}

std::vector<Occurrence>* DayLists::list(const DayKey& day) {
    if (!window_.contains(day)) {
        return nullptr;
    }
    const int64_t index = window_.first.distance(day);
    if (index < 0 || static_cast<std::size_t>(index) >= days_.size()) {
        return nullptr;
    }
    return &days_[static_cast<std::size_t>(index)];
}

// The span is first cut to the window, so an occurrence wholly outside it ends with `first` after
// `last` and is put nowhere. An occurrence over three window days is copied twice and moved once.
void DayLists::add(std::vector<Occurrence> occurrences) {
    for (Occurrence& occurrence : occurrences) {
        const DayKey first = std::max(window_.first, occurrence.days.first);
        const DayKey last = std::min(window_.last, occurrence.days.last);
        // Most occurrences cover one day: that one takes the occurrence itself.
        for (DayKey day = first; day < last; day = day.adding(1)) {
            if (std::vector<Occurrence>* found = list(day)) {
                found->push_back(occurrence);
            }
        }
        if (first <= last) {
            if (std::vector<Occurrence>* found = list(last)) {
                // The move comes last, because the loop above still copies from the same
                // occurrence.
                found->push_back(std::move(occurrence));
            }
        }
    }
}

// Lists are matched by index, not by day, so both sides must start on the same day.
void DayLists::add(SortedDays sorted) {
    const std::size_t count = std::min(sorted.days.size(), days_.size());
    for (std::size_t index = 0; index < count; ++index) {
        std::vector<Occurrence>& added = sorted.days[index];
        if (added.empty()) {
            continue;
        }
        std::vector<Occurrence>& day = days_[index];
        SortedRun& run = sortedRuns_[index];
        // A day keeps one sorted run; a second one is sorted with the rest.
        if (run.to == 0) {
            run = {static_cast<uint32_t>(day.size()),
                   static_cast<uint32_t>(day.size() + added.size())};
        }
        if (day.empty()) {
            day = std::move(added);
        } else {
            day.insert(day.end(), std::make_move_iterator(added.begin()),
                       std::make_move_iterator(added.end()));
        }
    }
}

void DayLists::addLeftOut(const std::string& calendarID, LeftOutDays leftOut, bool onlyPart) {
    // The mark is set before the counts are looked at, so a calendar is known as partly counted
    // even when none of its counted days lies in the window.
    if (onlyPart) {
        partlyCounted_.insert(calendarID);
    }
    std::erase_if(leftOut, [&](const auto& entry) { return !window_.contains(entry.first); });
    // Returning here keeps `leftOut_` free of calendars without days, since the lookup below would
    // create an entry.
    if (leftOut.empty()) {
        return;
    }
    LeftOutDays& days = leftOut_[calendarID];
    for (const auto& [day, count] : leftOut) {
        days[day] += count;
    }
}

// Empties the day's list and returns it in order. `places` is scratch space that the caller passes
// from day to day, so its memory is reused.
std::vector<Occurrence> DayLists::sortedDay(std::size_t index, const LocalizedStandardOrder& order,
                                            std::vector<uint32_t>& places) {
    std::vector<Occurrence>& list = days_[index];
    const SortedRun run = sortedRuns_[index];
    // The whole list is one sorted run, so it is handed over as it is.
    if (run.from == 0 && run.to == list.size()) {
        return std::move(list);
    }
    // Sorting places moves each occurrence once, into a list of exactly its size. The
    // occurrences before and after a sorted run are sorted on their own and merged with it,
    // those of an earlier part first where the order cannot tell them apart, as a stable
    // sort of the whole list would place them.
    const auto less = [&](uint32_t a, uint32_t b) {
        return occurrenceLess(list[a], list[b], order);
    };
    places.resize(list.size());
    std::iota(places.begin(), places.end(), uint32_t(0));
    const auto from = places.begin() + run.from;
    const auto to = places.begin() + run.to;
    if (run.to == 0) {
        std::stable_sort(places.begin(), places.end(), less);
    } else {
        // With 6 occurrences and the run [2, 5), places 0 to 1 and place 5 are sorted on their
        // own, then merged with the run in two steps. Both merges are stable and join neighbouring
        // ranges, so equal occurrences keep the order they were added in.
        std::stable_sort(places.begin(), from, less);
        std::stable_sort(to, places.end(), less);
        std::inplace_merge(places.begin(), from, to, less);
        std::inplace_merge(places.begin(), to, places.end(), less);
    }
    std::vector<Occurrence> ordered;
    ordered.reserve(list.size());
    // Moving starts only now, because `less` reads the occurrences through `list` until the
    // sorting is done.
    for (const uint32_t place : places) {
        ordered.push_back(std::move(list[place]));
    }
    // Swapping with an empty vector gives the memory back at once, where clear() would keep the
    // capacity.
    std::vector<Occurrence>().swap(list);
    return ordered;
}

std::map<DayKey, std::vector<Occurrence>> DayLists::sorted(const LocalizedStandardOrder& order) && {
    std::map<DayKey, std::vector<Occurrence>> byDay;
    std::vector<uint32_t> places;
    for (std::size_t index = 0; index < days_.size(); ++index) {
        if (!days_[index].empty()) {
            // Days are visited in rising order, so the end is the right hint and each insertion
            // avoids a search.
            byDay.emplace_hint(byDay.end(), window_.first.adding(static_cast<int64_t>(index)),
                               sortedDay(index, order, places));
        }
    }
    return byDay;
}

std::vector<std::vector<Occurrence>> DayLists::sortedDays(const LocalizedStandardOrder& order) && {
    std::vector<std::vector<Occurrence>> days(days_.size());
    std::vector<uint32_t> places;
    for (std::size_t index = 0; index < days_.size(); ++index) {
        if (!days_[index].empty()) {
            days[index] = sortedDay(index, order, places);
        }
    }
    return days;
}

// `previous` is used up whenever its occurrences go into the result, so the caller must replace it
// with the returned list. A `changed` that is already true stays true and saves the comparison.
std::vector<Occurrence> DayLists::merged(std::vector<Occurrence>& previous,
                                         std::vector<Occurrence> fresh, const KeptCalendars& kept,
                                         const LocalizedStandardOrder& order, bool& changed) {
    if (kept.ids.empty() || previous.empty()) {
        changed = changed || fresh != previous;
        return fresh;
    }
    // A day's occurrences mostly share a few calendars' texts: the last answer is asked first.
    const std::string* lastCalendar = nullptr;
    bool lastKept = false;
    std::vector<uint32_t> keptPlaces;
    for (std::size_t index = 0; index < previous.size(); ++index) {
        const std::string& calendar = previous[index].calendarID.str();
        // Comparing addresses is enough here: the same address means the same text, and an equal
        // text at another address only costs one more lookup.
        if (&calendar != lastCalendar) {
            lastCalendar = &calendar;
            lastKept = kept.ids.contains(calendar);
        }
        if (lastKept) {
            keptPlaces.push_back(static_cast<uint32_t>(index));
        }
    }
    // Nothing leaves and nothing comes, so the old list is the answer and `changed` is left alone.
    if (keptPlaces.size() == previous.size() && fresh.empty()) {
        return std::move(previous);
    }
    // Each place names a kept occurrence of `previous` or, with the high bit, one of `fresh`.
    constexpr uint32_t kFresh = uint32_t(1) << 31;
    std::vector<uint32_t> places;
    places.reserve(keptPlaces.size() + fresh.size());
    std::size_t next = 0;
    for (uint32_t index = 0; index < fresh.size(); ++index) {
        const Occurrence& added = fresh[index];
        while (next < keptPlaces.size()) {
            const Occurrence& held = previous[keptPlaces[next]];
            // On a tie the calendar added earlier in the reload goes first: a fresh one at place 0
            // precedes a held one at place 2. With equal places the held one stays first.
            const bool addedFirst =
                occurrenceLess(added, held, order) ||
                (!occurrenceLess(held, added, order) &&
                 kept.place(added.calendarID.str()) < kept.place(held.calendarID.str()));
            if (addedFirst) {
                break;
            }
            places.push_back(keptPlaces[next++]);
        }
        places.push_back(index | kFresh);
    }
    places.insert(places.end(), keptPlaces.begin() + static_cast<std::ptrdiff_t>(next),
                  keptPlaces.end());
    const auto at = [&](uint32_t place) -> Occurrence& {
        return (place & kFresh) != 0 ? fresh[place & ~kFresh] : previous[place];
    };
    // The comparison must run before the moves below, which empty occurrences of `previous`.
    if (!changed) {
        changed = places.size() != previous.size();
        for (std::size_t index = 0; !changed && index < places.size(); ++index) {
            changed = at(places[index]) != previous[index];
        }
    }
    std::vector<Occurrence> day;
    day.reserve(places.size());
    for (const uint32_t place : places) {
        day.push_back(std::move(at(place)));
    }
    return day;
}

// The left out counts pass through unfiltered; `addLeftOut` cuts them to its window later.
SortedDays DayLists::sortedDays(const Occurrence::DayRange& window, Expanded expanded,
                                const LocalizedStandardOrder& order) {
    DayLists lists(window);
    lists.add(std::move(expanded.occurrences));
    return SortedDays{std::move(lists).sortedDays(order), std::move(expanded.leftOut),
                      expanded.countsOnlyPart};
}

}  // namespace daybrook::eventhub
