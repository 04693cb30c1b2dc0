#include "editors/EventEditorModel.h"
#include "events/DuplicatePlan.h"
#include "events/EventHub.h"
#include "model/DayContext.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"

namespace daybrook {

void EventEditorModel::requestSave() {
    if (!target_ || !hasParts() || isMissing_ || asksSpan_) {
        return;
    }
    if (isDuplicating() && panel_->duplicateTargets().empty()) {
        return;
    }
    if (std::holds_alternative<EventEditorTarget::Edit>(target_->value) && occurrence_ &&
        occurrence_->isRecurring) {
        asksSpan_ = true;
        Q_EMIT changed();
        return;
    }
    save(true);
}

void EventEditorModel::answerSpan(bool span) {
    if (!asksSpan_) {
        return;
    }
    if (!span && !offersThisEventOnly()) {
        return;
    }
    asksSpan_ = false;
    Q_EMIT changed();
    save(span);
}

void EventEditorModel::dismissSpan() {
    if (asksSpan_) {
        asksSpan_ = false;
        Q_EMIT changed();
    }
}

void EventEditorModel::save(bool span) {
    // The field keeps what the user typed; only the saved copy is trimmed.
    EventDraft copy = draft_;
    copy.title = QString::fromStdString(copy.title).trimmed().toStdString();
    if (isDuplicating()) {
        saveCopies(std::move(copy));
        return;
    }
    bool saved = false;
    if (std::holds_alternative<EventEditorTarget::Edit>(target_->value) && occurrence_) {
        saved = saveEdit(copy, span);
    } else {
        saved = events_->add(copy).ok();
        // The calendar the hub chose (perhaps a new "Events" calendar) is where a retry
        // must go, or each attempt would make another one.
        draft_.calendarID = copy.calendarID;
        Q_EMIT changed();
    }
    if (saved) {
        finish();
    }
}

bool EventEditorModel::saveEdit(EventDraft& copy, bool span) {
    if (!events_->save(copy, occurrence_, span)) {
        return false;
    }
    events_->remember(copy);
    return true;
}

void EventEditorModel::saveCopies(EventDraft copy) {
    const Calendar calendar = days_->calendar();
    DuplicatePlan plan = DuplicatePlan::make(copy, panel_->duplicateTargets(), calendar);
    const int added = plan.copies.empty() ? 0 : events_->addCopies(plan.copies);
    if (!plan.copies.empty()) {
        draft_.calendarID = plan.copies.front().calendarID;
    }
    const std::vector<DayKey> addedDays(plan.placed.begin(), plan.placed.begin() + added);
    if (preferences_->flagsDuplicateDates()) {
        std::vector<DayKey> days;
        for (const DayKey& day : addedDays) {
            if (day.date(calendar)) {
                days.push_back(day);
            }
        }
        if (!days.empty()) {
            selection_->flag(days);
        }
    }
    panel_->removeDuplicateTargets(addedDays);
    skippedDays_ = plan.skipped;
    Q_EMIT changed();
    if (added == static_cast<int>(plan.copies.size()) && plan.skipped.empty()) {
        finish();
    }
}

void EventEditorModel::finish() {
    if (panel_->content().asEditor()) {
        panel_->show(PanelContent::day());
    }
}

}  // namespace daybrook
