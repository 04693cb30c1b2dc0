/*
 * Turns an iCalendar VEVENT into an item with ready-to-use fields and writes edits back into the
 * same component. Reading works out the time from DTSTART with DTEND or DURATION, then fills the
 * other fields and takes over the component, whose text stays the record of the event. The setters
 * below update field and property together, so the two must not be changed apart. The repeat
 * methods work from the component's rule text and the item's current time, which makes the order
 * of a time change and a repeat change matter. A hash over the component, the overrides and the
 * fields closes the file.
 */
#include "ics/CalendarItem.h"

#include <cmath>
#include <limits>

#include "days/Arithmetic.h"
#include "days/Unicode.h"
#include "days/Uuid.h"
#include "ics/OccurrenceEdit.h"

namespace daybrook {

namespace {

// White space other than line breaks trimmed at both ends. Almost every value has none,
// and only a value that might needs the full Unicode-aware trim.
bool plainAtEnds(std::string_view text) {
    // The cast matters because `char` may be signed: bytes from 0x80 up belong to multi-byte
    // characters, which may be Unicode blanks, so they must fail this test and go to the full
    // trim.
    auto plain = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x80;
    };
    return text.empty() || (plain(text.front()) && plain(text.back()));
}

std::string trimmed(std::string text) {
    return plainAtEnds(text) ? std::move(text) : trimmedBlanks(text);
}

std::optional<ICSDateValue> dateValue(const std::optional<ICSProperty>& property) {
    if (!property) {
        return std::nullopt;
    }
    return ICSDateValue::parse(property->value, property->parameters);
}

std::optional<ICSDateValue> boundValue(std::optional<ICSDateValue> value,
                                       const DefinedZones& zones) {
    // Only a date-time carries a zone, so a missing value and a whole date come back as they were.
    const ICSDateValue::DateTime* time = value ? value->asDateTime() : nullptr;
    if (!time || zones.empty()) {
        return value;
    }
    return ICSDateValue(time->time, zones.bound(time->zone));
}

std::string unescapedText(const ICSComponent& component, ICSPropertyName name,
                          std::string& unfolded) {
    const std::optional<std::string_view> value = component.valueView(name, unfolded);
    return value ? ICSText::unescape(*value) : std::string();
}

// The zone a DTEND in another zone is read in: UTC when the zone names nothing usable.
Zone zoneOrUTC(const ItemZone& zone) {
    return zone.timeZone(Zone::gmt());
}

bool readsAcrossZones(const ItemZone& start, const ItemZone& end) {
    using Kind = ItemZone::Kind;
    // Two named zones are compared by their identifiers as text. A floating time on either side
    // counts as the same clock, since it has no instant of its own to convert.
    if (start.kind() == Kind::named && end.kind() == Kind::named) {
        return start.tzid() != end.tzid();
    }
    return (start.kind() == Kind::named && end.kind() == Kind::utc) ||
           (start.kind() == Kind::utc && end.kind() == Kind::named);
}

LocalDateTime timedEnd(const ICSDateValue::DateTime& start, const std::optional<ICSDateValue>& end,
                       const std::optional<ICSText::Duration>& duration) {
    // DTEND goes before DURATION, and with neither the event has no length. The result may lie
    // before the start; `itemTime` corrects that.
    if (end) {
        if (const DayKey* day = end->asDate()) {
            return LocalDateTime(*day, 0, 0);
        }
        const ICSDateValue::DateTime& endTime = *end->asDateTime();
        if (!readsAcrossZones(start.zone, endTime.zone)) {
            return endTime.time;
        }
        // An item keeps one zone for both ends, so the end is carried over as an instant: 10:00
        // UTC becomes 12:00 when the start's zone is two hours ahead of UTC.
        const Instant instant = endTime.time.date(zoneOrUTC(endTime.zone));
        return LocalDateTime(instant, zoneOrUTC(start.zone));
    }
    if (duration) {
        // Added on the wall clock, a day counting as 86,400 seconds: P1DT2H from 09:00 ends at
        // 11:00 the next day, whatever the clocks do in between.
        return start.time.adding(duration->days * kSecondsPerDay + duration->seconds);
    }
    return start.time;
}

// The hours, minutes and seconds of a duration that ends after its start: elapsed time, where
// its days and weeks are days of the calendar. A length beyond 32 bits is left to the wall clock.
int32_t exactPartOf(const std::optional<ICSText::Duration>& duration) {
    // 0 means there is no exact part, and `timeProperties` then writes a DTEND. P1DT2H gives 7200,
    // while P2D gives 0.
    if (!duration || duration->days < 0 || duration->seconds <= 0 ||
        duration->seconds > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    return static_cast<int32_t>(duration->seconds);
}

// The DURATION of a time whose length is partly elapsed time: its whole days of the calendar,
// then the exact part.
std::string durationText(const ItemTime::Timed& time) {
    // The maximum keeps the day count from going below zero when the end lies closer to the start
    // than the exact part. From 09:00 to 10:30 the next day with 5400 exact seconds, the length is
    // 91,800, which leaves one day and gives "P1DT1H30M".
    const int64_t length = std::max<int64_t>(
        time.exactSeconds, time.end.wallClockSeconds() - time.start.wallClockSeconds());
    const int64_t days = (length - time.exactSeconds) / kSecondsPerDay;
    std::string text = "P";
    if (days > 0) {
        text += std::to_string(days) + "D";
    }
    // A "T" needs a unit after it. `timeProperties` calls this only when `exactSeconds` is above
    // 0, so at least one of the three parts below is written.
    text += "T";
    const int64_t parts[] = {time.exactSeconds / 3600, time.exactSeconds % 3600 / 60,
                             time.exactSeconds % 60};
    const char units[] = {'H', 'M', 'S'};
    for (int index = 0; index < 3; ++index) {
        if (parts[index] > 0) {
            text += std::to_string(parts[index]) + units[index];
        }
    }
    return text;
}

DayKey allDayLastDay(const DayKey& first, const std::optional<ICSDateValue>& end,
                     const std::optional<ICSText::Duration>& duration) {
    if (end) {
        if (const DayKey* day = end->asDate()) {
            // A DTEND date is exclusive: an end of 6 May makes 5 May the last day. An end equal to
            // the start gives the day before it, which `itemTime` lifts back to the first day.
            return day->adding(-1);
        }
        const LocalDateTime& time = end->asDateTime()->time;
        // A date-time end at exactly midnight leaves its own day out, while any later time takes
        // that day in.
        return time.minute == 0 && time.second == 0 ? time.day.adding(-1) : time.day;
    }
    if (duration) {
        int64_t span = duration->days;
        if (duration->seconds > 0) {
            // Part of a day counts as a whole one, rounded up: 90,000 seconds count as two days,
            // so the event ends on the day after the first.
            span += (duration->seconds + kSecondsPerDay - 1) / kSecondsPerDay;
        }
        // The span includes the first day, hence the − 1. A span of zero, one or less than zero
        // stays on the first day.
        return span > 1 ? first.adding(span - 1) : first;
    }
    return first;
}

std::string stampText(Instant instant) {
    return ICSText::utcDateTimeText(instant);
}

Instant wholeSeconds(Instant instant) {
    // Stamps are written to the second, so an instant is cut before it is kept or the field would
    // differ from its text. Rounding down also holds before 1970: −1500 ms becomes −2000, not
    // −1000.
    return std::floor(instant / kMillisecondsPerSecond) * kMillisecondsPerSecond;
}

int weekdayOf(const DayKey& day) {
    return RecurrenceRule::weekdayOfDayNumber(day.dayNumber());
}

bool hasProperty(const ICSComponent& component, std::string_view name) {
    return component.hasProperty(name);
}

}  // namespace

std::string makeEventUID() {
    return makeUuidUppercase() + "@daybrook";
}

std::optional<int64_t> readSignedDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    uint64_t magnitude = 0;
    // A negative number may be one larger in size than a positive one, as the range of `int64_t`
    // is not symmetric.
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int64_t>::max());
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, so `magnitude` stays within the limit. At 922337203685477580
        // a positive number may still take the digit 7, but 8 is refused because (limit − 8) / 10
        // is one smaller.
        if (magnitude > (limit - digit) / 10) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (negative) {
        // The lowest value has no positive counterpart in `int64_t`, so it is returned directly
        // instead of being negated.
        return magnitude == limit ? std::numeric_limits<int64_t>::min()
                                  : -static_cast<int64_t>(magnitude);
    }
    return static_cast<int64_t>(magnitude);
}

std::string floatingDateTimeText(const LocalDateTime& time) {
    // The property name has no part in the result, as only the value is taken.
    return ICSDateValue(time, ItemZone::floating()).property("DTSTART").value;
}

// Gives nothing for a component other than VEVENT or one whose DTSTART is absent or unreadable, so
// an item made here has a time.
std::optional<CalendarItem> CalendarItem::read(ICSComponent component) {
    if (component.name != "VEVENT") {
        return std::nullopt;
    }
    const std::optional<ItemTime> when = itemTime(component.entries);
    if (!when) {
        return std::nullopt;
    }
    return read(std::move(component), *when);
}

// Takes `when` as already worked out and does not check it against the component; the caller must
// pass the time that belongs to it.
CalendarItem CalendarItem::read(ICSComponent component, const ItemTime& when,
                                SharedTextPool* texts) {
    CalendarItem item;
    item.when_ = when;
    if (std::optional<std::string> uid = component.value(ICSPropertyName::uid)) {
        item.uid_ = trimmed(std::move(*uid));
    }
    if (item.uid_.empty()) {
        item.uid_ = makeEventUID();
        // The new identifier goes into the component as well, so that the text carries the one the
        // item is known by.
        component.entries.insert(0, plainProperty("UID", item.uid_));
    }
    // The values below are only read, so they are looked at in the text where they stand.
    std::string unfolded;
    const auto shared = [texts](std::string text) {
        return texts ? texts->shared(std::move(text)) : SharedText(std::move(text));
    };
    item.title_ = shared(unescapedText(component, ICSPropertyName::summary, unfolded));
    item.location_ = shared(unescapedText(component, ICSPropertyName::location, unfolded));
    if (const std::optional<std::string_view> color =
            component.valueView(ICSPropertyName::color, unfolded)) {
        // A colour that can't be read leaves the extras unmade, and its property stays in the
        // component untouched.
        if (std::optional<EventColor> read = EventColor::fromPropertyValue(*color)) {
            item.extras_.made().color = std::move(read);
        }
    }
    if (const std::optional<std::string_view> sequence =
            component.valueView(ICSPropertyName::sequence, unfolded)) {
        // An unreadable or overflowing SEQUENCE counts as 0 in the field, while the component
        // keeps its original text.
        item.sequence_ = readSignedDecimal(trimmed(std::string(*sequence))).value_or(0);
    }
    if (const std::optional<std::string_view> modified =
            component.valueView(ICSPropertyName::lastModified, unfolded)) {
        item.lastModified_ = stampDate(*modified);
    }
    if (const std::optional<std::string_view> created =
            component.valueView(ICSPropertyName::created, unfolded)) {
        item.created_ = stampDate(*created);
    }
    // Moved last, because the views above may point into the component's own text.
    item.component_ = std::move(component);
    return item;
}

// Builds the component first and then reads it like any loaded event, so a new item's fields come
// from the same parsing as those of a stored one. An empty title, location or notes writes no
// property at all.
CalendarItem::CalendarItem(std::string_view title, const ItemTime& when, std::string_view location,
                           std::string_view notes, const std::optional<EventColor>& color,
                           Instant now) {
    const std::string stamp = stampText(wholeSeconds(now));
    ICSComponent component("VEVENT");
    auto add = [&](std::string_view name, std::string value) {
        component.entries.push_back(plainProperty(name, std::move(value)));
    };
    add("UID", makeEventUID());
    add("DTSTAMP", stamp);
    add("CREATED", stamp);
    add("LAST-MODIFIED", stamp);
    add("SEQUENCE", "0");
    if (!title.empty()) {
        add("SUMMARY", ICSText::escape(title));
    }
    // The second property is a DTEND or, for a time with an exact part, a DURATION; either way it
    // follows DTSTART.
    auto [start, end] = timeProperties(when);
    component.entries.push_back(std::move(start));
    component.entries.push_back(std::move(end));
    if (!location.empty()) {
        add("LOCATION", ICSText::escape(location));
    }
    if (!notes.empty()) {
        add("DESCRIPTION", ICSText::escape(notes));
    }
    if (color) {
        add("COLOR", color->name());
    }
    // The start was just written from a real day, so it reads back.
    *this = *read(std::move(component));
}

std::optional<ItemTime> CalendarItem::itemTime(const ICSEntries& entries) {
    return itemTime(entries, DefinedZones());
}

// An event with a readable start gets a time whatever its end says: an unreadable DTEND counts as
// absent, so a DURATION is used if there is one, and otherwise the event has the least length.
std::optional<ItemTime> CalendarItem::itemTime(const ICSEntries& entries,
                                               const DefinedZones& zones) {
    // The first of each is read where it stands in the text: a calendar reads this for every
    // event it loads, and making whole properties of them took a quarter of a load.
    std::optional<ICSEntryRef> startEntry;
    std::optional<ICSEntryRef> endEntry;
    std::optional<ICSEntryRef> durationEntry;
    for (const ICSEntryRef entry : entries) {
        if (!startEntry && entry.isProperty(ICSPropertyName::dtstart)) {
            startEntry = entry;
        } else if (!endEntry && entry.isProperty(ICSPropertyName::dtend)) {
            endEntry = entry;
        } else if (!durationEntry && entry.isProperty(ICSPropertyName::duration)) {
            durationEntry = entry;
        }
    }
    if (!startEntry) {
        return std::nullopt;
    }
    const std::optional<ICSDateValue> start = boundValue(ICSDateValue::read(*startEntry), zones);
    if (!start) {
        return std::nullopt;
    }
    const std::optional<ICSDateValue> end =
        endEntry ? boundValue(ICSDateValue::read(*endEntry), zones) : std::nullopt;
    std::optional<ICSText::Duration> duration;
    if (durationEntry) {
        std::string unfolded;
        duration = ICSText::duration(*durationEntry->valueView(unfolded));
    }
    if (const ICSDateValue::DateTime* startTime = start->asDateTime()) {
        LocalDateTime endTime = timedEnd(*startTime, end, duration);
        // An end before the start becomes an event of no length at its start, so the rest of the
        // code can count on start ≤ end.
        if (endTime < startTime->time) {
            endTime = startTime->time;
        }
        // DTEND decides the end when both are present, so the exact part of a DURATION is kept
        // only when that duration set the end.
        const int32_t exactSeconds = end ? 0 : exactPartOf(duration);
        return ItemTime::timed(startTime->time, endTime, startTime->zone, exactSeconds);
    }
    const DayKey first = *start->asDate();
    const DayKey last = allDayLastDay(first, end, duration);
    return ItemTime::allDay(first, std::max(first, last));
}

// The reverse of `itemTime`. The first property is DTSTART; the name of the second tells the
// caller whether the end was written as DTEND or DURATION.
std::pair<ICSProperty, ICSProperty> CalendarItem::timeProperties(const ItemTime& time) {
    if (const ItemTime::Timed* timed = time.timedSpan()) {
        const LocalDateTime end = std::max(timed->start, timed->end);
        ICSProperty start = ICSDateValue(timed->start, timed->zone).property("DTSTART");
        if (timed->exactSeconds > 0) {
            return {std::move(start), plainProperty("DURATION", durationText(*timed))};
        }
        return {std::move(start), ICSDateValue(end, timed->zone).property("DTEND")};
    }
    const ItemTime::AllDay& range = *time.allDayRange();
    const DayKey last = std::max(range.from, range.through);
    // The written end is exclusive: a range through 5 May gets a DTEND of 6 May, and
    // `allDayLastDay` takes that day off again on reading.
    return {ICSDateValue(range.from).property("DTSTART"),
            ICSDateValue(last.adding(1)).property("DTEND")};
}

std::optional<Instant> CalendarItem::stampDate(std::string_view value) {
    // The trimmed copy needs a name of its own, as the view passed on below points into it.
    const std::string trimmedCopy = plainAtEnds(value) ? std::string() : trimmedBlanks(value);
    const std::optional<ICSText::DateTimeText> read =
        ICSText::dateTime(plainAtEnds(value) ? value : std::string_view(trimmedCopy));
    if (!read) {
        return std::nullopt;
    }
    // The clock fields are taken as UTC, the form in which `stampText` writes these stamps.
    return static_cast<Instant>(read->time.wallClockSeconds()) * kMillisecondsPerSecond;
}

// Replaces the property with the escaped value. An empty value passes an empty list, which removes
// the property instead of leaving a blank one.
void CalendarItem::setTextProperty(const std::string& value, std::string_view name) {
    std::vector<ICSProperty> properties;
    if (!value.empty()) {
        properties.push_back(plainProperty(name, ICSText::escape(value)));
    }
    component_.setProperties(std::move(properties), name);
}

void CalendarItem::setUID(const std::string& uid) {
    if (uid == uid_) {
        return;
    }
    uid_ = uid;
    component_.setProperties({plainProperty("UID", uid)}, "UID");
    if (Extras* extras = extras_.find()) {
        // Changed occurrences belong to their series by sharing its UID, so they have to be
        // renamed with it or they would come loose.
        for (CalendarItem& override : extras->overrides) {
            override.setUID(uid);
        }
    }
}

void CalendarItem::setTitle(const std::string& title) {
    if (title != title_) {
        title_ = title;
        setTextProperty(title, "SUMMARY");
    }
}

void CalendarItem::setLocation(const std::string& location) {
    if (location != location_) {
        location_ = location;
        setTextProperty(location, "LOCATION");
    }
}

// Notes have no field of their own: each call unescapes DESCRIPTION again, so keep the result when
// it is needed more than once.
std::string CalendarItem::notes() const {
    std::string unfolded;
    return unescapedText(component_, ICSPropertyName::description, unfolded);
}

void CalendarItem::setNotes(const std::string& notes) {
    if (notes != this->notes()) {
        setTextProperty(notes, "DESCRIPTION");
    }
}

void CalendarItem::setColor(const std::optional<EventColor>& color) {
    // Compared before `made()` is called, so clearing the colour of an item that has none makes no
    // extras.
    if (color == this->color()) {
        return;
    }
    extras_.made().color = color;
    std::vector<ICSProperty> properties;
    if (color) {
        properties.push_back(plainProperty("COLOR", color->name()));
    }
    component_.setProperties(std::move(properties), "COLOR");
}

void CalendarItem::setSequence(int64_t sequence) {
    if (sequence != sequence_) {
        sequence_ = sequence;
        component_.setProperties({plainProperty("SEQUENCE", std::to_string(sequence))}, "SEQUENCE");
    }
}

namespace {

void setStampProperty(ICSComponent& component, const std::optional<Instant>& instant,
                      std::string_view name) {
    std::vector<ICSProperty> properties;
    if (instant) {
        properties.push_back(plainProperty(name, stampText(*instant)));
    }
    component.setProperties(std::move(properties), name);
}

}  // namespace

void CalendarItem::setLastModified(const std::optional<Instant>& instant) {
    // Cut before the comparison, or setting the same instant with its milliseconds would look like
    // a change each time: 1500 ms is kept as 1000, and setting 1500 again does nothing.
    const std::optional<Instant> cut =
        instant ? std::optional<Instant>(wholeSeconds(*instant)) : std::nullopt;
    if (OptionalInstant(cut) != lastModified_) {
        lastModified_ = cut;
        setStampProperty(component_, cut, "LAST-MODIFIED");
    }
}

void CalendarItem::setCreated(const std::optional<Instant>& instant) {
    const std::optional<Instant> cut =
        instant ? std::optional<Instant>(wholeSeconds(*instant)) : std::nullopt;
    if (OptionalInstant(cut) != created_) {
        created_ = cut;
        setStampProperty(component_, cut, "CREATED");
    }
}

void CalendarItem::setStamp(Instant instant) {
    // DTSTAMP has no field to compare with, so it is written on every call.
    setStampProperty(component_, wholeSeconds(instant), "DTSTAMP");
}

void CalendarItem::setWhen(const ItemTime& when) {
    if (when == when_) {
        return;
    }
    // Must be taken before `when_` changes, since `plainFrequency` judges the rule against the
    // current start.
    const std::optional<RecurrenceRule::Frequency> frequencyBefore = plainFrequency();
    when_ = when;
    auto [start, end] = timeProperties(when);
    const bool endsByDuration = end.name == "DURATION";
    component_.setProperties({std::move(start)}, "DTSTART");
    // An event may have a DTEND or a DURATION but not both, so whichever the new time does not use
    // is removed.
    component_.setProperties({}, endsByDuration ? "DTEND" : "DURATION");
    component_.setProperties({std::move(end)}, endsByDuration ? "DURATION" : "DTEND");
    // A rule that only restated the old start follows the new one: a weekly rule with BYDAY=MO,
    // moved from Monday to Tuesday, becomes FREQ=WEEKLY. A rule that was not plain before the move
    // keeps its text.
    if (frequencyBefore && !plainFrequency()) {
        const std::string text = "FREQ=" + std::string(RecurrenceRule::rawValue(*frequencyBefore));
        component_.setProperties({plainProperty("RRULE", text)}, "RRULE");
    }
}

bool CalendarItem::isRecurring() const {
    return hasProperty(component_, "RRULE") || hasProperty(component_, "RDATE") ||
           hasProperty(component_, "EXRULE");
}

// Returns a rule only when one RRULE describes the series, apart from its EXDATEs. No result
// therefore means either no rule or one too complex to show; `isRecurring` tells the two apart.
std::optional<RecurrenceRule> CalendarItem::rule() const {
    std::optional<ICSProperty> found;
    for (const ICSEntryRef entry : component_.entries) {
        if (entry.isProperty("RDATE") || entry.isProperty("EXRULE")) {
            return std::nullopt;
        }
        if (entry.isProperty("RRULE")) {
            if (found) {
                return std::nullopt;
            }
            found = entry.property();
        }
    }
    if (!found) {
        return std::nullopt;
    }
    return RecurrenceRule::parse(found->value);
}

// The frequency of a rule that says nothing beyond the start itself: interval 1, no end, and any
// day or month parts merely repeating the start's. FREQ=MONTHLY;BYMONTHDAY=15 is plain for a start
// on the 15th, but not for one on the 16th.
std::optional<RecurrenceRule::Frequency> CalendarItem::plainFrequency() const {
    const std::optional<RecurrenceRule> rule = this->rule();
    if (!rule || rule->interval != 1 || rule->count || rule->until) {
        return std::nullopt;
    }
    const DayKey start = when_.firstDay();
    const bool sameDayOnly = rule->byMonthDay.empty() ||
                             (rule->byMonthDay.size() == 1 && rule->byMonthDay[0] == start.day());
    const bool sameMonthOnly =
        rule->byMonth.empty() || (rule->byMonth.size() == 1 && rule->byMonth[0] == start.month());
    using Frequency = RecurrenceRule::Frequency;
    switch (rule->frequency) {
        case Frequency::daily:
            if (!rule->byDay.empty() || !rule->byMonthDay.empty() || !rule->byMonth.empty()) {
                return std::nullopt;
            }
            break;
        case Frequency::weekly: {
            const bool sameWeekday =
                rule->byDay.empty() || (rule->byDay.size() == 1 && rule->byDay[0].ordinal == 0 &&
                                        rule->byDay[0].weekday == weekdayOf(start));
            if (!sameWeekday || !rule->byMonth.empty()) {
                return std::nullopt;
            }
            break;
        }
        case Frequency::monthly:
            if (!rule->byDay.empty() || !sameDayOnly || !rule->byMonth.empty()) {
                return std::nullopt;
            }
            break;
        case Frequency::yearly:
            if (!rule->byDay.empty() || !sameDayOnly || !sameMonthOnly) {
                return std::nullopt;
            }
            break;
    }
    return rule->frequency;
}

// A series whose rule can't be read into the editor's terms is reported as unsupported rather than
// as none, so that `setRepeat` can hand it back without touching the text.
RepeatSetting CalendarItem::repeatSetting() const {
    if (!isRecurring()) {
        return RepeatSetting::none();
    }
    const std::optional<RecurrenceRule> rule = this->rule();
    if (!rule) {
        return RepeatSetting::unsupported();
    }
    std::optional<RepeatSpec> spec = RepeatSpec::fromRule(*rule, timeZone(Zone::gmt()));
    if (!spec) {
        return RepeatSetting::unsupported();
    }
    if (spec->end.kind() == RepeatSpec::End::Kind::onDay && rule->until) {
        // The editor shows the last day the series has, which an UNTIL just before a day's
        // occurrence does not name; writing that day back would bring the occurrence back.
        spec->end = RepeatSpec::End::onDay(lastDayUntil(*rule->until));
    }
    return RepeatSetting::rule(std::move(*spec));
}

void CalendarItem::setRepeat(const RepeatSetting& setting) {
    switch (setting.kind()) {
        case RepeatSetting::Kind::unsupported:
            return;
        case RepeatSetting::Kind::rule: {
            // An unchanged setting returns here, which keeps the original rule text along with the
            // series' exceptions and overrides.
            if (repeatSetting() == setting) {
                return;
            }
            // The text depends on the current start, both its day and, through `untilText`, its
            // time and zone. When time and repeat both change, call `setWhen` first.
            const std::string text = setting.spec()->ruleText(
                when_.firstDay(), [this](const DayKey& day) { return untilText(day); });
            component_.setProperties({plainProperty("RRULE", text)}, "RRULE");
            break;
        }
        case RepeatSetting::Kind::none:
            if (repeatSetting().kind() == RepeatSetting::Kind::none) {
                return;
            }
            component_.setProperties({}, "RRULE");
            break;
    }
    // Extra dates, excluded dates and overrides refer to occurrences of the old series, so they go
    // when the rule is replaced or removed.
    component_.setProperties({}, "RDATE");
    component_.setProperties({}, "EXRULE");
    component_.setProperties({}, "EXDATE");
    if (Extras* extras = extras_.find()) {
        extras->overrides.clear();
    }
}

const CalendarItem::Extras& CalendarItem::ExtrasHolder::none() {
    // One empty value, built on first use, serves all items without extras, so reading from such
    // an item allocates nothing. It is shared and must stay constant.
    static const Extras empty;
    return empty;
}

// UNTIL takes the form of the start: a date for an all-day event, a local time for a floating one
// and UTC otherwise. It includes its own moment, so it is set to the start time on the last day:
// 09:00 in a zone two hours ahead gives 07:00 UTC.
std::string CalendarItem::untilText(const DayKey& lastDay) const {
    const ItemTime::Timed* timed = when_.timedSpan();
    if (!timed) {
        return ICSText::dateText(lastDay);
    }
    const LocalDateTime wallClock(lastDay, timed->start.minute, timed->start.second);
    if (timed->zone.kind() == ItemZone::Kind::floating) {
        return floatingDateTimeText(wallClock);
    }
    return ICSText::utcDateTimeText(wallClock.date(zoneOrUTC(timed->zone)));
}

void CalendarItem::useDefinedZones(const DefinedZones& zones) {
    if (zones.empty()) {
        return;
    }
    // All-day events have no zone to bind. For timed ones the time is read again from the
    // component, whose text stays unchanged; if that fails, the earlier time is kept.
    if (when_.timedSpan()) {
        if (std::optional<ItemTime> when = itemTime(component_.entries, zones)) {
            when_ = std::move(*when);
        }
    }
    if (extras_.find()) {
        for (CalendarItem& override : overrides()) {
            override.useDefinedZones(zones);
        }
    }
}

// The reverse of `untilText`, for UNTIL values written by others too: the last day on which an
// occurrence at the series' start time still falls at or before the given moment.
DayKey CalendarItem::lastDayUntil(const ICSDateValue& until) const {
    if (const DayKey* untilDay = until.asDate()) {
        return *untilDay;
    }
    const ICSDateValue::DateTime& moment = *until.asDateTime();
    const ItemTime::Timed* timed = when_.timedSpan();
    if (!timed) {
        // An all-day series has no start time to compare, so the date as written counts, with no
        // zone conversion.
        return moment.time.day;
    }
    if (moment.zone.kind() == ItemZone::Kind::floating ||
        timed->zone.kind() == ItemZone::Kind::floating) {
        const LocalDateTime start(moment.time.day, timed->start.minute, timed->start.second);
        // A floating side has no instant, so the clock times are compared as written: with a 09:00
        // start, an UNTIL of 10 May 08:00 comes before that day's occurrence and gives 9 May.
        return start > moment.time ? moment.time.day.adding(-1) : moment.time.day;
    }
    const Zone zone = zoneOrUTC(timed->zone);
    const Instant end = moment.time.date(moment.zone.timeZone(zone));
    // The day must be the one in the series' zone. For a 09:00 start two hours ahead of UTC, 10
    // May 07:00 UTC gives 10 May, while 06:59 UTC gives 9 May.
    const DayKey day = LocalDateTime(end, zone).day;
    const LocalDateTime start(day, timed->start.minute, timed->start.second);
    return start.date(zone) > end ? day.adding(-1) : day;
}

std::optional<Zone> CalendarItem::timeZone(const Zone& fallback) const {
    if (const ItemTime::Timed* timed = when_.timedSpan()) {
        return timed->zone.timeZone(fallback);
    }
    // All-day events have no zone at all, which differs from a zone that can't be resolved: that
    // one gives `fallback`.
    return std::nullopt;
}

std::optional<DayKey> CalendarItem::recurrenceDay(const CalendarItem* master) const {
    const std::optional<ICSDateValue> value =
        dateValue(component_.property(ICSPropertyName::recurrenceID));
    if (!value) {
        return std::nullopt;
    }
    // An override may have been moved to another zone, so its RECURRENCE-ID is read in the zone of
    // the series. Without a `master` the item's own zone is used.
    const CalendarItem& series = master ? *master : *this;
    return value->day(series.timeZone(Zone::gmt()));
}

std::vector<ICSDateValue> CalendarItem::exceptionDates() const {
    std::vector<ICSDateValue> values;
    for (const ICSEntryRef entry : component_.entries) {
        if (!entry.isProperty("EXDATE")) {
            continue;
        }
        // One EXDATE may list several dates that share its parameters, so each piece is parsed
        // with them. Pieces that can't be read are skipped; the rest keep their order, duplicates
        // included.
        const std::optional<ICSProperty> property = entry.property();
        for (std::string_view piece : nonEmptyPieces(property->value, ',')) {
            if (auto value = ICSDateValue::parse(piece, property->parameters)) {
                values.push_back(std::move(*value));
            }
        }
    }
    return values;
}

// Two values that fall on the same day in `zone` give one entry, so the set may be smaller than
// the list of exceptions.
std::set<DayKey> CalendarItem::excludedDays(const std::optional<Zone>& zone) const {
    std::set<DayKey> days;
    for (const ICSDateValue& value : exceptionDates()) {
        days.insert(value.day(zone));
    }
    return days;
}

ItemTime CalendarItem::movedWhen(const ItemTime& time, const DayKey& day) const {
    // Only the item's own time is shifted to `day`. A `time` that differs from it was changed on
    // purpose and is returned as given.
    if (time != when_ || day == when_.firstDay()) {
        return time;
    }
    return slotTime(when_, day);
}

}  // namespace daybrook

std::size_t std::hash<daybrook::CalendarItem>::operator()(
    const daybrook::CalendarItem& item) const noexcept {
    std::size_t seed = std::hash<daybrook::ICSComponent>()(item.component());
    auto combine = [&seed](std::size_t value) {
        // The shifts of the running seed make the order of the parts count, so the same values
        // combined in another order generally give another hash.
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    for (const daybrook::CalendarItem& override : item.overrides()) {
        // Goes through this same operator again, so an override counts with all its own parts.
        combine((*this)(override));
    }
    for (const daybrook::ICSComponent& definition : item.zoneDefinitions()) {
        combine(std::hash<daybrook::ICSComponent>()(definition));
    }
    combine(std::hash<std::string>()(item.uid()));
    combine(std::hash<std::string>()(item.title()));
    combine(std::hash<daybrook::ItemTime>()(item.when()));
    combine(std::hash<std::string>()(item.location()));
    combine(std::hash<std::string>()(item.notes()));
    // An absent colour or stamp adds 0. That may coincide with a real value's hash, which a hash
    // is allowed to do.
    combine(item.color() ? std::hash<daybrook::EventColor>()(*item.color()) : 0);
    combine(std::hash<int64_t>()(item.sequence()));
    combine(item.lastModified() ? std::hash<double>()(*item.lastModified()) : 0);
    combine(item.created() ? std::hash<double>()(*item.created()) : 0);
    return seed;
}
