#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace daybrook {

// How the day view looks while its timeline is off, stored by its case name.
enum class DayStyle { page, date };
// How the week view looks while its timeline is off, stored by its case name.
enum class WeekStyle { rows, rowBlocks, columns };

inline constexpr std::array<DayStyle, 2> kAllDayStyles{DayStyle::page, DayStyle::date};
inline constexpr std::array<WeekStyle, 3> kAllWeekStyles{WeekStyle::rows, WeekStyle::rowBlocks,
                                                         WeekStyle::columns};

std::string_view rawValue(DayStyle value);
std::string_view rawValue(WeekStyle value);
std::optional<DayStyle> dayStyleFromRaw(std::string_view text);
std::optional<WeekStyle> weekStyleFromRaw(std::string_view text);

}  // namespace daybrook
