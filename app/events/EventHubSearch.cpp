#include <algorithm>
#include <deque>
#include <unordered_map>

#include "events/EventHub.h"
#include "events/EventHubSearchCache.h"
#include "events/EventHubSupport.h"
#include "events/TextOrder.h"
#include "text/SearchText.h"

namespace daybrook {

namespace eventhub {

// A query's terms against folded texts: true when every term occurs in one of them.
class Matcher {
public:
    Matcher(std::string_view query, FoldedTexts& folded)
        : terms_(SearchText::terms(query)), folded_(folded) {}

    bool matches(std::initializer_list<const std::string*> keys) const {
        return std::all_of(terms_.begin(), terms_.end(), [&](const std::string& term) {
            return std::any_of(keys.begin(), keys.end(), [&](const std::string* folded) {
                return folded->find(term) != std::string::npos;
            });
        });
    }

    bool matchesTexts(std::string_view title, std::string_view location, std::string_view notes) {
        return matches({&folded_.key(title), &folded_.key(location), &folded_.key(notes)});
    }

    const std::string& key(std::string_view text) { return folded_.key(text); }

private:
    std::vector<std::string> terms_;
    FoldedTexts& folded_;
};

}  // namespace eventhub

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

EventHub::SearchResult EventHub::search(std::string_view query, const DayKey& day,
                                        int limit) const {
    if (isConcealed_ || SearchText::terms(query).empty()) {
        return {};
    }
    const Occurrence::DayRange span{day.adding(-kSearchDaysBefore), day.adding(kSearchDaysAfter)};
    searchCache_->trim();
    eventhub::Matcher matcher(query, searchCache_->folded());
    // Candidates are collapsed and ordered by reference: only the listed ones are copied.
    std::vector<const Occurrence*> found;
    std::deque<Occurrence> made;
    searchAppCalendars(matcher, span, found, made);
    searchDeviceCalendars(matcher, span, found, made);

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
    SearchResult result;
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

void EventHub::searchAppCalendars(eventhub::Matcher& matcher, const Occurrence::DayRange& span,
                                  std::vector<const Occurrence*>& found,
                                  std::deque<Occurrence>& made) const {
    for (const AppCalendarEntry& entry : appCalendars_) {
        const std::string calendarID = eventhub::appCalendarID(entry.calendar);
        if (hiddenCalendars_.contains(calendarID)) {
            continue;
        }
        // Only the events whose texts (or a changed occurrence's) match can give a result.
        const eventhub::CalendarSearchData& texts =
            searchCache_->data(entry.calendar, calendarID, span, calendar_.zone(), false);
        std::vector<bool> candidate(texts.items.size());
        std::size_t candidates = 0;
        for (std::size_t index = 0; index < texts.items.size(); ++index) {
            const auto& item = texts.items[index];
            bool matches = matcher.matches({item.title, item.location, item.notes});
            for (const auto& changed : item.changed) {
                matches = matches || matcher.matches({changed.title, changed.location, item.notes});
            }
            candidate[index] = matches;
            candidates += matches;
        }
        if (candidates == 0) {
            continue;
        }
        const eventhub::CalendarSearchData& data =
            searchCache_->data(entry.calendar, calendarID, span, calendar_.zone(), true);
        if (!data.occurrences) {
            searchExpandingMatches(matcher, entry, candidate, span, found, made);
            continue;
        }
        // The notes are the series' own, also for a changed occurrence.
        for (const auto& placed : *data.occurrences) {
            if (candidate[placed.item] &&
                matcher.matches(
                    {placed.texts.title, placed.texts.location, data.items[placed.item].notes})) {
                found.push_back(&placed.occurrence);
            }
        }
    }
}

void EventHub::searchExpandingMatches(eventhub::Matcher& matcher, const AppCalendarEntry& entry,
                                      const std::vector<bool>& candidate,
                                      const Occurrence::DayRange& span,
                                      std::vector<const Occurrence*>& found,
                                      std::deque<Occurrence>& made) const {
    const std::string calendarID = eventhub::appCalendarID(entry.calendar);
    std::vector<CalendarItem> candidates;
    const std::vector<CalendarItem>& items = entry.calendar.items();
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (candidate[index]) {
            candidates.push_back(items[index]);
        }
    }
    // A calendar most of whose events match is expanded as it is, not copied.
    std::optional<EventCalendar> subset;
    if (candidates.size() * 2 < items.size()) {
        subset.emplace(entry.calendar.name(), entry.calendar.color());
        subset->merge(std::move(candidates));
    }
    const EventCalendar& matching = subset ? *subset : entry.calendar;
    // The notes are the series' own, also for a changed occurrence.
    std::unordered_map<std::string_view, const std::string*> notesOfItem;
    for (const CalendarItem& item : matching.items()) {
        notesOfItem.emplace(item.uid(), &item.notes());
    }
    const SharedText sharedID(calendarID);
    for (Occurrence& occurrence : matching.occurrences(span, calendar_.zone())) {
        const auto notes = notesOfItem.find(occurrence.itemID);
        if (notes == notesOfItem.end() ||
            !matcher.matchesTexts(occurrence.title, occurrence.location, *notes->second)) {
            continue;
        }
        if (subset && occurrence.id.starts_with(matching.id())) {
            occurrence.id = entry.calendar.id() + occurrence.id.str().substr(matching.id().size());
        }
        occurrence.id = calendarID + "|" + occurrence.id;
        occurrence.calendarID = sharedID;
        made.push_back(std::move(occurrence));
        found.push_back(&made.back());
    }
}

void EventHub::searchDeviceCalendars(eventhub::Matcher& matcher, const Occurrence::DayRange& span,
                                     std::vector<const Occurrence*>& found,
                                     std::deque<Occurrence>& made) const {
    if (!usesDeviceCalendars_ || deviceStatus_ != DeviceAuthorization::fullAccess) {
        return;
    }
    std::vector<std::string> shown;
    for (const DeviceCalendar& calendar : deviceStore_.calendars()) {
        if (!hiddenCalendars_.contains(std::string(eventhub::kDevicePrefix) +
                                       calendar.identifier)) {
            shown.push_back(calendar.identifier);
        }
    }
    const std::optional<Instant> start = span.first.date(calendar_);
    const std::optional<Instant> end = span.last.adding(1).date(calendar_);
    if (shown.empty() || !start || !end) {
        return;
    }
    for (const DeviceEvent& event : deviceStore_.events(*start, *end, shown)) {
        if (matcher.matchesTexts(event.title ? *event.title : std::string_view(),
                                 event.location ? *event.location : std::string_view(),
                                 event.notes ? *event.notes : std::string_view())) {
            made.push_back(makeOccurrence(event));
            found.push_back(&made.back());
        }
    }
}

QVariantMap EventHub::occurrenceMap(const Occurrence& occurrence) const {
    return QVariantMap{
        {"id", QString::fromStdString(occurrence.id)},
        {"calendarID", QString::fromStdString(occurrence.calendarID)},
        {"title", QString::fromStdString(occurrence.title)},
        {"location", QString::fromStdString(occurrence.location)},
        {"color", QString::fromStdString(color(occurrence).name())},
        {"isAllDay", occurrence.isAllDay},
        {"firstDay", QString::fromStdString(occurrence.days.first.description())},
        {"lastDay", QString::fromStdString(occurrence.days.last.description())},
        {"isRecurring", occurrence.isRecurring},
    };
}

QVariantMap EventHub::search(const QString& query, const QString& day, int limit) const {
    const std::optional<DayKey> searchDay = DayKey::parse(day.toStdString());
    QVariantList upcoming;
    QVariantList past;
    if (searchDay) {
        const SearchResult result = search(query.toStdString(), *searchDay, limit);
        for (const Occurrence& occurrence : result.upcoming) {
            upcoming.append(occurrenceMap(occurrence));
        }
        for (const Occurrence& occurrence : result.past) {
            past.append(occurrenceMap(occurrence));
        }
    }
    return QVariantMap{{"upcoming", upcoming}, {"past", past}};
}

}  // namespace daybrook
