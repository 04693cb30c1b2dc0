#pragma once

#include "days/DayKey.h"
#include "days/LocalDateTime.h"
#include "ics/CalendarItem.h"

namespace daybrook {

// An edit made in the editor opened on one occurrence of a series, read as what the user
// changed. The editor shows the occurrence as it stands, moved or retitled on its own, so
// its result is compared with that occurrence and not with the series: a title typed over
// the occurrence's own title is a change, the occurrence's own earlier move is none.
class OccurrenceEdit {
public:
    // How the edit left the series' repetition.
    enum class Repetition {
        kept,          // word for word
        followsStart,  // as the item's setters make a plain rule follow a moved start
        changed,
    };

    // `edited` is a copy of the series' event on which the editor's fields were set through
    // the item's setters; `day` names the occurrence the editor was opened on.
    OccurrenceEdit(const CalendarItem& series, const DayKey& day, const CalendarItem& edited);

    // The occurrence's own changed event, when it has one.
    const CalendarItem* changedOccurrence() const { return changed_; }
    // The time the series' occurrence of the day takes: its own time on the day, moved as
    // the user moved the occurrence from the time the editor showed.
    const ItemTime& seriesTime() const { return seriesTime_; }
    bool changesTime() const { return seriesTime_ != slot_; }
    Repetition repetition() const;

    // Gives the item the title, location, notes and colour the user changed; the others
    // stay as the item has them.
    void applyFields(CalendarItem& item) const;
    // The occurrence's own changed event as the editor leaves it: the changed fields and, when
    // the user changed the time, the editor's time. Only when there is a changed occurrence.
    CalendarItem editedOccurrence() const;

private:
    const CalendarItem& series_;
    const CalendarItem& edited_;
    const CalendarItem* changed_ = nullptr;
    ItemTime slot_;
    ItemTime shown_;
    ItemTime seriesTime_;
};

// The series' own time moved to the day: the occurrence the series has there unchanged.
ItemTime slotTime(const ItemTime& seriesTime, const DayKey& day);

}  // namespace daybrook
