#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EventCalendar.h"
#include "Occurrence.h"
#include "Zone.h"

namespace daybrook::eventhub {

// The occurrences of each application calendar over the event window, with the service's
// identifiers in place, so that a reload after one calendar changed expands only that one.
// Calendars are told apart by their file, so two files that claim one identifier are each
// expanded on their own.
class WindowCache {
public:
    const std::vector<Occurrence>& occurrences(const EventCalendar& calendar,
                                               const std::string& fileName,
                                               const std::string& calendarID,
                                               const Occurrence::DayRange& window,
                                               const Zone& zone) {
        if (window_ != window || zone_ != zone.identifier()) {
            files_.clear();
            window_ = window;
            zone_ = zone.identifier();
        }
        auto found = files_.find(fileName);
        if (found != files_.end() && found->second.calendarID != calendarID) {
            files_.erase(found);
            found = files_.end();
        }
        if (found == files_.end()) {
            found = files_
                        .emplace(fileName,
                                 Expansion{calendarID, expand(calendar, calendarID, window, zone)})
                        .first;
        }
        return found->second.occurrences;
    }

    // Takes the occurrences of a file's calendar, expanded elsewhere over the window.
    void adopt(const std::string& fileName, const std::string& calendarID,
               const Occurrence::DayRange& window, const Zone& zone,
               std::vector<Occurrence> occurrences) {
        if (window_ != window || zone_ != zone.identifier()) {
            files_.clear();
            window_ = window;
            zone_ = zone.identifier();
        }
        files_.insert_or_assign(fileName, Expansion{calendarID, std::move(occurrences)});
    }

    // The calendar's occurrences over the window as the service names them.
    static std::vector<Occurrence> expand(const EventCalendar& calendar,
                                          const std::string& calendarID,
                                          const Occurrence::DayRange& window, const Zone& zone) {
        std::vector<Occurrence> occurrences = calendar.occurrences(window, zone);
        for (Occurrence& occurrence : occurrences) {
            if (occurrence.calendarID != calendarID) {
                occurrence.id = calendarID + "|" + occurrence.id;
                occurrence.calendarID = calendarID;
            }
        }
        return occurrences;
    }

    // Forgets every file holding a calendar of that service identifier.
    void forget(std::string_view calendarID) {
        std::erase_if(files_,
                      [&](const auto& entry) { return entry.second.calendarID == calendarID; });
    }
    void clear() { files_.clear(); }

private:
    struct Expansion {
        std::string calendarID;
        std::vector<Occurrence> occurrences;
    };

    std::optional<Occurrence::DayRange> window_;
    std::string zone_;
    std::map<std::string, Expansion, std::less<>> files_;
};

}  // namespace daybrook::eventhub
