#include "ics/Occurrence.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include <unicode/timezone.h>

#include "days/Arithmetic.h"
#include "days/Unicode.h"
#include "ics/EventCalendar.h"

namespace daybrook {

namespace {

// The text form of a day as DayKey::description writes it, without its string building.
std::string dayText(int64_t dayNumber) {
    const DayKey day = DayKey::fromDayNumber(dayNumber);
    if (day.year() < 0 || day.year() > 9999) {
        return day.description();
    }
    char text[10];
    const int64_t fields[] = {day.year() / 1000, day.year() / 100 % 10, day.year() / 10 % 10,
                              day.year() % 10};
    for (int at = 0; at < 4; ++at) {
        text[at] = static_cast<char>('0' + fields[at]);
    }
    text[4] = '-';
    text[5] = static_cast<char>('0' + day.month() / 10);
    text[6] = static_cast<char>('0' + day.month() % 10);
    text[7] = '-';
    text[8] = static_cast<char>('0' + day.day() / 10);
    text[9] = static_cast<char>('0' + day.day() % 10);
    return std::string(text, sizeof text);
}

// The day and the minute of the day an instant shows on the calendar's clock.
struct WallClock {
    int64_t dayNumber = 0;
    int64_t minute = 0;
};

// Reads the clock as Calendar::components does (the zone's offset at the instant, days
// and milliseconds floored), but from one offset lookup: a day's boxes ask this for every
// event, and a full field computation would dominate drawing them.
WallClock wallClock(Instant at, const Calendar& calendar) {
    // Far outside any calendar date ICU pins the instant; let it read those itself.
    constexpr Instant kPlainRange = 1e16;
    int32_t rawOffset = 0;
    int32_t savingOffset = 0;
    UErrorCode status = U_ZERO_ERROR;
    if (std::abs(at) < kPlainRange) {
        calendar.zone().icuZone().getOffset(at, false, rawOffset, savingOffset, status);
    }
    if (!(std::abs(at) < kPlainRange) || U_FAILURE(status)) {
        const Calendar::Components parts = calendar.components(at);
        return {DayKey(parts.year, parts.month, parts.day).dayNumber(),
                parts.hour * 60 + parts.minute};
    }
    const Instant shown = at + rawOffset + savingOffset;
    const Instant days = std::floor(shown / kMillisecondsPerDay);
    const auto millisecondOfDay = static_cast<int64_t>(shown - days * kMillisecondsPerDay);
    return {static_cast<int64_t>(days),
            millisecondOfDay / static_cast<int64_t>(kMillisecondsPerMinute)};
}

// The RECURRENCE-ID day of an item counted in the zone of its series (none when it has
// no readable RECURRENCE-ID).
std::optional<DayKey> recurrenceDay(const CalendarItem& item, ZoneClocks::Clock* seriesZone,
                                    ZoneClocks& clocks) {
    const std::optional<ICSProperty> property = item.component().property("RECURRENCE-ID");
    if (!property) {
        return std::nullopt;
    }
    const auto value = ICSDateValue::parse(property->value, property->parameters);
    if (!value) {
        return std::nullopt;
    }
    return clocks.day(*value, seriesZone);
}

void addExcludedDays(const CalendarItem& item, ZoneClocks::Clock* seriesZone, ZoneClocks& clocks,
                     std::unordered_set<DayKey>& days) {
    for (const ICSDateValue& value : item.exceptionDates()) {
        days.insert(clocks.day(value, seriesZone));
    }
}

// An occurrence before it is given its texts: enough to order it and to build it later.
// Days are day numbers, so that ordering compares integers.
struct Placed {
    int64_t first;
    int64_t last;
    bool isTimed;
    Instant start;
    Instant end;
    int64_t recurrenceDay;
    // The item whose title, location and colour it shows, and the series it belongs to.
    const CalendarItem* source;
    const CalendarItem* series;
    uint32_t sourceIndex;
};

Placed placeTimed(const ItemTime::Timed& time, int64_t day, ZoneClocks::Clock& zone,
                  ZoneClocks::Clock& display) {
    const auto [startInstant, endInstant] = placedSpan(time, DayKey::fromDayNumber(day), zone);
    Placed placed{};
    placed.first = display.dayNumber(startInstant);
    placed.last =
        endInstant > startInstant
            ? std::max(placed.first, display.dayNumber(endInstant - kMillisecondsPerSecond))
            : placed.first;
    placed.isTimed = true;
    placed.start = startInstant;
    placed.end = endInstant;
    return placed;
}

Placed placeAllDay(const ItemTime& time, int64_t day) {
    Placed placed{};
    placed.first = day;
    placed.last = placed.first + (time.lastDay().dayNumber() - time.firstDay().dayNumber());
    return placed;
}

// The occurrence of the time on a start day (a day number).
// The zone is the item's own (looked up once per item, not once per day).
Placed place(const ItemTime& time, int64_t day, ZoneClocks::Clock* zone, ZoneClocks& clocks) {
    if (const ItemTime::Timed* timed = time.timedSpan()) {
        return placeTimed(*timed, day, *zone, clocks.display());
    }
    return placeAllDay(time, day);
}

// The end test handed to the rule expansion: whether a candidate day lies past UNTIL.
std::function<bool(const DayKey&)> untilTest(const CalendarItem& master, const RecurrenceRule& rule,
                                             ZoneClocks::Clock* seriesZone, ZoneClocks& clocks) {
    if (!rule.until) {
        return [](const DayKey&) { return false; };
    }
    if (const DayKey* untilDay = rule.until->asDate()) {
        return [day = *untilDay](const DayKey& candidate) { return candidate > day; };
    }
    const ICSDateValue::DateTime until = *rule.until->asDateTime();
    const ItemTime::Timed* timed = master.when().timedSpan();
    if (!timed) {
        return [day = until.time.day](const DayKey& candidate) { return candidate > day; };
    }
    const LocalDateTime start = timed->start;
    if (until.zone.kind() == ItemZone::Kind::floating ||
        timed->zone.kind() == ItemZone::Kind::floating) {
        return [start, until](const DayKey& candidate) {
            return LocalDateTime(candidate, start.minute, start.second) > until.time;
        };
    }
    const Instant untilInstant = clocks.clock(until.zone, *seriesZone).instant(until.time);
    return [start, untilInstant, seriesZone](const DayKey& candidate) {
        return seriesZone->instant(LocalDateTime(candidate, start.minute, start.second)) >
               untilInstant;
    };
}

// Texts compared in the order: by Unicode scalar values of their NFC forms, which is the
// byte order of UTF-8.
class SortKeys {
public:
    // Keys are made only for the items compared, which in a large calendar are few of them:
    // nothing is laid out per item of the calendar.
    explicit SortKeys(const std::string& calendarID) : calendarID_(calendarID) {}

    const std::string& title(const Placed& placed) {
        std::optional<std::string>& title = titles_[placed.source];
        if (!title) {
            title = composedNFC(placed.source->title());
        }
        return *title;
    }

    std::string id(const Placed& placed) {
        std::optional<std::string>& prefix = idPrefixes_[placed.sourceIndex];
        if (!prefix) {
            prefix = composedNFC(calendarID_ + "|" + placed.series->uid() + "|");
        }
        return *prefix + dayText(placed.recurrenceDay);
    }

private:
    const std::string& calendarID_;
    std::unordered_map<const CalendarItem*, std::optional<std::string>> titles_;
    std::unordered_map<uint32_t, std::optional<std::string>> idPrefixes_;
};

template <typename TextOf>
int comparePlaced(const Placed& a, const Placed& b, TextOf& keys) {
    if (a.first != b.first) {
        return a.first < b.first ? -1 : 1;
    }
    if (a.isTimed != b.isTimed) {
        return a.isTimed ? 1 : -1;
    }
    if (a.isTimed && a.start != b.start) {
        return a.start < b.start ? -1 : 1;
    }
    if (a.last != b.last) {
        return a.last > b.last ? -1 : 1;
    }
    if (const int byTitle = keys.title(a).compare(keys.title(b)); byTitle != 0) {
        return byTitle;
    }
    return keys.id(a).compare(keys.id(b));
}

// The first occurrences in display order: on each day at most a limit of those that begin
// on it, and at most a total limit of them. The order begins with the first day, so
// candidates are kept in buckets by first day: once the buckets below the last one hold the
// total on their own, the last bucket can never contribute and is dropped, and from then on
// anything that starts after the last bucket kept is turned away at once (later start days
// of a series need not even be expanded). A bucket that grows to twice the day's limit keeps
// only its first ones, so a day of millions of events stays bounded too.
class Selection {
public:
    Selection(const std::string& calendarID, const EventCalendar::ExpansionLimits& limits)
        : keys_(calendarID),
          limit_(limits.total),
          dayLimit_(limits.perDay),
          workLimit_(limits.work) {}

    // The latest first day an occurrence may have and still be kept, once known.
    std::optional<int64_t> lastUsefulDay() const { return lastUsefulDay_; }
    // True when something was left out, or may have been once the total was reached.
    bool isCut() const { return isCut_ || lastUsefulDay_.has_value(); }
    void markCut() { isCut_ = true; }
    // True once as many occurrences were offered as the expansion weighs.
    bool isSpent() const { return offered_ >= workLimit_; }

    void offer(const Placed& placed) {
        if (limit_ == 0 || dayLimit_ == 0 || isSpent() ||
            (lastUsefulDay_ && placed.first > *lastUsefulDay_)) {
            isCut_ = true;
            return;
        }
        ++offered_;
        std::vector<Placed>& bucket = buckets_[placed.first];
        bucket.push_back(placed);
        if (bucket.size() <= dayLimit_) {
            ++count_;
        } else {
            isCut_ = true;
        }
        if (bucket.size() >= 2 * dayLimit_) {
            trimmed_[placed.first] += bucket.size() - dayLimit_;
            keepFirst(bucket);
        }
        while (count_ - kept(buckets_.rbegin()->second) >= limit_) {
            count_ -= kept(buckets_.rbegin()->second);
            trimmed_.erase(buckets_.rbegin()->first);
            buckets_.erase(std::prev(buckets_.end()));
            lastUsefulDay_ = buckets_.rbegin()->first;
            isCut_ = true;
        }
        if (count_ >= limit_) {
            lastUsefulDay_ = buckets_.rbegin()->first;
        }
    }

    // The kept occurrences in display order; `leftOut` gets, by the day they begin on, how
    // many of each day's occurrences the limits left out.
    std::vector<Placed> sorted(std::vector<std::pair<int64_t, std::size_t>>& leftOut) {
        std::vector<Placed> result;
        result.reserve(std::min(count_, limit_));
        for (auto& [day, bucket] : buckets_) {
            std::sort(bucket.begin(), bucket.end(), before());
            std::size_t taken = 0;
            const std::size_t wanted = std::min(bucket.size(), dayLimit_);
            for (; taken < wanted && result.size() < limit_; ++taken) {
                result.push_back(bucket[taken]);
            }
            const auto trimmed = trimmed_.find(day);
            const std::size_t left =
                bucket.size() - taken + (trimmed == trimmed_.end() ? 0 : trimmed->second);
            if (left > 0) {
                leftOut.emplace_back(day, left);
            }
        }
        return result;
    }

private:
    // The display order, as a comparison for the standard algorithms.
    struct Before {
        SortKeys* keys;
        bool operator()(const Placed& a, const Placed& b) const {
            return comparePlaced(a, b, *keys) < 0;
        }
    };
    Before before() { return Before{&keys_}; }
    std::size_t kept(const std::vector<Placed>& bucket) const {
        return std::min(bucket.size(), dayLimit_);
    }
    void keepFirst(std::vector<Placed>& bucket) {
        const auto end = bucket.begin() + static_cast<std::ptrdiff_t>(dayLimit_);
        std::nth_element(bucket.begin(), end, bucket.end(), before());
        bucket.erase(end, bucket.end());
    }

    SortKeys keys_;
    std::size_t limit_;
    std::size_t dayLimit_;
    std::size_t workLimit_;
    std::size_t offered_ = 0;
    std::map<int64_t, std::vector<Placed>> buckets_;
    // By day, the occurrences a full bucket let go beyond those it holds.
    std::map<int64_t, std::size_t> trimmed_;
    // The occurrences the buckets keep, each at most the day's limit.
    std::size_t count_ = 0;
    std::optional<int64_t> lastUsefulDay_;
    bool isCut_ = false;
};

// The requested days as day numbers.
struct Requested {
    int64_t first;
    int64_t last;
};

bool overlaps(const Placed& placed, const Requested& days) {
    return placed.first <= days.last && placed.last >= days.first;
}

void expandItem(const CalendarItem& master, uint32_t index, const Occurrence::DayRange& days,
                ZoneClocks& clocks, Selection& result) {
    const ItemTime& when = master.when();
    const Requested requested{days.first.dayNumber(), days.last.dayNumber()};
    // A single event far from the days (further than a zone moves it) gives nothing; most of
    // a large calendar's events are such, and are passed over before any zone is looked up.
    constexpr int64_t kZonePad = 2;
    if (master.overrides().empty() &&
        (when.firstDay().dayNumber() - kZonePad > requested.last ||
         when.lastDay().dayNumber() + kZonePad < requested.first) &&
        !master.isRecurring()) {
        return;
    }
    // Times are read in the display zone when the series names none; the days that
    // overrides replace are counted as the calendar counts them, with UTC in its place.
    ZoneClocks::Clock* seriesZone = nullptr;
    ZoneClocks::Clock* recurrenceZone = nullptr;
    if (const ItemTime::Timed* timed = when.timedSpan()) {
        seriesZone = &clocks.clock(timed->zone, clocks.display());
        recurrenceZone = &clocks.clock(timed->zone, clocks.clock(Zone::gmt()));
    }
    const int64_t span = when.lastDay().dayNumber() - when.firstDay().dayNumber();
    const int64_t pad = seriesZone ? 2 : 0;
    RecurrenceRule::Window window{days.first.adding(-(span + pad)), days.last.adding(pad)};
    // A start day whose first day in the display zone (at most two days away for a timed
    // item) comes after the last one kept cannot make the list.
    if (const std::optional<int64_t> lastUseful = result.lastUsefulDay()) {
        window.upper = std::min(window.upper, DayKey::fromDayNumber(*lastUseful + pad));
    }

    std::vector<DayKey> starts;
    const bool recurring = window.lower <= window.upper && master.isRecurring();
    const std::optional<RecurrenceRule> rule = recurring ? master.rule() : std::nullopt;
    if (rule) {
        starts = rule->days(when.firstDay(), window,
                            static_cast<int64_t>(EventCalendar::occurrenceLimit),
                            untilTest(master, *rule, seriesZone, clocks));
        if (starts.size() >= EventCalendar::occurrenceLimit) {
            result.markCut();
        }
    } else if (window.lower <= when.firstDay() && when.firstDay() <= window.upper) {
        starts.push_back(when.firstDay());
    }

    // Few days are excluded: a sorted list of day numbers is the quickest to ask.
    std::vector<int64_t> excluded;
    if (recurring && !starts.empty()) {
        std::unordered_set<DayKey> days;
        addExcludedDays(master, seriesZone, clocks, days);
        for (const CalendarItem& override : master.overrides()) {
            if (auto day = recurrenceDay(override, recurrenceZone, clocks)) {
                days.insert(*day);
            }
        }
        for (const DayKey& day : days) {
            excluded.push_back(day.dayNumber());
        }
        std::sort(excluded.begin(), excluded.end());
    }
    const std::optional<DayKey> ownRecurrenceDay =
        starts.empty() ? std::nullopt : recurrenceDay(master, recurrenceZone, clocks);
    for (const DayKey& day : starts) {
        const int64_t dayNumber = day.dayNumber();
        const std::optional<int64_t> lastUseful = result.lastUsefulDay();
        if (lastUseful && dayNumber - pad > *lastUseful) {
            break;  // start days ascend, so every later one comes after the last kept
        }
        if (std::binary_search(excluded.begin(), excluded.end(), dayNumber)) {
            continue;
        }
        Placed placed = place(when, dayNumber, seriesZone, clocks);
        if (overlaps(placed, requested)) {
            placed.recurrenceDay = ownRecurrenceDay ? ownRecurrenceDay->dayNumber() : dayNumber;
            placed.source = &master;
            placed.series = &master;
            placed.sourceIndex = index;
            result.offer(placed);
        }
    }
    for (const CalendarItem& override : master.overrides()) {
        const DayKey first = override.when().firstDay();
        const std::optional<int64_t> lastUseful = result.lastUsefulDay();
        if (lastUseful && first.dayNumber() - 2 > *lastUseful) {
            continue;
        }
        ZoneClocks::Clock* overrideZone = nullptr;
        if (const ItemTime::Timed* timed = override.when().timedSpan()) {
            overrideZone = &clocks.clock(timed->zone, clocks.display());
        }
        Placed placed = place(override.when(), first.dayNumber(), overrideZone, clocks);
        if (overlaps(placed, requested)) {
            placed.recurrenceDay =
                recurrenceDay(override, recurrenceZone, clocks).value_or(first).dayNumber();
            placed.source = &override;
            placed.series = &master;
            placed.sourceIndex = index;
            result.offer(placed);
        }
    }
}

// `idHead` is the calendar identifier and "|", shared by the calendar's occurrences.
Occurrence makeOccurrence(const Placed& placed, const SharedText& calendarID,
                          const SharedText& idHead) {
    Occurrence occurrence;
    const CalendarItem& source = *placed.source;
    occurrence.itemID = placed.series->sharedUID();
    const DayKey recurrenceDay = DayKey::fromDayNumber(placed.recurrenceDay);
    occurrence.id =
        OccurrenceID::composed(idHead, occurrence.itemID, "|" + dayText(placed.recurrenceDay));
    occurrence.calendarID = calendarID;
    occurrence.title = source.sharedTitle();
    occurrence.location = source.sharedLocation();
    occurrence.color = source.color();
    occurrence.isAllDay = !placed.isTimed;
    occurrence.days = {DayKey::fromDayNumber(placed.first), DayKey::fromDayNumber(placed.last)};
    if (placed.isTimed) {
        occurrence.start = placed.start;
        occurrence.end = placed.end;
    }
    occurrence.isRecurring = placed.source != placed.series || placed.series->isRecurring();
    occurrence.recurrenceDay = recurrenceDay;
    return occurrence;
}

int compareText(const std::string& a, const std::string& b) {
    return composedNFC(a).compare(composedNFC(b));
}

}  // namespace

const ZoneClocks::Clock::Stretch& ZoneClocks::Clock::stretchAt(Instant at) {
    for (const Stretch& stretch : stretches_) {
        if (stretch.from <= at && at < stretch.to) {
            return stretch;
        }
    }
    const Instant infinity = std::numeric_limits<Instant>::infinity();
    // Transitions fall on whole seconds: the half millisecond finds one at `at` itself.
    const Instant from = zone_.previousTransition(at + 0.5).value_or(-infinity);
    const Instant to = zone_.nextTransition(at).value_or(infinity);
    if (stretches_.size() >= 16) {
        stretches_.clear();
    }
    stretches_.push_back({from, to, zone_.offsetSeconds(at)});
    return stretches_.back();
}

int32_t ZoneClocks::Clock::offsetSeconds(Instant at) {
    return stretchAt(at).offset;
}

Instant ZoneClocks::Clock::instant(const LocalDateTime& time) {
    return instant(time.day.dayNumber() * kSecondsPerDay + time.minute * 60 + time.second);
}

Instant ZoneClocks::Clock::instant(int64_t wallClockSeconds) {
    const int64_t second = wallClockSeconds - floorDivide(wallClockSeconds, 60) * 60;
    const Instant minuteStart =
        static_cast<Instant>(wallClockSeconds - second) * kMillisecondsPerSecond;
    // With no transition within a day either side (the usual case) the time has exactly
    // one instant.
    const Stretch& around = stretchAt(minuteStart - kMillisecondsPerDay);
    if (minuteStart + kMillisecondsPerDay < around.to) {
        return minuteStart + (second - around.offset) * kMillisecondsPerSecond;
    }
    std::optional<Instant> earliest;
    int32_t tried[3];
    int triedCount = 0;
    for (const Instant probe :
         {minuteStart - kMillisecondsPerDay, minuteStart, minuteStart + kMillisecondsPerDay}) {
        const int32_t offset = offsetSeconds(probe);
        if (std::find(tried, tried + triedCount, offset) != tried + triedCount) {
            continue;
        }
        tried[triedCount++] = offset;
        const Instant candidate = minuteStart - offset * kMillisecondsPerSecond;
        const Instant shown = candidate + offsetSeconds(candidate) * kMillisecondsPerSecond;
        if (std::floor(shown / kMillisecondsPerMinute) == minuteStart / kMillisecondsPerMinute &&
            (!earliest || candidate < *earliest)) {
            earliest = candidate;
        }
    }
    if (earliest) {
        return *earliest + second * kMillisecondsPerSecond;
    }
    const Instant naive = minuteStart + second * kMillisecondsPerSecond;
    int32_t smallest = offsetSeconds(naive);
    for (const Instant probe : {naive - kMillisecondsPerDay, naive + kMillisecondsPerDay}) {
        smallest = std::min(smallest, offsetSeconds(probe));
    }
    return naive - smallest * kMillisecondsPerSecond;
}

int64_t ZoneClocks::Clock::dayNumber(Instant at) {
    const Instant shown = at + offsetSeconds(at) * kMillisecondsPerSecond;
    return static_cast<int64_t>(std::floor(shown / kMillisecondsPerDay));
}

DayKey ZoneClocks::Clock::day(Instant at) {
    return DayKey::fromDayNumber(dayNumber(at));
}

ZoneClocks::Clock& ZoneClocks::clock(const Zone& zone) {
    std::unique_ptr<Clock>& slot = clocks_[zone.identifier()];
    if (!slot) {
        slot = std::make_unique<Clock>(zone);
    }
    return *slot;
}

ZoneClocks::Clock& ZoneClocks::clock(const ItemZone& zone, Clock& fallback) {
    switch (zone.kind()) {
        case ItemZone::Kind::floating:
            return fallback;
        case ItemZone::Kind::utc:
            return clock(Zone::gmt());
        case ItemZone::Kind::named:
            break;
    }
    auto found = named_.find(zone.tzid());
    // A value read apart from its event (an EXDATE) knows nothing of the file's definition of
    // its TZID; the event's own zone, which does, replaces what that value found.
    if (found == named_.end() || (!found->second && zone.hasDefinition())) {
        const std::optional<Zone> resolved = zone.resolved();
        found = named_.insert_or_assign(zone.tzid(), resolved ? &clock(*resolved) : nullptr).first;
    }
    return found->second ? *found->second : fallback;
}

DayKey ZoneClocks::day(const ICSDateValue& value, Clock* seenFrom) {
    if (const DayKey* date = value.asDate()) {
        return *date;
    }
    const ICSDateValue::DateTime& dateTime = *value.asDateTime();
    if (!seenFrom || dateTime.zone.kind() == ItemZone::Kind::floating) {
        return dateTime.time.day;
    }
    return seenFrom->day(clock(dateTime.zone, *seenFrom).instant(dateTime.time));
}

std::optional<DayKey> ZoneClocks::recurrenceDay(const CalendarItem& item,
                                                const CalendarItem& series) {
    Clock* seriesZone = nullptr;
    if (const ItemTime::Timed* timed = series.when().timedSpan()) {
        seriesZone = &clock(timed->zone, clock(Zone::gmt()));
    }
    return ::daybrook::recurrenceDay(item, seriesZone, *this);
}

std::pair<Instant, Instant> placedSpan(const ItemTime::Timed& time, const DayKey& day,
                                       ZoneClocks::Clock& zone) {
    // The wall-clock length is kept on every day, across clock changes, except for its exact
    // part, which is elapsed time.
    const int64_t length =
        std::max<int64_t>(0, time.end.wallClockSeconds() - time.start.wallClockSeconds());
    const int64_t exact = std::clamp<int64_t>(time.exactSeconds, 0, length);
    const int64_t start =
        day.dayNumber() * kSecondsPerDay + time.start.minute * 60 + time.start.second;
    const Instant startInstant = zone.instant(start);
    const Instant shown = startInstant + zone.offsetSeconds(startInstant) * kMillisecondsPerSecond;
    if (shown != static_cast<Instant>(start) * kMillisecondsPerSecond) {
        // A start the clocks skip shows as late as the gap is long; the event keeps its
        // length rather than ending at its wall-clock end, which may lie in the gap too.
        return {startInstant, startInstant + static_cast<Instant>(length) * kMillisecondsPerSecond};
    }
    const Instant nominalEnd = zone.instant(start + length - exact);
    return {startInstant, std::max(startInstant, nominalEnd + static_cast<Instant>(exact) *
                                                                  kMillisecondsPerSecond)};
}

std::optional<ItemTime> unchangedTime(const ItemTime::Timed& time, Instant start, Instant end,
                                      ZoneClocks::Clock& zone) {
    const DayKey day = zone.day(start);
    if (placedSpan(time, day, zone) != std::make_pair(start, end)) {
        return std::nullopt;
    }
    const LocalDateTime movedStart(day, time.start.minute, time.start.second);
    const int64_t length = time.end.wallClockSeconds() - time.start.wallClockSeconds();
    return ItemTime::timed(movedStart, movedStart.adding(length), time.zone, time.exactSeconds);
}

bool occurrenceOrder(const Occurrence& a, const Occurrence& b) {
    if (a.days.first != b.days.first) {
        return a.days.first < b.days.first;
    }
    if (a.isAllDay != b.isAllDay) {
        return a.isAllDay;
    }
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
    return compareText(a.id.str(), b.id.str()) < 0;
}

EventCalendar::Expansion EventCalendar::expansion(const Occurrence::DayRange& days,
                                                  const Zone& zone,
                                                  const ExpansionLimits& limits) const {
    ZoneClocks clocks(zone);
    Selection selection(id_, limits);
    // The result does not depend on the order the items are expanded in; taking first those
    // that can show earliest fills the selection with early days soon, and lets later items
    // skip the days that come after the last one kept.
    std::vector<std::pair<int64_t, uint32_t>> order;
    order.reserve(items_.size());
    for (std::size_t index = 0; index < items_.size(); ++index) {
        const int64_t first = items_[index].when().firstDay().dayNumber();
        order.emplace_back(std::max(first, days.first.dayNumber()), static_cast<uint32_t>(index));
    }
    std::sort(order.begin(), order.end());
    for (const auto& [earliest, index] : order) {
        if (selection.isSpent()) {
            selection.markCut();
            break;
        }
        expandItem(items_[index], index, days, clocks, selection);
    }
    std::vector<std::pair<int64_t, std::size_t>> leftOut;
    const std::vector<Placed> placed = selection.sorted(leftOut);
    Expansion result;
    result.leftOut.reserve(leftOut.size());
    for (const auto& [day, count] : leftOut) {
        result.leftOut.emplace_back(DayKey::fromDayNumber(day), count);
    }
    result.isCut = selection.isCut();
    result.isSpent = selection.isSpent();
    result.occurrences.reserve(placed.size());
    const SharedText calendarID(id_);
    const SharedText idHead(id_ + "|");
    for (const Placed& one : placed) {
        result.occurrences.push_back(makeOccurrence(one, calendarID, idHead));
    }
    return result;
}

std::optional<std::pair<int64_t, int64_t>> Occurrence::minutes(const DayKey& day,
                                                               const Calendar& calendar) const {
    if (isAllDay || !start || !end || !days.contains(day)) {
        return std::nullopt;
    }
    const int64_t dayNumber = day.dayNumber();
    const WallClock from = wallClock(*start, calendar);
    const WallClock to = wallClock(*end, calendar);
    const int64_t startMinutes = from.dayNumber < dayNumber ? 0 : from.minute;
    const int64_t endMinutes = to.dayNumber > dayNumber ? 1440 : to.minute;
    return std::make_pair(startMinutes, std::max(startMinutes, endMinutes));
}

}  // namespace daybrook

std::size_t std::hash<daybrook::Occurrence>::operator()(
    const daybrook::Occurrence& occurrence) const noexcept {
    std::size_t seed = std::hash<daybrook::OccurrenceID>()(occurrence.id);
    auto combine = [&seed](std::size_t value) {
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    for (const std::string* text : {&occurrence.itemID.str(), &occurrence.calendarID.str(),
                                    &occurrence.title.str(), &occurrence.location.str()}) {
        combine(std::hash<std::string>()(*text));
    }
    combine(occurrence.color ? std::hash<daybrook::EventColor>()(*occurrence.color) : 0);
    combine(std::hash<bool>()(occurrence.isAllDay));
    combine(std::hash<daybrook::DayKey>()(occurrence.days.first));
    combine(std::hash<daybrook::DayKey>()(occurrence.days.last));
    combine(occurrence.start ? std::hash<double>()(*occurrence.start) : 0);
    combine(occurrence.end ? std::hash<double>()(*occurrence.end) : 0);
    combine(std::hash<bool>()(occurrence.isRecurring));
    combine(std::hash<daybrook::DayKey>()(occurrence.recurrenceDay));
    return seed;
}
