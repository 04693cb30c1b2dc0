#include "editors/EventEditorModel.h"

#include <QScopeGuard>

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

// A store that waits on its service lets the window go on meanwhile, the user's input
// included: the page may go while the save waits, so nothing of the editor is touched after
// the store's answer unless the editor is still there, and the hub and the occurrence are held
// apart from it.
void EventEditorModel::save(bool span) {
    // The field keeps what the user typed; only the saved copy is trimmed.
    EventDraft copy = draft_;
    copy.title = QString::fromStdString(copy.title).trimmed().toStdString();
    const QPointer<EventEditorModel> self(this);
    setSaving(true);
    const QPointer<EventHub> events = events_;
    events->setInputGoesOnWhileWaiting(true);
    const auto inputWaitsAgain = qScopeGuard([events] {
        if (events) {
            events->setInputGoesOnWhileWaiting(false);
        }
    });
    if (isDuplicating()) {
        saveCopies(std::move(copy));
        return;
    }
    bool saved = false;
    const bool isEdit = std::holds_alternative<EventEditorTarget::Edit>(target_->value);
    if (isEdit && occurrence_) {
        const std::optional<Occurrence> occurrence = occurrence_;
        saved = events->save(copy, occurrence, span).ok();
        if (saved && events) {
            events->remember(copy);
        }
    } else {
        saved = events->add(copy).ok();
    }
    if (!self) {
        return;
    }
    setSaving(false);
    if (!isEdit || !occurrence_) {
        // The calendar the hub chose (perhaps a new "Events" calendar) is where a retry
        // must go, or each attempt would make another one.
        draft_.calendarID = copy.calendarID;
        Q_EMIT changed();
    }
    if (saved) {
        finish();
    }
}

void EventEditorModel::saveCopies(EventDraft copy) {
    const Calendar calendar = days_->calendar();
    DuplicatePlan plan = DuplicatePlan::make(copy, panel_->duplicateTargets(), calendar);
    const QPointer<EventEditorModel> self(this);
    const int added = plan.copies.empty() ? 0 : events_->addCopies(plan.copies);
    if (!self) {
        return;
    }
    setSaving(false);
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
