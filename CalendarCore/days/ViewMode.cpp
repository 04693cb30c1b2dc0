/*
 * Maps the view preferences to and from their stored texts and derives calendar settings from
 * them. Writing goes through the `rawValue` switches and reading through a search of the case
 * arrays, so a new case needs an entry in both to survive a round trip.
 */
#include "days/ViewMode.h"

#include "days/CaseName.h"
namespace daybrook {

std::string_view rawValue(WeekStart value) {
    switch (value) {
        case WeekStart::system:
            return "system";
        case WeekStart::sunday:
            return "sunday";
        case WeekStart::monday:
            return "monday";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer. The
    // switch has no default, which lets compilers warn about an unhandled case.
    return "system";
}

std::string_view rawValue(AdjacentMonthStyle value) {
    switch (value) {
        case AdjacentMonthStyle::dimmed:
            return "dimmed";
        case AdjacentMonthStyle::connected:
            return "connected";
        case AdjacentMonthStyle::hidden:
            return "hidden";
    }
    return "dimmed";
}

std::string_view rawValue(ViewMode value) {
    switch (value) {
        case ViewMode::day:
            return "day";
        case ViewMode::week:
            return "week";
        case ViewMode::month:
            return "month";
        case ViewMode::year:
            return "year";
        case ViewMode::list:
            return "list";
    }
    return "month";
}

std::optional<WeekStart> weekStartFromRaw(std::string_view text) {
    return caseNamed(text, kAllWeekStarts);
}

std::optional<AdjacentMonthStyle> adjacentMonthStyleFromRaw(std::string_view text) {
    return caseNamed(text, kAllAdjacentMonthStyles);
}

std::optional<ViewMode> viewModeFromRaw(std::string_view text) {
    return caseNamed(text, kAllViewModes);
}

// The two fixed choices ignore the system's weekday; otherwise it is passed on unchanged, without
// a range check.
int firstWeekday(WeekStart start, int systemFirstWeekday) {
    switch (start) {
        case WeekStart::sunday:
            return 1;
        case WeekStart::monday:
            return 2;
        case WeekStart::system:
            break;
    }
    return systemFirstWeekday;
}

bool supportsTimeline(ViewMode mode) {
    return mode == ViewMode::day || mode == ViewMode::week;
}

Calendar::Unit stepComponent(ViewMode mode) {
    switch (mode) {
        case ViewMode::day:
            return Calendar::Unit::day;
        case ViewMode::month:
            return Calendar::Unit::month;
        case ViewMode::year:
            return Calendar::Unit::year;
        // Week and list leave the switch for the shared return below, so one step moves either of
        // them by a week.
        case ViewMode::week:
        case ViewMode::list:
            break;
    }
    return Calendar::Unit::weekOfYear;
}

}  // namespace daybrook
