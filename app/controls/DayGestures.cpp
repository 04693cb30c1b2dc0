/*
 * Applies clicks and shift-clicks on a day to the parts of one AppModel.
 */
#include "controls/DayGestures.h"

#include "model/AppModel.h"

namespace daybrook {

void DayGestures::click(AppModel* model, const QString& dayKey) {
    if (model == nullptr) {
        return;
    }
    // Only the model itself is checked for null, so its panel, selection and navigation must
    // exist.
    if (model->panel()->isPickingDuplicateDates()) {
        model->panel()->toggleDuplicateTargetDay(dayKey);
        return;
    }
    model->selection()->setRangeAnchorKey(QString());
    model->navigation()->selectDay(dayKey, true);
}

void DayGestures::shiftClick(AppModel* model, const QString& dayKey) {
    if (model != nullptr) {
        model->selection()->extendRangeToDay(dayKey);
    }
}

}  // namespace daybrook
