#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "days/Zone.h"
#include "events/EventHubDayLists.h"
#include "ics/EventCalendar.h"
#include "ics/Occurrence.h"

namespace daybrook::eventhub {

// Which application calendars' occurrences the day lists hold, so that a reload after one
// calendar changed expands only that one and keeps the others' where the lists hold them.
// The day lists are the one place the window's occurrences are kept: a second copy of them
// would double the memory of a large window. Calendars are told apart by their file, so two
// files that claim one identifier are each expanded on their own.
class WindowCache {
public:
    // A calendar's occurrences over a window made elsewhere: as expanded, or already put on
    // the days.
    using Made = std::variant<Expanded, SortedDays>;

    // True when the day lists made over the window and zone hold the file's calendar of that
    // service identifier as it is now.
    bool holds(const std::string& fileName, const std::string& calendarID,
               const Occurrence::DayRange& window, const Zone& zone) const {
        if (window_ != window || zone_ != zone.identifier()) {
            return false;
        }
        const auto found = listed_.find(fileName);
        return found != listed_.end() && found->second == calendarID;
    }

    // True when the day lists made over the window and zone hold the file's calendar of that
    // service identifier as it was before its last change.
    bool holdsOutdated(const std::string& fileName, const std::string& calendarID,
                       const Occurrence::DayRange& window, const Zone& zone) const {
        if (window_ != window || zone_ != zone.identifier()) {
            return false;
        }
        const auto found = outdated_.find(fileName);
        return found != outdated_.end() && found->second == calendarID;
    }

    // Tells which files' calendars (file name to service identifier) the new day lists hold,
    // as they are now or (`outdated`) as they were before a change; what was adopted and not
    // taken by then belongs to calendars not shown.
    void record(std::map<std::string, std::string, std::less<>> listed,
                const Occurrence::DayRange& window, const Zone& zone,
                std::map<std::string, std::string, std::less<>> outdated = {}) {
        listed_ = std::move(listed);
        outdated_ = std::move(outdated);
        adopted_.clear();
        window_ = window;
        zone_ = zone.identifier();
    }

    // Takes the occurrences of a file's calendar, expanded elsewhere over the window, for
    // the next reload.
    void adopt(const std::string& fileName, const std::string& calendarID,
               const Occurrence::DayRange& window, const Zone& zone, Made occurrences) {
        adopted_.insert_or_assign(
            fileName, Adopted{calendarID, window, zone.identifier(), std::move(occurrences)});
    }

    // The adopted occurrences of the file's calendar over the window, given up by the cache.
    std::optional<Made> takeAdopted(const std::string& fileName, const std::string& calendarID,
                                    const Occurrence::DayRange& window, const Zone& zone) {
        const auto found = adopted_.find(fileName);
        if (found == adopted_.end()) {
            return std::nullopt;
        }
        Adopted adopted = std::move(found->second);
        adopted_.erase(found);
        if (adopted.calendarID != calendarID || adopted.window != window ||
            adopted.zone != zone.identifier()) {
            return std::nullopt;
        }
        return std::move(adopted.occurrences);
    }

    // The calendar's occurrences over the window as the service names them.
    static Expanded expand(const EventCalendar& calendar, const std::string& calendarID,
                           const Occurrence::DayRange& window, const Zone& zone) {
        EventCalendar::Expansion expansion = calendar.expansion(window, zone);
        const SharedText shared(calendarID);
        OccurrenceIDPrefix prefixed(calendarID + "|");
        for (Occurrence& occurrence : expansion.occurrences) {
            if (occurrence.calendarID != calendarID) {
                occurrence.id = prefixed(occurrence.id);
                occurrence.calendarID = shared;
            }
        }
        return Expanded{std::move(expansion.occurrences),
                        LeftOutDays(expansion.leftOut.begin(), expansion.leftOut.end()),
                        expansion.isSpent};
    }

    // Forgets every file holding a calendar of that service identifier: the lists hold it as
    // it was.
    void forget(std::string_view calendarID) {
        for (auto entry = listed_.begin(); entry != listed_.end();) {
            if (entry->second == calendarID) {
                outdated_.insert_or_assign(entry->first, entry->second);
                entry = listed_.erase(entry);
            } else {
                ++entry;
            }
        }
        std::erase_if(adopted_,
                      [&](const auto& entry) { return entry.second.calendarID == calendarID; });
    }
    void clear() {
        listed_.clear();
        outdated_.clear();
        adopted_.clear();
    }

private:
    struct Adopted {
        std::string calendarID;
        Occurrence::DayRange window;
        std::string zone;
        Made occurrences;
    };

    std::optional<Occurrence::DayRange> window_;
    std::string zone_;
    std::map<std::string, std::string, std::less<>> listed_;
    std::map<std::string, std::string, std::less<>> outdated_;
    std::map<std::string, Adopted, std::less<>> adopted_;
};

}  // namespace daybrook::eventhub
