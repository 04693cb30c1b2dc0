#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ics/EventCalendar.h"
#include "ics/Occurrence.h"
#include "days/Zone.h"

namespace daybrook::eventhub {

// Texts in the search's folding, each folded once and kept at a fixed address for as long as
// the cache lives. Folding depends on the text alone, so the cache never goes stale.
class FoldedTexts {
public:
    const std::string& key(std::string_view text);
    std::size_t size() const { return folded_.size(); }
    void clear() { folded_.clear(); }

private:
    // Looked up by views of the texts, without copying them.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>()(text);
        }
    };
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> folded_;
};

// What a search needs of one application calendar over the search's span, worked out when a
// query first reaches the calendar and kept until the calendar changes: the folded texts of
// its events and, unless the expansion reached its limit, all its occurrences.
struct CalendarSearchData {
    struct ChangedTexts {
        const std::string* title = nullptr;
        const std::string* location = nullptr;
    };
    struct ItemTexts {
        const std::string* title = nullptr;
        const std::string* location = nullptr;
        const std::string* notes = nullptr;
        std::vector<ChangedTexts> changed;
    };
    struct Placed {
        Occurrence occurrence;
        uint32_t item = 0;
        ChangedTexts texts;
    };
    std::vector<ItemTexts> items;  // in the calendar's order
    // With the service's calendar identifiers in place; none when the calendar has so many
    // occurrences that only the matching events may be expanded.
    std::optional<std::vector<Placed>> occurrences;
};

// The search's data of every application calendar for one span and zone.
class SearchCache {
public:
    // The data of the calendar; its occurrences are expanded only when `withOccurrences`.
    const CalendarSearchData& data(const EventCalendar& calendar, const std::string& calendarID,
                                   const Occurrence::DayRange& span, const Zone& zone,
                                   bool withOccurrences);
    FoldedTexts& folded() { return folded_; }
    // Forgets the calendars' data (their content changed); folded texts stay.
    void clear();
    void forget(std::string_view calendarID);
    // Starts again when the folded texts grew too many (the device's texts are folded as
    // they come and never forgotten otherwise).
    void trim();

private:
    struct Entry {
        bool expanded = false;
        CalendarSearchData data;
    };
    std::optional<Occurrence::DayRange> span_;
    std::string zone_;
    std::map<std::string, Entry, std::less<>> calendars_;
    FoldedTexts folded_;
};

}  // namespace daybrook::eventhub
