#include "model/AgendaShown.h"

#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/Preferences.h"

namespace daybrook {

bool showsAgenda(ViewMode mode, bool showsTimeline, bool hasVisibleCalendars) {
    if (!hasVisibleCalendars) {
        return false;
    }
    return mode == ViewMode::week || mode == ViewMode::month ||
           (mode == ViewMode::day && !showsTimeline);
}

bool showsAgenda(const AppModel& model) {
    return showsAgenda(model.preferences()->mode(), model.preferences()->showsTimeline(),
                       model.events()->laysOutForCalendars());
}

}  // namespace daybrook
