#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "days/DayKey.h"
#include "days/Instant.h"
#include "days/Zone.h"

namespace daybrook {

// Every instant at which a zone's clock shows a given day and minute: once, twice (the hour
// repeated when the clocks go back) or never (skipped when they go forward, or no such day).
class ZoneMoment {
public:
    struct Single {
        Instant instant = 0;
        bool operator==(const Single&) const = default;
    };
    struct Repeated {
        Instant first = 0;
        Instant second = 0;
        bool operator==(const Repeated&) const = default;
    };
    struct Missing {
        bool operator==(const Missing&) const = default;
    };
    using Case = std::variant<Single, Repeated, Missing>;

    static ZoneMoment single(Instant instant) { return ZoneMoment(Single{instant}); }
    static ZoneMoment repeated(Instant first, Instant second) {
        return ZoneMoment(Repeated{first, second});
    }
    static ZoneMoment missing() { return ZoneMoment(Missing{}); }

    // The instants at which `zone` shows `minute` (hour × 60 + minute) of `day`.
    static ZoneMoment resolve(const DayKey& day, int64_t minute, const Zone& zone);

    const Case& value() const { return value_; }
    bool isSingle() const { return std::holds_alternative<Single>(value_); }
    bool isRepeated() const { return std::holds_alternative<Repeated>(value_); }
    bool isMissing() const { return std::holds_alternative<Missing>(value_); }
    // The instant itself, the first of a repeated time (the clocks not yet turned back), none
    // for a skipped one.
    std::optional<Instant> firstInstant() const;

    bool operator==(const ZoneMoment&) const = default;

private:
    explicit ZoneMoment(Case value) : value_(value) {}

    Case value_;
};

// What a zone's clock shows at an instant, with its day counted against a base day.
class ZoneReading {
public:
    ZoneReading(Instant instant, Zone zone, const DayKey& baseDay);

    const Zone& zone() const { return zone_; }
    Instant instant() const { return instant_; }
    const DayKey& day() const { return day_; }
    int64_t minute() const { return minute_; }
    // Days from the base day to `day`: -1 while the zone is still on the day before.
    int64_t dayShift() const { return dayShift_; }
    // Offset from UTC at the instant, east positive.
    int64_t offsetSeconds() const { return offsetSeconds_; }

    // Before 07:00 or from 22:00 on.
    bool isNight() const;

    bool operator==(const ZoneReading&) const = default;

private:
    Zone zone_;
    Instant instant_;
    DayKey day_;
    int64_t minute_ = 0;
    int64_t dayShift_ = 0;
    int64_t offsetSeconds_ = 0;
};

// How one day of a base zone falls on the dates of another zone: the base day's clock
// minutes 0 to 1440 cut wherever the other zone's date changes.
class DayBoundaries {
public:
    struct Segment {
        int64_t start = 0;  // first minute on the base clock
        int64_t end = 0;    // exclusive, up to 1440
        DayKey day;         // the other zone's date during the stretch
        int64_t dayShift = 0;
        bool operator==(const Segment&) const = default;
    };

    DayBoundaries(const DayKey& baseDay, const Zone& base, const Zone& zone);

    const std::vector<Segment>& segments() const { return segments_; }

    bool operator==(const DayBoundaries&) const = default;

private:
    std::vector<Segment> segments_;
};

// One change of a zone's offset from UTC.
struct OffsetChange {
    Instant instant = 0;  // first instant with the new offset
    DayKey day;           // the date of `instant` in the zone
    int64_t before = 0;   // offset in seconds one second before `instant`
    int64_t after = 0;    // offset in seconds at `instant`

    // The changes within the whole days from `within` days before `day` through `within`
    // days after it, in time order; at most eight transitions are examined.
    static std::vector<OffsetChange> near(const DayKey& day, const Zone& zone, int64_t within);

    bool operator==(const OffsetChange&) const = default;
};

}  // namespace daybrook
