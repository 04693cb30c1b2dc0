/*
 * Answers what days are selected, how they count and which are flagged. The selection is not
 * stored as a range: it is derived from an anchor and the focus date each time it is asked for.
 * The edits to the flags go through changeFlags, which alters the store, signals and then saves.
 * The later methods offer the same operations to callers that hold days as text keys: they turn
 * keys into dates, call the date version and turn the result back into keys.
 */
#include "model/AppModel.h"

namespace daybrook {

namespace {

// Compared with the distance between the two ends, which is one less than the days listed: 1
// January to 31 December of a leap year is a distance of 365 and lists 366 days.
const int64_t kLongestListedRange = 365;

QVariantMap spanItem(const DaySpan& span) {
    return {{QStringLiteral("days"), static_cast<qlonglong>(span.days)},
            {QStringLiteral("weekdays"), static_cast<qlonglong>(span.weekdays)},
            {QStringLiteral("excludedHolidays"), static_cast<qlonglong>(span.excludedHolidays)},
            {QStringLiteral("holidaysIncomplete"), span.holidaysIncomplete}};
}

}  // namespace

std::optional<AppModel::DateRange> AppModel::selectedRange() const {
    // An anchor on the focus date itself counts as no range, so a range that is returned has two
    // different ends.
    if (!rangeAnchor_ || *rangeAnchor_ == focusDate_) {
        return std::nullopt;
    }
    // The focus may lie before or after the anchor; ordering the two here lets callers rely on
    // lower coming first.
    return DateRange{std::min(*rangeAnchor_, focusDate_), std::max(*rangeAnchor_, focusDate_)};
}

std::vector<Instant> AppModel::days(const DateRange& range) const {
    const int64_t count = calendar().dayDistance(range.lower, range.upper);
    std::vector<Instant> result;
    // Both ends belong to the range: from 3 to 5 March the distance is 2, and offsets 0, 1 and 2
    // give three days. Each day is counted from the lower end, so one that cannot be formed is
    // left out without stopping the rest.
    for (int64_t offset = 0; offset <= count; ++offset) {
        if (const std::optional<Instant> day =
                calendar().adding(Calendar::Unit::day, offset, range.lower)) {
            result.push_back(calendar().startOfDay(*day));
        }
    }
    return result;
}

// Always ascending: a negative count ends with the date's day.
std::vector<Instant> AppModel::days(Instant from, int count) const {
    // A count of 3 runs over offsets 0 to 2 and a count of -3 over -2 to 0, so the date itself is
    // included both ways. A count of 0 gives 0 to -1, which lists nothing.
    const int first = count >= 0 ? 0 : count + 1;
    const int last = count >= 0 ? count - 1 : 0;
    std::vector<Instant> result;
    for (int offset = first; offset <= last; ++offset) {
        if (const std::optional<Instant> day =
                calendar().adding(Calendar::Unit::day, offset, from)) {
            result.push_back(calendar().startOfDay(*day));
        }
    }
    return result;
}

// A range beyond 366 days lists nothing rather than a part of itself.
std::vector<Instant> AppModel::selectedDays(bool weekdaysOnly) const {
    const std::optional<DateRange> range = selectedRange();
    // Tested before the days are built, so a very long selection costs no more than one distance.
    if (!range || calendar().dayDistance(range->lower, range->upper) > kLongestListedRange) {
        return {};
    }
    std::vector<Instant> result = days(*range);
    if (weekdaysOnly) {
        std::erase_if(result, [&](Instant day) { return !isWorkday(day); });
    }
    return result;
}

bool AppModel::isWorkday(Instant date) const {
    // The weekend decides first; the days off can only take further days away.
    if (calendar().isWeekend(date)) {
        return false;
    }
    return !daysOff_->dayOffLookup().isOff(DayKey(date, calendar()));
}

DaySpan AppModel::daySpan(Instant from, Instant to) const {
    return DaySpan(from, to, calendar(), &daysOff_->dayOffLookup());
}

bool AppModel::isBeyondHolidayTable(Instant date) const {
    const std::optional<HolidayTable>& table = daysOff_->dayOffLookup().table();
    // Without a table there is no end to be beyond, so the answer is false for each date.
    if (!table) {
        return false;
    }
    return !table->covers(calendar().components(date).year);
}

// Every date is converted first, so the views see one change with every day applied; the
// set is written even when nothing changed.
void AppModel::changeFlags(const std::function<void(FlagStore&)>& change) {
    change(flags_);
    // Sent after the change has been applied, so a directly connected slot already reads the new
    // set.
    Q_EMIT flagsChanged();
    saveFlags();
}

void AppModel::toggleFlag(Instant date) {
    const DayKey day(date, calendar());
    changeFlags([&](FlagStore& flags) { flags.toggle(day); });
}

void AppModel::flag(const std::vector<Instant>& dates) {
    std::vector<DayKey> days;
    for (Instant date : dates) {
        days.emplace_back(date, calendar());
    }
    changeFlags([&](FlagStore& flags) { flags.insert(days); });
}

void AppModel::unflag(const std::vector<Instant>& dates) {
    std::vector<DayKey> days;
    for (Instant date : dates) {
        days.emplace_back(date, calendar());
    }
    changeFlags([&](FlagStore& flags) { flags.remove(days); });
}

void AppModel::clearFlags() {
    changeFlags([](FlagStore& flags) { flags.removeAll(); });
}

std::vector<Instant> AppModel::flaggedDates() const {
    std::vector<Instant> dates;
    for (const DayKey& day : flags_.sorted()) {
        // A flagged day that has no date in the current calendar is left out here but stays in the
        // store, so this list can be shorter than flaggedDayKeys.
        if (const std::optional<Instant> date = day.date(calendar())) {
            dates.push_back(*date);
        }
    }
    return dates;
}

void AppModel::saveFlags() {
    if (!persistsFlags_) {
        return;
    }
    const std::string data = flags_.encoded().value_or(std::string());
    defaults().setData("flaggedDays", QByteArray(data.data(), static_cast<qsizetype>(data.size())));
}

QString AppModel::rangeStartKey() const {
    const std::optional<DateRange> range = selectedRange();
    return range ? keyOf(range->lower) : QString();
}

QString AppModel::rangeEndKey() const {
    const std::optional<DateRange> range = selectedRange();
    return range ? keyOf(range->upper) : QString();
}

QStringList AppModel::flaggedDayKeys() const {
    QStringList keys;
    for (const DayKey& day : flags_.sorted()) {
        keys.append(QString::fromStdString(day.description()));
    }
    return keys;
}

QVariantMap AppModel::selectedSpan() const {
    // An empty map tells the caller that there is no range, which a map of zero counts would not.
    const std::optional<DateRange> range = selectedRange();
    return range ? spanItem(daySpan(range->lower, range->upper)) : QVariantMap();
}

QVariantMap AppModel::daySpanBetween(const QString& fromKey, const QString& toKey) const {
    const std::optional<Instant> from = dateOfKey(fromKey);
    const std::optional<Instant> to = dateOfKey(toKey);
    // The dates are passed on in the order given, whereas selectedSpan always passes the earlier
    // one first.
    return from && to ? spanItem(daySpan(*from, *to)) : QVariantMap();
}

QStringList AppModel::daysFrom(const QString& dayKey, int count) const {
    QStringList keys;
    if (const std::optional<Instant> date = dateOfKey(dayKey)) {
        for (Instant day : days(*date, count)) {
            keys.append(keyOf(day));
        }
    }
    return keys;
}

QStringList AppModel::selectedDayKeys(bool weekdaysOnly) const {
    QStringList keys;
    for (Instant day : selectedDays(weekdaysOnly)) {
        keys.append(keyOf(day));
    }
    return keys;
}

bool AppModel::isWorkdayKey(const QString& dayKey) const {
    const std::optional<Instant> date = dateOfKey(dayKey);
    // False stands both for a day that is not a workday and for a key that gives no date.
    return date && isWorkday(*date);
}

bool AppModel::isBeyondHolidayTableKey(const QString& dayKey) const {
    const std::optional<Instant> date = dateOfKey(dayKey);
    return date && isBeyondHolidayTable(*date);
}

void AppModel::toggleFlagDay(const QString& dayKey) {
    if (const std::optional<Instant> date = dateOfKey(dayKey)) {
        toggleFlag(*date);
    }
}

// Keeps the order and any duplicates of the keys; a key that gives no date is dropped, and the
// others still count.
std::vector<Instant> AppModel::datesOfKeys(const QStringList& dayKeys) const {
    std::vector<Instant> dates;
    for (const QString& key : dayKeys) {
        if (const std::optional<Instant> date = dateOfKey(key)) {
            dates.push_back(*date);
        }
    }
    return dates;
}

void AppModel::flagDays(const QStringList& dayKeys) {
    flag(datesOfKeys(dayKeys));
}

void AppModel::unflagDays(const QStringList& dayKeys) {
    unflag(datesOfKeys(dayKeys));
}

void AppModel::flagSelectedDays(bool weekdaysOnly) {
    flag(selectedDays(weekdaysOnly));
}

void AppModel::unflagSelectedDays() {
    // Takes weekends and days off too, so flags set there one by one go as well.
    unflag(selectedDays(false));
}

bool AppModel::isFlagged(const QString& dayKey) const {
    // The key is parsed without going through a date, so the answer does not depend on the
    // calendar.
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    return day && flags_.contains(*day);
}

}  // namespace daybrook
