#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "days/Calendar.h"

namespace daybrook {

// The first-weekday preference, stored by its case name.
enum class WeekStart { system, sunday, monday };
// How the month view shows the days of neighbouring months, stored by its case name.
enum class AdjacentMonthStyle { dimmed, connected, hidden };
// The calendar view mode, stored by its case name.
enum class ViewMode { day, week, month, year, list };

inline constexpr std::array<WeekStart, 3> kAllWeekStarts{WeekStart::system, WeekStart::sunday,
                                                         WeekStart::monday};
inline constexpr std::array<AdjacentMonthStyle, 3> kAllAdjacentMonthStyles{
    AdjacentMonthStyle::dimmed, AdjacentMonthStyle::connected, AdjacentMonthStyle::hidden};
inline constexpr std::array<ViewMode, 5> kAllViewModes{
    ViewMode::day, ViewMode::week, ViewMode::month, ViewMode::year, ViewMode::list};

std::string_view rawValue(WeekStart value);
std::string_view rawValue(AdjacentMonthStyle value);
std::string_view rawValue(ViewMode value);

// The case whose stored text equals the text exactly; nothing for any other text.
std::optional<WeekStart> weekStartFromRaw(std::string_view text);
std::optional<AdjacentMonthStyle> adjacentMonthStyleFromRaw(std::string_view text);
std::optional<ViewMode> viewModeFromRaw(std::string_view text);

// The first weekday (1 = Sunday … 7 = Saturday) to give the application's calendar.
int firstWeekday(WeekStart start, int systemFirstWeekday);

// Day and week modes can show the hour timeline.
bool supportsTimeline(ViewMode mode);
// The calendar unit of one step in the mode; the list steps by weeks.
Calendar::Unit stepComponent(ViewMode mode);

}  // namespace daybrook
