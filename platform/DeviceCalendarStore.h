#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "DeviceStoreError.h"
#include "DeviceStoreNote.h"
#include "days/DayKey.h"
#include "days/Instant.h"

namespace daybrook {

// Whether the application may read the device's calendars. The numbers are those the
// event service compares with: only full access lets it read events.
enum class DeviceAuthorization {
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    fullAccess = 3,
    writeOnly = 4,
};

enum class DeviceCalendarType {
    local = 0,
    calDAV = 1,
    exchange = 2,
    subscription = 3,
    birthday = 4
};

// A colour in sRGB components from 0 to 1.
struct DeviceColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    bool operator==(const DeviceColor&) const = default;
};

struct DeviceCalendar {
    std::string identifier;  // stable across runs
    std::string title;
    std::optional<DeviceColor> color;
    std::optional<std::string> sourceTitle;  // the account; none for a calendar without one
    bool allowsContentModifications = false;
    DeviceCalendarType type = DeviceCalendarType::local;
    bool operator==(const DeviceCalendar&) const = default;
};

// One weekday of a repeat rule; a week number of 0 means every such weekday, 1 … 5 or -1 the
// first … fifth or last one of the month or year. Weekdays are 1 = Sunday … 7 = Saturday.
struct DeviceRecurrenceDay {
    int dayOfTheWeek = 1;
    int weekNumber = 0;
    bool operator==(const DeviceRecurrenceDay&) const = default;
};

// How a repeat rule ends: on a date, after a number of occurrences, or never (no value).
struct DeviceRecurrenceEnd {
    std::optional<Instant> endDate;
    int occurrenceCount = 0;
    bool operator==(const DeviceRecurrenceEnd&) const = default;
};

struct DeviceRecurrenceRule {
    enum class Frequency { daily = 0, weekly = 1, monthly = 2, yearly = 3 };
    Frequency frequency = Frequency::daily;
    int interval = 1;
    int firstDayOfTheWeek = 0;  // 0 when the rule sets none
    std::vector<DeviceRecurrenceDay> daysOfTheWeek;
    std::vector<int> daysOfTheMonth;
    std::vector<int> daysOfTheYear;
    std::vector<int> weeksOfTheYear;
    std::vector<int> monthsOfTheYear;
    std::vector<int> setPositions;
    std::optional<DeviceRecurrenceEnd> recurrenceEnd;
    bool operator==(const DeviceRecurrenceRule&) const = default;
};

// One event of a device calendar; a repeating event gives one of these per occurrence, each
// with its own start and its occurrence date.
struct DeviceEvent {
    std::string calendarItemIdentifier;  // the same for every occurrence of a series
    std::optional<std::string> calendarItemExternalIdentifier;  // the UID, when it has one
    std::string calendarIdentifier;
    std::optional<std::string> title;
    std::optional<std::string> location;
    std::optional<std::string> notes;
    bool isAllDay = false;
    Instant startDate = 0;
    Instant endDate = 0;
    std::optional<std::string> timeZone;  // none for floating and all-day events
    std::optional<Instant> occurrenceDate;
    // The start of a series' first occurrence; none for a single event.
    std::optional<Instant> seriesStartDate;
    bool isDetached = false;  // a changed occurrence of a series
    bool hasAttendees = false;
    // A series may repeat by rules that cannot be read into the rule form below: then it
    // has recurrence rules but lists none.
    bool hasRecurrenceRules = false;
    std::vector<DeviceRecurrenceRule> recurrenceRules;

    bool operator==(const DeviceEvent&) const = default;
};

// A device store's files read ahead of its next query, away from the GUI thread. The store
// makes it on the GUI thread; a worker calls list() once, then workers call read() once for
// each index, several at a time; the store takes it back on the GUI thread. Neither call
// touches the store.
class DeviceReadAhead {
public:
    virtual ~DeviceReadAhead() = default;
    // Finds the files to read and gives their number.
    virtual std::size_t list() = 0;
    virtual void read(std::size_t index) = 0;
    // Once every file is read: the events of every calendar overlapping the span, in the
    // order the store's query lists them, so that the store's first query over that span
    // need not look at each file again. Nothing when the store cannot say.
    virtual std::optional<std::vector<DeviceEvent>> eventsBetween(Instant /*start*/,
                                                                  Instant /*end*/) {
        return std::nullopt;
    }
    // What is read is no longer wanted (the program quits): a list() that waits on a service
    // returns at once, with nothing. Called on any thread.
    virtual void giveUp() {}
};

// New events written into one calendar away from the main thread, for a large import. The
// store makes it on the main thread; then one worker adds the events and writes them. Only
// the writing changes the calendar, and it either keeps every event or none; neither step
// touches the store.
class DeviceEventWriter {
public:
    virtual ~DeviceEventWriter() = default;
    // Keeps a new event for the writing and gives it its identifiers, as a save would.
    virtual void add(DeviceEvent& event) = 0;
    using WriteProgress = std::function<void(double written)>;
    // Writes every event added; when one fails, none of them stays. `progress` hears, now
    // and then, the share written so far (0 to 1).
    virtual DeviceStoreFailure write(const WriteProgress& progress) = 0;
    // About how much of an import's time the writing takes, from 0 to 1, for its progress.
    virtual double writingShare() const { return 0.2; }
    // The program quits: a write that waits on a service stops waiting, as if the service
    // had not answered, and what it sent is removed once the service answers. Called on any
    // thread, also while write() runs.
    virtual void giveUp() {}
};

// Which occurrences a save or a removal of an occurrence of a series reaches: this one alone,
// or this one and every later one.
enum class DeviceSpan { thisEvent = 0, futureEvents = 1 };

// Where the device's calendars come from: calendar folders kept by sync tools, or the
// desktop's own calendar service.
enum class DeviceStoreKind { folders = 0, desktopService = 1 };

// The device's calendar store, as the event service uses it. All calls are made on the main
// thread and answer synchronously, except the access request.
class DeviceCalendarStore : public QObject {
    Q_OBJECT
public:
    using AccessCompletion = std::function<void(bool granted, DeviceStoreFailure failure)>;

    using QObject::QObject;
    ~DeviceCalendarStore() override = default;

    virtual DeviceAuthorization authorizationStatus() const = 0;
    // Asks for full access; the completion runs later, on the main thread, exactly once.
    virtual void requestFullAccess(AccessCompletion completion) = 0;

    // The calendars in the store's order; none without full access.
    virtual std::vector<DeviceCalendar> calendars() const = 0;
    virtual std::optional<DeviceCalendar> calendar(const std::string& identifier) const = 0;

    // Every occurrence in the given calendars that overlaps [start, end), repeating events
    // expanded; none without full access or for an empty list of calendars.
    virtual std::vector<DeviceEvent> events(Instant start, Instant end,
                                            const std::vector<std::string>& calendars) const = 0;

    // Reading of the store's files ahead of its next query, or none when it keeps nothing
    // worth reading ahead or has no access.
    virtual std::shared_ptr<DeviceReadAhead> readAhead() const { return nullptr; }
    // Takes back what was read ahead, so that the next query only expands it.
    virtual void adopt(DeviceReadAhead& /*read*/) {}

    // The event with this item identifier whose occurrence starts at the instant (whole
    // seconds), found whether or not a window holds it; none when there is no such event.
    virtual std::optional<DeviceEvent> event(const std::string& itemIdentifier,
                                             Instant start) const = 0;
    // True when `event` answers from the events the store keeps, without reading a file again
    // or asking a service: a caller then need not keep copies of the events it was given.
    virtual bool keepsReadEvents() const { return false; }

    // The events of the item wherever another program moved them: a single event wherever it
    // is now, or the occurrences of its series that stand for a day within a day of
    // `seriesDay` (the day of the series they replace, whatever day they moved to). None when
    // there is no such event.
    virtual std::vector<DeviceEvent> eventsOfItem(const std::string& itemIdentifier,
                                                  const DayKey& seriesDay) const = 0;

    // A new event, not yet in any calendar; saving it gives it its identifiers.
    DeviceEvent newEvent() const { return DeviceEvent(); }
    // Stores the event in its calendar. On a repeating event the span says whether the change
    // reaches this occurrence alone or the later ones too. Without `commit` the change waits
    // for `commit()`; a saved new event gets its identifiers at once either way.
    virtual DeviceStoreFailure saveEvent(DeviceEvent& event, DeviceSpan span, bool commit) = 0;
    virtual DeviceStoreFailure removeEvent(const DeviceEvent& event, DeviceSpan span,
                                           bool commit) = 0;
    // The text the store keeps of the item's event (its iCalendar components, its changed
    // occurrences too), so that an event gone meanwhile can be made again with all it had;
    // none where the store keeps no such text or has no such event.
    virtual std::optional<std::string> eventText(const std::string& /*itemIdentifier*/) const {
        return std::nullopt;
    }
    // Stores a new event as `saveEvent` does, made from the text of an event that is gone (as
    // `eventText` gave it): it keeps every property of that event its fields do not set
    // (categories, alarms, properties the program does not know) under a new UID; an
    // occurrence date names the occurrence of the former series whose own component (a
    // changed occurrence's) it is made from, or with `futureEvents` the occurrence from which
    // on what was left of the series comes back. A store without such texts stores the fields
    // alone.
    virtual DeviceStoreFailure saveEventFrom(DeviceEvent& event, const std::string& /*formerText*/,
                                             DeviceSpan /*span*/, bool commit) {
        return saveEvent(event, DeviceSpan::futureEvents, commit);
    }
    // Writes every waiting change; when one fails, none of them stays.
    virtual DeviceStoreFailure commit() = 0;
    // Drops every waiting change.
    virtual void rollback() = 0;
    // A writer of new events into the calendar for a worker, or none when the store writes
    // only on the main thread; none with `failure` set when the calendar can't take events.
    virtual std::unique_ptr<DeviceEventWriter> newEventWriter(
        const std::string& /*calendarIdentifier*/, DeviceStoreFailure& /*failure*/) {
        return nullptr;
    }

    virtual DeviceStoreKind kind() const { return DeviceStoreKind::folders; }

    // Whether the user's input goes on while a call waits on the store's service. A caller
    // that holds its own part of the window meanwhile (an editor that saves) lets the rest go
    // on; otherwise the window's input waits for the store's answer.
    virtual void setInputGoesOnWhileWaiting(bool goesOn) { inputGoesOn_ = goesOn; }
    bool inputGoesOnWhileWaiting() const { return inputGoesOn_; }
    // What keeps some of the calendars or events from showing (the service stopped, a
    // calendar that cannot open, events that cannot be read).
    virtual std::vector<DeviceStoreNote> notes() const { return {}; }

Q_SIGNALS:
    // Something in the store changed. Delivered later on the main thread, never from inside
    // a call into the store.
    void changed();

private:
    bool inputGoesOn_ = false;
};

}  // namespace daybrook
