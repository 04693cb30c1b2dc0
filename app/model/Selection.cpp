/*
 * Keeps the range between an anchor and Navigation's focus day, along with the set of flagged
 * days, and answers questions about both. Only the anchor is stored here: the range is worked out
 * from anchor and focus on each request, so a change of either is relayed as a range change and
 * then as a span change. Toggling, flagging, unflagging and clearing meet in changeFlags, which
 * alters the set, signals and saves. Staged flags replace the set and turn saving off for the rest
 * of the object's life.
 */
#include "model/Selection.h"

#include <algorithm>
#include <utility>

#include "Defaults.h"
#include "days/Holiday.h"
#include "model/DayContext.h"
#include "model/Navigation.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

// Compared with the distance between the two ends, not with the number of days: both ends are
// listed, so a distance of 365 still passes and gives 366 days.
const int64_t kLongestListedRange = 365;

QVariantMap spanItem(const DaySpan& span) {
    return {{QStringLiteral("days"), static_cast<qlonglong>(span.days)},
            {QStringLiteral("weekdays"), static_cast<qlonglong>(span.weekdays)},
            {QStringLiteral("excludedHolidays"), static_cast<qlonglong>(span.excludedHolidays)},
            {QStringLiteral("holidaysIncomplete"), span.holidaysIncomplete}};
}

}  // namespace

Selection::Selection(DayContext* days, Navigation* navigation, Defaults& defaults,
                     DayOffSource dayOffLookup, QObject* parent)
    : QObject(parent),
      days_(days),
      navigation_(navigation),
      defaults_(defaults),
      dayOffLookup_(std::move(dayOffLookup)) {
    // Assigned without flagsChanged, as nothing can be connected to this object yet. With no
    // stored entry the decoder gets an empty string.
    flags_ =
        FlagStore::decoding(defaults_.data("flaggedDays").value_or(QByteArray()).toStdString());
    // Moves that leave the focus elsewhere end the range before they select.
    connect(navigation_, &Navigation::rangeEndRequested, this,
            [this] { setRangeAnchor(std::nullopt); });
    // The range is derived from anchor and focus, so either one changing has to announce it. The
    // loop below passes that on to the span, and a days-off change enters at the span alone
    // because it leaves the range as it is.
    connect(this, &Selection::rangeAnchorChanged, this, &Selection::selectedRangeChanged);
    connect(navigation_, &Navigation::focusDateChanged, this, &Selection::selectedRangeChanged);
    for (auto source : {&Selection::selectedRangeChanged, &Selection::dayOffLookupChanged}) {
        connect(this, source, this, &Selection::selectedSpanChanged);
    }
    connect(days_, &DayContext::calendarChanged, this, &Selection::selectedSpanChanged);
}

const Calendar& Selection::calendar() const {
    return days_->calendar();
}

std::vector<DayKey> Selection::daysOfKeys(const QStringList& dayKeys) const {
    std::vector<DayKey> days;
    // A key that cannot be used is skipped and the rest still count; order and duplicates stay as
    // passed.
    for (const QString& key : dayKeys) {
        if (const std::optional<DayKey> day = dayOfKeyText(key, calendar())) {
            days.push_back(*day);
        }
    }
    return days;
}

void Selection::setRangeAnchor(const std::optional<DayKey>& anchor) {
    // Setting the same anchor again stays silent, so callers may clear or repeat it freely without
    // waking the views.
    if (anchor == rangeAnchor_) {
        return;
    }
    rangeAnchor_ = anchor;
    Q_EMIT rangeAnchorChanged();
}

QString Selection::rangeAnchorKey() const {
    return rangeAnchor_ ? QString::fromStdString(rangeAnchor_->description()) : QString();
}

// An empty key ends the range; a key that is no day changes nothing.
void Selection::setRangeAnchorKey(const QString& dayKey) {
    if (dayKey.isEmpty()) {
        setRangeAnchor(std::nullopt);
    } else if (const std::optional<DayKey> day = dayOfKeyText(dayKey, calendar())) {
        setRangeAnchor(*day);
    }
}

// The first shift-click fixes the old focus day as the anchor; later ones keep it.
void Selection::extendRange(const DayKey& to) {
    // Read before select is called, since the focus day at this moment is the fallback. With focus
    // on the 10th and no anchor, extending to the 14th anchors the 10th; extending next to the
    // 12th gives 10 to 12; extending to the 10th itself drops the anchor.
    const DayKey anchor = rangeAnchor_.value_or(navigation_->focusDate());
    setRangeAnchor(to == anchor ? std::nullopt : std::optional<DayKey>(anchor));
    navigation_->select(to, true);
}

void Selection::extendRangeToDay(const QString& dayKey) {
    if (const std::optional<DayKey> day = dayOfKeyText(dayKey, calendar())) {
        extendRange(*day);
    }
}

std::optional<Selection::DateRange> Selection::selectedRange() const {
    const DayKey& focus = navigation_->focusDate();
    // An anchor on the focus day is no range, so a range that is returned covers at least two
    // days.
    if (!rangeAnchor_ || *rangeAnchor_ == focus) {
        return std::nullopt;
    }
    // The anchor may lie after the focus, so the two are sorted here; the listing and counting
    // code relies on lower coming first.
    return DateRange{std::min(*rangeAnchor_, focus), std::max(*rangeAnchor_, focus)};
}

QString Selection::rangeStartKey() const {
    const std::optional<DateRange> range = selectedRange();
    return range ? dayKeyText(range->lower) : QString();
}

QString Selection::rangeEndKey() const {
    const std::optional<DateRange> range = selectedRange();
    return range ? dayKeyText(range->upper) : QString();
}

QVariantMap Selection::selectedSpan() const {
    const std::optional<DateRange> range = selectedRange();
    return range ? spanItem(daySpan(range->lower, range->upper)) : QVariantMap();
}

std::vector<DayKey> Selection::days(const DateRange& range) const {
    // Both ends are included: 18 to 20 June is a distance of 2 and gives offsets 0, 1 and 2, so
    // three days. There is no length limit here; selectedDays checks it before calling.
    const int64_t count = range.lower.distance(range.upper);
    std::vector<DayKey> result;
    for (int64_t offset = 0; offset <= count; ++offset) {
        result.push_back(range.lower.adding(offset));
    }
    return result;
}

// Always ascending: a negative count ends with the day itself.
std::vector<DayKey> Selection::days(const DayKey& from, int count) const {
    // From 18 June, a count of 3 gives offsets 0 to 2 (18, 19, 20) and a count of -3 gives -2 to 0
    // (16, 17, 18). A count of 0 gives 0 to -1, so the loop never runs.
    const int first = count >= 0 ? 0 : count + 1;
    const int last = count >= 0 ? count - 1 : 0;
    std::vector<DayKey> result;
    for (int offset = first; offset <= last; ++offset) {
        result.push_back(from.adding(offset));
    }
    return result;
}

// A range beyond 366 days lists nothing rather than a part of itself.
std::vector<DayKey> Selection::selectedDays(bool weekdaysOnly) const {
    const std::optional<DateRange> range = selectedRange();
    // Tested before the days are built, so a very long range costs no list. The limit applies to
    // the whole range, even when only the weekdays are wanted.
    if (!range || range->lower.distance(range->upper) > kLongestListedRange) {
        return {};
    }
    std::vector<DayKey> result = days(*range);
    if (weekdaysOnly) {
        std::erase_if(result, [&](const DayKey& day) { return !isWorkday(day); });
    }
    return result;
}

DaySpan Selection::daySpan(const DayKey& from, const DayKey& to) const {
    const std::optional<Instant> fromStart = from.date(calendar());
    const std::optional<Instant> toStart = to.date(calendar());
    if (!fromStart || !toStart) {
        return DaySpan();
    }
    // The lookup goes in by address, so the source has to return a reference to an object that
    // outlives the call, not to a temporary.
    return DaySpan(*fromStart, *toStart, calendar(), &dayOffLookup());
}

QVariantMap Selection::daySpanBetween(const QString& fromKey, const QString& toKey) const {
    const std::optional<DayKey> from = dayOfKeyText(fromKey, calendar());
    const std::optional<DayKey> to = dayOfKeyText(toKey, calendar());
    // The two days go in as passed, without the sorting that selectedRange does. A key that cannot
    // be used gives an empty map, not a map of zero counts.
    return from && to ? spanItem(daySpan(*from, *to)) : QVariantMap();
}

QStringList Selection::daysFrom(const QString& dayKey, int count) const {
    QStringList keys;
    if (const std::optional<DayKey> from = dayOfKeyText(dayKey, calendar())) {
        for (const DayKey& day : days(*from, count)) {
            keys.append(dayKeyText(day));
        }
    }
    return keys;
}

QStringList Selection::selectedDayKeys(bool weekdaysOnly) const {
    QStringList keys;
    for (const DayKey& day : selectedDays(weekdaysOnly)) {
        keys.append(dayKeyText(day));
    }
    return keys;
}

// The weekday comes from the day's number: no calendar call for each day of a range.
bool Selection::isWorkday(const DayKey& day) const {
    // The weekend test comes first, so the days-off lookup is asked only about days outside the
    // weekend.
    if (calendar().isWeekendWeekday(DayTally::weekdayOf(day.dayNumber()))) {
        return false;
    }
    return !dayOffLookup().isOff(day);
}

bool Selection::isWorkdayKey(const QString& dayKey) const {
    const std::optional<DayKey> day = dayOfKeyText(dayKey, calendar());
    // False also stands for a key that names no usable day, so it does not by itself mean a day
    // off.
    return day && isWorkday(*day);
}

bool Selection::isBeyondHolidayTable(const DayKey& day) const {
    const std::optional<HolidayTable>& table = dayOffLookup().table();
    if (!table) {
        // Without a table there is no limit to be beyond, so false does not promise that holidays
        // are known for the day.
        return false;
    }
    return !table->covers(day.year());
}

bool Selection::isBeyondHolidayTableKey(const QString& dayKey) const {
    const std::optional<DayKey> day = dayOfKeyText(dayKey, calendar());
    return day && isBeyondHolidayTable(*day);
}

void Selection::stageFlags(FlagStore flags) {
    // Cleared before the signal, so a slot that answers flagsChanged by changing or saving flags
    // writes nothing. It is cleared even when the staged set equals the present one.
    persistsFlags_ = false;
    // Compared before the move below, which leaves the parameter without a dependable value.
    const bool changed = !(flags == flags_);
    flags_ = std::move(flags);
    if (changed) {
        Q_EMIT flagsChanged();
    }
}

// Every day is read first, so the views see one change with every day applied; the
// set is written even when nothing changed.
void Selection::changeFlags(const std::function<void(FlagStore&)>& change) {
    change(flags_);
    Q_EMIT flagsChanged();
    // Directly connected slots have run by now, and the set is written as it stands after them.
    saveFlags();
}

void Selection::toggleFlag(DayKey day) {
    changeFlags([&](FlagStore& flags) { flags.toggle(day); });
}

void Selection::flag(const std::vector<DayKey>& days) {
    changeFlags([&](FlagStore& flags) { flags.insert(days); });
}

void Selection::unflag(const std::vector<DayKey>& days) {
    changeFlags([&](FlagStore& flags) { flags.remove(days); });
}

void Selection::clearFlags() {
    changeFlags([](FlagStore& flags) { flags.removeAll(); });
}

std::vector<DayKey> Selection::flaggedDates() const {
    std::vector<DayKey> days;
    for (const DayKey& day : flags_.sorted()) {
        // Leaves out flags the present calendar cannot place, while flaggedDayKeys lists them all,
        // so the two lists can differ in length.
        if (day.date(calendar())) {
            days.push_back(day);
        }
    }
    return days;
}

QStringList Selection::flaggedDayKeys() const {
    QStringList keys;
    for (const DayKey& day : flags_.sorted()) {
        keys.append(dayKeyText(day));
    }
    return keys;
}

void Selection::saveFlags() {
    if (!persistsFlags_) {
        return;
    }
    const std::string data = flags_.encoded().value_or(std::string());
    // The size is given explicitly, so a zero byte in the encoded data would not cut it short.
    defaults_.setData("flaggedDays", QByteArray(data.data(), static_cast<qsizetype>(data.size())));
}

void Selection::toggleFlagDay(const QString& dayKey) {
    if (const std::optional<DayKey> day = dayOfKeyText(dayKey, calendar())) {
        toggleFlag(*day);
    }
}

void Selection::flagDays(const QStringList& dayKeys) {
    flag(daysOfKeys(dayKeys));
}

void Selection::unflagDays(const QStringList& dayKeys) {
    unflag(daysOfKeys(dayKeys));
}

void Selection::flagSelectedDays(bool weekdaysOnly) {
    // A range too long to list gives no days, so no flag is added, the same as with no range.
    flag(selectedDays(weekdaysOnly));
}

void Selection::unflagSelectedDays() {
    // Takes the range with weekends and days off included, so flags on those days go too, however
    // they were set.
    unflag(selectedDays(false));
}

bool Selection::isFlagged(const QString& dayKey) const {
    // Parsed without asking the calendar, unlike the calls that change flags, so a kept flag the
    // calendar cannot place is still reported, in line with flaggedDayKeys.
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    return day && flags_.contains(*day);
}

}  // namespace daybrook
