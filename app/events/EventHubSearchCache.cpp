#include "events/EventHubSearchCache.h"

#include <algorithm>

#include "text/SearchText.h"

namespace daybrook::eventhub {

namespace {

// Folded texts kept before the cache starts again; a text is folded again far faster than a
// query runs over thousands of events, so the bound only keeps memory in check.
constexpr std::size_t kFoldedTextLimit = 400000;

}  // namespace

const std::string& FoldedTexts::key(std::string_view text) {
    const auto found = folded_.find(text);
    if (found != folded_.end()) {
        return found->second;
    }
    // ASCII texts (most titles) fold by lower-casing alone, which is what the full folding
    // does to them.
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

const CalendarSearchData& SearchCache::data(const EventCalendar& calendar,
                                            const std::string& calendarID,
                                            const Occurrence::DayRange& span, const Zone& zone,
                                            bool withOccurrences) {
    if (span_ != span || zone_ != zone.identifier()) {
        calendars_.clear();
        span_ = span;
        zone_ = zone.identifier();
    }
    const auto [found, added] = calendars_.try_emplace(calendarID);
    CalendarSearchData& data = found->second.data;
    const std::vector<CalendarItem>& items = calendar.items();
    if (added) {
        data.items.reserve(items.size());
        for (const CalendarItem& item : items) {
            CalendarSearchData::ItemTexts texts{&folded_.key(item.title()),
                                                &folded_.key(item.location()),
                                                &folded_.key(item.notes()),
                                                {}};
            for (const CalendarItem& changed : item.overrides()) {
                texts.changed.push_back(
                    {&folded_.key(changed.title()), &folded_.key(changed.location())});
            }
            data.items.push_back(std::move(texts));
        }
    }
    if (!withOccurrences || found->second.expanded) {
        return data;
    }
    found->second.expanded = true;
    // A calendar of more occurrences than this is searched by expanding only the matching
    // events, rather than kept expanded whole.
    EventCalendar::ExpansionLimits limits;
    limits.total = EventCalendar::occurrenceLimit;
    EventCalendar::Expansion expanded = calendar.expansion(span, zone, limits);
    // Cut short, the expansion may have left out some of the matching events' occurrences:
    // those are then expanded on their own.
    if (expanded.isCut) {
        return data;
    }
    std::vector<Occurrence>& all = expanded.occurrences;
    std::unordered_map<std::string_view, uint32_t> itemOfUID;
    for (std::size_t index = 0; index < items.size(); ++index) {
        itemOfUID.emplace(items[index].uid(), static_cast<uint32_t>(index));
    }
    std::vector<CalendarSearchData::Placed> placed;
    placed.reserve(all.size());
    OccurrenceIDPrefix prefixed(calendarID + "|");
    const SharedText sharedID(calendarID);
    for (Occurrence& occurrence : all) {
        const auto item = itemOfUID.find(occurrence.itemID);
        if (item == itemOfUID.end()) {
            continue;
        }
        occurrence.id = prefixed(occurrence.id);
        occurrence.calendarID = sharedID;
        const CalendarSearchData::ChangedTexts texts{&folded_.key(occurrence.title),
                                                     &folded_.key(occurrence.location)};
        placed.push_back({std::move(occurrence), item->second, texts});
    }
    data.occurrences = std::move(placed);
    return data;
}

void SearchCache::clear() {
    calendars_.clear();
}

void SearchCache::forget(std::string_view calendarID) {
    if (const auto found = calendars_.find(calendarID); found != calendars_.end()) {
        calendars_.erase(found);
    }
}

void SearchCache::trim() {
    if (folded_.size() > kFoldedTextLimit) {
        calendars_.clear();
        folded_.clear();
    }
}

}  // namespace daybrook::eventhub
