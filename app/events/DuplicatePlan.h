#pragma once

#include <set>
#include <vector>

#include "days/Calendar.h"
#include "days/DayKey.h"
#include "events/EventDraft.h"

namespace daybrook {

// The copies of an event for the chosen days, each at the event's wall-clock time on its
// day and none repeating; the days on which that time does not exist (a daylight-saving
// gap) get none.
struct DuplicatePlan {
    std::vector<EventDraft> copies;
    // The day of each copy, in the same order.
    std::vector<DayKey> placed;
    std::vector<DayKey> skipped;

    static DuplicatePlan make(const EventDraft& draft, const std::set<DayKey>& days,
                              const Calendar& calendar);
};

}  // namespace daybrook
