/*
 * Carries an event draft from the save request to the store and closes the page once all of it is
 * stored. A request passes the guards and, for a recurring event, the span question; then the
 * draft goes out as a new event, as copies on the panel's target days, or as an edit. An edit that
 * was changed or deleted elsewhere raises a second question, whose answer sends the edit again.
 * Open questions are flags that block further requests until they are answered or dismissed. The
 * editor may vanish during a save, so results are applied only after a guarded pointer shows it is
 * still there.
 */
#include "editors/EventEditorModel.h"

#include "events/DraftMerge.h"
#include "events/DuplicatePlan.h"
#include "events/EventHub.h"
#include "model/DayContext.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"

namespace daybrook {

namespace {

// While it lives, the rest of the window takes the user's input during the store's wait; the
// editor holds its own.
class InputGoesOn {
public:
    explicit InputGoesOn(QPointer<EventHub> events) : events_(std::move(events)) {
        if (events_) {
            events_->setInputGoesOnWhileWaiting(true);
        }
    }
    ~InputGoesOn() {
        if (events_) {
            events_->setInputGoesOnWhileWaiting(false);
        }
    }
    // A copy would switch the flag off at its own end, while the first guard's wait was still
    // running.
    InputGoesOn(const InputGoesOn&) = delete;
    InputGoesOn& operator=(const InputGoesOn&) = delete;

private:
    // Becomes null if the hub is destroyed during the wait, and the destructor then does nothing.
    QPointer<EventHub> events_;
};

}  // namespace

void EventEditorModel::requestSave() {
    if (!target_ || !hasParts() || isMissing_ || asksSpan_ || asksChangedElsewhere_ ||
        asksDeletedElsewhere_) {
        return;
    }
    if (isDuplicating() && panel_->duplicateTargets().empty()) {
        return;
    }
    if (isEdit() && occurrence_ && occurrence_->isRecurring) {
        asksSpan_ = true;
        Q_EMIT changed();
        return;
    }
    // New events, copies and single events have no span to choose; the value passed here is read
    // only when an edit is saved.
    save(true);
}

void EventEditorModel::answerSpan(bool span) {
    if (!asksSpan_) {
        return;
    }
    // An answer of "this event only" that is not on offer is ignored, and the question stays open.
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
    // Stands before the branch so that it covers the copies too, and holds its own pointer to the
    // hub so that it can reset the flag after the editor is gone.
    const InputGoesOn inputGoesOn(events);
    if (isDuplicating()) {
        saveCopies(std::move(copy));
        return;
    }
    bool saved = false;
    const bool editing = isEdit() && occurrence_;
    if (editing) {
        // An edit is built from draft_ and trimmed in settleEdit; the trimmed copy serves the
        // other two paths.
        saved = saveEdit(span);
    } else {
        saved = events->add(copy).ok();
    }
    if (!self) {
        return;
    }
    setSaving(false);
    if (!editing) {
        // The calendar the hub chose (perhaps a new "Events" calendar) is where a retry
        // must go, or each attempt would make another one.
        draft_.calendarID = copy.calendarID;
        Q_EMIT changed();
    }
    if (saved) {
        finish();
    }
}

bool EventEditorModel::isEdit() const {
    return target_ && std::holds_alternative<EventEditorTarget::Edit>(target_->value);
}

bool EventEditorModel::saveEdit(bool span) {
    // Kept in the editor because a later answer to the "elsewhere" question settles the same edit
    // without being told the span again.
    editSpan_ = span;
    return settleEdit(EditChoice::merge);
}

bool EventEditorModel::settleEdit(EditChoice choice) {
    const auto trimmed = [](EventDraft draft) {
        draft.title = QString::fromStdString(draft.title).trimmed().toStdString();
        return draft;
    };
    // Both drafts are trimmed, so an original "Lunch" and a field holding "Lunch " have equal
    // titles and the space does not count as a change.
    const EventEdit edit{trimmed(originalDraft_), trimmed(draft_), *occurrence_, snapshot_,
                         editSpan_};
    const QPointer<EventEditorModel> self(this);
    const QPointer<EventHub> events = events_;
    const EditOutcome outcome = events->saveEdit(edit, choice);
    if (!self || !events) {
        return false;
    }
    switch (outcome.kind) {
        case EditOutcome::Kind::saved:
            events->remember(outcome.saved);
            return true;
        case EditOutcome::Kind::failed:
            return false;
        case EditOutcome::Kind::changedElsewhere:
            asksChangedElsewhere_ = true;
            break;
        case EditOutcome::Kind::deletedElsewhere:
            asksDeletedElsewhere_ = true;
            break;
    }
    // Reached only when a question was raised; a plain failure returned earlier and leaves the
    // draft as it was.
    Q_EMIT changed();
    return false;
}

void EventEditorModel::answerElsewhere(EditChoice choice) {
    // "Save as new" answers the deleted question, the other choices the changed one. An answer to
    // a question that is no longer open is dropped.
    const bool asked =
        choice == EditChoice::saveAsNew ? asksDeletedElsewhere_ : asksChangedElsewhere_;
    if (!asked || !hasParts() || !occurrence_) {
        return;
    }
    // Cleared before the edit is sent, because settleEdit may find another conflict and raise
    // either question anew.
    asksChangedElsewhere_ = false;
    asksDeletedElsewhere_ = false;
    Q_EMIT changed();
    const QPointer<EventEditorModel> self(this);
    setSaving(true);
    const InputGoesOn inputGoesOn(events_);
    const bool saved = settleEdit(choice);
    if (!self) {
        return;
    }
    setSaving(false);
    if (saved) {
        finish();
    }
}

void EventEditorModel::keepMine() {
    answerElsewhere(EditChoice::keepMine);
}

void EventEditorModel::keepTheirs() {
    answerElsewhere(EditChoice::keepTheirs);
}

void EventEditorModel::saveAsNew() {
    answerElsewhere(EditChoice::saveAsNew);
}

void EventEditorModel::discardEdit() {
    if (!asksDeletedElsewhere_ || !hasParts()) {
        return;
    }
    asksDeletedElsewhere_ = false;
    Q_EMIT changed();
    finish();
}

// Leaves the draft and the page alone; clearing the flags lets requestSave run again.
void EventEditorModel::dismissElsewhere() {
    if (asksChangedElsewhere_ || asksDeletedElsewhere_) {
        asksChangedElsewhere_ = false;
        asksDeletedElsewhere_ = false;
        Q_EMIT changed();
    }
}

void EventEditorModel::followStoredEvent() {
    if (!isEdit() || !occurrence_ || isMissing_ || !hasParts()) {
        return;
    }
    const std::optional<Occurrence> shown = events_->shownOccurrence(*occurrence_);
    if (!shown) {
        return;
    }
    occurrence_ = shown;
    snapshot_ = events_->snapshot(*shown);
    const EventDraft theirs = events_->draft(*shown);
    if (theirs == originalDraft_) {
        return;
    }
    // Parts the user has not touched take the stored value in both drafts, so they still count as
    // untouched. If the user retyped the title and the start moved elsewhere, the new start is
    // taken over, while the typed title and the old original title both stay.
    for (const DraftPart part : DraftMerge::untouched(originalDraft_, draft_)) {
        DraftMerge::copyPart(part, theirs, draft_);
        DraftMerge::copyPart(part, theirs, originalDraft_);
    }
    initialRepeat_ = originalDraft_.repeatSetting;
    edited();
}

void EventEditorModel::saveCopies(EventDraft copy) {
    const Calendar calendar = days_->calendar();
    DuplicatePlan plan = DuplicatePlan::make(copy, panel_->duplicateTargets(), calendar);
    const QPointer<EventEditorModel> self(this);
    // With no copies the count is 0, which equals the plan's size, so the page closes below unless
    // days were skipped.
    const int added = plan.copies.empty() ? 0 : events_->addCopies(plan.copies);
    if (!self) {
        return;
    }
    setSaving(false);
    if (!plan.copies.empty()) {
        draft_.calendarID = plan.copies.front().calendarID;
    }
    // Pairs the count with the front of the placed days: with five placed and three added, the
    // first three leave the panel's targets, and the other two stay for a retry with the page
    // open.
    const std::vector<DayKey> addedDays(plan.placed.begin(), plan.placed.begin() + added);
    if (preferences_->flagsDuplicateDates()) {
        std::vector<DayKey> days;
        for (const DayKey& day : addedDays) {
            // A day without a date in this calendar is not flagged, but it still leaves the
            // targets.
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
    // The user may have moved the panel on during the wait, so the day page is shown only if the
    // editor is still in front.
    if (panel_->content().asEditor()) {
        panel_->show(PanelContent::day());
    }
}

}  // namespace daybrook
