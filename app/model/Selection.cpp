#include "model/Selection.h"

#include <algorithm>
#include <utility>

#include "Defaults.h"
#include "model/DayContext.h"
#include "model/Navigation.h"

namespace daybrook {

namespace {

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
    flags_ =
        FlagStore::decoding(defaults_.data("flaggedDays").value_or(QByteArray()).toStdString());
    // Moves that leave the focus elsewhere end the range before they select.
    connect(navigation_, &Navigation::rangeEndRequested, this,
            [this] { setRangeAnchor(std::nullopt); });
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

std::vector<Instant> Selection::datesOfKeys(const QStringList& dayKeys) const {
    std::vector<Instant> dates;
    for (const QString& key : dayKeys) {
        if (const std::optional<Instant> date = days_->dateOfKey(key)) {
            dates.push_back(*date);
        }
    }
    return dates;
}

void Selection::setRangeAnchor(std::optional<Instant> anchor) {
    if (anchor == rangeAnchor_) {
        return;
    }
    rangeAnchor_ = anchor;
    Q_EMIT rangeAnchorChanged();
}

QString Selection::rangeAnchorKey() const {
    return rangeAnchor_ ? days_->keyOf(*rangeAnchor_) : QString();
}

// An empty key ends the range; a key that is no day changes nothing.
void Selection::setRangeAnchorKey(const QString& dayKey) {
    if (dayKey.isEmpty()) {
        setRangeAnchor(std::nullopt);
    } else if (const std::optional<Instant> date = days_->dateOfKey(dayKey)) {
        setRangeAnchor(*date);
    }
}

// The first shift-click fixes the old focus day as the anchor; later ones keep it.
void Selection::extendRange(Instant to) {
    const Instant day = calendar().startOfDay(to);
    const Instant anchor = rangeAnchor_.value_or(navigation_->focusDate());
    setRangeAnchor(day == anchor ? std::nullopt : std::optional<Instant>(anchor));
    navigation_->select(day, true);
}

void Selection::extendRangeToDay(const QString& dayKey) {
    if (const std::optional<Instant> date = days_->dateOfKey(dayKey)) {
        extendRange(*date);
    }
}

std::optional<Selection::DateRange> Selection::selectedRange() const {
    const Instant focus = navigation_->focusDate();
    if (!rangeAnchor_ || *rangeAnchor_ == focus) {
        return std::nullopt;
    }
    return DateRange{std::min(*rangeAnchor_, focus), std::max(*rangeAnchor_, focus)};
}

QString Selection::rangeStartKey() const {
    const std::optional<DateRange> range = selectedRange();
    return range ? days_->keyOf(range->lower) : QString();
}

QString Selection::rangeEndKey() const {
    const std::optional<DateRange> range = selectedRange();
    return range ? days_->keyOf(range->upper) : QString();
}

QVariantMap Selection::selectedSpan() const {
    const std::optional<DateRange> range = selectedRange();
    return range ? spanItem(daySpan(range->lower, range->upper)) : QVariantMap();
}

std::vector<Instant> Selection::days(const DateRange& range) const {
    const int64_t count = calendar().dayDistance(range.lower, range.upper);
    std::vector<Instant> result;
    for (int64_t offset = 0; offset <= count; ++offset) {
        if (const std::optional<Instant> day =
                calendar().adding(Calendar::Unit::day, offset, range.lower)) {
            result.push_back(calendar().startOfDay(*day));
        }
    }
    return result;
}

// Always ascending: a negative count ends with the date's day.
std::vector<Instant> Selection::days(Instant from, int count) const {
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
std::vector<Instant> Selection::selectedDays(bool weekdaysOnly) const {
    const std::optional<DateRange> range = selectedRange();
    if (!range || calendar().dayDistance(range->lower, range->upper) > kLongestListedRange) {
        return {};
    }
    std::vector<Instant> result = days(*range);
    if (weekdaysOnly) {
        std::erase_if(result, [&](Instant day) { return !isWorkday(day); });
    }
    return result;
}

DaySpan Selection::daySpan(Instant from, Instant to) const {
    return DaySpan(from, to, calendar(), &dayOffLookup());
}

QVariantMap Selection::daySpanBetween(const QString& fromKey, const QString& toKey) const {
    const std::optional<Instant> from = days_->dateOfKey(fromKey);
    const std::optional<Instant> to = days_->dateOfKey(toKey);
    return from && to ? spanItem(daySpan(*from, *to)) : QVariantMap();
}

QStringList Selection::daysFrom(const QString& dayKey, int count) const {
    QStringList keys;
    if (const std::optional<Instant> date = days_->dateOfKey(dayKey)) {
        for (Instant day : days(*date, count)) {
            keys.append(days_->keyOf(day));
        }
    }
    return keys;
}

QStringList Selection::selectedDayKeys(bool weekdaysOnly) const {
    QStringList keys;
    for (Instant day : selectedDays(weekdaysOnly)) {
        keys.append(days_->keyOf(day));
    }
    return keys;
}

bool Selection::isWorkday(Instant date) const {
    if (calendar().isWeekend(date)) {
        return false;
    }
    return !dayOffLookup().isOff(DayKey(date, calendar()));
}

bool Selection::isWorkdayKey(const QString& dayKey) const {
    const std::optional<Instant> date = days_->dateOfKey(dayKey);
    return date && isWorkday(*date);
}

bool Selection::isBeyondHolidayTable(Instant date) const {
    const std::optional<HolidayTable>& table = dayOffLookup().table();
    if (!table) {
        return false;
    }
    return !table->covers(calendar().components(date).year);
}

bool Selection::isBeyondHolidayTableKey(const QString& dayKey) const {
    const std::optional<Instant> date = days_->dateOfKey(dayKey);
    return date && isBeyondHolidayTable(*date);
}

void Selection::stageFlags(FlagStore flags) {
    persistsFlags_ = false;
    const bool changed = !(flags == flags_);
    flags_ = std::move(flags);
    if (changed) {
        Q_EMIT flagsChanged();
    }
}

// Every date is converted first, so the views see one change with every day applied; the
// set is written even when nothing changed.
void Selection::changeFlags(const std::function<void(FlagStore&)>& change) {
    change(flags_);
    Q_EMIT flagsChanged();
    saveFlags();
}

void Selection::toggleFlag(Instant date) {
    const DayKey day(date, calendar());
    changeFlags([&](FlagStore& flags) { flags.toggle(day); });
}

void Selection::flag(const std::vector<Instant>& dates) {
    std::vector<DayKey> days;
    for (Instant date : dates) {
        days.emplace_back(date, calendar());
    }
    changeFlags([&](FlagStore& flags) { flags.insert(days); });
}

void Selection::unflag(const std::vector<Instant>& dates) {
    std::vector<DayKey> days;
    for (Instant date : dates) {
        days.emplace_back(date, calendar());
    }
    changeFlags([&](FlagStore& flags) { flags.remove(days); });
}

void Selection::clearFlags() {
    changeFlags([](FlagStore& flags) { flags.removeAll(); });
}

std::vector<Instant> Selection::flaggedDates() const {
    std::vector<Instant> dates;
    for (const DayKey& day : flags_.sorted()) {
        if (const std::optional<Instant> date = day.date(calendar())) {
            dates.push_back(*date);
        }
    }
    return dates;
}

QStringList Selection::flaggedDayKeys() const {
    QStringList keys;
    for (const DayKey& day : flags_.sorted()) {
        keys.append(QString::fromStdString(day.description()));
    }
    return keys;
}

void Selection::saveFlags() {
    if (!persistsFlags_) {
        return;
    }
    const std::string data = flags_.encoded().value_or(std::string());
    defaults_.setData("flaggedDays", QByteArray(data.data(), static_cast<qsizetype>(data.size())));
}

void Selection::toggleFlagDay(const QString& dayKey) {
    if (const std::optional<Instant> date = days_->dateOfKey(dayKey)) {
        toggleFlag(*date);
    }
}

void Selection::flagDays(const QStringList& dayKeys) {
    flag(datesOfKeys(dayKeys));
}

void Selection::unflagDays(const QStringList& dayKeys) {
    unflag(datesOfKeys(dayKeys));
}

void Selection::flagSelectedDays(bool weekdaysOnly) {
    flag(selectedDays(weekdaysOnly));
}

void Selection::unflagSelectedDays() {
    unflag(selectedDays(false));
}

bool Selection::isFlagged(const QString& dayKey) const {
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    return day && flags_.contains(*day);
}

}  // namespace daybrook
