#pragma once

#include <vector>

#include "events/EventDraft.h"

namespace daybrook {

// The parts of a draft that are merged one by one. The times (all day, start and end) are one
// part: a start taken from one side and an end from the other would be nobody's event.
enum class DraftPart { calendar, title, time, location, notes, color, repeat };

// An edit made on an event that another program changed meanwhile, merged part by part: the
// base is the event as the editor opened it, mine the editor's draft, theirs the event as it
// is stored now. A part only one side changed takes that side's value; a part both changed
// to different values is a conflict, for the user to decide.
struct DraftMerge {
    // Every part merged; a conflicting part holds mine until resolved() says otherwise.
    EventDraft merged;
    std::vector<DraftPart> conflicts;

    static DraftMerge of(const EventDraft& base, const EventDraft& mine, const EventDraft& theirs);
    // The merged draft with the conflicting parts taken from mine, or from theirs.
    EventDraft resolved(bool keepMine, const EventDraft& theirs) const;
    // The parts the draft holds as the base held them: those the user did not touch.
    static std::vector<DraftPart> untouched(const EventDraft& base, const EventDraft& mine);
    // The draft with the part copied from another.
    static void copyPart(DraftPart part, const EventDraft& from, EventDraft& to);
    static bool samePart(DraftPart part, const EventDraft& a, const EventDraft& b);

    static constexpr DraftPart kParts[] = {DraftPart::calendar, DraftPart::title, DraftPart::time,
                                           DraftPart::location, DraftPart::notes, DraftPart::color,
                                           DraftPart::repeat};
};

}  // namespace daybrook
