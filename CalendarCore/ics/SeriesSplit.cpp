#include "ics/SeriesSplit.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "days/Arithmetic.h"
#include "ics/EventCalendar.h"
#include "ics/OccurrenceEdit.h"

namespace daybrook {

namespace {

std::optional<Zone> seriesZone(const CalendarItem& series) {
    return series.timeZone(Zone::gmt());
}

// The instant just before the occurrence on the day, as UNTIL text: the day before for an
// all-day series, one second before the occurrence's start for a timed one, so that the
// occurrence of the day lies past the end in every zone and at every start time.
std::string lastMomentText(const CalendarItem& series, const DayKey& day) {
    const ItemTime::Timed* timed = series.when().timedSpan();
    if (!timed) {
        return ICSText::dateText(day.adding(-1));
    }
    const LocalDateTime start(day, timed->start.minute, timed->start.second);
    if (timed->zone.kind() == ItemZone::Kind::floating) {
        return floatingDateTimeText(start.adding(-1));
    }
    const Instant instant = start.date(timed->zone.timeZone(Zone::gmt()));
    return ICSText::utcDateTimeText(instant - kMillisecondsPerSecond);
}

// The RRULE that ends the series before the day; none when the one it has already does.
std::optional<std::string> endingRule(const CalendarItem& series, const DayKey& before) {
    const std::optional<ICSProperty> first = series.component().property("RRULE");
    if (!first) {
        return std::nullopt;
    }
    const std::optional<RecurrenceRule> rule = series.rule();
    if (rule && rule->count) {
        const int64_t count = EventCalendar::occurrenceCount(series, *rule, before);
        if (*rule->count > count) {
            return EventCalendar::ruleText(first->value, count);
        }
        return std::nullopt;
    }
    if (rule && rule->until && before > series.lastDayUntil(*rule->until)) {
        // Replacing that UNTIL would bring back the days between it and the day.
        return std::nullopt;
    }
    return EventCalendar::ruleTextWithoutEnd(first->value) +
           ";UNTIL=" + lastMomentText(series, before);
}

std::vector<ICSProperty> plainRules(std::string text) {
    return {ICSProperty("RRULE", {}, std::move(text))};
}

std::vector<std::string> propertyValues(const CalendarItem& item, std::string_view name) {
    std::vector<std::string> values;
    for (const ICSProperty& property : item.component().properties(name)) {
        values.push_back(property.value);
    }
    return values;
}

// Whether the edit left the repetition as the series had it, word for word.
bool keepsRepetition(const CalendarItem& series, const CalendarItem& edited) {
    for (std::string_view name : {"RRULE", "RDATE", "EXRULE"}) {
        if (propertyValues(series, name) != propertyValues(edited, name)) {
            return false;
        }
    }
    return true;
}

// A COUNT that the edit kept goes on with the occurrences the old series leaves; nothing is
// left to repeat when the old series had them all.
void continueCount(const CalendarItem& series, const DayKey& day, CalendarItem& later) {
    const std::optional<RecurrenceRule> rule = series.rule();
    const std::optional<ICSProperty> first = later.component().property("RRULE");
    if (!rule || !rule->count || !first) {
        return;
    }
    const int64_t before = EventCalendar::occurrenceCount(series, *rule, day);
    if (before == 0) {
        return;
    }
    const int64_t remaining = *rule->count - before;
    later.componentForUncachedEdits().setProperties(
        remaining >= 1 ? plainRules(EventCalendar::ruleText(first->value, remaining))
                       : std::vector<ICSProperty>{},
        "RRULE");
}

void insertAfterLast(ICSComponent& component, std::string_view name, ICSProperty property) {
    ICSEntries& entries = component.entries;
    std::optional<std::size_t> last;
    std::optional<std::size_t> firstOther;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (entries[index].isProperty(name)) {
            last = index;
        } else if (!firstOther && !entries[index].property()) {
            firstOther = index;
        }
    }
    const std::size_t at = last ? *last + 1 : firstOther.value_or(entries.size());
    entries.insert(at, ICSEntry(std::move(property)));
}

// An end on a day keeps ending on the same occurrence when the edit moved the start: an
// UNTIL time is the last start, so a later start time would lose the last occurrence, and a
// start moved to another day moves the last occurrence with it.
void followEnd(const CalendarItem& series, const DayKey& day, CalendarItem& later) {
    const std::optional<RecurrenceRule> rule = series.rule();
    const std::optional<ICSProperty> first = later.component().property("RRULE");
    if (!rule || rule->count || !rule->until || !first) {
        return;
    }
    const int64_t shift = later.when().firstDay().dayNumber() - day.dayNumber();
    const DayKey lastDay = series.lastDayUntil(*rule->until).adding(shift);
    later.componentForUncachedEdits().setProperties(
        plainRules(EventCalendar::ruleTextWithoutEnd(first->value) +
                   ";UNTIL=" + later.untilText(lastDay)),
        "RRULE");
}

// How the later series names the occurrences of the old one: the same day moved by as many
// days as the edit moved the split day's occurrence, in the later series' own form.
class OccurrenceRenaming {
public:
    OccurrenceRenaming(const CalendarItem& series, const CalendarItem& later, const DayKey& day)
        : later_(later),
          shift_(later.when().firstDay().dayNumber() - day.dayNumber()),
          renames_(shift_ != 0 || occurrenceValue(series, day) != occurrenceValue(later, day)) {}

    // Whether the values must be written afresh (the start moved, or its zone or kind changed).
    bool renames() const { return renames_; }
    DayKey day(const DayKey& oldDay) const { return oldDay.adding(shift_); }
    ICSDateValue value(const DayKey& oldDay) const { return occurrenceValue(later_, day(oldDay)); }

private:
    const CalendarItem& later_;
    int64_t shift_;
    bool renames_;
};

// The days on which the later series' own rule gives an occurrence, from its first day
// through the day; asked only when the edit changed the repetition.
class LaterDays {
public:
    explicit LaterDays(const CalendarItem& later) : later_(later) {}

    bool contains(const DayKey& day) {
        if (!later_.isRecurring()) {
            return day == later_.when().firstDay();
        }
        if (!through_ || *through_ < day) {
            expandThrough(day);
        }
        return days_.contains(day);
    }

private:
    void expandThrough(const DayKey& day) {
        CalendarItem bare = later_;
        bare.componentForUncachedEdits().setProperties({}, "EXDATE");
        bare.overrides().clear();
        EventCalendar alone("", EventColor::defaultCalendar());
        alone.upsert(std::move(bare), 0);
        const Zone zone = later_.timeZone(Zone::gmt()).value_or(Zone::gmt());
        days_.clear();
        for (const Occurrence& occurrence :
             alone.occurrences({later_.when().firstDay(), day}, zone)) {
            days_.insert(occurrence.recurrenceDay);
        }
        through_ = day;
    }

    const CalendarItem& later_;
    std::optional<DayKey> through_;
    std::set<DayKey> days_;
};

// The EXDATE values of the series from the day on, each read as the day it names.
struct Exception {
    std::string text;
    std::vector<ICSParameter> parameters;
    std::optional<DayKey> day;  // none for a value that does not read
};

std::vector<Exception> exceptionsFrom(const CalendarItem& series, const DayKey& day) {
    const std::optional<Zone> zone = seriesZone(series);
    std::vector<Exception> kept;
    for (const ICSProperty& property : series.component().properties("EXDATE")) {
        for (std::string_view piece : nonEmptyPieces(property.value, ',')) {
            const auto value = ICSDateValue::parse(piece, property.parameters);
            const std::optional<DayKey> named =
                value ? std::optional<DayKey>(value->day(zone)) : std::nullopt;
            if (!named || *named >= day) {
                kept.push_back({std::string(piece), property.parameters, named});
            }
        }
    }
    return kept;
}

// The later series' EXDATE: the deleted occurrences from the day on. Left in their lines
// when nothing moved and the repetition stayed; otherwise each written afresh for the
// occurrence it names, and dropped where the new repetition has no such occurrence.
void carryExceptions(const CalendarItem& series, const DayKey& day,
                     const OccurrenceRenaming& renaming, LaterDays* changedDays,
                     CalendarItem& later) {
    if (!renaming.renames() && !changedDays) {
        if (propertyValues(later, "EXDATE") != propertyValues(series, "EXDATE")) {
            later.componentForUncachedEdits().setProperties(series.component().properties("EXDATE"),
                                                            "EXDATE");
        }
        EventCalendar::keepExceptionsFrom(day, seriesZone(series), later);
        return;
    }
    later.componentForUncachedEdits().setProperties({}, "EXDATE");
    for (const Exception& exception : exceptionsFrom(series, day)) {
        if (!exception.day) {
            insertAfterLast(later.componentForUncachedEdits(), "EXDATE",
                            ICSProperty("EXDATE", exception.parameters, exception.text));
            continue;
        }
        if (changedDays && !changedDays->contains(renaming.day(*exception.day))) {
            continue;
        }
        insertAfterLast(later.componentForUncachedEdits(), "EXDATE",
                        renaming.value(*exception.day).property("EXDATE"));
    }
}

// The changed occurrences from the day after the split day on move to the later series
// under its UID, each still naming the occurrence it changes.
void carryOverrides(const CalendarItem& series, const DayKey& day,
                    const OccurrenceRenaming& renaming, LaterDays* changedDays,
                    CalendarItem& later) {
    std::vector<CalendarItem> carried;
    for (const CalendarItem& override : series.overrides()) {
        const std::optional<DayKey> named = override.recurrenceDay(&series);
        if (!named || *named <= day) {
            continue;
        }
        if (changedDays && !changedDays->contains(renaming.day(*named))) {
            continue;
        }
        CalendarItem moved = override;
        moved.setUID(later.uid());
        if (renaming.renames()) {
            moved.componentForUncachedEdits().setProperties(
                {renaming.value(*named).property("RECURRENCE-ID")}, "RECURRENCE-ID");
        }
        carried.push_back(std::move(moved));
    }
    later.overrides() = std::move(carried);
}

// The repetition the edit leaves: the series' own lines when the edit kept them, what the
// item's setters made of them for the new start when they only followed it, else the edit's.
void takeRepetition(const CalendarItem& series, OccurrenceEdit::Repetition repetition,
                    const CalendarItem& edited, CalendarItem& later) {
    if (repetition == OccurrenceEdit::Repetition::followsStart) {
        return;
    }
    const CalendarItem& source = repetition == OccurrenceEdit::Repetition::kept ? series : edited;
    for (std::string_view name : {"RRULE", "RDATE", "EXRULE"}) {
        if (propertyValues(later, name) != propertyValues(source, name)) {
            later.componentForUncachedEdits().setProperties(source.component().properties(name),
                                                            name);
        }
    }
}

// An edit that leaves nothing to repeat makes the occurrence an event of its own, as the
// editor shows it.
CalendarItem single(const CalendarItem& series, const DayKey& day, const CalendarItem& edited,
                    CalendarItem later) {
    later.setTitle(edited.title());
    later.setWhen(series.movedWhen(edited.when(), day));
    later.setLocation(edited.location());
    later.setNotes(edited.notes());
    later.setColor(edited.color());
    later.componentForUncachedEdits().setProperties({}, "EXDATE");
    later.overrides().clear();
    return later;
}

// The occurrence the editor was opened on stays as the user left it when the series had
// changed it: moved, it stays moved, now the first changed occurrence of the later series.
void keepChangedOccurrence(const OccurrenceEdit& edit, const DayKey& day,
                           const OccurrenceRenaming& renaming, CalendarItem& later) {
    CalendarItem kept = edit.editedOccurrence();
    kept.setUID(later.uid());
    if (renaming.renames()) {
        kept.componentForUncachedEdits().setProperties(
            {renaming.value(day).property("RECURRENCE-ID")}, "RECURRENCE-ID");
    }
    later.overrides().insert(later.overrides().begin(), std::move(kept));
}

}  // namespace

ICSDateValue occurrenceValue(const CalendarItem& series, const DayKey& day) {
    if (const ItemTime::Timed* timed = series.when().timedSpan()) {
        return ICSDateValue(LocalDateTime(day, timed->start.minute, timed->start.second),
                            timed->zone);
    }
    return ICSDateValue(day);
}

void touchItem(CalendarItem& item, Instant now) {
    if (item.sequence() < std::numeric_limits<int64_t>::max()) {
        item.setSequence(item.sequence() + 1);
    }
    item.setLastModified(now);
    item.setStamp(now);
}

std::optional<CalendarItem> SeriesSplit::endedBefore(const CalendarItem& series,
                                                     const DayKey& before, Instant now) {
    if (series.when().firstDay() >= before) {
        return std::nullopt;
    }
    if (!series.isRecurring()) {
        return series;
    }
    CalendarItem ended = series;
    if (std::optional<std::string> rule = endingRule(series, before)) {
        ended.componentForUncachedEdits().setProperties(plainRules(std::move(*rule)), "RRULE");
    }
    std::erase_if(ended.overrides(), [&](const CalendarItem& override) {
        const std::optional<DayKey> day = override.recurrenceDay(&series);
        return !day || *day >= before;
    });
    EventCalendar::keepExceptionsBefore(before, seriesZone(series), ended);
    touchItem(ended, now);
    return ended;
}

CalendarItem SeriesSplit::editedFrom(const CalendarItem& series, const DayKey& day,
                                     const CalendarItem& edited) {
    const OccurrenceEdit edit(series, day, edited);
    CalendarItem later = series;
    later.overrides().clear();
    later.componentForUncachedEdits().setProperties({}, "RECURRENCE-ID");
    edit.applyFields(later);
    later.setWhen(edit.seriesTime());
    takeRepetition(series, edit.repetition(), edited, later);
    const bool keepsRule = keepsRepetition(series, later);
    if (keepsRule) {
        continueCount(series, day, later);
    }
    if (!later.isRecurring()) {
        return single(series, day, edited, later);
    }
    const OccurrenceRenaming renaming(series, later, day);
    if (keepsRule && renaming.renames()) {
        followEnd(series, day, later);
    }
    std::optional<LaterDays> changedDays;
    if (!keepsRule) {
        changedDays.emplace(later);
    }
    LaterDays* changed = changedDays ? &*changedDays : nullptr;
    carryExceptions(series, day, renaming, changed, later);
    carryOverrides(series, day, renaming, changed, later);
    if (edit.changedOccurrence()) {
        keepChangedOccurrence(edit, day, renaming, later);
    }
    return later;
}

SeriesSplit SeriesSplit::of(const CalendarItem& series, const DayKey& day,
                            const CalendarItem& edited, Instant now) {
    CalendarItem later = editedFrom(series, day, edited);
    later.setUID(makeEventUID());
    if (later.sequence() != 0) {
        later.setSequence(0);
    }
    later.setCreated(now);
    later.setLastModified(now);
    later.setStamp(now);
    return SeriesSplit{endedBefore(series, day, now), std::move(later)};
}

}  // namespace daybrook
