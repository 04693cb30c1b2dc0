#include "model/AppModel.h"

#include "model/TextConversion.h"

namespace daybrook {

// The per-day texts follow the calendar, today and the days off; the zone and copy texts
// also follow the focus, the clock and the lists. Views bind to the signals made here.
void AppModel::connectDerivedTexts() {
    // The shared texts follow today and the calendar by themselves.
    for (auto changed : {&DaysOff::dayOffLookupChanged, &DaysOff::daysOffCalendarChanged}) {
        connect(daysOff_, changed, texts_, &DayTexts::bump);
    }
    connect(navigation_, &Navigation::focusDateChanged, this, &AppModel::zoneTextsChanged);
    for (auto changed :
         {&AppModel::calendarChanged, &AppModel::focusMinuteChanged, &AppModel::baseZoneIDChanged,
          &AppModel::readsSecondOccurrenceChanged, &AppModel::zoneListChanged,
          &AppModel::zoneCopyFormatIDChanged, &AppModel::copyLocalesChanged,
          &AppModel::copyFormatsChanged, &AppModel::todayChanged}) {
        connect(this, changed, this, &AppModel::zoneTextsChanged);
    }
    connect(preferences_, &Preferences::zoneLabelStyleChanged, this, &AppModel::zoneTextsChanged);
    connect(navigation_, &Navigation::focusDateChanged, this, &AppModel::copyTextsChanged);
    for (auto changed : {&AppModel::calendarChanged, &AppModel::copyLocalesChanged,
                         &AppModel::copyFormatsChanged, &AppModel::todayChanged}) {
        connect(this, changed, this, &AppModel::copyTextsChanged);
    }
    // A new day off covers the selection, which lives in other parts.
    connect(navigation_, &Navigation::focusDateChanged, daysOff_, &DaysOff::canAddDayOffChanged);
    connect(selection_, &Selection::selectedRangeChanged, daysOff_, &DaysOff::canAddDayOffChanged);
}

}  // namespace daybrook
