#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DeviceCalendarStore.h"
#include "days/Calendar.h"
#include "ics/EventCalendar.h"

namespace daybrook {

// One event file of a device calendar folder as the store keeps it between queries, in the
// least memory that still answers them. A file none of whose events repeat keeps only its
// events in the store's form: every span's events are picked from them, and the file's text
// and tree are dropped. Any other file keeps its parsed tree, expanded for each span asked
// for, with the last two spans' events kept (the window's and the search's).
//
// What it keeps depends on the local calendar's zone (all-day and floating times are read in
// it) and on the identifiers it was read for: a file read for others is read again.
class DeviceEventFile {
public:
    DeviceEventFile() = default;
    // Reads a file's bytes; an unreadable file answers every query with nothing.
    static DeviceEventFile read(std::string_view bytes, const std::string& calendarIdentifier,
                                const std::string& itemIdentifier, const Calendar& local);

    bool isReadable() const { return singles_.has_value() || tree_ != nullptr; }
    // True when it read as a calendar and holds at least one event whose time reads.
    bool holdsEvents() const { return holdsEvents_; }
    // True when it was read for these identifiers in this zone.
    bool answersFor(const std::string& itemIdentifier, const Zone& zone) const {
        return itemIdentifier == itemIdentifier_ && zone.identifier() == zone_;
    }
    // True when it keeps its events alone, without the file's tree.
    bool keepsEventsOnly() const { return singles_.has_value(); }

    // Appends its events overlapping [start, end), as expandDeviceEvents gives them.
    void appendEvents(Instant start, Instant end, const Calendar& local,
                      std::vector<DeviceEvent>& found);
    // The event of the item identifier whose occurrence starts in the whole second of `start`.
    std::optional<DeviceEvent> event(const std::string& itemIdentifier, Instant start,
                                     const Calendar& local) const;

    // The events of the item identifier wherever their times went: a single event, or the
    // occurrences of its series standing for a day within a day of `seriesDay`, moved or not.
    std::vector<DeviceEvent> eventsOfItem(const std::string& itemIdentifier,
                                          const DayKey& seriesDay, const Calendar& local) const;

private:
    struct Expansion {
        Instant start = 0;
        Instant end = 0;
        std::vector<DeviceEvent> events;
    };

    std::string calendarIdentifier_;
    std::string itemIdentifier_;
    std::string zone_;
    std::optional<std::vector<DeviceEvent>> singles_;
    std::unique_ptr<const EventCalendar> tree_;
    std::vector<Expansion> expansions_;
    bool holdsEvents_ = false;
};

}  // namespace daybrook
