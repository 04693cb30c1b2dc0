#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "days/Instant.h"

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace daybrook {

// A time zone found by its IANA identifier, with the rules of the system's time-zone database
// (SystemZone). ICU silently turns an unknown identifier into "Etc/Unknown"; `named` gives
// nothing instead, and the zone keeps the caller's own text (ICU's canonical identifiers are
// older: Asia/Calcutta for Asia/Kolkata).
class Zone {
public:
    static std::optional<Zone> named(std::string_view identifier);
    // The zone a file's own VTIMEZONE component (its text) defines, known by the file's TZID;
    // nothing when ICU cannot read the text whole or its zone answers as no clock could.
    static std::optional<Zone> defined(std::string tzid, std::string_view definition);
    // The fixed zone of offset 0 ("GMT").
    static Zone gmt();

    const std::string& identifier() const { return identifier_; }

    // Total offset from GMT (standard plus daylight saving) at the instant.
    int32_t offsetSeconds(Instant at) const;
    int32_t standardOffsetSeconds(Instant at) const;
    bool isDaylightSaving(Instant at) const;

    // The first offset change strictly after / strictly before the instant, if the zone
    // has one.
    std::optional<Instant> nextTransition(Instant after) const;
    std::optional<Instant> previousTransition(Instant before) const;

    const icu::TimeZone& icuZone() const { return *zone_; }

    bool operator==(const Zone& other) const { return identifier_ == other.identifier_; }

private:
    Zone(std::string identifier, std::shared_ptr<const icu::TimeZone> zone);

    std::string identifier_;
    std::shared_ptr<const icu::TimeZone> zone_;
};

}  // namespace daybrook
