#include "events/EventHubDayLists.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "events/EventHubSupport.h"
#include "events/TextOrder.h"

namespace daybrook::eventhub {

DayLists::DayLists(const Occurrence::DayRange& window) : window_(window) {
    const int64_t length = window.first.distance(window.last) + 1;
    days_.resize(static_cast<std::size_t>(std::max<int64_t>(length, 0)));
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
                found->push_back(std::move(occurrence));
            }
        }
    }
}

void DayLists::addOn(const std::vector<std::pair<DayKey, const Occurrence*>>& placed) {
    for (const auto& [day, occurrence] : placed) {
        if (std::vector<Occurrence>* found = list(day)) {
            found->push_back(*occurrence);
        }
    }
}

std::map<DayKey, std::vector<Occurrence>> DayLists::sorted(const LocalizedStandardOrder& order) && {
    std::map<DayKey, std::vector<Occurrence>> byDay;
    std::vector<uint32_t> places;
    for (std::size_t index = 0; index < days_.size(); ++index) {
        std::vector<Occurrence>& list = days_[index];
        if (list.empty()) {
            continue;
        }
        // Sorting places moves each occurrence once, into a list of exactly its size; the
        // list it leaves is freed at once for the next days to use.
        places.resize(list.size());
        std::iota(places.begin(), places.end(), uint32_t(0));
        std::stable_sort(places.begin(), places.end(), [&](uint32_t a, uint32_t b) {
            return occurrenceLess(list[a], list[b], order);
        });
        std::vector<Occurrence> ordered;
        ordered.reserve(list.size());
        for (const uint32_t place : places) {
            ordered.push_back(std::move(list[place]));
        }
        std::vector<Occurrence>().swap(list);
        byDay.emplace_hint(byDay.end(), window_.first.adding(static_cast<int64_t>(index)),
                           std::move(ordered));
    }
    return byDay;
}

}  // namespace daybrook::eventhub
