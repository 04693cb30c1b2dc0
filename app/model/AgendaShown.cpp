/*
 * Answers false without visible calendars, then decides by view mode; unnamed modes get false.
 */
#include "model/AgendaShown.h"


namespace daybrook {

bool showsAgenda(ViewMode mode, bool showsTimeline, bool hasVisibleCalendars) {
    if (!hasVisibleCalendars) {
        return false;
    }
    return mode == ViewMode::week || mode == ViewMode::month ||
           (mode == ViewMode::day && !showsTimeline);
}

}  // namespace daybrook
