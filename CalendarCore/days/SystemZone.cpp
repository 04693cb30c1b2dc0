#include "days/SystemZone.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include <cctz/time_zone.h>
#include <unicode/calendar.h>
#include <unicode/dtrule.h>
#include <unicode/gregocal.h>
#include <unicode/tzrule.h>
#include <unicode/tztrans.h>

#include "days/DayKey.h"

namespace daybrook {

// Named apart: the library is built in unity files, beside other files' helpers.
namespace system_zone {

// 400 Gregorian years: the whole cycle of leap years and weekdays, after which a yearly rule
// gives the same instants again.
constexpr Instant kCycle = 146097.0 * kMillisecondsPerDay;
// Zones whose changes run on this far were carried on by a yearly rule: CCTZ works those out
// for 400 years past the database's last listed change.
constexpr Instant kRuleCarriedOnAfter = 10413792000000.0;  // 2300-01-01T00:00Z
// No zone's offset comes near this; a wall time's instant lies within it.
constexpr Instant kLocalWindow = 1.5 * kMillisecondsPerDay;
constexpr std::size_t kMostChanges = 20'000;
// The yearly rules are checked against this many of the changes they stand for, at most.
constexpr int kChangesChecked = 40;

// The ICU option bits of a local time that falls into a skipped or repeated stretch.
constexpr int kStandardDaylightMask = 0x03;
constexpr int kStandardBit = 0x01;
constexpr int kDaylightBits = 0x03;
constexpr int kFormerLatterMask = 0x0C;
constexpr int kFormer = 0x04;

Instant now() {
    return icu::Calendar::getNow();
}

// One change as CCTZ reads it: the instant and the offset and kind of time that begin there.
struct Reading {
    Instant at = 0;
    int32_t offsetSeconds = 0;
    bool daylight = false;
};

struct Readings {
    Reading initial;  // its instant unused
    std::vector<Reading> changes;
};

Instant millis(const cctz::time_point<cctz::seconds>& point) {
    return static_cast<Instant>(point.time_since_epoch().count()) * kMillisecondsPerSecond;
}

std::optional<Readings> read(const std::string& name) {
    cctz::time_zone zone;
    if (!cctz::load_time_zone(name, &zone)) {
        return std::nullopt;
    }
    Readings readings;
    auto cursor = cctz::time_point<cctz::seconds>::min();
    cctz::time_zone::civil_transition transition;
    while (readings.changes.size() < kMostChanges && zone.next_transition(cursor, &transition)) {
        // The civil time just after the change reads once, or as the later of two.
        const cctz::time_zone::civil_lookup civil = zone.lookup(transition.to);
        const auto at =
            civil.kind == cctz::time_zone::civil_lookup::UNIQUE ? civil.pre : civil.trans;
        if (at <= cursor) {
            break;
        }
        const cctz::time_zone::absolute_lookup after = zone.lookup(at);
        readings.changes.push_back({millis(at), after.offset, after.is_dst});
        cursor = at;
    }
    const cctz::time_zone::absolute_lookup first =
        readings.changes.empty()
            ? zone.lookup(cctz::time_point<cctz::seconds>())
            : zone.lookup(cctz::time_point<cctz::seconds>(cctz::seconds(
                  static_cast<int64_t>(readings.changes.front().at / kMillisecondsPerSecond) - 1)));
    readings.initial = {0, first.offset, first.is_dst};
    return readings;
}

struct Offsets {
    int32_t raw = 0;
    int32_t dst = 0;
    int32_t total() const { return raw + dst; }
    bool operator==(const Offsets&) const = default;
};

// ICU keeps a zone's standard offset and its daylight saving apart; the database gives the
// total and whether it is daylight time. Daylight time saves against the standard time next
// to it. Where the database's daylight time is the lower offset (Irish winter time, Moroccan
// Ramadan time), the higher one next to it is taken for the saving instead, as ICU's own
// data has it.
std::vector<Offsets> splitOffsets(const std::vector<Reading>& periods) {
    std::vector<Offsets> split(periods.size());
    for (std::size_t i = 0; i < periods.size(); ++i) {
        split[i] = {periods[i].offsetSeconds * 1000, 0};
    }
    const auto standardNear = [&periods](std::size_t i) -> std::optional<std::size_t> {
        for (std::size_t j = i; j-- > 0;) {
            if (!periods[j].daylight) {
                return j;
            }
        }
        for (std::size_t j = i + 1; j < periods.size(); ++j) {
            if (!periods[j].daylight) {
                return j;
            }
        }
        return std::nullopt;
    };
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const std::optional<std::size_t> standard =
            periods[i].daylight ? standardNear(i) : std::nullopt;
        if (!standard) {
            continue;
        }
        const int32_t own = periods[i].offsetSeconds * 1000;
        const int32_t base = periods[*standard].offsetSeconds * 1000;
        if (own > base) {
            split[i] = {base, own - base};
            continue;
        }
        for (const std::size_t neighbour : {i - 1, i + 1}) {
            if (neighbour < periods.size() && !periods[neighbour].daylight &&
                periods[neighbour].offsetSeconds * 1000 > own) {
                split[neighbour] = {own, periods[neighbour].offsetSeconds * 1000 - own};
            }
        }
    }
    return split;
}

struct Change {
    Instant at = 0;
    Offsets offsets;
};

// The yearly rules the database's last rule gives, found from the changes CCTZ worked out
// and checked against them: the last change of each kind tells the day and time, written in
// each way ICU can hold (the nth or last weekday of the month, a fixed day), with the time
// moved across midnight by up to two days, as the database's rules may be ("-1", "25", "50").
class YearlyRules {
public:
    struct Rule {
        icu::DateTimeRule dateRule;
        int32_t startYear = 0;
    };

    YearlyRules(const std::vector<Change>& changes, const Offsets& initial)
        : changes_(changes), initial_(initial) {}

    // The first change the rules stand for and the rules, daylight first; nothing when the
    // zone keeps no daylight time at its end or no rule ICU can hold gives its changes.
    std::optional<std::size_t> find(std::optional<Rule>& daylight, std::optional<Rule>& standard) {
        const std::size_t count = changes_.size();
        if (count < 4 || changes_.back().at < kRuleCarriedOnAfter) {
            return std::nullopt;
        }
        const Offsets& last = changes_[count - 1].offsets;
        const Offsets& beforeLast = changes_[count - 2].offsets;
        if ((last.dst == 0) == (beforeLast.dst == 0) || last.raw != beforeLast.raw) {
            return std::nullopt;
        }
        daylightOffsets_ = last.dst != 0 ? last : beforeLast;
        standardOffsets_ = last.dst != 0 ? beforeLast : last;
        daylight = ruleFor(true);
        standard = ruleFor(false);
        if (!daylight || !standard) {
            return std::nullopt;
        }
        // Back from the last change while each is its rule's change of the year before the
        // next one of its kind: a year without summer time ends the rules' stretch.
        std::size_t first = count;
        while (first > 0) {
            const std::optional<int32_t> year =
                ruleYear(first - 1, daylight->dateRule, standard->dateRule);
            const bool isDaylight = changes_[first - 1].offsets.dst != 0;
            YearlyRules::Rule& rule = *(isDaylight ? daylight : standard);
            if (!year || (first + 2 <= count && rule.startYear != *year + 1)) {
                break;
            }
            rule.startYear = *year;
            --first;
        }
        return first < count ? std::optional<std::size_t>(first) : std::nullopt;
    }

private:
    Offsets before(std::size_t index) const {
        return index == 0 ? initial_ : changes_[index - 1].offsets;
    }

    // The year in which a rule of the change's kind gives the change; nothing when the change
    // is not one of the rules'.
    std::optional<int32_t> ruleYear(std::size_t index, const icu::DateTimeRule& daylight,
                                    const icu::DateTimeRule& standard) const {
        const Change& change = changes_[index];
        const bool isDaylight = change.offsets.dst != 0;
        const Offsets& own = isDaylight ? daylightOffsets_ : standardOffsets_;
        const Offsets& other = isDaylight ? standardOffsets_ : daylightOffsets_;
        if (change.offsets != own || before(index) != other) {
            return std::nullopt;
        }
        return matchingYear(isDaylight ? daylight : standard, own, other, change.at);
    }

    static std::optional<int32_t> matchingYear(const icu::DateTimeRule& rule, const Offsets& own,
                                               const Offsets& other, Instant at) {
        const icu::AnnualTimeZoneRule annual("", own.raw, own.dst, rule, 0,
                                             icu::AnnualTimeZoneRule::MAX_YEAR);
        const auto year = static_cast<int32_t>(
            DayKey::fromDayNumber(static_cast<int64_t>(std::floor(at / kMillisecondsPerDay)))
                .year());
        for (const int32_t candidate : {year, year - 1, year + 1}) {
            UDate start = 0;
            if (annual.getStartInYear(candidate, other.raw, other.dst, start) && start == at) {
                return candidate;
            }
        }
        return std::nullopt;
    }

    std::optional<Rule> ruleFor(bool isDaylight) const {
        std::vector<std::size_t> kind;
        for (std::size_t i = changes_.size(); i-- > 0 && kind.size() < kChangesChecked;) {
            if ((changes_[i].offsets.dst != 0) == isDaylight) {
                kind.push_back(i);
            }
        }
        const Offsets& own = isDaylight ? daylightOffsets_ : standardOffsets_;
        const Offsets& other = isDaylight ? standardOffsets_ : daylightOffsets_;
        for (const icu::DateTimeRule& candidate : candidates(changes_[kind.front()].at, other)) {
            const bool holds = std::all_of(kind.begin(), kind.end(), [&](std::size_t i) {
                return changes_[i].offsets == own && before(i) == other &&
                       matchingYear(candidate, own, other, changes_[i].at);
            });
            if (holds) {
                return Rule{candidate, 0};
            }
        }
        return std::nullopt;
    }

    static std::vector<icu::DateTimeRule> candidates(Instant at, const Offsets& before) {
        const Instant wall = at + before.total();
        const auto dayNumber = static_cast<int64_t>(std::floor(wall / kMillisecondsPerDay));
        const auto timeOfDay = static_cast<int32_t>(wall - dayNumber * kMillisecondsPerDay);
        std::vector<icu::DateTimeRule> rules;
        for (const int64_t shift : {0, 1, -1, 2, -2}) {
            const DayKey day = DayKey::fromDayNumber(dayNumber - shift);
            const auto time = static_cast<int32_t>(timeOfDay + shift * 86'400'000);
            const auto month = static_cast<int32_t>(day.month() - 1);
            const auto date = static_cast<int32_t>(day.day());
            // ICU counts weekdays from Sunday = 1; day 0 was a Thursday.
            const auto weekday = static_cast<int32_t>(((dayNumber - shift) % 7 + 11) % 7 + 1);
            const int length = DayKey::daysInMonth(day.year(), day.month());
            if (date <= 28) {
                rules.emplace_back(month, (date - 1) / 7 + 1, weekday, time,
                                   icu::DateTimeRule::WALL_TIME);
            }
            if (date + 7 > length) {
                rules.emplace_back(month, -1, weekday, time, icu::DateTimeRule::WALL_TIME);
            }
            // The weekday on or after, or on or before, a day of the month ("Sat>=24").
            for (int32_t days = 0; days < 7; ++days) {
                if (date - days >= 1) {
                    rules.emplace_back(month, date - days, weekday, true, time,
                                       icu::DateTimeRule::WALL_TIME);
                }
                if (date + days <= length) {
                    rules.emplace_back(month, date + days, weekday, false, time,
                                       icu::DateTimeRule::WALL_TIME);
                }
            }
            rules.emplace_back(month, date, time, icu::DateTimeRule::WALL_TIME);
        }
        return rules;
    }

    const std::vector<Change>& changes_;
    Offsets initial_;
    Offsets daylightOffsets_;
    Offsets standardOffsets_;
};

}  // namespace system_zone

struct SystemZone::Rules {
    struct Period {
        system_zone::Offsets offsets;
        const icu::TimeZoneRule* rule = nullptr;
    };
    struct Begins {
        Instant at = 0;
        Period period;
    };

    std::unique_ptr<icu::InitialTimeZoneRule> initialRule;
    std::vector<std::unique_ptr<icu::TimeZoneRule>> transitionRules;
    Period initial;
    std::vector<Begins> changes;
    // After the last change the 400 years before it come round again.
    bool repeats = false;

    static std::shared_ptr<const Rules> build(const std::string& name);

    Instant folded(Instant at) const {
        const Instant cycleStart = changes.back().at - system_zone::kCycle;
        return at - std::floor((at - cycleStart) / system_zone::kCycle) * system_zone::kCycle;
    }
    bool foldsAt(Instant at) const { return repeats && at >= changes.back().at; }
    // How far the fold moves the instant back into the listed changes; zero before the end.
    Instant foldShift(Instant at) const { return foldsAt(at) ? at - folded(at) : 0; }

    const Period& periodAt(Instant at) const {
        if (foldsAt(at)) {
            at = folded(at);
        }
        const auto after = std::upper_bound(changes.begin(), changes.end(), at,
                                            [](Instant t, const Begins& b) { return t < b.at; });
        return after == changes.begin() ? initial : std::prev(after)->period;
    }
    const Period& periodBefore(std::vector<Begins>::const_iterator change) const {
        return change == changes.begin() ? initial : std::prev(change)->period;
    }

    system_zone::Offsets localOffsets(Instant wall, int skipped, int repeated) const;
};

namespace system_zone {

const Offsets& chosen(const Offsets& earlier, const Offsets& later, int option) {
    const int kind = option & kStandardDaylightMask;
    if ((kind == kStandardBit || kind == kDaylightBits) && (earlier.dst == 0) != (later.dst == 0)) {
        const bool wantDaylight = kind == kDaylightBits;
        return (earlier.dst != 0) == wantDaylight ? earlier : later;
    }
    return (option & kFormerLatterMask) == kFormer ? earlier : later;
}

}  // namespace system_zone

system_zone::Offsets SystemZone::Rules::localOffsets(Instant wall, int skipped,
                                                     int repeated) const {
    if (repeats && wall >= changes.back().at) {
        wall = folded(wall);
    }
    const auto byTime = [](const Begins& b, Instant t) { return b.at < t; };
    auto first =
        std::lower_bound(changes.begin(), changes.end(), wall - system_zone::kLocalWindow, byTime);
    const auto last =
        std::lower_bound(first, changes.end(), wall + system_zone::kLocalWindow, byTime);
    // Each period near the wall time that shows it: one, two where the clocks went back,
    // none where they went forward over it.
    const Period* shown[2] = {nullptr, nullptr};
    int count = 0;
    for (auto change = first;; ++change) {
        const Period& period = periodBefore(change);
        const Instant start = change == first ? -INFINITY : std::prev(change)->at;
        const Instant end = change == changes.end() ? INFINITY : change->at;
        const Instant at = wall - period.offsets.total();
        if (start <= at && at < end && count < 2) {
            shown[count++] = &period;
        }
        if (change == last) {
            break;
        }
    }
    if (count == 1) {
        return shown[0]->offsets;
    }
    if (count == 2) {
        return system_zone::chosen(shown[0]->offsets, shown[1]->offsets, repeated);
    }
    for (auto change = first; change != last; ++change) {
        const system_zone::Offsets& before = periodBefore(change).offsets;
        if (change->at + before.total() <= wall &&
            wall < change->at + change->period.offsets.total()) {
            return system_zone::chosen(before, change->period.offsets, skipped);
        }
    }
    return periodAt(wall - periodAt(wall).offsets.total()).offsets;
}

std::shared_ptr<const SystemZone::Rules> SystemZone::Rules::build(const std::string& name) {
    const std::optional<system_zone::Readings> readings = system_zone::read(name);
    if (!readings) {
        return nullptr;
    }
    std::vector<system_zone::Reading> periods = {readings->initial};
    periods.insert(periods.end(), readings->changes.begin(), readings->changes.end());
    const std::vector<system_zone::Offsets> split = system_zone::splitOffsets(periods);

    auto rules = std::make_shared<Rules>();
    // Changes of the name or the kind of time alone change nothing ICU keeps.
    std::vector<system_zone::Change> changes;
    for (std::size_t i = 1; i < periods.size(); ++i) {
        const system_zone::Offsets& previous =
            changes.empty() ? split.front() : changes.back().offsets;
        if (split[i] != previous) {
            changes.push_back({periods[i].at, split[i]});
        }
    }
    const icu::UnicodeString standardName = icu::UnicodeString::fromUTF8("(STD)");
    const icu::UnicodeString daylightName = icu::UnicodeString::fromUTF8("(DST)");
    const auto nameOf = [&](const system_zone::Offsets& offsets) {
        return offsets.dst != 0 ? daylightName : standardName;
    };
    rules->initialRule = std::make_unique<icu::InitialTimeZoneRule>(
        nameOf(split.front()), split.front().raw, split.front().dst);
    rules->initial = {split.front(), rules->initialRule.get()};

    std::optional<system_zone::YearlyRules::Rule> daylight;
    std::optional<system_zone::YearlyRules::Rule> standard;
    const std::size_t yearlyFrom = system_zone::YearlyRules(changes, split.front())
                                       .find(daylight, standard)
                                       .value_or(changes.size());

    // Every earlier change is listed, grouped by the offsets it begins, as ICU lists them.
    std::vector<std::pair<system_zone::Offsets, std::vector<UDate>>> groups;
    for (std::size_t i = 0; i < yearlyFrom; ++i) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first == changes[i].offsets; });
        if (group == groups.end()) {
            groups.push_back({changes[i].offsets, {}});
            group = std::prev(groups.end());
        }
        group->second.push_back(changes[i].at);
    }
    std::vector<const icu::TimeZoneRule*> groupRules;
    for (const auto& [offsets, times] : groups) {
        rules->transitionRules.push_back(std::make_unique<icu::TimeArrayTimeZoneRule>(
            nameOf(offsets), offsets.raw, offsets.dst, times.data(),
            static_cast<int32_t>(times.size()), icu::DateTimeRule::UTC_TIME));
        groupRules.push_back(rules->transitionRules.back().get());
    }
    const icu::TimeZoneRule* daylightRule = nullptr;
    const icu::TimeZoneRule* standardRule = nullptr;
    if (yearlyFrom < changes.size()) {
        const system_zone::Offsets& daylightOffsets = changes.back().offsets.dst != 0
                                                          ? changes.back().offsets
                                                          : changes[changes.size() - 2].offsets;
        const system_zone::Offsets& standardOffsets = changes.back().offsets.dst != 0
                                                          ? changes[changes.size() - 2].offsets
                                                          : changes.back().offsets;
        rules->transitionRules.push_back(std::make_unique<icu::AnnualTimeZoneRule>(
            daylightName, daylightOffsets.raw, daylightOffsets.dst, daylight->dateRule,
            daylight->startYear, icu::AnnualTimeZoneRule::MAX_YEAR));
        daylightRule = rules->transitionRules.back().get();
        rules->transitionRules.push_back(std::make_unique<icu::AnnualTimeZoneRule>(
            standardName, standardOffsets.raw, standardOffsets.dst, standard->dateRule,
            standard->startYear, icu::AnnualTimeZoneRule::MAX_YEAR));
        standardRule = rules->transitionRules.back().get();
    }
    rules->changes.reserve(changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const system_zone::Offsets& offsets = changes[i].offsets;
        const icu::TimeZoneRule* rule = nullptr;
        if (i >= yearlyFrom) {
            rule = offsets.dst != 0 ? daylightRule : standardRule;
        } else {
            const auto group = std::find_if(groups.begin(), groups.end(),
                                            [&](const auto& g) { return g.first == offsets; });
            rule = groupRules[static_cast<std::size_t>(group - groups.begin())];
        }
        rules->changes.push_back({changes[i].at, {offsets, rule}});
    }
    rules->repeats =
        changes.size() >= 2 && changes.back().at >= system_zone::kRuleCarriedOnAfter &&
        (changes.back().offsets.dst == 0) != (changes[changes.size() - 2].offsets.dst == 0);
    return rules;
}

std::shared_ptr<const SystemZone> SystemZone::load(const std::string& name, const std::string& id) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const Rules>> rulesByName;
    static std::unordered_map<std::string, std::shared_ptr<const SystemZone>> zonesByID;
    const std::string key = id + '\n' + name;
    {
        const std::lock_guard lock(mutex);
        if (const auto found = zonesByID.find(key); found != zonesByID.end()) {
            return found->second;
        }
    }
    // Built outside the lock: zones are read on worker threads too.
    std::shared_ptr<const Rules> rules = Rules::build(name);
    const std::lock_guard lock(mutex);
    if (rules) {
        rules = rulesByName.emplace(name, std::move(rules)).first->second;
    }
    std::shared_ptr<const SystemZone> zone(rules ? new SystemZone(id, rules) : nullptr);
    return zonesByID.emplace(key, std::move(zone)).first->second;
}

SystemZone::SystemZone(const std::string& id, std::shared_ptr<const Rules> rules)
    : icu::RuleBasedTimeZone(icu::UnicodeString::fromUTF8(id), rules->initialRule->clone()),
      rules_(std::move(rules)) {}

UClassID SystemZone::getStaticClassID() {
    static char classID = 0;
    return &classID;
}

bool SystemZone::operator==(const icu::TimeZone& other) const {
    return icu::TimeZone::operator==(other) && hasSameRules(other);
}

UBool SystemZone::hasSameRules(const icu::TimeZone& other) const {
    const auto* zone = dynamic_cast<const SystemZone*>(&other);
    return zone != nullptr && zone->rules_ == rules_;
}

int32_t SystemZone::getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t,
                              int32_t millis, UErrorCode& status) const {
    if (U_FAILURE(status)) {
        return 0;
    }
    if (month < UCAL_JANUARY || month > UCAL_DECEMBER) {
        status = U_ILLEGAL_ARGUMENT_ERROR;
        return 0;
    }
    const int64_t fullYear = era == icu::GregorianCalendar::BC ? 1 - int64_t{year} : year;
    const Instant wall =
        static_cast<Instant>(DayKey(fullYear, month + 1, day).dayNumber()) * kMillisecondsPerDay +
        millis;
    return rules_->localOffsets(wall, UCAL_TZ_LOCAL_DAYLIGHT_FORMER, UCAL_TZ_LOCAL_STANDARD_LATTER)
        .total();
}

int32_t SystemZone::getOffset(uint8_t era, int32_t year, int32_t month, int32_t day,
                              uint8_t dayOfWeek, int32_t millis, int32_t,
                              UErrorCode& status) const {
    return getOffset(era, year, month, day, dayOfWeek, millis, status);
}

void SystemZone::getOffset(UDate date, UBool local, int32_t& rawOffset, int32_t& dstOffset,
                           UErrorCode& status) const {
    if (U_FAILURE(status)) {
        return;
    }
    // As ICU's own zones read a wall time: a skipped one with the offset before the change,
    // a repeated one with the offset after it.
    const system_zone::Offsets offsets =
        local ? rules_->localOffsets(date, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_LATTER)
              : rules_->periodAt(date).offsets;
    rawOffset = offsets.raw;
    dstOffset = offsets.dst;
}

void SystemZone::getOffsetFromLocal(UDate date, UTimeZoneLocalOption nonExistingTimeOpt,
                                    UTimeZoneLocalOption duplicatedTimeOpt, int32_t& rawOffset,
                                    int32_t& dstOffset, UErrorCode& status) const {
    if (U_FAILURE(status)) {
        return;
    }
    const system_zone::Offsets offsets =
        rules_->localOffsets(date, nonExistingTimeOpt, duplicatedTimeOpt);
    rawOffset = offsets.raw;
    dstOffset = offsets.dst;
}

int32_t SystemZone::getRawOffset() const {
    return rules_->periodAt(system_zone::now()).offsets.raw;
}

int32_t SystemZone::getDSTSavings() const {
    const Instant at = system_zone::now();
    for (const Instant probe :
         {at, at + 183 * kMillisecondsPerDay, at - 183 * kMillisecondsPerDay}) {
        if (const int32_t dst = rules_->periodAt(probe).offsets.dst; dst != 0) {
            return dst;
        }
    }
    return 0;
}

UBool SystemZone::useDaylightTime() const {
    return getDSTSavings() != 0;
}

UBool SystemZone::inDaylightTime(UDate date, UErrorCode& status) const {
    return U_SUCCESS(status) && rules_->periodAt(date).offsets.dst != 0;
}

UBool SystemZone::getNextTransition(UDate base, UBool inclusive,
                                    icu::TimeZoneTransition& result) const {
    const Rules& rules = *rules_;
    if (rules.changes.empty() || std::isnan(base)) {
        return false;
    }
    const Instant shift = rules.foldShift(base);
    base -= shift;
    const auto next =
        inclusive ? std::lower_bound(rules.changes.begin(), rules.changes.end(), base,
                                     [](const Rules::Begins& b, Instant t) { return b.at < t; })
                  : std::upper_bound(rules.changes.begin(), rules.changes.end(), base,
                                     [](Instant t, const Rules::Begins& b) { return t < b.at; });
    if (next == rules.changes.end()) {
        return false;
    }
    result.setTime(next->at + shift);
    result.setFrom(*rules.periodBefore(next).rule);
    result.setTo(*next->period.rule);
    return true;
}

UBool SystemZone::getPreviousTransition(UDate base, UBool inclusive,
                                        icu::TimeZoneTransition& result) const {
    const Rules& rules = *rules_;
    if (rules.changes.empty() || std::isnan(base)) {
        return false;
    }
    const Instant shift = rules.foldShift(base);
    base -= shift;
    auto after = inclusive
                     ? std::upper_bound(rules.changes.begin(), rules.changes.end(), base,
                                        [](Instant t, const Rules::Begins& b) { return t < b.at; })
                     : std::lower_bound(rules.changes.begin(), rules.changes.end(), base,
                                        [](const Rules::Begins& b, Instant t) { return b.at < t; });
    if (after == rules.changes.begin()) {
        return false;
    }
    const auto change = std::prev(after);
    result.setTime(change->at + shift);
    result.setFrom(*rules.periodBefore(change).rule);
    result.setTo(*change->period.rule);
    return true;
}

int32_t SystemZone::countTransitionRules(UErrorCode& status) const {
    return U_SUCCESS(status) ? static_cast<int32_t>(rules_->transitionRules.size()) : 0;
}

void SystemZone::getTimeZoneRules(const icu::InitialTimeZoneRule*& initial,
                                  const icu::TimeZoneRule* transitionRules[], int32_t& count,
                                  UErrorCode& status) const {
    if (U_FAILURE(status)) {
        return;
    }
    initial = rules_->initialRule.get();
    const auto available = static_cast<int32_t>(rules_->transitionRules.size());
    count = std::min(count, available);
    for (int32_t i = 0; i < count; ++i) {
        transitionRules[i] = rules_->transitionRules[static_cast<std::size_t>(i)].get();
    }
}

}  // namespace daybrook
