/*
 * Copies a draft onto each chosen day, sorting the days into placed and skipped as the shift
 * succeeds or fails.
 */
#include "events/DuplicatePlan.h"

#include "ics/EventShift.h"

namespace daybrook {

DuplicatePlan DuplicatePlan::make(const EventDraft& draft, const std::set<DayKey>& days,
                                  const Calendar& calendar) {
    DuplicatePlan plan;
    // The set gives the days in its own order and once each, so copies and placed grow in step.
    for (const DayKey& day : days) {
        const EventShift::Result moved =
            EventShift::move(draft.start, draft.end, draft.isAllDay, day, calendar);
        if (const auto* times = std::get_if<EventShift::Moved>(&moved)) {
            EventDraft copy = draft;
            copy.start = times->start;
            copy.end = times->end;
            // Without this each copy would start a series of its own.
            copy.repeatSetting = RepeatSetting::none();
            plan.copies.push_back(std::move(copy));
            plan.placed.push_back(day);
        } else {
            plan.skipped.push_back(day);
        }
    }
    return plan;
}

}  // namespace daybrook
