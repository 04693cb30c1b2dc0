#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace daybrook {

// How the day view looks while its timeline is off, stored by its case name.
enum class DayStyle { page, date };
// How the week view looks while its timeline is off, stored by its case name.
enum class WeekStyle { rows, rowBlocks, columns };

// The day view's effective layout: its timeline, or its style while the timeline is off.
enum class DayLayout { timeline, page, date };
// The week view's effective layout: its timeline, or its style while the timeline is off.
enum class WeekLayout { timeline, rows, rowBlocks, columns };

inline constexpr std::array<DayStyle, 2> kAllDayStyles{DayStyle::page, DayStyle::date};
inline constexpr std::array<WeekStyle, 3> kAllWeekStyles{WeekStyle::rows, WeekStyle::rowBlocks,
                                                         WeekStyle::columns};
inline constexpr std::array<DayLayout, 3> kAllDayLayouts{DayLayout::timeline, DayLayout::page,
                                                         DayLayout::date};
inline constexpr std::array<WeekLayout, 4> kAllWeekLayouts{
    WeekLayout::timeline, WeekLayout::rows, WeekLayout::rowBlocks, WeekLayout::columns};

std::string_view rawValue(DayStyle value);
std::string_view rawValue(WeekStyle value);
std::optional<DayStyle> dayStyleFromRaw(std::string_view text);
std::optional<WeekStyle> weekStyleFromRaw(std::string_view text);

std::string_view rawValue(DayLayout value);
std::string_view rawValue(WeekLayout value);
std::optional<DayLayout> dayLayoutFromRaw(std::string_view text);
std::optional<WeekLayout> weekLayoutFromRaw(std::string_view text);

// The layout a timeline switch and a style give, and back: the style a layout other than
// the timeline stands for.
DayLayout dayLayout(bool showsTimeline, DayStyle style);
WeekLayout weekLayout(bool showsTimeline, WeekStyle style);
std::optional<DayStyle> dayStyle(DayLayout layout);
std::optional<WeekStyle> weekStyle(WeekLayout layout);

}  // namespace daybrook
