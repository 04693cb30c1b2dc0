#pragma once

#include "days/ViewMode.h"

namespace daybrook {

class AppModel;

// The agenda of the focus day sits under the week and month views, and under the day views
// without the timeline, while some calendar is visible.
bool showsAgenda(ViewMode mode, bool showsTimeline, bool hasVisibleCalendars);
// Whether the agenda shows under the model's current view.
bool showsAgenda(const AppModel& model);

}  // namespace daybrook
