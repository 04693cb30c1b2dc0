/*
 * Routes a click on a day to the duplicate picker or to the selection and navigation, and a
 * shift-click to the range.
 */
#include "controls/DayGestureActions.h"

#include "model/Navigation.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"

namespace daybrook {

void DayGestureActions::click(SchedulingPanel* panel, Selection* selection, Navigation* navigation,
                              const QString& dayKey) {
    if (panel == nullptr || selection == nullptr || navigation == nullptr) {
        return;
    }
    if (panel->isPickingDuplicateDates()) {
        panel->toggleDuplicateTargetDay(dayKey);
        return;
    }
    // The anchor is cleared first, so selectDay() runs with no old range anchor in place.
    selection->setRangeAnchorKey(QString());
    navigation->selectDay(dayKey, true);
}

void DayGestureActions::shiftClick(Selection* selection, const QString& dayKey) {
    if (selection != nullptr) {
        selection->extendRangeToDay(dayKey);
    }
}

}  // namespace daybrook
