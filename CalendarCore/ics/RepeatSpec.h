#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "days/DayKey.h"
#include "ics/RecurrenceRule.h"
#include "days/Zone.h"

namespace daybrook {

// An event's repetition as the repeat editor shows it: every so many days, weeks, months or
// years, on chosen weekdays, month days, months or the nth weekday of the month, with an end.
struct RepeatSpec {
    enum class Unit { day, week, month, year };
    static constexpr std::array<Unit, 4> kAllUnits = {Unit::day, Unit::week, Unit::month,
                                                      Unit::year};

    struct NthWeekday {
        int ordinal = 1;  // 1 to 4, or -1 for the last such weekday of the month
        int weekday = 2;  // 1 = Sunday … 7 = Saturday
        // The ordinals the editor offers.
        static constexpr std::array<int, 5> kOrdinals = {1, 2, 3, 4, -1};
        bool operator==(const NthWeekday&) const = default;
    };

    // When the series ends: never, on a last day (inclusive), or after a number of
    // occurrences.
    class End {
    public:
        enum class Kind { never, onDay, afterCount };

        End() = default;
        static End never() { return End(); }
        static End onDay(DayKey lastDay) { return End(Kind::onDay, lastDay, 0); }
        static End afterCount(int64_t count) { return End(Kind::afterCount, DayKey(), count); }

        Kind kind() const { return kind_; }
        std::optional<DayKey> lastDay() const;
        std::optional<int64_t> count() const;

        bool operator==(const End&) const = default;

    private:
        End(Kind kind, DayKey day, int64_t count) : kind_(kind), day_(day), count_(count) {}

        Kind kind_ = Kind::never;
        DayKey day_;
        int64_t count_ = 0;
    };

    static constexpr int64_t kIntervalLowest = 1;
    static constexpr int64_t kIntervalHighest = 100;
    // Days ahead of the first day of interest that a preview looks at (about forty years).
    static constexpr int64_t kPreviewDays = 14640;

    RepeatSpec() = default;
    RepeatSpec(Unit unit, int64_t interval, std::vector<int> weekdays, std::vector<int> monthDays,
               std::optional<NthWeekday> nth, std::vector<int> months, End end, int weekStart)
        : unit(unit),
          interval(interval),
          weekdays(std::move(weekdays)),
          monthDays(std::move(monthDays)),
          nth(nth),
          months(std::move(months)),
          end(end),
          weekStart(weekStart) {}
    // Without an nth weekday.
    RepeatSpec(Unit unit, int64_t interval, std::vector<int> weekdays, std::vector<int> monthDays,
               std::vector<int> months, End end, int weekStart)
        : RepeatSpec(unit, interval, std::move(weekdays), std::move(monthDays), std::nullopt,
                     std::move(months), end, weekStart) {}

    Unit unit = Unit::day;
    int64_t interval = 1;
    std::vector<int> weekdays;
    std::vector<int> monthDays;  // 1 to 31, and -1 for the last day of the month
    std::optional<NthWeekday> nth;
    std::vector<int> months;
    End end = End::never();
    int weekStart = 2;

    static std::optional<Unit> unitFromRaw(std::string_view text);
    static std::string_view rawValue(Unit unit);

    // The spec of a parsed rule; nothing when the editor cannot show the rule. An UNTIL
    // becomes the day it falls on in the zone.
    static std::optional<RepeatSpec> fromRule(const RecurrenceRule& rule,
                                              const std::optional<Zone>& zone);

    // The distinct days in month-day order: ascending, the last day (-1) after every other.
    static std::vector<int> sortedDays(const std::vector<int>& days);

    // The RRULE value for a series starting on `start`; `untilText` writes an end day.
    std::string ruleText(const DayKey& start,
                         const std::function<std::string(const DayKey&)>& untilText) const;

    // The same spec for another unit, keeping only what every unit shares.
    RepeatSpec switching(Unit to) const;

    // The next days of a series starting on `start`, from `from` on, at most `limit`.
    // Days before `from` still count towards an end after a number of occurrences.
    std::vector<DayKey> upcomingDays(const DayKey& start, const DayKey& from, int64_t limit) const;

    bool operator==(const RepeatSpec&) const = default;
};

// Whether an event repeats: not at all, by a RepeatSpec, or by a rule no RepeatSpec can express
// (kept as it is).
class RepeatSetting {
public:
    enum class Kind { none, rule, unsupported };

    static RepeatSetting none() { return RepeatSetting(Kind::none, std::nullopt); }
    static RepeatSetting rule(RepeatSpec spec) {
        return RepeatSetting(Kind::rule, std::move(spec));
    }
    static RepeatSetting unsupported() { return RepeatSetting(Kind::unsupported, std::nullopt); }

    Kind kind() const { return kind_; }
    // The spec of a `rule` setting; nothing for the other kinds.
    const std::optional<RepeatSpec>& spec() const { return spec_; }

    bool operator==(const RepeatSetting&) const = default;

private:
    RepeatSetting(Kind kind, std::optional<RepeatSpec> spec)
        : kind_(kind), spec_(std::move(spec)) {}

    Kind kind_;
    std::optional<RepeatSpec> spec_;
};

}  // namespace daybrook

template <>
struct std::hash<daybrook::RepeatSpec> {
    std::size_t operator()(const daybrook::RepeatSpec& spec) const noexcept;
};

template <>
struct std::hash<daybrook::RepeatSetting> {
    std::size_t operator()(const daybrook::RepeatSetting& setting) const noexcept;
};
