#pragma once

#include <optional>

#include "DeviceCalendarStore.h"
#include "events/EventDraft.h"
#include "events/EventFailure.h"
#include "ics/CalendarItem.h"
#include "ics/Occurrence.h"

namespace daybrook {

// The whole event behind an occurrence as its store held it, kept while the event is edited so
// that an event deleted elsewhere meanwhile can be made again with all it had (categories,
// alarms, properties the program does not know), not with the editor's fields alone.
struct EventSnapshot {
    // An application calendar's event, with its changed occurrences.
    std::optional<CalendarItem> item;
    // A device calendar's occurrence, and its event's text where the store keeps one.
    std::optional<DeviceEvent> deviceEvent;
    std::optional<std::string> deviceText;

    bool operator==(const EventSnapshot&) const = default;
};

// Whether an occurrence found now is the one an editor opened: the same event of the same
// calendar, and of a series the same day of it, wherever its times went since.
inline bool isSameEditedOccurrence(const Occurrence& found, const Occurrence& opened) {
    if (found.calendarID != opened.calendarID || found.itemID != opened.itemID) {
        return false;
    }
    return !found.isRecurring || !opened.isRecurring || found.recurrenceDay == opened.recurrenceDay;
}

// An edit of a stored event, as the editor hands it to the service to save.
struct EventEdit {
    // The event as the editor opened it, with the later changes of the parts the user has not
    // touched since.
    EventDraft base;
    EventDraft mine;
    // The occurrence edited, as last seen.
    Occurrence occurrence;
    EventSnapshot snapshot;
    // This occurrence and the later ones.
    bool span = true;
};

// How a save settles what another program did to the event since the editor opened it.
enum class EditChoice {
    // Merge the edit onto the event as stored now; ask when that cannot be done alone.
    merge,
    // Where both changed the same part: the user's value, or the other program's.
    keepMine,
    keepTheirs,
    // The event is gone: make it again as the user's version.
    saveAsNew,
};

// What became of an edit given to the service.
struct EditOutcome {
    enum class Kind {
        saved,
        failed,
        // The user and another program changed the same part: the user chooses.
        changedElsewhere,
        // Another program deleted the event: the user chooses.
        deletedElsewhere,
    };

    Kind kind = Kind::saved;
    // The draft stored, when saved.
    EventDraft saved;
    // Why not, when failed.
    std::optional<EventFailure> failure;

    bool ok() const { return kind == Kind::saved; }
};

}  // namespace daybrook
