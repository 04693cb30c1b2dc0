/*
 * Expands the items of an event calendar into the occurrences that touch a range of days. Each
 * item passes through `expand`, which gets start days from its rule, drops excluded and overridden
 * days, and places the rest, then its overrides, as light `Placed` records. These records are cut
 * to the limit and sorted, and only the survivors receive their texts as `Occurrence` values. One
 * `ZoneClocks` object is shared by the whole expansion, so zone offsets and TZID lookups are
 * reused. Day ranges are inclusive, while a timed end is exclusive when its last day is worked
 * out.
 */
#include "Occurrence.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "EventCalendar.h"
#include "Unicode.h"

namespace daybrook {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr Instant kMillisecondsPerSecondValue = kMillisecondsPerSecond;

// Counts seconds on the wall clock without any zone, so the difference of two values is a length
// as written, not elapsed time across a clock change.
int64_t wallClockSeconds(const LocalDateTime& time) {
    return time.day.dayNumber() * kSecondsPerDay + time.minute * 60 + time.second;
}

// One zone's offsets, remembered for the stretches between its transitions: an expansion
// converts thousands of wall-clock times in a handful of zones, and asking ICU each time
// would dominate its cost. The answers are those of LocalDateTime::date and of reading an
// instant's day in a calendar of the zone.
class ZoneClock {
public:
    explicit ZoneClock(Zone zone) : zone_(std::move(zone)) {}

    const Zone& zone() const { return zone_; }

    // Looks for a remembered stretch holding the instant and asks the zone only on a miss. The
    // result is returned by value, so clearing the cache later cannot invalidate it.
    int32_t offsetSeconds(Instant at) {
        for (const Stretch& stretch : stretches_) {
            if (stretch.from <= at && at < stretch.to) {
                return stretch.offset;
            }
        }
        const int32_t offset = zone_.offsetSeconds(at);
        const Instant infinity = std::numeric_limits<Instant>::infinity();
        // Asking half a millisecond later lets a transition exactly at `at` open its own stretch,
        // in line with the inclusive lower bound tested above.
        const Instant from = zone_.previousTransition(at + 0.5).value_or(-infinity);
        const Instant to = zone_.nextTransition(at).value_or(infinity);
        // A cap on the list keeps the linear scan short; dropped stretches are simply looked up
        // again.
        if (stretches_.size() >= 16) {
            stretches_.clear();
        }
        stretches_.push_back({from, to, offset});
        return offset;
    }

    // The one instant of a wall-clock time: the earlier of a repeated time, and a skipped
    // time read with the offset before the gap.
    Instant instant(const LocalDateTime& time) {
        // Seconds are left out here and added at the end, because candidates are checked by whole
        // minutes.
        const Instant minuteStart =
            static_cast<Instant>((time.day.dayNumber() * kSecondsPerDay + time.minute * 60)) *
            kMillisecondsPerSecondValue;
        std::optional<Instant> earliest;
        int32_t tried[3];
        int triedCount = 0;
        // The wall-clock time is probed as if it were UTC. Going a day to either side covers the
        // zone's distance from UTC, so the offsets before and after a nearby transition are both
        // tried.
        for (const Instant probe :
             {minuteStart - kMillisecondsPerDay, minuteStart, minuteStart + kMillisecondsPerDay}) {
            const int32_t offset = offsetSeconds(probe);
            if (std::find(tried, tried + triedCount, offset) != tried + triedCount) {
                continue;
            }
            tried[triedCount++] = offset;
            const Instant candidate = minuteStart - offset * kMillisecondsPerSecondValue;
            // A candidate counts only if the zone shows the wanted minute at that instant. When
            // clocks fall back from +2h to +1h, 02:30 gives candidates 00:30 and 01:30 UTC; both
            // show 02:30 and the earlier one wins.
            const Instant shown =
                candidate + offsetSeconds(candidate) * kMillisecondsPerSecondValue;
            if (std::floor(shown / kMillisecondsPerMinute) ==
                    minuteStart / kMillisecondsPerMinute &&
                (!earliest || candidate < *earliest)) {
                earliest = candidate;
            }
        }
        if (earliest) {
            return *earliest + time.second * kMillisecondsPerSecondValue;
        }
        // Reached when no candidate shows the time, as in a skipped hour. A forward jump raises
        // the offset, so the smallest one nearby is the offset before the gap: with +1h changing
        // to +2h, 02:30 becomes 01:30 UTC, shown as 03:30.
        const Instant naive = minuteStart + time.second * kMillisecondsPerSecondValue;
        int32_t smallest = offsetSeconds(naive);
        for (const Instant probe : {naive - kMillisecondsPerDay, naive + kMillisecondsPerDay}) {
            smallest = std::min(smallest, offsetSeconds(probe));
        }
        return naive - smallest * kMillisecondsPerSecondValue;
    }

    DayKey day(Instant at) {
        const Instant shown = at + offsetSeconds(at) * kMillisecondsPerSecondValue;
        // Floor rather than a plain cast, which rounds toward zero: one millisecond before day 0
        // must give day -1.
        return DayKey::fromDayNumber(static_cast<int64_t>(std::floor(shown / kMillisecondsPerDay)));
    }

private:
    // Covers `from` up to but not including `to`; infinite ends mean there is no transition on
    // that side.
    struct Stretch {
        Instant from;
        Instant to;
        int32_t offset;
    };

    Zone zone_;
    std::vector<Stretch> stretches_;
};

// The zones of one expansion: TZID texts resolved once, and one clock per zone.
class ZoneClocks {
public:
    explicit ZoneClocks(const Zone& display) : display_(clock(display)) {}

    ZoneClock& display() { return display_; }

    // Clocks are handed out by reference and kept as pointers, so each lives in its own allocation
    // and stays put when further zones are added.
    ZoneClock& clock(const Zone& zone) {
        auto& slot = clocks_[zone.identifier()];
        if (!slot) {
            slot = std::make_unique<ZoneClock>(zone);
        }
        return *slot;
    }

    // ItemZone::timeZone(fallback) without asking ICU again for a known TZID.
    ZoneClock& clock(const ItemZone& zone, ZoneClock& fallback) {
        switch (zone.kind()) {
            case ItemZone::Kind::floating:
                return fallback;
            case ItemZone::Kind::utc:
                return clock(Zone::gmt());
            case ItemZone::Kind::named:
                break;
        }
        auto found = named_.find(zone.tzid());
        if (found == named_.end()) {
            // An unresolved TZID is stored as null, so it too is looked up once. The fallback is
            // not stored, because callers pass different ones.
            const std::optional<Zone> resolved = ItemZone::timeZone(zone.tzid());
            found = named_.emplace(zone.tzid(), resolved ? &clock(*resolved) : nullptr).first;
        }
        return found->second ? *found->second : fallback;
    }

    // ICSDateValue::day: the day a value falls on, seen from the zone (or as written).
    DayKey day(const ICSDateValue& value, ZoneClock* seenFrom) {
        if (const DayKey* date = value.asDate()) {
            return *date;
        }
        const ICSDateValue::DateTime& dateTime = *value.asDateTime();
        // With no zone to look from, or a floating time, the written day stands. Otherwise the
        // time is turned into an instant in its own zone and the day read in the other: 23:00 UTC
        // on the 5th, seen from +2h, falls on the 6th.
        if (!seenFrom || dateTime.zone.kind() == ItemZone::Kind::floating) {
            return dateTime.time.day;
        }
        const Instant instant = clock(dateTime.zone, *seenFrom).instant(dateTime.time);
        return seenFrom->day(instant);
    }

private:
    std::unordered_map<std::string, std::unique_ptr<ZoneClock>> clocks_;
    // Borrowed pointers into `clocks_`; null marks a TZID that could not be resolved.
    std::unordered_map<std::string, ZoneClock*> named_;
    // Must stay declared after `clocks_`: members are initialized in declaration order, and this
    // initializer inserts into that map.
    ZoneClock& display_;
};

// The RECURRENCE-ID day of an item counted in the zone of its series (none when it has
// no readable RECURRENCE-ID).
std::optional<DayKey> recurrenceDay(const CalendarItem& item, ZoneClock* seriesZone,
                                    ZoneClocks& clocks) {
    const ICSProperty* property = item.component().property("RECURRENCE-ID");
    if (!property) {
        return std::nullopt;
    }
    const auto value = ICSDateValue::parse(property->value, property->parameters);
    if (!value) {
        return std::nullopt;
    }
    return clocks.day(*value, seriesZone);
}

// Adds the days named by the item's EXDATE properties. The property may repeat and may list
// several values separated by commas; empty and unreadable pieces are passed over while the rest
// still count. Exclusion works by day, so the time of day in a value matters only for finding its
// day in the series zone.
void addExcludedDays(const CalendarItem& item, ZoneClock* seriesZone, ZoneClocks& clocks,
                     std::unordered_set<DayKey>& days) {
    for (const ICSEntry& entry : item.component().entries) {
        const ICSProperty* property = entry.property();
        if (!property || property->name != "EXDATE") {
            continue;
        }
        std::string_view rest = property->value;
        while (true) {
            const std::size_t comma = rest.find(',');
            const std::string_view piece = rest.substr(0, comma);
            if (!piece.empty()) {
                if (auto value = ICSDateValue::parse(piece, property->parameters)) {
                    days.insert(clocks.day(*value, seriesZone));
                }
            }
            if (comma == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(comma + 1);
        }
    }
}

// An occurrence before it is given its texts: enough to order it and to build it later.
struct Placed {
    DayKey first;
    DayKey last;
    // Absent for an all-day placement, which is how sorting and `makeOccurrence` recognize one.
    std::optional<Instant> start;
    std::optional<Instant> end;
    DayKey recurrenceDay;
    // The item whose title, location and colour it shows, and the series it belongs to.
    const CalendarItem* source;
    // Equal to `source` for the master's own occurrences and different for an override. Both
    // pointers borrow from the calendar's items, which must outlive the record.
    const CalendarItem* series;
    // Position of the master in the calendar's items, also used to find its slots in `SortKeys`.
    uint32_t sourceIndex;
};

// Moves the event's wall-clock start to the given day and keeps its wall-clock length, so 09:00 to
// 10:00 stays that way when clocks change. Start and end are converted in the event's zone, while
// the first and last days are read in the display zone.
Placed placeTimed(const ItemTime::Timed& time, const DayKey& day, ZoneClock& zone,
                  ZoneClock& display) {
    const int64_t length = wallClockSeconds(time.end) - wallClockSeconds(time.start);
    const LocalDateTime start(day, time.start.minute, time.start.second);
    const Instant startInstant = zone.instant(start);
    // A skipped start can land after the end: where 02:00 jumps to 03:00, an event from 02:30 to
    // 03:15 starts at the instant shown as 03:30. The end is then raised to the start, giving a
    // length of zero.
    const Instant endInstant = std::max(startInstant, zone.instant(start.adding(length)));
    Placed placed{};
    placed.first = display.day(startInstant);
    placed.last =
        endInstant > startInstant
            ? std::max(placed.first, display.day(endInstant - kMillisecondsPerSecondValue))
            : placed.first;
    placed.start = startInstant;
    placed.end = endInstant;
    return placed;
}

// Needs no zone: the day is used as it is, and the last day follows from the item's own span.
Placed placeAllDay(const ItemTime& time, const DayKey& day) {
    Placed placed{};
    placed.first = day;
    placed.last = day.adding(time.lastDay().dayNumber() - time.firstDay().dayNumber());
    return placed;
}

Placed place(const ItemTime& time, const DayKey& day, ZoneClocks& clocks) {
    if (const ItemTime::Timed* timed = time.timedSpan()) {
        return placeTimed(*timed, day, clocks.clock(timed->zone, clocks.display()),
                          clocks.display());
    }
    return placeAllDay(time, day);
}

// The end test handed to the rule expansion: whether a candidate day lies past UNTIL.
std::function<bool(const DayKey&)> untilTest(const CalendarItem& master, const RecurrenceRule& rule,
                                             ZoneClock* seriesZone, ZoneClocks& clocks) {
    if (!rule.until) {
        return [](const DayKey&) { return false; };
    }
    // The UNTIL day itself still belongs to the series; only later candidates are past it.
    if (const DayKey* untilDay = rule.until->asDate()) {
        return [day = *untilDay](const DayKey& candidate) { return candidate > day; };
    }
    const ICSDateValue::DateTime until = *rule.until->asDateTime();
    const ItemTime::Timed* timed = master.when().timedSpan();
    if (!timed) {
        // An all-day series has no time to compare, so the day of UNTIL is taken as written.
        return [day = until.time.day](const DayKey& candidate) { return candidate > day; };
    }
    const LocalDateTime start = timed->start;
    if (until.zone.kind() == ItemZone::Kind::floating ||
        timed->zone.kind() == ItemZone::Kind::floating) {
        // When either side is floating there is no common instant, so the two wall-clock times are
        // compared directly.
        return [start, until](const DayKey& candidate) {
            return LocalDateTime(candidate, start.minute, start.second) > until.time;
        };
    }
    const Instant untilInstant = clocks.clock(until.zone, *seriesZone).instant(until.time);
    // The returned test keeps a pointer to the series clock, so it must not outlive the
    // `ZoneClocks` it came from.
    return [start, untilInstant, seriesZone](const DayKey& candidate) {
        return seriesZone->instant(LocalDateTime(candidate, start.minute, start.second)) >
               untilInstant;
    };
}

bool overlaps(const Placed& placed, const Occurrence::DayRange& days) {
    return placed.first <= days.last && placed.last >= days.first;
}

// Appends the placements of one item and its overrides that touch the range. Start days are
// gathered from a widened window, and `overlaps` makes the final decision once the display days
// are known.
void expand(const CalendarItem& master, uint32_t index, const Occurrence::DayRange& days,
            ZoneClocks& clocks, std::vector<Placed>& result) {
    const ItemTime& when = master.when();
    // Times are read in the display zone when the series names none; the days that
    // overrides replace are counted as the calendar counts them, with UTC in its place.
    ZoneClock* seriesZone = nullptr;
    ZoneClock* recurrenceZone = nullptr;
    if (const ItemTime::Timed* timed = when.timedSpan()) {
        seriesZone = &clocks.clock(timed->zone, clocks.display());
        recurrenceZone = &clocks.clock(timed->zone, clocks.clock(Zone::gmt()));
    }
    // The window reaches back by the event's span to catch occurrences already under way when the
    // range begins. Timed events get two more days at both ends, since their day in the series
    // zone may differ from the display day. For days 10 to 12 and a timed span of 1, the window
    // runs from 7 to 14.
    const int64_t span = when.lastDay().dayNumber() - when.firstDay().dayNumber();
    const int64_t pad = seriesZone ? 2 : 0;
    const RecurrenceRule::Window window{days.first.adding(-(span + pad)), days.last.adding(pad)};

    const bool recurring = master.isRecurring();
    std::vector<DayKey> starts;
    const std::optional<RecurrenceRule> rule = recurring ? master.rule() : std::nullopt;
    if (rule) {
        starts = rule->days(when.firstDay(), window,
                            static_cast<int64_t>(EventCalendar::occurrenceLimit),
                            untilTest(master, *rule, seriesZone, clocks));
    } else if (window.lower <= when.firstDay() && when.firstDay() <= window.upper) {
        starts.push_back(when.firstDay());
    }

    std::unordered_set<DayKey> excluded;
    if (recurring) {
        addExcludedDays(master, seriesZone, clocks, excluded);
        for (const CalendarItem& override : master.overrides()) {
            if (auto day = recurrenceDay(override, recurrenceZone, clocks)) {
                // The day an override replaces is removed from the rule's results; otherwise both
                // the original and the override would appear.
                excluded.insert(*day);
            }
        }
    }
    // An item may carry a RECURRENCE-ID of its own, and that day then identifies its occurrence
    // instead of the start day.
    const std::optional<DayKey> ownRecurrenceDay = recurrenceDay(master, recurrenceZone, clocks);
    for (const DayKey& day : starts) {
        if (excluded.contains(day)) {
            continue;
        }
        Placed placed = place(when, day, clocks);
        if (overlaps(placed, days)) {
            placed.recurrenceDay = ownRecurrenceDay.value_or(day);
            placed.source = &master;
            placed.series = &master;
            placed.sourceIndex = index;
            result.push_back(placed);
        }
    }
    // Overrides are tested against the range by their own times, not by the day they replace,
    // since one may have been moved into the range from outside it or the other way round.
    for (const CalendarItem& override : master.overrides()) {
        const DayKey first = override.when().firstDay();
        Placed placed = place(override.when(), first, clocks);
        if (overlaps(placed, days)) {
            // The replaced day stays the key even when the override has moved; its own first day
            // serves only when no RECURRENCE-ID can be read.
            placed.recurrenceDay = recurrenceDay(override, recurrenceZone, clocks).value_or(first);
            placed.source = &override;
            placed.series = &master;
            placed.sourceIndex = index;
            result.push_back(placed);
        }
    }
}

// Texts compared in the order: by Unicode scalar values of their NFC forms, which is the
// byte order of UTF-8.
class SortKeys {
public:
    SortKeys(const std::string& calendarID, std::size_t itemCount)
        : calendarID_(calendarID), titles_(itemCount * 2), idPrefixes_(itemCount) {}

    // Normalizes a title on first use and keeps it, so titles are converted only when earlier sort
    // keys tie. The returned reference stays valid through later calls: the vector is not resized,
    // and inserting into an unordered_map does not move its elements.
    const std::string& title(const Placed& placed) {
        // Slot 2i is the master's title, 2i + 1 is computed per override on demand.
        if (placed.source == placed.series) {
            std::optional<std::string>& title = titles_[placed.sourceIndex * 2];
            if (!title) {
                title = composedNFC(placed.source->title());
            }
            return *title;
        }
        auto& title = overrideTitles_[placed.source];
        if (!title) {
            title = composedNFC(placed.source->title());
        }
        return *title;
    }

    // Builds the sort form of the occurrence identifier. The part before the day is normalized
    // once per item and shared by the item's occurrences and overrides.
    std::string id(const Placed& placed) {
        std::optional<std::string>& prefix = idPrefixes_[placed.sourceIndex];
        if (!prefix) {
            prefix = composedNFC(calendarID_ + "|" + placed.series->uid() + "|");
        }
        return *prefix + placed.recurrenceDay.description();
    }

private:
    // A reference, so the calendar identifier must outlive this object.
    const std::string& calendarID_;
    std::vector<std::optional<std::string>> titles_;
    std::unordered_map<const CalendarItem*, std::optional<std::string>> overrideTitles_;
    std::vector<std::optional<std::string>> idPrefixes_;
};

// Orders two placements as `occurrenceOrder` orders finished occurrences, returning a negative,
// zero or positive number. The two chains of tests must change together, or the list would come
// out in a different order than that function promises. Texts come last because they are the
// costly keys.
template <typename TextOf>
int comparePlaced(const Placed& a, const Placed& b, TextOf& keys) {
    if (a.first != b.first) {
        return a.first < b.first ? -1 : 1;
    }
    const bool aAllDay = !a.start;
    const bool bAllDay = !b.start;
    if (aAllDay != bAllDay) {
        return aAllDay ? -1 : 1;
    }
    const Instant aStart = a.start.value_or(-std::numeric_limits<Instant>::infinity());
    const Instant bStart = b.start.value_or(-std::numeric_limits<Instant>::infinity());
    if (aStart != bStart) {
        return aStart < bStart ? -1 : 1;
    }
    if (a.last != b.last) {
        return a.last > b.last ? -1 : 1;
    }
    if (const int byTitle = keys.title(a).compare(keys.title(b)); byTitle != 0) {
        return byTitle;
    }
    return keys.id(a).compare(keys.id(b));
}

// Takes the visible texts and colour from the source and the identity from the series, so an
// edited override still carries its series' UID. An override counts as recurring whatever its own
// properties say.
Occurrence makeOccurrence(const Placed& placed, const std::string& calendarID) {
    Occurrence occurrence;
    const CalendarItem& source = *placed.source;
    occurrence.itemID = placed.series->uid();
    occurrence.id = calendarID + "|" + occurrence.itemID + "|" + placed.recurrenceDay.description();
    occurrence.calendarID = calendarID;
    occurrence.title = source.title();
    occurrence.location = source.location();
    occurrence.color = source.color();
    occurrence.isAllDay = !placed.start;
    occurrence.days = {placed.first, placed.last};
    occurrence.start = placed.start;
    occurrence.end = placed.end;
    occurrence.isRecurring = placed.source != placed.series || placed.series->isRecurring();
    occurrence.recurrenceDay = placed.recurrenceDay;
    return occurrence;
}

int compareText(const std::string& a, const std::string& b) {
    return composedNFC(a).compare(composedNFC(b));
}

}  // namespace

bool occurrenceOrder(const Occurrence& a, const Occurrence& b) {
    if (a.days.first != b.days.first) {
        return a.days.first < b.days.first;
    }
    if (a.isAllDay != b.isAllDay) {
        return a.isAllDay;
    }
    // Two all-day occurrences both get minus infinity, so they tie here and go on to the next key.
    const Instant aStart = a.start.value_or(-std::numeric_limits<Instant>::infinity());
    const Instant bStart = b.start.value_or(-std::numeric_limits<Instant>::infinity());
    if (aStart != bStart) {
        return aStart < bStart;
    }
    if (a.days.last != b.days.last) {
        return a.days.last > b.days.last;
    }
    if (const int byTitle = compareText(a.title, b.title); byTitle != 0) {
        return byTitle < 0;
    }
    return compareText(a.id, b.id) < 0;
}

// Runs the expansion for the whole calendar, then cuts, sorts and builds, so texts are copied only
// for occurrences that are returned.
std::vector<Occurrence> EventCalendar::occurrences(const Occurrence::DayRange& days,
                                                   const Zone& zone) const {
    ZoneClocks clocks(zone);
    std::vector<Placed> placed;
    for (std::size_t index = 0; index < items_.size(); ++index) {
        expand(items_[index], static_cast<uint32_t>(index), days, clocks, placed);
    }
    SortKeys keys(id_, items_.size());
    auto before = [&keys](const Placed& a, const Placed& b) {
        return comparePlaced(a, b, keys) < 0;
    };
    if (placed.size() > occurrenceLimit) {
        const auto cut = placed.begin() + static_cast<std::ptrdiff_t>(occurrenceLimit);
        // Brings the earliest `occurrenceLimit` placements to the front in no particular order,
        // which is cheaper than sorting those about to be dropped. The sort below then orders the
        // kept ones.
        std::nth_element(placed.begin(), cut, placed.end(), before);
        placed.erase(cut, placed.end());
    }
    std::sort(placed.begin(), placed.end(), before);
    std::vector<Occurrence> result;
    result.reserve(placed.size());
    for (const Placed& one : placed) {
        result.push_back(makeOccurrence(one, id_));
    }
    return result;
}

std::optional<std::pair<int64_t, int64_t>> Occurrence::minutes(const DayKey& day,
                                                               const Calendar& calendar) const {
    if (isAllDay || !start || !end || !days.contains(day)) {
        return std::nullopt;
    }
    auto minuteOfDay = [&](Instant at) {
        const Calendar::Components parts = calendar.components(at);
        return parts.hour * 60 + parts.minute;
    };
    // Parts outside the day are clipped to its edges: an event from 22:00 to 01:30 gives 1320 to
    // 1440 on its first day and 0 to 90 on the next.
    const int64_t startMinutes = DayKey(*start, calendar) < day ? 0 : minuteOfDay(*start);
    const int64_t endMinutes = DayKey(*end, calendar) > day ? 1440 : minuteOfDay(*end);
    // In a repeated hour the end may show an earlier clock time than the start: 02:45 in the first
    // pass to 02:15 in the second reads 165 and 135. The end is raised to 165 so the pair never
    // runs backwards.
    return std::make_pair(startMinutes, std::max(startMinutes, endMinutes));
}

}  // namespace daybrook
