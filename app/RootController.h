#pragma once

#include "ViewMode.h"
#include "ViewStyle.h"

namespace daybrook {

// The calendar view the main window shows for the mode and its style.
enum class CalendarViewKind {
    dayTimeline,
    dayDate,
    dayPage,
    weekTimeline,
    weekColumns,
    weekRows,
    weekRowBlocks,
    month,
    year,
    flagList,
    dayList,
};

CalendarViewKind calendarViewFor(ViewMode mode, bool showsTimeline, DayStyle dayStyle,
                                 WeekStyle weekStyle, bool flagFilterOn);

// The agenda of the focus day sits under the week and month views, and under the day views
// without the timeline, while some calendar is visible.
bool showsAgenda(ViewMode mode, bool showsTimeline, bool hasVisibleCalendars);
// The agenda's height as the month view leaves room for it: 0 while there is no agenda.
double agendaInset(bool agendaShown, double agendaPaneHeight);
// The tallest the user may drag the agenda in a content column of this height.
double agendaMaxHeight(double columnHeight);

// What Escape does: the first that applies.
enum class EscapeStep { closeEditor, endRange, clearSearch, clearInput };
EscapeStep escapeStepFor(bool showsEditor, bool hasRange, bool showsSearch);

}  // namespace daybrook
