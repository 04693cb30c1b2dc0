/*
 * Turns one calendar file's bytes into device events and answers queries on them from one of two
 * forms. Reading picks the form: a flat list when one bounded span holds all events, else the
 * parsed tree, which is expanded anew for the days a query needs. Each query tries the list first,
 * then the tree, and gives nothing when neither is there. Only the span query changes state, by
 * keeping its latest expansions; the two lookups by identifier are const and leave that cache
 * alone.
 */
#include "DeviceEventFile.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "DeviceEventExpansion.h"

namespace daybrook {

namespace {

// The window's span and the search's.
constexpr std::size_t kKeptExpansions = 2;

// An event without length counts as the instant it starts: one at 1000 is in [1000, 2000) but not
// in [0, 1000). The general test below would lose it at `from`, since its end is not greater than
// `from`.
bool eventOverlaps(const DeviceEvent& event, Instant from, Instant to) {
    if (event.endDate <= event.startDate) {
        return event.startDate >= from && event.startDate < to;
    }
    return event.startDate < to && event.endDate > from;
}

// The result counts seconds, so it must be multiplied back before it serves as an instant: 1999 ms
// gives 1, which stands for 1000 ms.
Instant wholeSeconds(Instant at) {
    return std::trunc(at / kMillisecondsPerSecond);
}

// A span of instants that holds every occurrence of the file's events, when none of them
// repeats or has changed occurrences; none otherwise. The days are widened on either side,
// since an event's days in the local zone may differ from those in its own.
std::optional<std::pair<Instant, Instant>> singleEventsSpan(const EventCalendar& file,
                                                            const Calendar& local) {
    const std::vector<CalendarItem>& items = file.items();
    if (items.size() >= EventCalendar::occurrenceLimit) {
        return std::nullopt;
    }
    // An empty span, not none: read() then keeps an empty list, so a file without events still
    // counts as readable.
    if (items.empty()) {
        return std::make_pair(Instant(0), Instant(0));
    }
    DayKey first = items.front().when().firstDay();
    DayKey last = items.front().when().lastDay();
    for (const CalendarItem& item : items) {
        // The item's own days do not bound its repetitions or moved occurrences, so one such event
        // sends the whole file to the tree form.
        if (item.isRecurring() || !item.overrides().empty()) {
            return std::nullopt;
        }
        first = std::min(first, item.when().firstDay());
        last = std::max(last, item.when().lastDay());
    }
    if (!first.isCountable() || !last.isCountable()) {
        return std::nullopt;
    }
    // The end is exclusive, hence 3 against 2: an event on the 10th alone gives the 8th up to the
    // start of the 13th, two spare days on either side.
    const std::optional<Instant> start = first.adding(-2).date(local);
    const std::optional<Instant> end = last.adding(3).date(local);
    if (!start || !end) {
        return std::nullopt;
    }
    return std::make_pair(*start, *end);
}

// The days where an item's occurrences standing for a day near `seriesDay` may be now: around
// that day, and the days its changed occurrences of those days moved to; a single event's own
// days.
std::vector<Occurrence::DayRange> daysOfItem(const CalendarItem& master, const DayKey& seriesDay) {
    // A single event ignores `seriesDay`. For a series, with `seriesDay` the 10th and that day's
    // occurrence moved to the 20th, the ranges are 9 to 11 and 19 to 21. Ranges may overlap, so
    // the caller has to drop repeats.
    if (!master.isRecurring()) {
        return {{master.when().firstDay().adding(-1), master.when().lastDay().adding(1)}};
    }
    std::vector<Occurrence::DayRange> days{{seriesDay.adding(-1), seriesDay.adding(1)}};
    for (const CalendarItem& changed : master.overrides()) {
        const std::optional<DayKey> day = changed.recurrenceDay(&master);
        if (day && *day >= seriesDay.adding(-1) && *day <= seriesDay.adding(1)) {
            days.push_back(
                {changed.when().firstDay().adding(-1), changed.when().lastDay().adding(1)});
        }
    }
    return days;
}

}  // namespace

DeviceEventFile DeviceEventFile::read(std::string_view bytes, const std::string& calendarIdentifier,
                                      const std::string& itemIdentifier, const Calendar& local) {
    DeviceEventFile file;
    // Set before parsing, so that answersFor() also holds for a file that turns out unreadable.
    file.calendarIdentifier_ = calendarIdentifier;
    file.itemIdentifier_ = itemIdentifier;
    file.zone_ = local.zone().identifier();
    EventCalendarLoad load = EventCalendar::read(bytes, "device");
    EventCalendar* events = load.calendar();
    if (!events) {
        return file;
    }
    // Must come before the tree is moved out of `events` below.
    file.holdsEvents_ = !events->items().empty();
    if (const auto span = singleEventsSpan(*events, local)) {
        file.singles_ = span->first < span->second
                            ? expandDeviceEvents(*events, calendarIdentifier, itemIdentifier,
                                                 span->first, span->second, local)
                            : std::vector<DeviceEvent>();
        file.singles_->shrink_to_fit();
    } else {
        file.tree_ = std::make_unique<const EventCalendar>(std::move(*events));
    }
    return file;
}

void DeviceEventFile::appendEvents(Instant start, Instant end, const Calendar& local,
                                   std::vector<DeviceEvent>& found) {
    if (end <= start) {
        return;
    }
    if (singles_) {
        for (const DeviceEvent& event : *singles_) {
            if (eventOverlaps(event, start, end)) {
                found.push_back(event);
            }
        }
        return;
    }
    if (!tree_) {
        return;
    }
    // Only an exact match of both ends is reused; a span inside a kept one is expanded again. The
    // calendar is not part of the match, so `local` must stay in the zone the file was read for.
    const auto kept =
        std::find_if(expansions_.begin(), expansions_.end(), [&](const Expansion& expansion) {
            return expansion.start == start && expansion.end == end;
        });
    if (kept != expansions_.end()) {
        found.insert(found.end(), kept->events.begin(), kept->events.end());
        return;
    }
    // The entry added first goes, however recently it was used: with A and B kept, a query for A
    // and then one for C drops A.
    if (expansions_.size() >= kKeptExpansions) {
        expansions_.erase(expansions_.begin());
    }
    expansions_.push_back(
        {start, end,
         expandDeviceEvents(*tree_, calendarIdentifier_, itemIdentifier_, start, end, local)});
    found.insert(found.end(), expansions_.back().events.begin(), expansions_.back().events.end());
}

std::optional<DeviceEvent> DeviceEventFile::event(const std::string& itemIdentifier, Instant start,
                                                  const Calendar& local) const {
    const auto isWanted = [&](const DeviceEvent& event) {
        return event.calendarItemIdentifier == itemIdentifier &&
               wholeSeconds(event.startDate) == wholeSeconds(start);
    };
    if (singles_) {
        const auto found = std::find_if(singles_->begin(), singles_->end(), isWanted);
        return found == singles_->end() ? std::nullopt : std::optional<DeviceEvent>(*found);
    }
    if (!tree_) {
        return std::nullopt;
    }
    // The second holding `start` is searched whole: 5250 gives [5000, 6000). Longer events that
    // began earlier overlap it too, so isWanted still checks each start.
    const Instant from = wholeSeconds(start) * kMillisecondsPerSecond;
    for (DeviceEvent& event : expandDeviceEvents(*tree_, calendarIdentifier_, itemIdentifier_, from,
                                                 from + kMillisecondsPerSecond, local)) {
        if (isWanted(event)) {
            return std::move(event);
        }
    }
    return std::nullopt;
}

std::vector<DeviceEvent> DeviceEventFile::eventsOfItem(const std::string& itemIdentifier,
                                                       const DayKey& seriesDay,
                                                       const Calendar& local) const {
    std::vector<DeviceEvent> found;
    if (singles_) {
        std::copy_if(singles_->begin(), singles_->end(), std::back_inserter(found),
                     [&](const DeviceEvent& event) {
                         return event.calendarItemIdentifier == itemIdentifier;
                     });
        return found;
    }
    if (!tree_) {
        return found;
    }
    // Has to follow the identifiers expandDeviceEvents gives, or no event of a file with several
    // would match.
    const bool severalEvents = tree_->items().size() > 1;
    for (const CalendarItem& master : tree_->items()) {
        const std::string identifier =
            severalEvents ? itemIdentifier_ + "#" + master.uid() : itemIdentifier_;
        if (identifier != itemIdentifier) {
            continue;
        }
        for (const Occurrence::DayRange& days : daysOfItem(master, seriesDay)) {
            const std::optional<Instant> from = days.first.date(local);
            // The range's last day is included while the span's end is not, so days 9 to 11 run up
            // to the start of the 12th.
            const std::optional<Instant> to = days.last.adding(1).date(local);
            if (!from || !to) {
                continue;
            }
            for (DeviceEvent& event : expandDeviceEvents(*tree_, calendarIdentifier_,
                                                         itemIdentifier_, *from, *to, local)) {
                // Overlapping day ranges can give the same occurrence twice; its start and
                // occurrence date together tell it apart.
                const bool known =
                    std::any_of(found.begin(), found.end(), [&](const DeviceEvent& kept) {
                        return kept.startDate == event.startDate &&
                               kept.occurrenceDate == event.occurrenceDate;
                    });
                // The expansion covers the whole file, so other items' events turn up here and are
                // left out.
                if (event.calendarItemIdentifier == itemIdentifier && !known) {
                    found.push_back(std::move(event));
                }
            }
        }
    }
    return found;
}

}  // namespace daybrook
