#pragma once

#include "days/ViewMode.h"

namespace daybrook {

// The agenda of the focus day sits under the week and month views, and under the day views
// without the timeline, while some calendar is visible.
bool showsAgenda(ViewMode mode, bool showsTimeline, bool hasVisibleCalendars);

}  // namespace daybrook
