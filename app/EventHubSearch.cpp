/*
 * Finds the calendar occurrences that match a typed query around a given day and splits them into
 * upcoming and past. The QString overload parses the day and calls the typed one, which lets the
 * application and device searches append to one list through a shared Matcher. It then works on
 * pointers into that list: sort by first day, reduce each repeating event to one entry, sort
 * again, split at the day, and copy out at most the limit on each side. The list must be complete
 * before the pointers are taken.
 */
#include <algorithm>
#include <unordered_map>

#include "EventHub.h"
#include "EventHubSupport.h"
#include "SearchText.h"
#include "TextOrder.h"

namespace daybrook {

namespace eventhub {

// The search's folding of texts, with ASCII texts (most titles) folded by lower-casing, which
// is what the full folding does to them, and every other text folded once per search.
class Matcher {
public:
    // The terms are split out once here, so one Matcher serves exactly one query.
    explicit Matcher(std::string_view query) : terms_(SearchText::terms(query)) {}

    // Each term must occur in at least one of the texts, but different terms may be found in
    // different ones: the terms "lunch" and "paris" match a title "Lunch" with the location
    // "Paris". With no terms everything would match, which is why search returns early for such a
    // query.
    bool matches(std::initializer_list<std::string_view> texts) {
        keys_.clear();
        for (std::string_view text : texts) {
            // The pointer stays good while later texts are folded: an unordered_map keeps its
            // elements in place when it grows, and nothing is erased from folded_.
            keys_.push_back(&key(text));
        }
        return std::all_of(terms_.begin(), terms_.end(), [&](const std::string& term) {
            return std::any_of(keys_.begin(), keys_.end(), [&](const std::string* folded) {
                return folded->find(term) != std::string::npos;
            });
        });
    }

private:
    const std::string& key(std::string_view text) {
        const auto found = folded_.find(text);
        if (found != folded_.end()) {
            return found->second;
        }
        // The cast matters where char is signed: a byte such as 0xC3 would be negative there and
        // pass as ASCII.
        const bool ascii = std::all_of(text.begin(), text.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        std::string key;
        if (ascii) {
            key.assign(text);
            std::transform(key.begin(), key.end(), key.begin(), [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            });
        } else {
            key = SearchText::key(text);
        }
        return folded_.emplace(std::string(text), std::move(key)).first->second;
    }

    std::vector<std::string> terms_;
    // Looked up by views of the texts, without copying them.
    struct TextHash {
        using is_transparent = void;
        // A string and a view of the same bytes hash alike through this, which lookup by view
        // depends on.
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>()(text);
        }
    };
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> folded_;
    // Refilled by each call to matches; as a member it keeps its storage from one call to the
    // next.
    std::vector<const std::string*> keys_;
};

}  // namespace eventhub

namespace {

// One entry per repeating event (by its calendar and item), one per other occurrence.
std::string collapseKey(const Occurrence& occurrence) {
    return occurrence.isRecurring ? occurrence.calendarID + "|" + occurrence.itemID : occurrence.id;
}

// Sorted candidates, each repeating event reduced to its first occurrence that has not
// ended before the day, or its last one when all have.
std::vector<const Occurrence*> collapsed(const std::vector<const Occurrence*>& sorted,
                                         const DayKey& day) {
    std::unordered_map<std::string, std::size_t> indexOfKey;
    std::vector<const Occurrence*> kept;
    for (const Occurrence* occurrence : sorted) {
        // The value offered is the index the occurrence gets if its key is new; for a known key,
        // emplace changes nothing and hands back the earlier index.
        const auto [found, added] = indexOfKey.emplace(collapseKey(*occurrence), kept.size());
        if (added) {
            kept.push_back(occurrence);
            continue;
        }
        const Occurrence*& stored = kept[found->second];
        // For day 10 and a series of single days 1, 8, 15 and 22, the slot goes from 1 to 8 to 15
        // and stays there, as 15 is not before 10. This relies on ascending input. Of
        // non-recurring occurrences sharing an id, the last one stays.
        if (!occurrence->isRecurring || stored->days.last < day) {
            stored = occurrence;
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
    std::vector<Occurrence> found;
    eventhub::Matcher matcher(query);
    searchAppCalendars(matcher, span, found);
    searchDeviceCalendars(matcher, span, found);

    // Candidates are sorted and collapsed by reference: only the listed ones are copied.
    std::vector<const Occurrence*> sorted;
    sorted.reserve(found.size());
    // From here on the list must not grow, since that could move the occurrences the pointers
    // refer to.
    for (const Occurrence& occurrence : found) {
        sorted.push_back(&occurrence);
    }
    // The collapsing needs ascending first days to pick the right occurrence of a series.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Occurrence* a, const Occurrence* b) {
        return a->days.first < b->days.first;
    });
    std::vector<const Occurrence*> kept = collapsed(sorted, day);
    const LocalizedStandardOrder order;
    // A second sort is needed because a replaced occurrence keeps its series' earlier slot: a
    // series first seen on day 1 and now standing for day 15 would still come before an event on
    // day 5.
    std::stable_sort(kept.begin(), kept.end(), [&](const Occurrence* a, const Occurrence* b) {
        if (a->days.first != b->days.first) {
            return a->days.first < b->days.first;
        }
        return eventhub::occurrenceLess(*a, *b, order);
    });

    std::vector<const Occurrence*> upcoming;
    std::vector<const Occurrence*> past;
    // The last day decides, so an event from day 8 to day 12 is still upcoming on day 10.
    for (const Occurrence* occurrence : kept) {
        (occurrence->days.last >= day ? upcoming : past).push_back(occurrence);
    }
    // A negative limit becomes 0 before the cast, which would otherwise turn it into a huge count.
    // The limit holds for each side separately.
    const std::size_t wanted = static_cast<std::size_t>(std::max(limit, 0));
    SearchResult result;
    for (std::size_t index = 0; index < std::min(wanted, upcoming.size()); ++index) {
        result.upcoming.push_back(*upcoming[index]);
    }
    // Takes the tail, the most recent past entries, still oldest first: with 7 entries and a limit
    // of 3 the index runs from 4 to 6. The inner minimum keeps the subtraction from wrapping below
    // zero.
    for (std::size_t index = past.size() - std::min(wanted, past.size()); index < past.size();
         ++index) {
        result.past.push_back(*past[index]);
    }
    return result;
}

// Filters twice: whole items first, to decide what is expanded, then every occurrence, because an
// item may have passed only through one changed occurrence whose siblings do not match.
void EventHub::searchAppCalendars(eventhub::Matcher& matcher, const Occurrence::DayRange& span,
                                  std::vector<Occurrence>& found) const {
    for (const AppCalendarEntry& entry : appCalendars_) {
        const std::string calendarID = eventhub::appCalendarID(entry.calendar);
        if (hiddenCalendars_.contains(calendarID)) {
            continue;
        }
        // Only the events whose texts (or a changed occurrence's) match are expanded: of a
        // calendar's thousand events a query rarely matches more than a few.
        std::vector<CalendarItem> candidates;
        for (const CalendarItem& item : entry.calendar.items()) {
            bool matches = matcher.matches({item.title(), item.location(), item.notes()});
            for (const CalendarItem& changed : item.overrides()) {
                matches =
                    matches || matcher.matches({changed.title(), changed.location(), item.notes()});
            }
            if (matches) {
                candidates.push_back(item);
            }
        }
        if (candidates.empty()) {
            continue;
        }
        // A calendar most of whose events match is expanded as it is, not copied.
        std::optional<EventCalendar> subset;
        // Of 1000 items, 499 candidates are copied into a subset, while 500 lead to expanding the
        // whole calendar. The surplus occurrences are then dropped by the second match below.
        if (candidates.size() * 2 < entry.calendar.items().size()) {
            subset.emplace(entry.calendar.name(), entry.calendar.color());
            subset->merge(std::move(candidates));
        }
        const EventCalendar& matching = subset ? *subset : entry.calendar;
        // The notes are the series' own, also for a changed occurrence.
        std::unordered_map<std::string_view, const std::string*> notesOfItem;
        // The map points at the notes inside these items, so the calendar must stay unchanged
        // while it is in use. For a repeated uid the first item's notes are kept.
        for (const CalendarItem& item : matching.items()) {
            notesOfItem.emplace(item.uid(), &item.notes());
        }
        std::vector<Occurrence> occurrences = matching.occurrences(span, calendar_.zone());
        // Occurrences are copied when the list grows: grow it seldom.
        if (found.capacity() < found.size() + occurrences.size()) {
            // At least doubling avoids a reallocation for each calendar: with 90 occurrences in a
            // capacity of 100, 20 more reserve 200 and not 110.
            found.reserve(std::max(found.size() + occurrences.size(), found.capacity() * 2));
        }
        for (Occurrence& occurrence : occurrences) {
            const auto notes = notesOfItem.find(occurrence.itemID);
            if (notes == notesOfItem.end() ||
                !matcher.matches({occurrence.title, occurrence.location, *notes->second})) {
                continue;
            }
            // The subset has an identifier of its own. Swapping that prefix for the real
            // calendar's gives an occurrence the same id whichever way it was expanded. This must
            // precede the next step, which puts another prefix in front.
            if (subset && occurrence.id.starts_with(matching.id())) {
                occurrence.id = entry.calendar.id() + occurrence.id.substr(matching.id().size());
            }
            occurrence.id = calendarID + "|" + occurrence.id;
            occurrence.calendarID = calendarID;
            found.push_back(std::move(occurrence));
        }
    }
}

// The store expands the events itself, so each one is matched only once here.
void EventHub::searchDeviceCalendars(eventhub::Matcher& matcher, const Occurrence::DayRange& span,
                                     std::vector<Occurrence>& found) const {
    if (!usesDeviceCalendars_ || deviceStatus_ != DeviceAuthorization::fullAccess) {
        return;
    }
    std::vector<std::string> shown;
    for (const DeviceCalendar& calendar : deviceStore_.calendars()) {
        // The hidden set holds device calendars under their prefixed identifiers, while the store
        // is asked with the bare ones.
        if (!hiddenCalendars_.contains(std::string(eventhub::kDevicePrefix) +
                                       calendar.identifier)) {
            shown.push_back(calendar.identifier);
        }
    }
    const std::optional<Instant> start = span.first.date(calendar_);
    // Taken from the day after the last one, so that the last day itself is covered.
    const std::optional<Instant> end = span.last.adding(1).date(calendar_);
    if (shown.empty() || !start || !end) {
        return;
    }
    for (const DeviceEvent& event : deviceStore_.events(*start, *end, shown)) {
        // A missing text becomes an empty view, in which no non-empty term is found.
        if (matcher.matches({event.title ? *event.title : std::string_view(),
                             event.location ? *event.location : std::string_view(),
                             event.notes ? *event.notes : std::string_view()})) {
            found.push_back(makeOccurrence(event));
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
    // A day that does not parse gives two empty lists; both keys are present in the result either
    // way.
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
