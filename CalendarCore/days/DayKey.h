#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "days/Calendar.h"
#include "days/Instant.h"

namespace daybrook {

// One calendar day without a time or a zone. Ordered by year, month, day; its text form is
// the year padded to four digits, then "-MM-DD".
class DayKey {
public:
    constexpr DayKey() = default;
    // A month or day beyond 32 bits is held at the nearest 32-bit limit, which day
    // arithmetic does not count.
    constexpr DayKey(int64_t year, int64_t month, int64_t day)
        : year_(year), month_(narrowed(month)), day_(narrowed(day)) {}
    // The day of the instant as the calendar reads it in its own zone.
    DayKey(Instant at, const Calendar& calendar);

    static DayKey fromDayNumber(int64_t dayNumber);
    static std::optional<DayKey> parse(std::string_view text);
    static int daysInMonth(int64_t year, int64_t month);

    int64_t year() const { return year_; }
    int64_t month() const { return month_; }
    int64_t day() const { return day_; }

    // First instant of the day in the calendar's zone; nothing for a month outside 1-12 or
    // a day outside the month (2023-02-29 gives nothing rather than 28 February).
    std::optional<Instant> date(const Calendar& calendar) const;

    std::string description() const;

    // Days since 1970-01-01 in the proleptic Gregorian calendar.
    int64_t dayNumber() const;
    // True when the month is 1 to 12 and the day is one of that month's.
    bool exists() const {
        return month_ >= 1 && month_ <= 12 && day_ >= 1 && day_ <= daysInMonth(year_, month_);
    }
    // True when day arithmetic can count the key: its year lies within six million years
    // either side of 1970. `distance` and `adding` leave other keys as they are.
    bool isCountable() const;
    int64_t distance(const DayKey& to) const;
    DayKey adding(int64_t days) const;

    auto operator<=>(const DayKey&) const = default;

private:
    static constexpr int32_t narrowed(int64_t value) {
        return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    }

    // The year takes any 64-bit value a text may carry; months and days read from text are
    // small. Sixteen bytes rather than twenty-four: every loaded occurrence holds three keys.
    int64_t year_ = 1970;
    int32_t month_ = 1;
    int32_t day_ = 1;
};

// JSON: a single string in the text form. Reading anything else throws
// nlohmann::json::exception ("not a day: <text>" for a string that is no day).
void to_json(nlohmann::json& json, const DayKey& key);
void from_json(const nlohmann::json& json, DayKey& key);

}  // namespace daybrook

template <>
struct std::hash<daybrook::DayKey> {
    std::size_t operator()(const daybrook::DayKey& key) const noexcept {
        // Over the fields themselves: a key read from text may hold a year whose day number
        // does not fit 64 bits.
        std::size_t seed = std::hash<int64_t>()(key.year());
        seed = seed * 31 + std::hash<int64_t>()(key.month());
        return seed * 31 + std::hash<int64_t>()(key.day());
    }
};
