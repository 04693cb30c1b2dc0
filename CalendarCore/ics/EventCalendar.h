#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "days/DayKey.h"
#include "days/Instant.h"
#include "days/Zone.h"
#include "ics/CalendarItem.h"
#include "ics/EventColor.h"
#include "ics/ICSComponent.h"
#include "ics/Occurrence.h"
#include "ics/RecurrenceRule.h"

namespace daybrook {

class EventCalendarLoad;

// One of the application's own calendars: the parsed VCALENDAR of its file, the events read
// out of it, and its identifier, name and colour. The root keeps everything the program
// does not use (other properties, VTIMEZONEs, components of other kinds) and a slot where
// each event stood, so that writing the calendar back keeps the file's layout and lines.
class EventCalendar {
public:
    // The version written into new files and the highest one the reader accepts.
    static constexpr int64_t formatVersion = 1;
    // The most start days one series gives.
    static constexpr std::size_t occurrenceLimit = 5000;
    // The most occurrences one expansion keeps that begin on one day: far more than any view
    // can show of a day, so a dense calendar keeps every day of the loaded window while a
    // file of millions of events on a few days stays bounded.
    static constexpr std::size_t dayOccurrenceLimit = 250;
    // The most occurrences one expansion returns, the earliest days first. The day limit over
    // the loaded window of days stays below it.
    static constexpr std::size_t expansionLimit = 100000;

    // The most occurrences one expansion weighs: a file of many endless series stops there
    // rather than placing every day of each, its days then holding the first series' days.
    static constexpr std::size_t expansionWorkLimit = 1000000;

    struct ExpansionLimits {
        std::size_t total = expansionLimit;
        std::size_t perDay = dayOccurrenceLimit;
        std::size_t work = expansionWorkLimit;
    };

    struct Expansion {
        std::vector<Occurrence> occurrences;
        // True when a limit left occurrences out (or may have, once the total was reached).
        bool isCut = false;
        // True when the work limit stopped it: any day may hold more than `leftOut` counts.
        bool isSpent = false;
        // How many occurrences the limits left out of the days that had some, by the day
        // they begin on, in day order. Days the total limit dropped before they were counted
        // are missing.
        std::vector<std::pair<DayKey, std::size_t>> leftOut;
    };

    struct MergeCounts {
        int64_t added = 0;
        int64_t replaced = 0;
        bool operator==(const MergeCounts&) const = default;
    };

    struct Grouping {
        // Series masters in the order taken, each with its overrides attached.
        std::vector<CalendarItem> masters;
        // For each given item, the slot that marks its place; none for an item left out (a
        // second master of a UID, a second override of one day).
        std::vector<std::optional<ICSSlot>> slots;
    };

    // A new empty calendar with a new lower-case UUID as its identifier.
    EventCalendar(const std::string& name, const EventColor& color);

    // Reads a file's bytes; the expected identifier is taken when the file carries none.
    static EventCalendarLoad read(std::string_view bytes,
                                  const std::optional<std::string>& expectedID = std::nullopt);
    // The file's bytes: unchanged lines as they were read, CRLF line ends.
    std::string encoded() const;

    const std::string& id() const { return id_; }
    const ICSComponent& root() const { return root_; }
    const std::vector<CalendarItem>& items() const { return items_; }
    const std::string& name() const { return name_; }
    void setName(const std::string& name);
    const EventColor& color() const { return color_; }
    void setColor(const EventColor& color);

    // The items whose repetition cannot be read (not one readable RRULE alone).
    int64_t unsupportedCount() const;
    // The first item with exactly this UID.
    const CalendarItem* item(std::string_view uid) const;

    // Inserts the event, or replaces the one of its UID with the next SEQUENCE; stamps it
    // with `now` and takes its zone definitions into the root.
    void upsert(CalendarItem item, Instant now);
    // Removes the event with its overrides, its places in the file and any copies of it
    // that the file kept beside it.
    void remove(std::string_view uid);
    // Adds events of new UIDs and replaces older versions (by SEQUENCE, then LAST-MODIFIED)
    // of known ones; neither stamped nor renumbered.
    MergeCounts merge(std::vector<CalendarItem> items);

    // The occurrences of every item on the days, as seen in the display zone, in display
    // order: on each day the first ones up to the day limit, and the earliest days up to the
    // total limit.
    Expansion expansion(const Occurrence::DayRange& days, const Zone& zone,
                        const ExpansionLimits& limits) const;
    Expansion expansion(const Occurrence::DayRange& days, const Zone& zone) const {
        return expansion(days, zone, ExpansionLimits{});
    }
    std::vector<Occurrence> occurrences(const Occurrence::DayRange& days, const Zone& zone) const {
        return expansion(days, zone).occurrences;
    }

    // Series editing. An occurrence is named by its recurrence day; `now` stamps every change.
    void removeOccurrence(const std::string& uid, const DayKey& recurrenceDay, Instant now);
    void updateOccurrence(const std::string& uid, const DayKey& recurrenceDay,
                          const CalendarItem& edited, Instant now);
    // Ends the series before the day and makes the edited item a new series from it; gives
    // the UID of the event that now holds the edited occurrences.
    std::string splitSeries(const std::string& uid, const DayKey& from, CalendarItem edited,
                            Instant now);
    void endSeries(const std::string& uid, const DayKey& before, Instant now);

    // How many days the rule gives from the series' first day up to the day before `before`.
    static int64_t occurrenceCount(const CalendarItem& item, const RecurrenceRule& rule,
                                   const DayKey& before);
    // The RRULE value without its COUNT and UNTIL parts.
    static std::string ruleTextWithoutEnd(std::string_view text);
    static std::string ruleText(std::string_view text, int64_t count);
    // Keep only the EXDATE values before / on or after the day.
    static void keepExceptionsBefore(const DayKey& day, const std::optional<Zone>& zone,
                                     CalendarItem& item);
    static void keepExceptionsFrom(const DayKey& day, const std::optional<Zone>& zone,
                                   CalendarItem& item);

    static Grouping groupItems(std::vector<CalendarItem> items);
    // The masters of groupItems alone, without making the slots.
    static std::vector<CalendarItem> groupMasters(std::vector<CalendarItem> items);
    // The colour a VCALENDAR's properties name: COLOR, else X-APPLE-CALENDAR-COLOR.
    static std::optional<EventColor> calendarColor(const ICSEntries& entries);
    // True when any character is other than an ASCII letter or digit, "-" or "_".
    static bool containsInvalidIDCharacter(std::string_view text);

    // Where events stand in the file and the raw lines of the root take no part.
    bool operator==(const EventCalendar& other) const;

private:
    EventCalendar() = default;

    // The TZIDs the root defines with the place of each definition, and where its last
    // definition stands.
    struct ZonePlaces {
        std::unordered_map<std::string, std::size_t> known;
        std::optional<std::size_t> lastDefinition;
    };

    CalendarItem* mutableItem(std::string_view uid);
    // Puts the series in the place of the event of that UID, or removes the event.
    void replaceSeries(const std::string& uid, std::optional<CalendarItem> series);
    // Takes the definitions the item brought into the root, then defines from the zone
    // database every other zone the item names that the root does not define, so that the
    // file written names no zone it leaves undefined. The item's times are then read in the
    // definitions the root holds, as the next read of the file will read them.
    void adoptZoneDefinitions(CalendarItem& item);
    void defineNamedZones(const CalendarItem& item);
    void defineNamedZones(const CalendarItem& item, ZonePlaces& zones);
    ZonePlaces definedZones() const;
    void insertZoneDefinition(const ICSComponent& definition, const std::string& tzid,
                              ZonePlaces& zones);
    // A definition the program made from the zone database, written again to begin no later
    // than `from` when it begins after it; a definition a file brought stays as it is.
    void extendZoneDefinition(const std::string& tzid, std::size_t place, Instant from);
    // Drops VEVENT copies of the UID kept in the root that would otherwise come back as the
    // live event (or as an override of a day that has none any more) at the next read.
    void dropOrphanedCopies(std::string_view uid);

    std::string id_;
    ICSComponent root_;
    std::vector<CalendarItem> items_;
    std::string name_;
    EventColor color_ = EventColor::defaultCalendar();
};

// The result of reading a calendar file: the calendar, a file written by a later format
// version, or bytes that are no application calendar.
class EventCalendarLoad {
public:
    enum class Kind { ok, newer, unreadable };

    static EventCalendarLoad ok(EventCalendar calendar) {
        return EventCalendarLoad(std::move(calendar));
    }
    static EventCalendarLoad newer(int64_t version) { return EventCalendarLoad(Newer{version}); }
    static EventCalendarLoad unreadable() { return EventCalendarLoad(Unreadable{}); }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    const EventCalendar* calendar() const { return std::get_if<EventCalendar>(&value_); }
    EventCalendar* calendar() { return std::get_if<EventCalendar>(&value_); }
    // The version of a newer file.
    std::optional<int64_t> newerVersion() const;

    bool operator==(const EventCalendarLoad&) const = default;

private:
    struct Newer {
        int64_t version = 0;
        bool operator==(const Newer&) const = default;
    };
    struct Unreadable {
        bool operator==(const Unreadable&) const = default;
    };

    template <typename T>
    explicit EventCalendarLoad(T value) : value_(std::move(value)) {}

    std::variant<EventCalendar, Newer, Unreadable> value_;
};

}  // namespace daybrook
