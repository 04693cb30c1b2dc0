#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "days/DayKey.h"
#include "ics/ICSDateValue.h"

namespace daybrook {

// The readable subset of an RRULE value and its expansion into the days on which the
// occurrences of a series begin. Everything outside the subset reads as no rule, so that
// callers keep the text untouched instead of showing a series they would get wrong.
struct RecurrenceRule {
    enum class Frequency { daily, weekly, monthly, yearly };

    // A BYDAY entry: ordinal 0 means every such weekday of the period, n the n-th, -n the
    // n-th from the end. Weekdays are 1 = Sunday … 7 = Saturday.
    struct WeekdayNumber {
        int ordinal = 0;
        int weekday = 2;
        bool operator==(const WeekdayNumber&) const = default;
    };

    // An inclusive range of days.
    struct Window {
        DayKey lower;
        DayKey upper;
    };

    static constexpr int64_t kIntervalLimit = 10000;
    // Periods visited per expansion at most, so that any rule ends quickly. Periods that a
    // counted rule passes over by arithmetic are not visited.
    static constexpr int64_t kPeriodLimit = 200000;

    Frequency frequency = Frequency::daily;
    int64_t interval = 1;
    std::optional<int64_t> count;
    std::optional<ICSDateValue> until;
    std::vector<WeekdayNumber> byDay;
    std::vector<int> byMonthDay;
    std::vector<int> byMonth;
    int weekStart = 2;

    static std::optional<RecurrenceRule> parse(std::string_view text);

    static std::optional<Frequency> frequencyFromRaw(std::string_view text);
    static std::string_view rawValue(Frequency frequency);
    // "SU" … "SA" for 1 … 7; empty for any other number.
    static std::string_view weekdayCode(int weekday);
    // 1 … 7 for "SU" … "SA" exactly; nothing otherwise.
    static std::optional<int> weekdayFromCode(std::string_view code);
    // Weekday of a day number: 1970-01-01 (day 0) is a Thursday.
    static int weekdayOfDayNumber(int64_t dayNumber);

    // The start days of the series' occurrences inside the window, ascending, at most
    // `limit` of them. The start day is always the first occurrence. With an end test the
    // series ends before the first later candidate that the test calls past the end; with
    // `untilDay`, before the first candidate after that day. A test must stay past the end
    // for every later day once it has said so.
    std::vector<DayKey> days(const DayKey& start, const Window& window, int64_t limit) const;
    std::vector<DayKey> days(const DayKey& start, const Window& window, int64_t limit,
                             const std::optional<DayKey>& untilDay) const;
    std::vector<DayKey> days(const DayKey& start, const Window& window, int64_t limit,
                             const std::function<bool(const DayKey&)>& isPastEnd) const;

    bool operator==(const RecurrenceRule&) const = default;
};

}  // namespace daybrook

template <>
struct std::hash<daybrook::RecurrenceRule> {
    std::size_t operator()(const daybrook::RecurrenceRule& rule) const noexcept;
};
