#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "days/Arithmetic.h"
#include "days/DayKey.h"
#include "days/Instant.h"
#include "days/Zone.h"
#include "days/ZoneMoment.h"

namespace daybrook {

// A wall-clock time without a zone: a day, the minute of that day (hour × 60 + minute,
// 0-1439) and the second within the minute (0-59). Ordered by day, minute, second.
struct LocalDateTime {
    DayKey day;
    // 32 bits hold any minute of a day and second of a minute; each event keeps several
    // times for as long as the program runs.
    int32_t minute = 0;
    int32_t second = 0;

    LocalDateTime() = default;
    LocalDateTime(DayKey day, int64_t minute, int64_t second)
        : day(day), minute(static_cast<int32_t>(minute)), second(static_cast<int32_t>(second)) {}
    // The wall-clock day, minute and second the zone's clock shows at the instant;
    // fractions of a second are dropped.
    LocalDateTime(Instant at, const Zone& zone);

    // Every instant at which the zone's clock shows this time: one, two (the hour repeated
    // when the clocks go back) or none (skipped when they go forward).
    ZoneMoment resolve(const Zone& zone) const;
    // The one instant used for this time: of a repeated time the earlier; a skipped time is
    // read with the offset before the gap, so 02:30 in a gap from 02:00 to 03:00 becomes
    // 03:30 of the new offset.
    Instant date(const Zone& zone) const;

    // The time that many seconds later on days of exactly 86,400 seconds: no zone takes part.
    LocalDateTime adding(int64_t seconds) const;
    // The seconds from 1970-01-01 00:00:00 to this time on days of exactly 86,400 seconds.
    int64_t wallClockSeconds() const {
        return day.dayNumber() * kSecondsPerDay + minute * 60 + second;
    }

    // "2025-03-09 07:07:05"
    std::string description() const;

    auto operator<=>(const LocalDateTime&) const = default;
};

// The zone an event's wall-clock times are meant in.
class ItemZone {
public:
    enum class Kind { floating, utc, named };

    // The default is floating: read in whatever zone the reader supplies.
    ItemZone() = default;
    static ItemZone floating() { return ItemZone(); }
    static ItemZone utc() { return ItemZone(Kind::utc, {}); }
    // An iCalendar TZID value as the file gives it; it is not checked against known zones.
    static ItemZone named(std::string tzid) { return ItemZone(Kind::named, std::move(tzid)); }
    // A TZID the file defines with its own VTIMEZONE: read in that definition unless the
    // TZID names a zone the database knows, which always wins.
    static ItemZone defined(std::string tzid, Zone definition);

    Kind kind() const { return kind_; }
    // The TZID text of a named zone; empty for the other kinds.
    const std::string& tzid() const;

    // The zone to read an item's times in: the fallback for a floating zone or a TZID that
    // names no zone, the fixed zone of offset 0 for UTC.
    Zone timeZone(const Zone& fallback) const;
    // The zone a named TZID reads as, by its name or else by the file's definition; nothing
    // for the other kinds and for a TZID that neither gives a zone.
    std::optional<Zone> resolved() const;
    // True for a named zone that carries the file's definition.
    bool hasDefinition() const;
    // Resolves an iCalendar TZID value: an IANA identifier, a Windows zone name, or an
    // identifier under a path prefix ("/vendor/2005/America/New_York").
    static std::optional<Zone> timeZone(std::string_view tzid);

    // The 39 Windows zone names with the IANA identifier used for each, in table order.
    static const std::vector<std::pair<std::string_view, std::string_view>>& windowsZoneNames();
    // The same table keyed by the lower-cased Windows name.
    static const std::unordered_map<std::string, std::string>& windowsZoneAliases();

    // Kind and TZID text only: whether the zone was looked up yet takes no part.
    bool operator==(const ItemZone& other) const {
        return kind_ == other.kind_ && tzid() == other.tzid();
    }

private:
    struct Resolution;
    ItemZone(Kind kind, std::string tzid);

    Kind kind_ = Kind::floating;
    // A named zone's TZID with the zone it resolves to, looked up on first use and shared
    // by the zones of every event that names it, so that reading many times in one zone asks
    // the zone database once and thousands of events keep one TZID text.
    std::shared_ptr<Resolution> resolution_;
};

// When an event takes place: an inclusive range of days, or a timed span whose end is
// exclusive (09:00 to 10:00 ends at 10:00:00).
class ItemTime {
public:
    struct AllDay {
        DayKey from;
        DayKey through;
        bool operator==(const AllDay&) const = default;
    };
    struct Timed {
        LocalDateTime start;
        LocalDateTime end;
        ItemZone zone;
        // The part of the length that is elapsed time rather than wall-clock time: the hours,
        // minutes and seconds of a DURATION, which a clock change inside the event does not
        // stretch or shrink. The event ends that long after the wall-clock time `end` less
        // it; zero for an end the file or the user gave as a time of day.
        int32_t exactSeconds = 0;
        bool operator==(const Timed&) const = default;
    };

    ItemTime(AllDay range) : value_(range) {}
    ItemTime(Timed span) : value_(std::move(span)) {}
    static ItemTime allDay(DayKey from, DayKey through) { return AllDay{from, through}; }
    static ItemTime timed(LocalDateTime start, LocalDateTime end, ItemZone zone,
                          int32_t exactSeconds = 0) {
        return Timed{start, end, std::move(zone), exactSeconds};
    }

    bool isAllDay() const { return std::holds_alternative<AllDay>(value_); }
    const AllDay* allDayRange() const { return std::get_if<AllDay>(&value_); }
    const Timed* timedSpan() const { return std::get_if<Timed>(&value_); }

    DayKey firstDay() const;
    // The day the event last touches: an end at midnight belongs to the day before.
    DayKey lastDay() const;

    bool operator==(const ItemTime&) const = default;

private:
    std::variant<AllDay, Timed> value_;
};

}  // namespace daybrook

template <>
struct std::hash<daybrook::LocalDateTime> {
    std::size_t operator()(const daybrook::LocalDateTime& time) const noexcept;
};
template <>
struct std::hash<daybrook::ItemZone> {
    std::size_t operator()(const daybrook::ItemZone& zone) const noexcept;
};
template <>
struct std::hash<daybrook::ItemTime> {
    std::size_t operator()(const daybrook::ItemTime& time) const noexcept;
};
