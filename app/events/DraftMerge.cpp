/*
 * Merges an edit with another program's changes one part at a time, using two helpers that compare
 * and copy a single part. of() starts from the user's draft, takes over what the user left alone
 * and lists the parts on which the two sides disagree; resolved() then settles just those. The two
 * switches must cover the same fields: a field compared but not copied would lose the other side's
 * change.
 */
#include "events/DraftMerge.h"

#include <algorithm>

namespace daybrook {

bool DraftMerge::samePart(DraftPart part, const EventDraft& a, const EventDraft& b) {
    switch (part) {
        case DraftPart::calendar:
            return a.calendarID == b.calendarID;
        case DraftPart::title:
            return a.title == b.title;
        case DraftPart::time:
            return a.isAllDay == b.isAllDay && a.start == b.start && a.end == b.end;
        case DraftPart::location:
            return a.location == b.location;
        case DraftPart::notes:
            return a.notes == b.notes;
        case DraftPart::color:
            return a.color == b.color;
        case DraftPart::repeat:
            return a.repeatSetting == b.repeatSetting;
    }
    // Reached only by a value outside the enumeration, which then counts as unchanged.
    return true;
}

void DraftMerge::copyPart(DraftPart part, const EventDraft& from, EventDraft& to) {
    switch (part) {
        case DraftPart::calendar:
            to.calendarID = from.calendarID;
            break;
        case DraftPart::title:
            to.title = from.title;
            break;
        case DraftPart::time:
            to.isAllDay = from.isAllDay;
            to.start = from.start;
            to.end = from.end;
            break;
        case DraftPart::location:
            to.location = from.location;
            break;
        case DraftPart::notes:
            to.notes = from.notes;
            break;
        case DraftPart::color:
            to.color = from.color;
            break;
        case DraftPart::repeat:
            to.repeatSetting = from.repeatSetting;
            break;
    }
}

DraftMerge DraftMerge::of(const EventDraft& base, const EventDraft& mine,
                          const EventDraft& theirs) {
    DraftMerge merge{mine, {}};
    for (const DraftPart part : kParts) {
        // A part left alone by the user takes theirs, changed or not.
        if (samePart(part, base, mine)) {
            copyPart(part, theirs, merge.merged);
        } else if (!samePart(part, base, theirs) && !samePart(part, mine, theirs)) {
            // With base "A", mine "B" and theirs "C" the title conflicts; with theirs "B" both
            // agree, and with theirs "A" mine simply stays.
            merge.conflicts.push_back(part);
        }
    }
    return merge;
}

EventDraft DraftMerge::resolved(bool keepMine, const EventDraft& theirs) const {
    // Conflicting parts already hold mine here, so keepMine needs no copying.
    EventDraft draft = merged;
    if (!keepMine) {
        for (const DraftPart part : conflicts) {
            copyPart(part, theirs, draft);
        }
    }
    return draft;
}

std::vector<DraftPart> DraftMerge::untouched(const EventDraft& base, const EventDraft& mine) {
    std::vector<DraftPart> parts;
    std::copy_if(std::begin(kParts), std::end(kParts), std::back_inserter(parts),
                 [&](DraftPart part) { return samePart(part, base, mine); });
    return parts;
}

}  // namespace daybrook
