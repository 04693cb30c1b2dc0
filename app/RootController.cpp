/*
 * Holds the main window's decisions as functions of their arguments alone: which calendar view to
 * show, whether the agenda appears and how tall it may be, and what Escape does next. No state is
 * kept, so callers must ask again when an input changes.
 */
#include "RootController.h"

#include <algorithm>

namespace daybrook {
namespace {

constexpr double kAgendaMinimumHeight = 56;
// Room the calendar keeps above a fully dragged agenda: its own rows and the header.
constexpr double kCalendarReserve = 160 + 60;

}  // namespace

CalendarViewKind calendarViewFor(ViewMode mode, bool showsTimeline, DayStyle dayStyle,
                                 WeekStyle weekStyle, bool flagFilterOn) {
    switch (mode) {
        case ViewMode::day:
            if (showsTimeline) {
                return CalendarViewKind::dayTimeline;
            }
            return dayStyle == DayStyle::date ? CalendarViewKind::dayDate
                                              : CalendarViewKind::dayPage;
        case ViewMode::week:
            if (showsTimeline) {
                return CalendarViewKind::weekTimeline;
            }
            switch (weekStyle) {
                case WeekStyle::columns:
                    return CalendarViewKind::weekColumns;
                case WeekStyle::rowBlocks:
                    return CalendarViewKind::weekRowBlocks;
                case WeekStyle::rows:
                    // Leaves only the inner switch, so the return after it serves this style.
                    break;
            }
            return CalendarViewKind::weekRows;
        case ViewMode::month:
            return CalendarViewKind::month;
        case ViewMode::year:
            return CalendarViewKind::year;
        case ViewMode::list:
            // Only the list mode gets to the last return, so the flag filter has no effect on the
            // other modes.
            break;
    }
    return flagFilterOn ? CalendarViewKind::flagList : CalendarViewKind::dayList;
}

bool showsAgenda(ViewMode mode, bool showsTimeline, bool hasVisibleCalendars) {
    if (!hasVisibleCalendars) {
        return false;
    }
    return mode == ViewMode::week || mode == ViewMode::month ||
           (mode == ViewMode::day && !showsTimeline);
}

double agendaInset(bool agendaShown, double agendaPaneHeight) {
    return agendaShown ? agendaPaneHeight : 0;
}

double agendaMaxHeight(double columnHeight) {
    // A column of 600 allows 600 - 220 = 380; one of 250 would leave 30 and is raised to 56.
    return std::max(kAgendaMinimumHeight, columnHeight - kCalendarReserve);
}

// One press takes one step: with the editor open over a range, the first closes the editor and the
// range remains for the next.
EscapeStep escapeStepFor(bool showsEditor, bool hasRange, bool showsSearch) {
    if (showsEditor) {
        return EscapeStep::closeEditor;
    }
    if (hasRange) {
        return EscapeStep::endRange;
    }
    return showsSearch ? EscapeStep::clearSearch : EscapeStep::clearInput;
}

}  // namespace daybrook
