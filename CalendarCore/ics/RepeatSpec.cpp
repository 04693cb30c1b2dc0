/*
 * Turns a repetition between the repeat editor's model and RRULE text, and hashes that model. A
 * parsed rule comes in through fromRule, which gives nothing when one of its checks finds
 * something the editor has no place for. The way out is ruleText, which joins the parts in a fixed
 * order: frequency, interval, months and days, end, week start. The preview takes the way out and
 * then parses its own text again, so the days it lists come from the rule as written. No method
 * changes an existing spec, so they can be called in any order.
 */
#include "ics/RepeatSpec.h"

#include <algorithm>
#include <climits>

#include "days/Arithmetic.h"
#include "days/CaseName.h"
#include "ics/ICSComponent.h"

namespace daybrook {

namespace {

using Frequency = RecurrenceRule::Frequency;

Frequency frequencyOf(RepeatSpec::Unit unit) {
    switch (unit) {
        case RepeatSpec::Unit::day:
            return Frequency::daily;
        case RepeatSpec::Unit::week:
            return Frequency::weekly;
        case RepeatSpec::Unit::month:
            return Frequency::monthly;
        case RepeatSpec::Unit::year:
            return Frequency::yearly;
    }
    // Only a value outside the enumeration gets here.
    return Frequency::daily;
}

RepeatSpec::Unit unitOf(Frequency frequency) {
    switch (frequency) {
        case Frequency::daily:
            return RepeatSpec::Unit::day;
        case Frequency::weekly:
            return RepeatSpec::Unit::week;
        case Frequency::monthly:
            return RepeatSpec::Unit::month;
        case Frequency::yearly:
            return RepeatSpec::Unit::year;
    }
    return RepeatSpec::Unit::day;
}

std::string commaJoined(const std::vector<int>& numbers) {
    std::string text;
    for (const int number : numbers) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(number);
    }
    return text;
}

std::vector<int> distinctAscending(std::vector<int> numbers) {
    // unique drops only equal neighbours, so the sort has to come first.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Weekday numbers outside 1 to 7 are no part of the model and have no code; they are left
// out rather than written as text no reader accepts.
std::string weekdayCodes(std::vector<int> weekdays) {
    // Sunday sorts first whatever the week start: {4, 2, 9} gives MO,WE.
    std::sort(weekdays.begin(), weekdays.end());
    std::string text;
    for (const int weekday : weekdays) {
        const std::string_view code = RecurrenceRule::weekdayCode(weekday);
        if (code.empty()) {
            continue;
        }
        if (!text.empty()) {
            text += ',';
        }
        text += code;
    }
    return text;
}

// The lists are read by unit, so entries left in a list the unit does not use are not written: the
// weekdays of a monthly spec leave no trace in the text.
std::vector<std::string> monthAndDayParts(const RepeatSpec& spec, const DayKey& start) {
    std::vector<std::string> parts;
    if (spec.unit == RepeatSpec::Unit::year) {
        std::vector<int> months = spec.months;
        std::sort(months.begin(), months.end());
        // Without BYMONTH a yearly BYDAY=2TU means the second Tuesday of the year, and
        // BYMONTHDAY=15 the 15th of every month. The start's month pins the rule to one month: a
        // start in March with nth {2, 3} gives BYMONTH=3 and BYDAY=2TU.
        if (months.empty() && (spec.nth || !spec.monthDays.empty())) {
            months.push_back(static_cast<int>(start.month()));
        }
        if (!months.empty()) {
            parts.push_back("BYMONTH=" + commaJoined(months));
        }
    }
    if (spec.unit == RepeatSpec::Unit::month || spec.unit == RepeatSpec::Unit::year) {
        // An nth weekday wins over month days; written together, the two would leave only the days
        // that match both.
        if (spec.nth) {
            const std::string_view code = RecurrenceRule::weekdayCode(spec.nth->weekday);
            if (!code.empty()) {
                parts.push_back("BYDAY=" + std::to_string(spec.nth->ordinal) + std::string(code));
            }
        } else if (!spec.monthDays.empty()) {
            parts.push_back("BYMONTHDAY=" + commaJoined(RepeatSpec::sortedDays(spec.monthDays)));
        }
    }
    if (spec.unit == RepeatSpec::Unit::week) {
        const std::string codes = weekdayCodes(spec.weekdays);
        // A weekly rule without BYDAY repeats on the weekday of its start, so an empty list needs
        // no part.
        if (!codes.empty()) {
            parts.push_back("BYDAY=" + codes);
        }
    }
    return parts;
}

std::optional<std::string> endPart(const RepeatSpec::End& end,
                                   const std::function<std::string(const DayKey&)>& untilText) {
    switch (end.kind()) {
        case RepeatSpec::End::Kind::never:
            return std::nullopt;
        case RepeatSpec::End::Kind::onDay:
            return "UNTIL=" + untilText(*end.lastDay());
        case RepeatSpec::End::Kind::afterCount:
            // A count below 1 is written as 1, in line with the expansion, where the start day is
            // always the first occurrence.
            return "COUNT=" + std::to_string(std::max<int64_t>(*end.count(), 1));
    }
    return std::nullopt;
}

RepeatSpec::End endOf(const RecurrenceRule& rule, const std::optional<Zone>& zone) {
    // An RRULE may have COUNT or UNTIL but not both; should a rule hold both, the count is taken.
    if (rule.count) {
        return RepeatSpec::End::afterCount(*rule.count);
    }
    if (rule.until) {
        return RepeatSpec::End::onDay(rule.until->day(zone));
    }
    return RepeatSpec::End::never();
}

// Of the days counted from the month's end the model holds only -1; a -2, the day before the last,
// makes fromRule give nothing.
bool isEditableMonthDay(int day) {
    return (day >= 1 && day <= 31) || day == -1;
}

// Fills the lists that the rule's frequency allows; false when the rule has lists the
// editor cannot show for that frequency.
bool takeLists(const RecurrenceRule& rule, const std::vector<int>& plainWeekdays,
               RepeatSpec& spec) {
    switch (rule.frequency) {
        case Frequency::daily:
            return rule.byDay.empty() && rule.byMonthDay.empty() && rule.byMonth.empty();
        case Frequency::weekly:
            // fromRule has set spec.nth before this call, so a weekly rule with a numbered weekday
            // such as 2MO ends here.
            if (spec.nth || !rule.byMonth.empty()) {
                return false;
            }
            spec.weekdays = distinctAscending(plainWeekdays);
            return true;
        case Frequency::monthly:
            // A plain weekday in a monthly rule means every such weekday, up to five days a month,
            // which neither nth nor monthDays can hold.
            if (!plainWeekdays.empty() || !rule.byMonth.empty()) {
                return false;
            }
            spec.monthDays = RepeatSpec::sortedDays(rule.byMonthDay);
            return true;
        case Frequency::yearly:
            if (!plainWeekdays.empty()) {
                return false;
            }
            spec.monthDays = RepeatSpec::sortedDays(rule.byMonthDay);
            spec.months = distinctAscending(rule.byMonth);
            return true;
    }
    return false;
}

std::size_t hashOf(const std::vector<int>& numbers) {
    std::size_t seed = numbers.size();
    for (const int number : numbers) {
        seed = hashCombined(seed, std::hash<int>()(number));
    }
    return seed;
}

}  // namespace

// For the other kinds day_ holds only a default day, so callers get nothing rather than a day that
// ends no series; count() does the same for its 0.
std::optional<DayKey> RepeatSpec::End::lastDay() const {
    if (kind_ != Kind::onDay) {
        return std::nullopt;
    }
    return day_;
}

std::optional<int64_t> RepeatSpec::End::count() const {
    if (kind_ != Kind::afterCount) {
        return std::nullopt;
    }
    return count_;
}

std::optional<RepeatSpec::Unit> RepeatSpec::unitFromRaw(std::string_view text) {
    // The candidates come from kAllUnits and their names from rawValue, so reading and writing
    // share one spelling.
    return caseNamed(text, kAllUnits, &RepeatSpec::rawValue);
}

std::string_view RepeatSpec::rawValue(Unit unit) {
    switch (unit) {
        case Unit::day:
            return "day";
        case Unit::week:
            return "week";
        case Unit::month:
            return "month";
        case Unit::year:
            return "year";
    }
    return "";
}

std::optional<RepeatSpec> RepeatSpec::fromRule(const RecurrenceRule& rule,
                                               const std::optional<Zone>& zone) {
    // An interval of 101 is refused rather than clamped, since clamping would change the days of
    // the series.
    if (rule.interval < kIntervalLowest || rule.interval > kIntervalHighest) {
        return std::nullopt;
    }
    // This constructor takes no nth; the three empty lists are weekdays, month days and months,
    // filled in below.
    RepeatSpec spec(unitOf(rule.frequency), rule.interval, {}, {}, {}, endOf(rule, zone),
                    rule.weekStart);
    std::vector<int> plainWeekdays;
    std::vector<RecurrenceRule::WeekdayNumber> numbered;
    for (const auto& entry : rule.byDay) {
        if (entry.ordinal == 0) {
            plainWeekdays.push_back(entry.weekday);
        } else {
            numbered.push_back(entry);
        }
    }
    if (!numbered.empty()) {
        const int ordinal = numbered.front().ordinal;
        const bool offered = std::find(NthWeekday::kOrdinals.begin(), NthWeekday::kOrdinals.end(),
                                       ordinal) != NthWeekday::kOrdinals.end();
        // One numbered weekday fills nth and no other day may stand beside it: BYDAY=1MO,3MO,
        // BYDAY=1MO,TU and BYDAY=5MO all give nothing, the last because 5 is not among kOrdinals.
        if (numbered.size() != 1 || !plainWeekdays.empty() || !rule.byMonthDay.empty() ||
            !offered) {
            return std::nullopt;
        }
        spec.nth = NthWeekday{ordinal, numbered.front().weekday};
    }
    if (!std::all_of(rule.byMonthDay.begin(), rule.byMonthDay.end(), isEditableMonthDay)) {
        return std::nullopt;
    }
    if (!takeLists(rule, plainWeekdays, spec)) {
        return std::nullopt;
    }
    return spec;
}

std::vector<int> RepeatSpec::sortedDays(const std::vector<int>& days) {
    // A plain sort would put -1 first; as INT_MAX it goes last, so {-1, 15, 3, 15} becomes 3, 15,
    // -1.
    const auto key = [](int day) { return day == -1 ? INT_MAX : day; };
    std::vector<int> sorted = days;
    std::sort(sorted.begin(), sorted.end(), [&](int a, int b) { return key(a) < key(b); });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

// For a week spec with interval 2, weekdays {4, 2}, a count of 5 and weekStart 1, the text after
// FREQ reads INTERVAL=2;BYDAY=MO,WE;COUNT=5;WKST=SU.
std::string RepeatSpec::ruleText(const DayKey& start,
                                 const std::function<std::string(const DayKey&)>& untilText) const {
    std::vector<std::string> parts;
    parts.push_back("FREQ=" + std::string(RecurrenceRule::rawValue(frequencyOf(unit))));
    // INTERVAL defaults to 1 in an RRULE, so 1 goes unwritten.
    if (interval != 1) {
        parts.push_back("INTERVAL=" + std::to_string(interval));
    }
    for (std::string& part : monthAndDayParts(*this, start)) {
        parts.push_back(std::move(part));
    }
    if (std::optional<std::string> part = endPart(end, untilText)) {
        parts.push_back(std::move(*part));
    }
    const std::string_view weekStartCode = RecurrenceRule::weekdayCode(weekStart);
    // The week start matters only where weeks are skipped, because it decides which days share a
    // week with the start. Monday (2) is the RRULE default and is left out too.
    if (unit == Unit::week && interval >= 2 && weekStart != 2 && !weekStartCode.empty()) {
        parts.push_back("WKST=" + std::string(weekStartCode));
    }
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) {
            text += ';';
        }
        text += part;
    }
    return text;
}

RepeatSpec RepeatSpec::switching(Unit to) const {
    if (to == unit) {
        return *this;
    }
    // Interval, end and week start carry over while the lists and nth start empty, so switching
    // from week to month and back does not restore the weekdays.
    return RepeatSpec(to, interval, {}, {}, {}, end, weekStart);
}

std::vector<DayKey> RepeatSpec::upcomingDays(const DayKey& start, const DayKey& from,
                                             int64_t limit) const {
    const std::optional<RecurrenceRule> rule = RecurrenceRule::parse(
        ruleText(start, [](const DayKey& day) { return ICSText::dateText(day); }));
    // A spec whose text does not parse back has an empty preview.
    if (!rule) {
        return {};
    }
    // The window opens at the later of the two days, but the rule is still expanded from start: a
    // daily series with a count of 5, seen from three days after its start, has two days left.
    const int64_t lower = std::max(start.dayNumber(), from.dayNumber());
    const RecurrenceRule::Window window{DayKey::fromDayNumber(lower),
                                        DayKey::fromDayNumber(lower + kPreviewDays)};
    // The end day is handed over as a day as well, so the expansion stops before the first
    // candidate after it; for the other kinds of end it is nothing.
    return rule->days(start, window, limit, end.lastDay());
}

}  // namespace daybrook

// Covers the fields that operator== compares. Specs that differ only in a newly added field would
// hash alike until it is mixed in here.
std::size_t std::hash<daybrook::RepeatSpec>::operator()(
    const daybrook::RepeatSpec& spec) const noexcept {
    using daybrook::hashCombined;
    using daybrook::hashOf;
    std::size_t seed = std::hash<int>()(static_cast<int>(spec.unit));
    seed = hashCombined(seed, std::hash<int64_t>()(spec.interval));
    seed = hashCombined(seed, hashOf(spec.weekdays));
    seed = hashCombined(seed, hashOf(spec.monthDays));
    // Weekdays 1 to 7 stay below the factor 8, so no two pairs share a number: the first Saturday
    // is 15, the second Sunday 17, the last Sunday -7.
    seed = hashCombined(seed, spec.nth ? std::hash<int>()(spec.nth->ordinal * 8 + spec.nth->weekday)
                                       : std::size_t{0x5bd1e995});
    seed = hashCombined(seed, hashOf(spec.months));
    seed = hashCombined(seed, std::hash<int>()(static_cast<int>(spec.end.kind())));
    if (const auto day = spec.end.lastDay()) {
        seed = hashCombined(seed, std::hash<daybrook::DayKey>()(*day));
    }
    // The kind mixed in above tells the 0 of an end without a count from a count of 0.
    seed = hashCombined(seed, std::hash<int64_t>()(spec.end.count().value_or(0)));
    return hashCombined(seed, std::hash<int>()(spec.weekStart));
}

std::size_t std::hash<daybrook::RepeatSetting>::operator()(
    const daybrook::RepeatSetting& setting) const noexcept {
    const std::size_t kind = std::hash<int>()(static_cast<int>(setting.kind()));
    // The kinds none and unsupported carry no spec, so their hash is that of the kind alone.
    return setting.spec()
               ? daybrook::hashCombined(kind, std::hash<daybrook::RepeatSpec>()(*setting.spec()))
               : kind;
}
