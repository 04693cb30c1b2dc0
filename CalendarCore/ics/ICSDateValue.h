#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "days/DayKey.h"
#include "days/LocalDateTime.h"
#include "days/Zone.h"
#include "ics/ICSComponent.h"

namespace daybrook {

// The value of DTSTART, DTEND, RECURRENCE-ID, EXDATE or a rule's UNTIL: a whole day (DATE)
// or a wall-clock time with the zone it is meant in (DATE-TIME in UTC, under a TZID, or
// floating). Values are not ordered; compare the days or instants taken from them.
class ICSDateValue {
public:
    enum class Kind { date, dateTime };
    struct DateTime {
        LocalDateTime time;
        ItemZone zone;
        bool operator==(const DateTime&) const = default;
    };

    ICSDateValue(DayKey day) : value_(day) {}
    ICSDateValue(LocalDateTime time, ItemZone zone) : value_(DateTime{time, std::move(zone)}) {}

    // Reads a property's value with its parameters (for UNTIL, the text after "UNTIL=" and no
    // parameters); nothing when the text does not read as the kind it must be.
    static std::optional<ICSDateValue> parse(std::string_view value,
                                             const std::vector<ICSParameter>& parameters);
    // The same from the first values of the VALUE and TZID parameters, as a line gives them.
    static std::optional<ICSDateValue> parse(std::string_view value,
                                             std::optional<std::string_view> valueKind,
                                             std::optional<std::string_view> tzid);
    // The value of a property read from a file as it stands in the text: what reading the
    // property and parsing its value and parameters gives, without making the property.
    static std::optional<ICSDateValue> read(const ICSEntryRef& entry);

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    const DayKey* asDate() const { return std::get_if<DayKey>(&value_); }
    const DateTime* asDateTime() const { return std::get_if<DateTime>(&value_); }

    // The property that writes this value, without raw lines so that it is folded afresh.
    ICSProperty property(std::string_view name) const;

    // The day on which the value falls as seen from the display zone. A floating time, or
    // any time without a display zone, falls on its written day; a TZID that names no zone
    // is read in the display zone.
    DayKey day(const std::optional<Zone>& displayZone) const;

    bool operator==(const ICSDateValue&) const = default;

private:
    std::variant<DayKey, DateTime> value_;
};

}  // namespace daybrook

template <>
struct std::hash<daybrook::ICSDateValue> {
    std::size_t operator()(const daybrook::ICSDateValue& value) const noexcept;
};
