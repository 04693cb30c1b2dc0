#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <QObject>
#include <QString>

#include "Clock.h"
#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/Result.h"
#include "events/CalendarInfo.h"
#include "events/EventDraft.h"
#include "events/EventEdit.h"
#include "events/EventFailure.h"
#include "ics/CalendarItem.h"
#include "ics/EventColor.h"
#include "ics/Occurrence.h"
#include "ics/SeriesExceptions.h"

namespace daybrook {

class Defaults;

namespace eventhub {
class DayLists;
struct KeptCalendars;
class Matcher;
class SearchCache;
class WindowCache;
}  // namespace eventhub

// What every store reads of the event service it serves: the preferences, the calendar that
// days and zones are read in, the clock that stamps changes, and whether anything is written
// (a demonstration writes nothing).
struct StoreContext {
    Defaults& defaults;
    Calendar calendar;
    const Clock* clock = nullptr;
    bool persists = true;

    Instant now() const { return clock->now(); }
};

// The day lists a reload is gathering over the window, with what the window kept of the last
// reload.
struct WindowFill {
    const Occurrence::DayRange& window;
    const std::set<std::string>& hidden;
    // What the day limit left out of the day lists the reload replaces, by calendar.
    const std::map<std::string, std::map<DayKey, std::size_t>, std::less<>>& previousLeftOut;
    eventhub::WindowCache& cache;
    eventhub::DayLists& lists;
    // The calendars whose occurrences stay as the replaced day lists hold them, and the
    // place of each calendar added.
    eventhub::KeptCalendars& kept;
    // While the start-up reading runs, its stores are not asked.
    bool isLoading = false;
};

// The occurrences of a search's span that match its query, gathered by reference; those made
// for the search alone are kept in `made`.
struct SearchFill {
    eventhub::Matcher& matcher;
    const Occurrence::DayRange& span;
    const std::set<std::string>& hidden;
    eventhub::SearchCache& cache;
    std::vector<const Occurrence*>& found;
    std::deque<Occurrence>& made;
};

// One kind of calendar behind the event service: the application's calendar files or the
// device's calendars. Each store knows the text of its own calendars' identifiers, so the
// service routes a calendar, an occurrence or a draft to its store without reading them.
class CalendarStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~CalendarStore() override = default;

    virtual CalendarInfo::Kind kind() const = 0;
    // Whether the calendar identifier names one of this store's calendars, existing or not.
    virtual bool owns(std::string_view calendarID) const = 0;
    // The calendars the views list, in the store's order.
    virtual std::vector<CalendarInfo> calendars() const = 0;

    // Adds the occurrences of the shown calendars over the window to the reload's lists.
    virtual void fillWindow(WindowFill& fill) = 0;
    virtual void findMatches(SearchFill& fill) const = 0;

    // What the editors read of one of the store's occurrences.
    virtual RepeatSetting repeatSetting(const Occurrence& occurrence) const = 0;
    // The first day of the series the occurrence belongs to (asked of repeating events only).
    virtual std::optional<DayKey> seriesFirstDay(const Occurrence& occurrence) const = 0;
    virtual std::string notes(const Occurrence& occurrence) const = 0;
    virtual bool hasInvitees(const Occurrence& /*occurrence*/) const { return false; }
    virtual SeriesExceptions seriesExceptions(const Occurrence& /*occurrence*/) const {
        return SeriesExceptions();
    }

    // Stores the draft in its calendar, one of this store's: a new event, or the occurrence's
    // (`span`: and the later ones). On a move the draft is the event's copy in its new
    // calendar; the service removes the old one.
    virtual EventResult<> save(const EventDraft& draft, const std::optional<Occurrence>& occurrence,
                               bool span, bool isMove) = 0;
    // The occurrence as the store holds it now, read again: the same event's occurrence of the
    // same day of its series, wherever another program moved it; none when the event or that
    // occurrence is gone. What the store reads of it from then on is what it read here.
    virtual std::optional<Occurrence> storedOccurrence(const Occurrence& occurrence) = 0;
    // Why an occurrence the store did not find is missing: gone, unless the store can't be
    // reached now and so can't tell.
    virtual EventFailure whyNotFound() const { return EventFailure::gone(); }
    // The whole event behind one of the store's occurrences, as stored now.
    virtual EventSnapshot snapshot(const Occurrence& occurrence) const = 0;
    // Stores the draft in its calendar, one of this store's, as a new event made from the
    // snapshot of an event that is gone: it keeps every property of that event the draft does
    // not set. An occurrence of a series (`span`: and the later ones) comes back alone (as a
    // new series from its day).
    virtual EventResult<> saveAsNew(const EventDraft& draft, const EventSnapshot& snapshot,
                                    const Occurrence& occurrence, bool span) = 0;
    // Removes one of the store's occurrences (`futureEvents`: and the later ones); an
    // occurrence the store no longer holds is no failure.
    virtual EventResult<> remove(const Occurrence& occurrence, bool futureEvents) = 0;
    virtual EventResult<> setColor(const std::optional<EventColor>& color,
                                   const Occurrence& occurrence) = 0;
    // Adds the events to the calendar; gives how many were taken.
    virtual EventResult<int> import(const std::vector<CalendarItem>& items,
                                    const std::string& calendarID) = 0;
};

}  // namespace daybrook
