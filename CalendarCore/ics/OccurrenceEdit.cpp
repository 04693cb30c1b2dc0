/*
 * Compares an edited copy of a series' event with what the editor showed for one day, and reports
 * the result as a moved time, changed fields and a verdict on the repetition. The constructor
 * settles the times in order: the slot the series gives the day, the time shown there, then the
 * slot moved as the edit moved the shown time. The other methods read those results. The series
 * and the edited item are held by reference, so both must outlive the object.
 */
#include "ics/OccurrenceEdit.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace daybrook {

namespace {

// A wall-clock time of one zone as the clock of another shows it; kept as written when the
// zones are the same or either floats.
LocalDateTime readIn(const LocalDateTime& time, const ItemZone& from, const ItemZone& to) {
    if (from == to || from.kind() == ItemZone::Kind::floating ||
        to.kind() == ItemZone::Kind::floating) {
        return time;
    }
    // The instant links the two clocks: 09:00 at UTC+2 reads 07:00 in UTC.
    return LocalDateTime(time.date(from.timeZone(Zone::gmt())), to.timeZone(Zone::gmt()));
}

ItemTime shiftedByDays(const ItemTime& time, int64_t days) {
    if (const ItemTime::Timed* timed = time.timedSpan()) {
        return ItemTime::timed(timed->start.adding(days * kSecondsPerDay),
                               timed->end.adding(days * kSecondsPerDay), timed->zone,
                               timed->exactSeconds);
    }
    const ItemTime::AllDay* range = time.allDayRange();
    return ItemTime::allDay(range->from.adding(days), range->through.adding(days));
}

std::optional<ItemTime> timedMovedLike(const ItemTime::Timed& slot, const ItemTime::Timed& shown,
                                       const ItemTime::Timed& edited) {
    // Shifts are measured on the edited zone's clock. Shown 09:00-10:00 and edited to 10:00-11:30
    // gives 3600 and 5400 seconds, so a slot of 08:00-09:00 becomes 09:00-10:30.
    const ItemZone& zone = edited.zone;
    const int64_t startShift =
        edited.start.wallClockSeconds() - readIn(shown.start, shown.zone, zone).wallClockSeconds();
    const int64_t endShift =
        edited.end.wallClockSeconds() - readIn(shown.end, shown.zone, zone).wallClockSeconds();
    if (startShift == 0 && endShift == 0) {
        return std::nullopt;
    }
    const LocalDateTime start = readIn(slot.start, slot.zone, zone).adding(startShift);
    const LocalDateTime end = readIn(slot.end, slot.zone, zone).adding(endShift);
    // The shown occurrence may be longer than the slot. Cutting 09:00-12:00 to 09:00-10:00 shifts
    // the end by -2 hours, which would end a 09:00-10:00 slot at 08:00; it is held at the start
    // instead.
    return ItemTime::timed(start, std::max(start, end), zone);
}

std::optional<ItemTime> allDayMovedLike(const ItemTime::AllDay& slot, const ItemTime::AllDay& shown,
                                        const ItemTime::AllDay& edited) {
    const int64_t fromShift = edited.from.dayNumber() - shown.from.dayNumber();
    const int64_t throughShift = edited.through.dayNumber() - shown.through.dayNumber();
    if (fromShift == 0 && throughShift == 0) {
        return std::nullopt;
    }
    const DayKey from = slot.from.adding(fromShift);
    return ItemTime::allDay(from, std::max(from, slot.through.adding(throughShift)));
}

// The slot moved by as much as the edit moved the shown time, start and end each; a change
// between timed and all-day takes the edited time onto the slot's day.
ItemTime movedLike(const ItemTime& slot, const ItemTime& shown, const ItemTime& edited) {
    // Must come first: an untouched all-day override of a timed series would otherwise reach the
    // mixed case below and make the slot all-day.
    if (edited == shown) {
        return slot;
    }
    std::optional<ItemTime> moved;
    if (slot.timedSpan() && shown.timedSpan() && edited.timedSpan()) {
        moved = timedMovedLike(*slot.timedSpan(), *shown.timedSpan(), *edited.timedSpan());
    } else if (slot.allDayRange() && shown.allDayRange() && edited.allDayRange()) {
        moved = allDayMovedLike(*slot.allDayRange(), *shown.allDayRange(), *edited.allDayRange());
    } else {
        // The day offset of the edit survives: slot on the 3rd, shown on the 5th, edited to the
        // 6th gives the 4th.
        return shiftedByDays(edited, slot.firstDay().dayNumber() - shown.firstDay().dayNumber());
    }
    return moved.value_or(slot);
}

std::vector<std::string> repetitionLines(const CalendarItem& item, std::string_view name) {
    std::vector<std::string> values;
    for (const ICSProperty& property : item.component().properties(name)) {
        values.push_back(property.value);
    }
    return values;
}

// Compares the values as text and in order. EXDATE is not among the names, so excluded days do not
// count as a change.
bool sameRepetition(const CalendarItem& one, const CalendarItem& other) {
    for (std::string_view name : {"RRULE", "RDATE", "EXRULE"}) {
        if (repetitionLines(one, name) != repetitionLines(other, name)) {
            return false;
        }
    }
    return true;
}

}  // namespace

ItemTime slotTime(const ItemTime& seriesTime, const DayKey& day) {
    if (const ItemTime::Timed* timed = seriesTime.timedSpan()) {
        // The length is taken on the wall clock: 22:00 to 01:30 is 12600 seconds and ends at 01:30
        // on the day after any slot.
        const int64_t length = timed->end.wallClockSeconds() - timed->start.wallClockSeconds();
        const LocalDateTime start(day, timed->start.minute, timed->start.second);
        return ItemTime::timed(start, start.adding(length), timed->zone, timed->exactSeconds);
    }
    const int64_t span = seriesTime.lastDay().dayNumber() - seriesTime.firstDay().dayNumber();
    return ItemTime::allDay(day, day.adding(span));
}

OccurrenceEdit::OccurrenceEdit(const CalendarItem& series, const DayKey& day,
                               const CalendarItem& edited)
    : series_(series),
      edited_(edited),
      slot_(slotTime(series.when(), day)),
      shown_(slot_),
      seriesTime_(slot_) {
    for (const CalendarItem& override : series.overrides()) {
        // Matches the day the override replaces, so one moved to another date is still found.
        if (override.recurrenceDay(&series) == day) {
            changed_ = &override;
            shown_ = override.when();
            break;
        }
    }
    // The series' own time handed over for a later day is the series left as it was.
    const bool keepsTime = edited.when() == series.when() && day != series.when().firstDay();
    if (!keepsTime) {
        seriesTime_ = movedLike(slot_, shown_, edited.when());
    }
}

OccurrenceEdit::Repetition OccurrenceEdit::repetition() const {
    if (sameRepetition(series_, edited_)) {
        return Repetition::kept;
    }
    // Replays just the time change on a copy; if the rules then match, the new start explains the
    // whole difference.
    CalendarItem moved = series_;
    moved.setWhen(edited_.when());
    return sameRepetition(moved, edited_) ? Repetition::followsStart : Repetition::changed;
}

void OccurrenceEdit::applyFields(CalendarItem& item) const {
    // The baseline is what the editor showed, not the item passed in.
    const CalendarItem& shown = changed_ ? *changed_ : series_;
    if (edited_.title() != shown.title()) {
        item.setTitle(edited_.title());
    }
    if (edited_.location() != shown.location()) {
        item.setLocation(edited_.location());
    }
    if (edited_.notes() != shown.notes()) {
        item.setNotes(edited_.notes());
    }
    if (edited_.color() != shown.color()) {
        item.setColor(edited_.color());
    }
}

CalendarItem OccurrenceEdit::editedOccurrence() const {
    CalendarItem occurrence = *changed_;
    applyFields(occurrence);
    // Without this check, an untouched series time would drag the occurrence to the series' first
    // day.
    if (changesTime()) {
        occurrence.setWhen(edited_.when());
    }
    return occurrence;
}

}  // namespace daybrook
