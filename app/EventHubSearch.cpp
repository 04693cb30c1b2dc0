#include <algorithm>
#include <unordered_map>

#include "EventHub.h"
#include "EventHubSupport.h"
#include "SearchText.h"
#include "TextOrder.h"

namespace daybrook {

namespace {

// One entry per repeating event (by its calendar and item), one per other occurrence.
std::string collapseKey(const Occurrence& occurrence) {
    return occurrence.isRecurring ? occurrence.calendarID + "|" + occurrence.itemID : occurrence.id;
}

std::vector<Occurrence> collapsed(const std::vector<Occurrence>& sorted, const DayKey& day) {
    std::unordered_map<std::string, std::size_t> indexOfKey;
    std::vector<Occurrence> kept;
    for (const Occurrence& occurrence : sorted) {
        const std::string key = collapseKey(occurrence);
        const auto found = indexOfKey.find(key);
        if (found == indexOfKey.end()) {
            indexOfKey.emplace(key, kept.size());
            kept.push_back(occurrence);
            continue;
        }
        Occurrence& stored = kept[found->second];
        if (!occurrence.isRecurring || stored.days.last < day) {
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
    searchAppCalendars(query, span, found);
    searchDeviceCalendars(query, span, found);

    std::stable_sort(found.begin(), found.end(), [](const Occurrence& a, const Occurrence& b) {
        return a.days.first < b.days.first;
    });
    std::vector<Occurrence> kept = collapsed(found, day);
    const LocalizedStandardOrder order;
    std::stable_sort(kept.begin(), kept.end(), [&](const Occurrence& a, const Occurrence& b) {
        if (a.days.first != b.days.first) {
            return a.days.first < b.days.first;
        }
        return eventhub::occurrenceLess(a, b, order);
    });

    SearchResult result;
    for (Occurrence& occurrence : kept) {
        (occurrence.days.last >= day ? result.upcoming : result.past)
            .push_back(std::move(occurrence));
    }
    const std::size_t wanted = static_cast<std::size_t>(std::max(limit, 0));
    if (result.upcoming.size() > wanted) {
        result.upcoming.resize(wanted);
    }
    if (result.past.size() > wanted) {
        result.past.erase(result.past.begin(),
                          result.past.end() - static_cast<std::ptrdiff_t>(wanted));
    }
    return result;
}

void EventHub::searchAppCalendars(std::string_view query, const Occurrence::DayRange& span,
                                  std::vector<Occurrence>& found) const {
    for (const AppCalendarEntry& entry : appCalendars_) {
        const std::string calendarID = eventhub::appCalendarID(entry.calendar);
        if (hiddenCalendars_.contains(calendarID)) {
            continue;
        }
        // The notes of an item are folded once, not once per occurrence.
        std::unordered_map<std::string, std::string> notesOfItem;
        for (Occurrence& occurrence : entry.calendar.occurrences(span, calendar_.zone())) {
            auto notes = notesOfItem.find(occurrence.itemID);
            if (notes == notesOfItem.end()) {
                const CalendarItem* item = entry.calendar.item(occurrence.itemID);
                notes = notesOfItem.emplace(occurrence.itemID, item ? item->notes() : "").first;
            }
            if (!SearchText::matches(query,
                                     {occurrence.title, occurrence.location, notes->second})) {
                continue;
            }
            if (occurrence.calendarID != calendarID) {
                occurrence.id = calendarID + "|" + occurrence.id;
                occurrence.calendarID = calendarID;
            }
            found.push_back(std::move(occurrence));
        }
    }
}

void EventHub::searchDeviceCalendars(std::string_view query, const Occurrence::DayRange& span,
                                     std::vector<Occurrence>& found) const {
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
        if (SearchText::matches(query, {event.title.value_or(""), event.location.value_or(""),
                                        event.notes.value_or("")})) {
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
