/*
 * Converts between styles, effective layouts and their text names. A layout joins the timeline
 * switch with a style; dayLayout and weekLayout combine the two, and dayStyle and weekStyle take
 * the style back out. The timeline layout keeps no trace of the style, so a caller that wants it
 * back when the timeline goes off has to hold it separately.
 */
#include "model/ViewStyle.h"

#include "days/CaseName.h"

namespace daybrook {

std::string_view rawValue(DayStyle value) {
    switch (value) {
        case DayStyle::page:
            return "page";
        case DayStyle::date:
            return "date";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, which
    // lets a compiler warn when a new case is left out.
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
    // Only cases listed in kAllDayStyles can be found, so a new style has to be added there too.
    return caseNamed(text, kAllDayStyles);
}

std::optional<WeekStyle> weekStyleFromRaw(std::string_view text) {
    return caseNamed(text, kAllWeekStyles);
}

// Spells page and date as the DayStyle version does, so a style and its layout share one name.
std::string_view rawValue(DayLayout value) {
    switch (value) {
        case DayLayout::timeline:
            return "timeline";
        case DayLayout::page:
            return "page";
        case DayLayout::date:
            return "date";
    }
    return "page";
}

std::string_view rawValue(WeekLayout value) {
    switch (value) {
        case WeekLayout::timeline:
            return "timeline";
        case WeekLayout::rows:
            return "rows";
        case WeekLayout::rowBlocks:
            return "rowBlocks";
        case WeekLayout::columns:
            return "columns";
    }
    return "rows";
}

std::optional<DayLayout> dayLayoutFromRaw(std::string_view text) {
    return caseNamed(text, kAllDayLayouts);
}

std::optional<WeekLayout> weekLayoutFromRaw(std::string_view text) {
    return caseNamed(text, kAllWeekLayouts);
}

DayLayout dayLayout(bool showsTimeline, DayStyle style) {
    // The switch wins over the style: true with date gives timeline, false with date gives date.
    if (showsTimeline) {
        return DayLayout::timeline;
    }
    return style == DayStyle::date ? DayLayout::date : DayLayout::page;
}

WeekLayout weekLayout(bool showsTimeline, WeekStyle style) {
    if (showsTimeline) {
        return WeekLayout::timeline;
    }
    switch (style) {
        case WeekStyle::rows:
            return WeekLayout::rows;
        case WeekStyle::rowBlocks:
            return WeekLayout::rowBlocks;
        case WeekStyle::columns:
            return WeekLayout::columns;
    }
    return WeekLayout::rows;
}

std::optional<DayStyle> dayStyle(DayLayout layout) {
    switch (layout) {
        case DayLayout::page:
            return DayStyle::page;
        case DayLayout::date:
            return DayStyle::date;
        case DayLayout::timeline:
            // Nothing is returned rather than a default, so a caller can tell "no style given"
            // from page.
            break;
    }
    return std::nullopt;
}

std::optional<WeekStyle> weekStyle(WeekLayout layout) {
    switch (layout) {
        case WeekLayout::rows:
            return WeekStyle::rows;
        case WeekLayout::rowBlocks:
            return WeekStyle::rowBlocks;
        case WeekLayout::columns:
            return WeekStyle::columns;
        // With weekLayout and the timeline off, this makes a round trip: columns becomes the
        // columns layout and comes back as columns.
        case WeekLayout::timeline:
            break;
    }
    return std::nullopt;
}

}  // namespace daybrook
