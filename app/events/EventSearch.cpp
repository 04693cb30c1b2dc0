#include "events/EventSearch.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "events/CalendarStoreSet.h"
#include "events/EventHubSupport.h"
#include "events/SearchMatcher.h"
#include "events/TextOrder.h"
#include "text/SearchText.h"

namespace daybrook {

namespace {

// One entry per repeating event (by its calendar, item and title), one per other occurrence.
// An occurrence given a title of its own is an entry of its own: the user looks for it by
// that title.
struct CollapseKey {
    bool recurring;
    std::string_view first;
    std::string_view second;
    std::string_view title;
    bool operator==(const CollapseKey&) const = default;
};

struct CollapseKeyHash {
    std::size_t operator()(const CollapseKey& key) const {
        std::size_t hash = static_cast<std::size_t>(key.recurring);
        for (const std::string_view part : {key.first, key.second, key.title}) {
            hash ^= std::hash<std::string_view>()(part) + 0x9e3779b97f4a7c15ULL + (hash << 6) +
                    (hash >> 2);
        }
        return hash;
    }
};

// A candidate's place when the candidates are ordered by their first day, ties in the order
// they were found.
struct Position {
    DayKey day;
    std::size_t index = 0;
    auto operator<=>(const Position&) const = default;
};

// One listed entry: a repeating event's occurrence that stands for it, or a single one.
struct Kept {
    const Occurrence* chosen = nullptr;
    Position chosenAt;
    // The entry's place among the others: where its first occurrence comes.
    Position firstAt;
    // A repeating event's first occurrence that has not ended before the day, if any.
    const Occurrence* upcoming = nullptr;
    Position upcomingAt;
};

// Each repeating event reduced to its first occurrence that has not ended before the day, or
// its last one when all have; of equal single occurrences the last. Without sorting the
// candidates: an entry keeps the best of its occurrences as they come.
std::vector<Kept> collapsed(const std::vector<const Occurrence*>& found, const DayKey& day) {
    std::unordered_map<CollapseKey, std::size_t, CollapseKeyHash> indexOfKey;
    indexOfKey.reserve(found.size());
    std::vector<Kept> kept;
    // The texts of single occurrences' ids, which their keys view.
    std::deque<std::string> ids;
    for (std::size_t index = 0; index < found.size(); ++index) {
        const Occurrence* occurrence = found[index];
        const Position at{occurrence->days.first, index};
        const CollapseKey key =
            occurrence->isRecurring
                ? CollapseKey{true, occurrence->calendarID, occurrence->itemID, occurrence->title}
                : CollapseKey{false, ids.emplace_back(occurrence->id.str()), {}, {}};
        const bool upcoming = occurrence->isRecurring && occurrence->days.last >= day;
        const auto [found, added] = indexOfKey.emplace(key, kept.size());
        if (added) {
            kept.push_back({occurrence, at, at, upcoming ? occurrence : nullptr, at});
            continue;
        }
        Kept& entry = kept[found->second];
        entry.firstAt = std::min(entry.firstAt, at);
        if (at > entry.chosenAt) {
            entry.chosen = occurrence;
            entry.chosenAt = at;
        }
        if (upcoming && (!entry.upcoming || at < entry.upcomingAt)) {
            entry.upcoming = occurrence;
            entry.upcomingAt = at;
        }
    }
    for (Kept& entry : kept) {
        if (entry.upcoming) {
            entry.chosen = entry.upcoming;
        }
    }
    return kept;
}

}  // namespace

EventSearch::Result EventSearch::find(std::string_view query, const DayKey& day, int limit,
                                      const CalendarStoreSet& stores,
                                      const std::set<std::string>& hidden) {
    if (SearchText::terms(query).empty()) {
        return {};
    }
    const Occurrence::DayRange span{day.adding(-kDaysBefore), day.adding(kDaysAfter)};
    cache_.trim();
    eventhub::Matcher matcher(query, cache_.folded());
    // Candidates are collapsed and ordered by reference: only the listed ones are copied.
    std::vector<const Occurrence*> found;
    std::deque<Occurrence> made;
    SearchFill fill{matcher, span, hidden, cache_, found, made};
    for (const CalendarStore* store : stores.all()) {
        store->findMatches(fill);
    }

    const std::vector<Kept> kept = collapsed(found, day);
    const LocalizedStandardOrder order;
    const auto before = [&](const Kept* a, const Kept* b) {
        const Occurrence& x = *a->chosen;
        const Occurrence& y = *b->chosen;
        if (x.days.first != y.days.first) {
            return x.days.first < y.days.first;
        }
        if (eventhub::occurrenceLess(x, y, order)) {
            return true;
        }
        if (eventhub::occurrenceLess(y, x, order)) {
            return false;
        }
        return a->firstAt < b->firstAt;
    };
    std::vector<const Kept*> upcoming;
    std::vector<const Kept*> past;
    for (const Kept& entry : kept) {
        (entry.chosen->days.last >= day ? upcoming : past).push_back(&entry);
    }
    const std::size_t wanted = static_cast<std::size_t>(std::max(limit, 0));
    Result result;
    // The first `wanted` upcoming and the last `wanted` past, each list in its order.
    const std::size_t upcomingCount = std::min(wanted, upcoming.size());
    std::partial_sort(upcoming.begin(), upcoming.begin() + upcomingCount, upcoming.end(), before);
    for (std::size_t index = 0; index < upcomingCount; ++index) {
        result.upcoming.push_back(*upcoming[index]->chosen);
    }
    const std::size_t pastCount = std::min(wanted, past.size());
    std::partial_sort(past.begin(), past.begin() + pastCount, past.end(),
                      [&](const Kept* a, const Kept* b) { return before(b, a); });
    for (std::size_t index = pastCount; index-- > 0;) {
        result.past.push_back(*past[index]->chosen);
    }
    return result;
}

void EventSearch::forget(const std::optional<std::string>& calendarID) {
    if (calendarID) {
        cache_.forget(*calendarID);
    } else {
        cache_.clear();
    }
}

}  // namespace daybrook
