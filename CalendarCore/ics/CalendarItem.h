#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "days/DayKey.h"
#include "days/Instant.h"
#include "days/LocalDateTime.h"
#include "days/OptionalInstant.h"
#include "days/SharedText.h"
#include "days/SharedTextPool.h"
#include "days/Unicode.h"
#include "days/Zone.h"
#include "ics/DefinedZones.h"
#include "ics/EventColor.h"
#include "ics/ICSComponent.h"
#include "ics/ICSDateValue.h"
#include "ics/RecurrenceRule.h"
#include "ics/RepeatSpec.h"

namespace daybrook {

// One event of an application calendar, kept over its VEVENT so that every property and
// sub-component the program does not know survives each edit. The fields the program reads
// are cached beside the component; every setter updates the cache and rewrites exactly the
// matching property, and does nothing when the value is unchanged.
class CalendarItem {
public:
    // Reads an item from a VEVENT; nothing when the component is no VEVENT or its start does
    // not read. A VEVENT without a usable UID gets a new one as its first entry.
    static std::optional<CalendarItem> read(ICSComponent component);
    // The same for a VEVENT whose time was read already (by itemTime()). Titles and places
    // come from the pool, when given, so that the events of one file share equal texts.
    static CalendarItem read(ICSComponent component, const ItemTime& when,
                             SharedTextPool* texts = nullptr);
    // A new event with a fresh UID, stamped with `now`.
    CalendarItem(std::string_view title, const ItemTime& when, std::string_view location,
                 std::string_view notes, const std::optional<EventColor>& color, Instant now);

    const ICSComponent& component() const { return component_; }
    // For the series edits: properties without a cached field (RRULE, RDATE, EXRULE, EXDATE,
    // RECURRENCE-ID) may be changed here; the cached ones must go through their setters.
    ICSComponent& componentForUncachedEdits() { return component_; }

    // The events of the same UID that replace single occurrences of this one.
    const std::vector<CalendarItem>& overrides() const { return extras_.get().overrides; }
    std::vector<CalendarItem>& overrides() { return extras_.made().overrides; }
    // VTIMEZONE components the item brought from a foreign file; the calendar that stores the
    // item takes them into its root.
    const std::vector<ICSComponent>& zoneDefinitions() const {
        return extras_.get().zoneDefinitions;
    }
    void setZoneDefinitions(std::vector<ICSComponent> definitions) {
        if (!definitions.empty() || extras_.find()) {
            extras_.made().zoneDefinitions = std::move(definitions);
        }
    }

    const std::string& id() const { return uid_; }
    const std::string& uid() const { return uid_; }
    // The UID as the item holds it, for occurrences and slots to share rather than copy.
    const SharedText& sharedUID() const { return uid_; }
    const std::string& title() const { return title_; }
    // The title and location as the item holds them, for occurrences to share rather than
    // copy.
    const SharedText& sharedTitle() const { return title_; }
    const ItemTime& when() const { return when_; }
    const std::string& location() const { return location_; }
    const SharedText& sharedLocation() const { return location_; }
    // Read from the DESCRIPTION each time: notes are long, often, and seldom read.
    std::string notes() const;
    const std::optional<EventColor>& color() const { return extras_.get().color; }
    int64_t sequence() const { return sequence_; }
    std::optional<Instant> lastModified() const { return lastModified_; }
    std::optional<Instant> created() const { return created_; }

    // Also sets the UID of every override.
    void setUID(const std::string& uid);
    void setTitle(const std::string& title);
    // A plain repetition that followed the old start (every Monday for a Monday event) is
    // made to follow the new one.
    void setWhen(const ItemTime& when);
    void setLocation(const std::string& location);
    void setNotes(const std::string& notes);
    void setColor(const std::optional<EventColor>& color);
    void setSequence(int64_t sequence);
    // Stamps are kept to the whole second.
    void setLastModified(const std::optional<Instant>& instant);
    void setCreated(const std::optional<Instant>& instant);
    // Writes DTSTAMP, which has no cached field.
    void setStamp(Instant instant);

    // Whether there is any RRULE, RDATE or EXRULE (EXDATE alone does not repeat).
    bool isRecurring() const;
    // The repetition when it is a single readable RRULE without RDATE or EXRULE.
    std::optional<RecurrenceRule> rule() const;
    RepeatSetting repeatSetting() const;
    // Replaces the repetition and drops every exception (EXDATE, RDATE, EXRULE, overrides);
    // `unsupported` changes nothing.
    void setRepeat(const RepeatSetting& setting);
    // The UNTIL text that ends a series on the day, in the form the item's time needs.
    std::string untilText(const DayKey& lastDay) const;
    // The last day whose occurrence does not start after the UNTIL value. An UNTIL written as
    // the moment just before a day's occurrence ends the series on the day before.
    DayKey lastDayUntil(const ICSDateValue& until) const;
    // The rule's frequency when the rule merely repeats the start's weekday, day or month.
    std::optional<RecurrenceRule::Frequency> plainFrequency() const;

    // The zone the item's times are read in; nothing for an all-day item.
    std::optional<Zone> timeZone(const Zone& fallback) const;
    // The day of the occurrence this override replaces, counted in the master's zone.
    std::optional<DayKey> recurrenceDay(const CalendarItem* master) const;
    // The days that EXDATE removes from the series, read in the zone.
    std::set<DayKey> excludedDays(const std::optional<Zone>& zone) const;
    // Every EXDATE value that reads, in order.
    std::vector<ICSDateValue> exceptionDates() const;
    // The item's own time moved to start on another day; any other time comes back as given.
    ItemTime movedWhen(const ItemTime& time, const DayKey& day) const;

    static std::optional<ItemTime> itemTime(const ICSEntries& entries);
    // The same, reading a TZID the file defines in its definition.
    static std::optional<ItemTime> itemTime(const ICSEntries& entries, const DefinedZones& zones);
    // Reads the times of the item and its overrides again in the zones their file defines.
    void useDefinedZones(const DefinedZones& zones);
    // DTSTART and DTEND for the time, the end never before the start; DTSTART and DURATION
    // for a length that is partly elapsed time.
    static std::pair<ICSProperty, ICSProperty> timeProperties(const ItemTime& time);
    // A LAST-MODIFIED or CREATED value read as UTC whether or not it ends in "Z".
    static std::optional<Instant> stampDate(std::string_view value);

    bool operator==(const CalendarItem&) const = default;

private:
    CalendarItem() = default;

    void setTextProperty(const std::string& value, std::string_view name);

    // What most events lack, held apart: an event without any of it costs one pointer, and
    // a large calendar keeps every event for as long as the program runs.
    struct Extras {
        std::vector<CalendarItem> overrides;
        std::vector<ICSComponent> zoneDefinitions;
        std::optional<EventColor> color;
        bool operator==(const Extras&) const = default;
    };
    // Copies what it holds; holding nothing equals holding empty extras.
    class ExtrasHolder {
    public:
        ExtrasHolder() = default;
        ExtrasHolder(const ExtrasHolder& other) : extras_(copied(other)) {}
        ExtrasHolder(ExtrasHolder&&) noexcept = default;
        ExtrasHolder& operator=(const ExtrasHolder& other) {
            if (this != &other) {
                extras_ = copied(other);
            }
            return *this;
        }
        ExtrasHolder& operator=(ExtrasHolder&&) noexcept = default;
        ~ExtrasHolder() = default;

        const Extras& get() const { return extras_ ? *extras_ : none(); }
        Extras* find() { return extras_.get(); }
        Extras& made() {
            if (!extras_) {
                extras_ = std::make_unique<Extras>();
            }
            return *extras_;
        }
        bool operator==(const ExtrasHolder& other) const { return get() == other.get(); }

    private:
        static const Extras& none();
        static std::unique_ptr<Extras> copied(const ExtrasHolder& other) {
            return other.extras_ ? std::make_unique<Extras>(*other.extras_) : nullptr;
        }
        std::unique_ptr<Extras> extras_;
    };

    ICSComponent component_;
    ExtrasHolder extras_;
    SharedText uid_;
    SharedText title_;
    ItemTime when_ = ItemTime::allDay({}, {});
    SharedText location_;
    int64_t sequence_ = 0;
    OptionalInstant lastModified_;
    OptionalInstant created_;
};

// A new UID of the form the program gives its events: an upper-case UUID and "@daybrook".
std::string makeEventUID();

// A decimal integer with an optional "+" or "-", ASCII digits only, within 64 bits.
std::optional<int64_t> readSignedDecimal(std::string_view text);

// YYYYMMDDTHHMMSS, a DATE-TIME without a zone mark.
std::string floatingDateTimeText(const LocalDateTime& time);

}  // namespace daybrook

template <>
struct std::hash<daybrook::CalendarItem> {
    std::size_t operator()(const daybrook::CalendarItem& item) const noexcept;
};
