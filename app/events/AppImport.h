#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "events/EventFailure.h"
#include "events/EventHubDayLists.h"
#include "ics/EventCalendar.h"
#include "ics/Occurrence.h"

namespace daybrook {

// An import into an application calendar, in three steps: the calendar it goes into, taken
// on the window's thread (AppEventCalendarStore::beginImport); the merge, the window's
// occurrences and the write, which may run on a worker (AppEventCalendarStore::runImport);
// and the calendar taken into the store, back on the window's thread.
struct AppImport {
    // The window and zone the views show, so that the worker expands the calendar for them.
    struct ShownWindow {
        Occurrence::DayRange days;
        Zone zone;
    };

    AppImport(EventCalendar calendar, std::string fileName, bool isNew, bool persists,
              uint64_t revision)
        : calendar(std::move(calendar)),
          fileName(std::move(fileName)),
          isNew(isNew),
          persists(persists),
          revision(revision) {}

    EventCalendar calendar;
    std::string fileName;
    // A calendar made for the import: nothing of it exists until the import is written.
    bool isNew = false;
    bool persists = true;
    // The store's count of changes when the calendar was taken, and once the import was
    // written.
    uint64_t revision = 0;
    uint64_t writtenRevision = 0;
    std::optional<ShownWindow> shown;

    // What the run gives.
    int taken = 0;
    std::optional<EventFailure> failure;
    bool isCancelled = false;
    // The store was changed while the import ran: it must begin again from the calendar the
    // store holds now.
    bool isStale = false;
    // The calendar's occurrences over the shown window, put on its days.
    std::optional<eventhub::SortedDays> shownOccurrences;
};

}  // namespace daybrook
