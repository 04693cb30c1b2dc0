/*
 * Converts the day and week styles to their stored names and back. Reading searches the arrays of
 * all cases, so a new style needs an entry there as well as in the switch.
 */
#include "ViewStyle.h"

#include "CaseName.h"
namespace daybrook {

std::string_view rawValue(DayStyle value) {
    switch (value) {
        case DayStyle::page:
            return "page";
        case DayStyle::date:
            return "date";
    }
    // Reached only by a value outside the enum.
    return "page";
}

std::string_view rawValue(WeekStyle value) {
    switch (value) {
        case WeekStyle::rows:
            return "rows";
        case WeekStyle::rowBlocks:
            return "rowBlocks";
        case WeekStyle::columns:
            return "columns";
    }
    return "rows";
}

std::optional<DayStyle> dayStyleFromRaw(std::string_view text) {
    return caseNamed(text, kAllDayStyles);
}

std::optional<WeekStyle> weekStyleFromRaw(std::string_view text) {
    return caseNamed(text, kAllWeekStyles);
}

}  // namespace daybrook
