/*
 * Converts repeat rules between the device store's form and the RepeatSetting the editor works
 * with. Reading goes through setting(), which first has RuleParts judge whether the single rule
 * fits the editor's form and only then fills a RepeatSpec from it; what doesn't fit comes back as
 * unsupported instead of being simplified. Writing goes through rules(), which gives no rule or
 * exactly one. Nothing is kept between calls, and the calendar passed in decides which day an
 * instant belongs to, so both directions need the same calendar for an end day to survive the
 * round trip.
 */
#include "events/DeviceRepeatRules.h"

#include <algorithm>

#include "days/DayKey.h"

namespace daybrook::DeviceRepeatRules {

namespace {

// These bounds apply to reading only: an interval of 101 makes a device rule unsupported, while
// rules() clamps just to what an int holds.
constexpr int kLowestInterval = 1;
constexpr int kHighestInterval = 100;

bool isAllowedOrdinal(int ordinal) {
    const auto& ordinals = RepeatSpec::NthWeekday::kOrdinals;
    return std::find(ordinals.begin(), ordinals.end(), ordinal) != ordinals.end();
}

bool isWeekday(int weekday) {
    return weekday >= 1 && weekday <= 7;
}

// The sort has to come first because std::unique drops only neighbouring duplicates: {6, 2, 6}
// becomes {2, 6, 6} and then {2, 6}.
std::vector<int> sortedDistinct(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// The parts of a rule the editor's form is read from.
struct RuleParts {
    std::vector<int> plainWeekdays;
    std::vector<DeviceRecurrenceDay> numberedWeekdays;
    // A reference, so the rule must outlive the RuleParts made from it.
    const DeviceRecurrenceRule& rule;

    explicit RuleParts(const DeviceRecurrenceRule& rule) : rule(rule) {
        for (const DeviceRecurrenceDay& day : rule.daysOfTheWeek) {
            // Week number 0 means the weekday carries no ordinal; any other value, negative ones
            // included, makes it a numbered weekday.
            if (day.weekNumber == 0) {
                plainWeekdays.push_back(day.dayOfTheWeek);
            } else {
                numberedWeekdays.push_back(day);
            }
        }
    }

    // A device rule can say "nth weekday" in two ways: one plain weekday with one set position, or
    // one weekday with its own week number. This recognises the first, and only when no numbered
    // weekday or month day stands beside it.
    bool hasSetPositionNth() const {
        return rule.setPositions.size() == 1 && isAllowedOrdinal(rule.setPositions.front()) &&
               plainWeekdays.size() == 1 && numberedWeekdays.empty() && rule.daysOfTheMonth.empty();
    }
    bool hasNth() const { return hasSetPositionNth() || !numberedWeekdays.empty(); }

    // Both spellings give the same result: set position 2 with plain weekday 3, and weekday 3 with
    // week number 2, each become NthWeekday{2, 3}. The answer is meaningful only once
    // isUnsupported() has returned false, since the ordinal of a numbered weekday is checked there
    // and not here.
    std::optional<RepeatSpec::NthWeekday> nth() const {
        if (hasSetPositionNth()) {
            return RepeatSpec::NthWeekday{rule.setPositions.front(), plainWeekdays.front()};
        }
        if (numberedWeekdays.size() == 1) {
            return RepeatSpec::NthWeekday{numberedWeekdays.front().weekNumber,
                                          numberedWeekdays.front().dayOfTheWeek};
        }
        return std::nullopt;
    }

    // True when the RepeatSpec could not hold everything the rule says. The general checks run
    // first, so the switch on the frequency only has to refuse the parts which that frequency has
    // no field for.
    bool isUnsupported() const {
        if (rule.interval < kLowestInterval || rule.interval > kHighestInterval ||
            !rule.daysOfTheYear.empty() || !rule.weeksOfTheYear.empty()) {
            return true;
        }
        if (!rule.setPositions.empty() && !hasSetPositionNth()) {
            return true;
        }
        // A lone numbered weekday is accepted only with an allowed ordinal and no plain weekdays
        // or month days beside it. That is why nth and month days are never both filled when
        // setting() reads a rule.
        if (rule.setPositions.empty() &&
            (numberedWeekdays.size() > 1 ||
             (numberedWeekdays.size() == 1 &&
              (!isAllowedOrdinal(numberedWeekdays.front().weekNumber) || !plainWeekdays.empty() ||
               !rule.daysOfTheMonth.empty())))) {
            return true;
        }
        const auto outOfRange = [](const std::vector<int>& values, int lowest, int highest) {
            return std::any_of(values.begin(), values.end(),
                               [&](int value) { return value < lowest || value > highest; });
        };
        // -1 is the only negative month day let through; 0, -2 and 32 are all refused.
        if (std::any_of(rule.daysOfTheMonth.begin(), rule.daysOfTheMonth.end(),
                        [](int day) { return day != -1 && (day < 1 || day > 31); })) {
            return true;
        }
        // Out-of-range weekdays and months cannot come from a well-formed store; a rule that
        // has them is kept as it is rather than shown wrong.
        if (std::any_of(
                rule.daysOfTheWeek.begin(), rule.daysOfTheWeek.end(),
                [](const DeviceRecurrenceDay& day) { return !isWeekday(day.dayOfTheWeek); }) ||
            outOfRange(rule.monthsOfTheYear, 1, 12)) {
            return true;
        }
        switch (rule.frequency) {
            case DeviceRecurrenceRule::Frequency::daily:
                return !rule.daysOfTheWeek.empty() || !rule.daysOfTheMonth.empty() ||
                       !rule.monthsOfTheYear.empty() || !rule.setPositions.empty();
            case DeviceRecurrenceRule::Frequency::weekly:
                // hasNth() covers both spellings here, so a weekly rule with a set position or a
                // numbered weekday is refused.
                return hasNth() || !rule.monthsOfTheYear.empty() || !rule.daysOfTheMonth.empty();
            case DeviceRecurrenceRule::Frequency::monthly:
                // Plain weekdays are accepted here only as half of the set position spelling; a
                // monthly rule on every weekday 3 has no place in the spec.
                return !rule.monthsOfTheYear.empty() || (!plainWeekdays.empty() && !hasNth());
            case DeviceRecurrenceRule::Frequency::yearly:
                return !plainWeekdays.empty() && !hasNth();
        }
        // Reached only by a frequency value outside the enumerators, which counts as unsupported.
        return true;
    }
};

RepeatSpec::Unit unitOf(DeviceRecurrenceRule::Frequency frequency) {
    switch (frequency) {
        case DeviceRecurrenceRule::Frequency::daily:
            return RepeatSpec::Unit::day;
        case DeviceRecurrenceRule::Frequency::weekly:
            return RepeatSpec::Unit::week;
        case DeviceRecurrenceRule::Frequency::monthly:
            return RepeatSpec::Unit::month;
        case DeviceRecurrenceRule::Frequency::yearly:
            return RepeatSpec::Unit::year;
    }
    return RepeatSpec::Unit::day;
}

DeviceRecurrenceRule::Frequency frequencyOf(RepeatSpec::Unit unit) {
    switch (unit) {
        case RepeatSpec::Unit::day:
            return DeviceRecurrenceRule::Frequency::daily;
        case RepeatSpec::Unit::week:
            return DeviceRecurrenceRule::Frequency::weekly;
        case RepeatSpec::Unit::month:
            return DeviceRecurrenceRule::Frequency::monthly;
        case RepeatSpec::Unit::year:
            return DeviceRecurrenceRule::Frequency::yearly;
    }
    return DeviceRecurrenceRule::Frequency::daily;
}

RepeatSpec::End endOf(const std::optional<DeviceRecurrenceEnd>& end, const Calendar& calendar) {
    if (!end) {
        return RepeatSpec::End::never();
    }
    // An end date wins over a count when both are present. Without a date, a count below 1 is read
    // as 1.
    if (end->endDate) {
        return RepeatSpec::End::onDay(DayKey(*end->endDate, calendar));
    }
    return RepeatSpec::End::afterCount(std::max(end->occurrenceCount, 1));
}

std::optional<DeviceRecurrenceEnd> deviceEnd(const RepeatSpec::End& end, const Calendar& calendar) {
    switch (end.kind()) {
        case RepeatSpec::End::Kind::never:
            return std::nullopt;
        case RepeatSpec::End::Kind::afterCount: {
            const int64_t count = std::clamp<int64_t>(end.count().value_or(1), 1, INT32_MAX);
            return DeviceRecurrenceEnd{std::nullopt, static_cast<int>(count)};
        }
        case RepeatSpec::End::Kind::onDay: {
            // Relies on lastDay() holding a day whenever the kind is onDay. The end is put at the
            // last second of that day, so an occurrence late on it still counts, and endOf() reads
            // the same day back.
            const std::optional<Instant> dayStart = end.lastDay()->date(calendar);
            const std::optional<Instant> last =
                dayStart ? endOfDay(*dayStart, calendar) : std::nullopt;
            if (!last) {
                return std::nullopt;
            }
            return DeviceRecurrenceEnd{*last, 0};
        }
    }
    return std::nullopt;
}

}  // namespace

RepeatSetting setting(const std::vector<DeviceRecurrenceRule>& rules, const Calendar& calendar) {
    if (rules.empty()) {
        return RepeatSetting::none();
    }
    if (rules.size() > 1) {
        return RepeatSetting::unsupported();
    }
    const DeviceRecurrenceRule& rule = rules.front();
    const RuleParts parts(rule);
    // Must come before the spec is filled: the steps below copy values without checking them
    // again.
    if (parts.isUnsupported()) {
        return RepeatSetting::unsupported();
    }
    RepeatSpec spec;
    spec.unit = unitOf(rule.frequency);
    spec.interval = rule.interval;
    const bool daysOfPeriod =
        spec.unit == RepeatSpec::Unit::month || spec.unit == RepeatSpec::Unit::year;
    if (daysOfPeriod) {
        spec.nth = parts.nth();
        spec.monthDays = RepeatSpec::sortedDays(rule.daysOfTheMonth);
    }
    if (spec.unit == RepeatSpec::Unit::week) {
        spec.weekdays = sortedDistinct(parts.plainWeekdays);
    }
    if (spec.unit == RepeatSpec::Unit::year) {
        spec.months = sortedDistinct(rule.monthsOfTheYear);
    }
    spec.end = endOf(rule.recurrenceEnd, calendar);
    // A rule whose first weekday is 0 is read as starting its week on 2.
    spec.weekStart = rule.firstDayOfTheWeek == 0 ? 2 : rule.firstDayOfTheWeek;
    return RepeatSetting::rule(std::move(spec));
}

RepeatSetting setting(const DeviceEvent& event, const Calendar& calendar) {
    // The event says it repeats but brings no rules, so it is reported as unsupported; passing the
    // empty list on would show it as not repeating.
    if (event.recurrenceRules.empty() && event.hasRecurrenceRules) {
        return RepeatSetting::unsupported();
    }
    return setting(event.recurrenceRules, calendar);
}

std::vector<DeviceRecurrenceRule> rules(const RepeatSetting& setting, Instant start,
                                        const Calendar& calendar) {
    const std::optional<RepeatSpec>& spec = setting.spec();
    if (setting.kind() != RepeatSetting::Kind::rule || !spec) {
        return {};
    }
    const DayKey startDay(start, calendar);
    DeviceRecurrenceRule rule;
    rule.frequency = frequencyOf(spec->unit);
    rule.interval = static_cast<int>(std::clamp<int64_t>(spec->interval, 1, INT32_MAX));
    switch (spec->unit) {
        case RepeatSpec::Unit::day:
            break;
        case RepeatSpec::Unit::week:
            for (int weekday : spec->weekdays) {
                if (isWeekday(weekday)) {
                    rule.daysOfTheWeek.push_back({weekday, 0});
                }
            }
            break;
        case RepeatSpec::Unit::month:
        case RepeatSpec::Unit::year:
            if (spec->nth && isWeekday(spec->nth->weekday)) {
                // The nth weekday is written as a numbered weekday, whichever spelling it was read
                // from. The order of the two values is the reverse of NthWeekday, which takes the
                // ordinal first.
                rule.daysOfTheWeek.push_back({spec->nth->weekday, spec->nth->ordinal});
            } else {
                rule.daysOfTheMonth = spec->monthDays;
            }
            break;
    }
    if (spec->unit == RepeatSpec::Unit::year) {
        if (!spec->months.empty()) {
            rule.monthsOfTheYear = spec->months;
        } else if (spec->nth || !spec->monthDays.empty()) {
            // With no months chosen, a yearly rule on month days or an nth weekday is tied to the
            // month of the start: month day 10 and a start in March give months {3}.
            rule.monthsOfTheYear = {static_cast<int>(startDay.month())};
        }
    }
    rule.recurrenceEnd = deviceEnd(spec->end, calendar);
    return {rule};
}

// Set by clock time in the calendar rather than by adding 24 hours, so it stays within the day
// even when a clock change makes that day shorter or longer.
std::optional<Instant> endOfDay(Instant at, const Calendar& calendar) {
    const Calendar::Components day = calendar.components(at);
    return calendar.date(day.year, day.month, day.day, 23, 59, 59);
}

}  // namespace daybrook::DeviceRepeatRules
