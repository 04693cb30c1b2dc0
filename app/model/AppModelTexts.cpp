#include "model/AppModel.h"

#include "days/ZoneList.h"
#include "model/CopyTexts.h"
#include "model/DayTexts.h"
#include "model/Navigation.h"
#include "model/Places.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"

#include "model/TextConversion.h"

namespace daybrook {

// The per-day texts follow the calendar, today and the days off. Views bind to the signals
// made here.
void AppModel::connectDerivedTexts() {
    // The shared texts follow today and the calendar by themselves.
    for (auto changed : {&DaysOff::dayOffLookupChanged, &DaysOff::daysOffCalendarChanged}) {
        connect(daysOff_, changed, texts_, &DayTexts::bump);
    }
    // A new day off covers the selection, which lives in other parts.
    connect(navigation_, &Navigation::focusDateChanged, daysOff_, &DaysOff::canAddDayOffChanged);
    connect(selection_, &Selection::selectedRangeChanged, daysOff_, &DaysOff::canAddDayOffChanged);
}

}  // namespace daybrook
