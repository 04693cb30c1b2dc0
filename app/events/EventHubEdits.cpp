#include "events/DraftMerge.h"
#include "events/EventHub.h"

namespace daybrook {

namespace {

EditOutcome editOutcome(EditOutcome::Kind kind) {
    EditOutcome made;
    made.kind = kind;
    return made;
}

}  // namespace

std::optional<Occurrence> EventHub::storedOccurrence(const Occurrence& occurrence) const {
    const CalendarStore* store = stores_->storeOf(occurrence);
    return store ? store->storedOccurrence(occurrence) : std::nullopt;
}

std::optional<Occurrence> EventHub::shownOccurrence(const Occurrence& occurrence) const {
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

EditOutcome EventHub::saveEdit(const EventEdit& edit, EditChoice choice) {
    setLastFailure(std::nullopt);
    // The stores are read again first: an application calendar's file may have been
    // rewritten, and a device event changed, since the window last took them.
    stores_->app().takeFileChanges(edit.occurrence.calendarID.str());
    reload();
    const std::optional<Occurrence> stored = storedOccurrence(edit.occurrence);
    EventDraft saved;
    EventResult<> result = std::monostate();
    if (!stored) {
        if (choice != EditChoice::saveAsNew) {
            return editOutcome(EditOutcome::Kind::deletedElsewhere);
        }
        saved = edit.mine;
        if (edit.occurrence.isRecurring && !edit.span) {
            saved.repeatSetting = RepeatSetting::none();
        }
        CalendarStore* store = stores_->storeOf(saved.calendarID);
        if (!store) {
            result = EventResult<>::failure(EventFailure::gone());
        } else {
            result = noted(store->saveAsNew(saved, edit.snapshot, edit.occurrence, edit.span));
        }
        if (result) {
            reload();
        }
    } else {
        const EventDraft theirs = draft(*stored);
        const DraftMerge merge = DraftMerge::of(edit.base, edit.mine, theirs);
        if (!merge.conflicts.empty() && choice == EditChoice::merge) {
            return editOutcome(EditOutcome::Kind::changedElsewhere);
        }
        saved = merge.resolved(choice != EditChoice::keepTheirs, theirs);
        result = save(saved, stored, edit.span);
    }
    if (!result) {
        EditOutcome failed = editOutcome(EditOutcome::Kind::failed);
        failed.failure = result.error();
        return failed;
    }
    EditOutcome done = editOutcome(EditOutcome::Kind::saved);
    done.saved = std::move(saved);
    return done;
}

}  // namespace daybrook
