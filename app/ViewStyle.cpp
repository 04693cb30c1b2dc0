#include "ViewStyle.h"

namespace daybrook {

std::string_view rawValue(DayStyle value) {
    switch (value) {
        case DayStyle::page:
            return "page";
        case DayStyle::date:
            return "date";
    }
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
    for (const DayStyle style : kAllDayStyles) {
        if (rawValue(style) == text) {
            return style;
        }
    }
    return std::nullopt;
}

std::optional<WeekStyle> weekStyleFromRaw(std::string_view text) {
    for (const WeekStyle style : kAllWeekStyles) {
        if (rawValue(style) == text) {
            return style;
        }
    }
    return std::nullopt;
}

}  // namespace daybrook
