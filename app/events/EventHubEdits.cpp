/*
 * Saves an edit to an event that may have changed or gone since the editor opened. The stores are
 * read again, the edit is merged with what is stored now, and the result tells the caller whether
 * it was saved, failed, or needs a choice between the versions. When the event is gone, the caller
 * can ask again with `saveAsNew` to store the edit as a new event.
 */
#include "events/DraftMerge.h"
#include "events/EventHub.h"

namespace daybrook {

namespace {

EditOutcome editOutcome(EditOutcome::Kind kind) {
    EditOutcome made;
    made.kind = kind;
    return made;
}

// A failure carries its reason; a success carries the draft as it was saved, which after a merge
// may differ from what the user typed.
EditOutcome finished(EventResult<> result, const EventDraft& saved) {
    if (!result) {
        EditOutcome failed = editOutcome(EditOutcome::Kind::failed);
        failed.failure = result.error();
        return failed;
    }
    EditOutcome done = editOutcome(EditOutcome::Kind::saved);
    done.saved = saved;
    return done;
}

// A failure that says the event is no longer there.
bool isGoneFailure(const EventFailure& failure) {
    return failure.kind == EventFailure::Kind::gone ||
           (failure.kind == EventFailure::Kind::deviceStore && failure.deviceError &&
            failure.deviceError->kind == DeviceStoreError::Kind::eventGone);
}

}  // namespace

// Asks the store itself, where `shownOccurrence` searches the day lists on display.
std::optional<Occurrence> EventHub::storedOccurrence(const Occurrence& occurrence) {
    CalendarStore* store = stores_->storeOf(occurrence);
    return store ? store->storedOccurrence(occurrence) : std::nullopt;
}

std::optional<Occurrence> EventHub::shownOccurrence(const Occurrence& occurrence) const {
    // The ID is the quick way, but its match is still checked. If it fails, the days are searched,
    // and the first match is enough for an occurrence that stands on several days.
    if (std::optional<Occurrence> same = this->occurrence(occurrence.id.str())) {
        if (isSameEditedOccurrence(*same, occurrence)) {
            return same;
        }
    }
    for (const auto& [day, list] : byDay()) {
        for (const Occurrence& candidate : list) {
            if (isSameEditedOccurrence(candidate, occurrence)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

EventSnapshot EventHub::snapshot(const Occurrence& occurrence) const {
    const CalendarStore* store = stores_->storeOf(occurrence);
    return store ? store->snapshot(occurrence) : EventSnapshot();
}

// Works in two halves: while the event is found, the edit is merged into it; otherwise, or when
// the save reports it gone, the lower half decides what becomes of the edit.
EditOutcome EventHub::saveEdit(const EventEdit& edit, EditChoice choice) {
    setLastFailure(std::nullopt);
    // The stores are read again first: an application calendar's file may have been
    // rewritten, and a device event changed, since the window last took them.
    stores_->app().takeFileChanges(edit.occurrence.calendarID.str());
    reload();
    if (const std::optional<Occurrence> stored = storedOccurrence(edit.occurrence)) {
        const EventDraft theirs = draft(*stored);
        const DraftMerge merge = DraftMerge::of(edit.base, edit.mine, theirs);
        // With the plain `merge` choice a conflict saves nothing and goes back to the user. The
        // other choices settle it, so a second call with one of them gets past this point.
        if (!merge.conflicts.empty() && choice == EditChoice::merge) {
            return editOutcome(EditOutcome::Kind::changedElsewhere);
        }
        const EventDraft merged = merge.resolved(choice != EditChoice::keepTheirs, theirs);
        EventResult<> result = save(merged, stored, edit.span);
        if (result || !isGoneFailure(result.error())) {
            return finished(std::move(result), merged);
        }
        // The store had not yet told that the event went.
        setLastFailure(std::nullopt);
    }
    // A store that can't be reached can't tell whether the event went: the save failed.
    const CalendarStore* storeOfEvent = stores_->storeOf(edit.occurrence);
    const EventFailure why = storeOfEvent ? storeOfEvent->whyNotFound() : EventFailure::gone();
    if (!isGoneFailure(why)) {
        return finished(noted(EventResult<>::failure(why)), edit.mine);
    }
    if (choice != EditChoice::saveAsNew) {
        return editOutcome(EditOutcome::Kind::deletedElsewhere);
    }
    EventDraft made = edit.mine;
    // Without a span the edit concerned one occurrence of a series, so the new event must not
    // repeat.
    if (edit.occurrence.isRecurring && !edit.span) {
        made.repeatSetting = RepeatSetting::none();
    }
    CalendarStore* store = stores_->storeOf(made.calendarID);
    EventResult<> result =
        store ? noted(store->saveAsNew(made, edit.snapshot, edit.occurrence, edit.span))
              : EventResult<>::failure(EventFailure::gone());
    if (result) {
        reload();
    }
    return finished(std::move(result), made);
}

}  // namespace daybrook
