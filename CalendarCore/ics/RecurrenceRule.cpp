#include "ics/RecurrenceRule.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <numeric>
#include <string>
#include <utility>

#include "days/Arithmetic.h"
#include "days/CaseName.h"
#include "days/Unicode.h"

namespace daybrook {

namespace {

constexpr std::array<std::string_view, 7> kWeekdayCodes = {"SU", "MO", "TU", "WE",
                                                           "TH", "FR", "SA"};

int64_t positiveModulo(int64_t value, int64_t divisor) {
    return value - floorDivide(value, divisor) * divisor;
}

std::string upper(std::string_view text) {
    if (!isAscii(text)) {
        return uppercased(text);
    }
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

// A decimal integer with an optional sign and nothing else.
std::optional<int64_t> integerText(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The digit reader takes a sign of its own; a second one must not get through.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    long long value = 0;
    if (!parseAsciiInteger(text, value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<int64_t> integerIn(std::string_view text, int64_t lowest, int64_t highest) {
    const std::optional<int64_t> value = integerText(text);
    if (!value || *value < lowest || *value > highest) {
        return std::nullopt;
    }
    return value;
}

// The non-empty pieces between separators, one at a time: a hostile list of millions of
// pieces costs no more memory than the values read from it.
class Pieces {
public:
    Pieces(std::string_view text, char separator) : rest_(text), separator_(separator) {}

    std::optional<std::string_view> next() {
        while (rest_) {
            const std::size_t at = rest_->find(separator_);
            const std::string_view piece = rest_->substr(0, at);
            rest_ =
                at == std::string_view::npos ? std::nullopt : std::optional(rest_->substr(at + 1));
            if (!piece.empty()) {
                return piece;
            }
        }
        return std::nullopt;
    }

    // Counted ahead so that a list is allocated once, at its final size.
    static std::size_t count(std::string_view text, char separator) {
        Pieces pieces(text, separator);
        std::size_t count = 0;
        while (pieces.next()) {
            ++count;
        }
        return count;
    }

private:
    std::optional<std::string_view> rest_;
    char separator_;
};

enum Key { kFreq, kInterval, kCount, kUntil, kByDay, kByMonthDay, kByMonth, kWkst, kKeyCount };

constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "FREQ", "INTERVAL", "COUNT", "UNTIL", "BYDAY", "BYMONTHDAY", "BYMONTH", "WKST"};

using KeyValues = std::array<std::optional<std::string>, kKeyCount>;

std::optional<KeyValues> keyValues(std::string_view text) {
    KeyValues values;
    Pieces parts(text, ';');
    while (const std::optional<std::string_view> part = parts.next()) {
        const std::size_t equals = part->find('=');
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string key = upper(trimmedBlanks(part->substr(0, equals)));
        const auto known = std::find(kKeyNames.begin(), kKeyNames.end(), key);
        if (known == kKeyNames.end()) {
            return std::nullopt;
        }
        std::optional<std::string>& slot =
            values[static_cast<std::size_t>(known - kKeyNames.begin())];
        if (slot) {
            return std::nullopt;
        }
        slot = trimmedBlanks(part->substr(equals + 1));
    }
    return values;
}

std::optional<RecurrenceRule::WeekdayNumber> weekdayNumber(std::string_view piece) {
    const std::string text = upper(trimmedBlanks(piece));
    if (text.size() < 2) {
        return std::nullopt;
    }
    const std::optional<int> weekday =
        RecurrenceRule::weekdayFromCode(std::string_view(text).substr(text.size() - 2));
    if (!weekday) {
        return std::nullopt;
    }
    const std::string_view ordinalText = std::string_view(text).substr(0, text.size() - 2);
    if (ordinalText.empty()) {
        return RecurrenceRule::WeekdayNumber{0, *weekday};
    }
    const std::optional<int64_t> ordinal = integerIn(ordinalText, -53, 53);
    if (!ordinal || *ordinal == 0) {
        return std::nullopt;
    }
    return RecurrenceRule::WeekdayNumber{static_cast<int>(*ordinal), *weekday};
}

std::optional<std::vector<RecurrenceRule::WeekdayNumber>> weekdayList(std::string_view text) {
    std::vector<RecurrenceRule::WeekdayNumber> list;
    list.reserve(Pieces::count(text, ','));
    Pieces pieces(text, ',');
    while (const std::optional<std::string_view> piece = pieces.next()) {
        const auto entry = weekdayNumber(*piece);
        if (!entry) {
            return std::nullopt;
        }
        list.push_back(*entry);
    }
    if (list.empty()) {
        return std::nullopt;
    }
    return list;
}

// A list of integers from lowest to highest; zero is refused where it has no meaning.
std::optional<std::vector<int>> integerList(std::string_view text, int lowest, int highest,
                                            bool allowZero) {
    std::vector<int> list;
    list.reserve(Pieces::count(text, ','));
    Pieces pieces(text, ',');
    while (const std::optional<std::string_view> piece = pieces.next()) {
        const std::optional<int64_t> value = integerIn(trimmedBlanks(*piece), lowest, highest);
        if (!value || (*value == 0 && !allowZero)) {
            return std::nullopt;
        }
        list.push_back(static_cast<int>(*value));
    }
    if (list.empty()) {
        return std::nullopt;
    }
    return list;
}

bool ordinalsWithin(const std::vector<RecurrenceRule::WeekdayNumber>& byDay, int largest) {
    return std::all_of(byDay.begin(), byDay.end(), [largest](const auto& entry) {
        return entry.ordinal >= -largest && entry.ordinal <= largest;
    });
}

bool suitsFrequency(const RecurrenceRule& rule) {
    switch (rule.frequency) {
        case RecurrenceRule::Frequency::daily:
            return ordinalsWithin(rule.byDay, 0);
        case RecurrenceRule::Frequency::weekly:
            return ordinalsWithin(rule.byDay, 0) && rule.byMonthDay.empty();
        case RecurrenceRule::Frequency::monthly:
            return ordinalsWithin(rule.byDay, 5);
        case RecurrenceRule::Frequency::yearly:
            if (rule.byMonth.empty()) {
                return rule.byDay.empty() && rule.byMonthDay.empty();
            }
            return ordinalsWithin(rule.byDay, 5);
    }
    return false;
}

bool readValues(const KeyValues& values, RecurrenceRule& rule) {
    if (values[kInterval]) {
        const auto interval = integerIn(*values[kInterval], 1, RecurrenceRule::kIntervalLimit);
        if (!interval) {
            return false;
        }
        rule.interval = *interval;
    }
    if (values[kCount]) {
        rule.count = integerText(*values[kCount]);
        if (!rule.count || *rule.count < 1) {
            return false;
        }
    }
    if (values[kUntil]) {
        rule.until = ICSDateValue::parse(*values[kUntil], {});
        if (!rule.until || rule.count) {
            return false;
        }
    }
    if (values[kWkst]) {
        const std::optional<int> weekStart = RecurrenceRule::weekdayFromCode(upper(*values[kWkst]));
        if (!weekStart) {
            return false;
        }
        rule.weekStart = *weekStart;
    }
    if (values[kByDay]) {
        auto byDay = weekdayList(*values[kByDay]);
        if (!byDay) {
            return false;
        }
        rule.byDay = std::move(*byDay);
    }
    if (values[kByMonthDay]) {
        auto byMonthDay = integerList(*values[kByMonthDay], -31, 31, false);
        if (!byMonthDay) {
            return false;
        }
        rule.byMonthDay = std::move(*byMonthDay);
    }
    if (values[kByMonth]) {
        auto byMonth = integerList(*values[kByMonth], 1, 12, false);
        if (!byMonth) {
            return false;
        }
        rule.byMonth = std::move(*byMonth);
    }
    return true;
}

// The rule's lists turned once into the small sets that every period consults.
class Expansion {
public:
    Expansion(const RecurrenceRule& rule, const DayKey& start)
        : rule_(rule),
          interval_(std::clamp<int64_t>(rule.interval, 1, RecurrenceRule::kIntervalLimit)),
          start_(DayKey::fromDayNumber(start.dayNumber())),
          startNumber_(start.dayNumber()) {
        for (const int month : rule.byMonth) {
            if (month >= 1 && month <= 12) {
                months_ |= 1u << month;
            }
        }
        for (const auto& entry : rule.byDay) {
            weekdays_ |= 1u << positiveModulo(entry.weekday - 1, 7);
        }
        weekOffsets_ = weekdayOffsets();
        yearMonths_ = monthsOfYear();
        // A list may repeat a value any number of times; the periods consult each distinct
        // value once, so that a hostile rule costs no more than a short one.
        for (int64_t length = kShortestMonth; length <= kLongestMonth; ++length) {
            monthDaysByLength_[static_cast<std::size_t>(length - kShortestMonth)] =
                monthDaysByNumber(length);
        }
        byDay_ = distinctByDay();
        acceptsEveryDay_ = rule.byMonth.empty() && rule.byMonthDay.empty() && rule.byDay.empty();
    }

    // Room for the days the window can hold, so that a long window fills without copying.
    std::size_t expectedDays(int64_t windowDays) const {
        const int64_t periodDays = rule_.frequency == RecurrenceRule::Frequency::daily    ? 1
                                   : rule_.frequency == RecurrenceRule::Frequency::weekly ? 7
                                                                                          : 28;
        const int64_t perPeriod = rule_.frequency == RecurrenceRule::Frequency::daily ? 1 : 7;
        return static_cast<std::size_t>(
            std::clamp<int64_t>(windowDays / (periodDays * interval_) * perPeriod + 1, 1, 1024));
    }

    int64_t startNumber() const { return startNumber_; }
    int64_t interval() const { return interval_; }

    // Whole periods from the start's period to that of the given day.
    int64_t periods(const DayKey& to) const {
        switch (rule_.frequency) {
            case RecurrenceRule::Frequency::daily:
                return to.dayNumber() - startNumber_;
            case RecurrenceRule::Frequency::weekly:
                return (weekStartDay(to.dayNumber()) - weekStartDay(startNumber_)) / 7;
            case RecurrenceRule::Frequency::monthly:
                return (to.year() * 12 + to.month()) - (start_.year() * 12 + start_.month());
            case RecurrenceRule::Frequency::yearly:
                return to.year() - start_.year();
        }
        return 0;
    }

    int64_t weekStartDay(int64_t dayNumber) const {
        const int weekday = RecurrenceRule::weekdayOfDayNumber(dayNumber);
        return dayNumber - positiveModulo(weekday - rule_.weekStart, 7);
    }

    // Fills `out` with the candidate days of period k, ascending, and gives the period's
    // first day.
    int64_t candidates(int64_t period, std::vector<int64_t>& out) const {
        out.clear();
        const int64_t steps = period * interval_;
        switch (rule_.frequency) {
            case RecurrenceRule::Frequency::daily: {
                const int64_t day = startNumber_ + steps;
                if (matchesDay(day)) {
                    out.push_back(day);
                }
                return day;
            }
            case RecurrenceRule::Frequency::weekly:
                return weekCandidates(weekStartDay(startNumber_) + 7 * steps, out);
            case RecurrenceRule::Frequency::monthly:
                return monthCandidates(start_.year() * 12 + start_.month() - 1 + steps, out);
            case RecurrenceRule::Frequency::yearly:
                return yearCandidates(start_.year() + steps, out);
        }
        return startNumber_;
    }

    bool matchesDay(int64_t dayNumber) const {
        if (acceptsEveryDay_) {
            return true;
        }
        const DayKey day = DayKey::fromDayNumber(dayNumber);
        if (!holdsMonth(day.month())) {
            return false;
        }
        if (!rule_.byMonthDay.empty()) {
            const uint64_t listed = monthDaysOfLength(DayKey::daysInMonth(day.year(), day.month()));
            if ((listed & (uint64_t{1} << day.day())) == 0) {
                return false;
            }
        }
        return weekdays_ == 0 ||
               (weekdays_ & (1u << (RecurrenceRule::weekdayOfDayNumber(dayNumber) - 1))) != 0;
    }

    // The days of one month as a set of bits, bit d standing for day d.
    uint64_t monthDays(int64_t year, int64_t month, int64_t firstDayNumber) const {
        return monthDaysOf(DayKey::daysInMonth(year, month),
                           RecurrenceRule::weekdayOfDayNumber(firstDayNumber));
    }

    // The same from what alone decides them: the month's length and its first weekday.
    uint64_t monthDaysOf(int64_t length, int firstWeekday) const {
        if (rule_.byMonthDay.empty() && rule_.byDay.empty()) {
            const int64_t day = start_.day();
            return day >= 1 && day <= length ? uint64_t{1} << day : 0;
        }
        const uint64_t byMonthDay = monthDaysOfLength(length);
        const uint64_t byDay = monthDaysByWeekday(length, firstWeekday);
        if (rule_.byMonthDay.empty()) {
            return byDay;
        }
        if (rule_.byDay.empty()) {
            return byMonthDay;
        }
        return byMonthDay & byDay;
    }

    // The fewest whole periods after which the candidate days repeat in number: every run
    // of that many periods yields the same count. Where a period's count cannot change
    // (daily without month lists, weekly without months, months whose count depends on
    // neither their length nor their first weekday) that is one period or a few; otherwise
    // it is the 400 years after which the Gregorian calendar repeats itself exactly.
    int64_t repeatingPeriods() const {
        switch (rule_.frequency) {
            case RecurrenceRule::Frequency::daily:
                if (rule_.byMonth.empty() && rule_.byMonthDay.empty()) {
                    return rule_.byDay.empty() ? 1 : 7 / std::gcd<int64_t>(7, interval_);
                }
                return periodsRepeatingAfter(kDaysOf400Years);
            case RecurrenceRule::Frequency::weekly:
                return rule_.byMonth.empty() ? 1 : periodsRepeatingAfter(kDaysOf400Years / 7);
            case RecurrenceRule::Frequency::monthly:
                return everyMonthCountFixed() ? periodsRepeatingAfter(12)
                                              : periodsRepeatingAfter(12 * 400);
            case RecurrenceRule::Frequency::yearly:
                return everyMonthCountFixed() ? 1 : periodsRepeatingAfter(400);
        }
        return periodsRepeatingAfter(400);
    }

    // The candidates of the periods from `first` on, `number` of them, all counted.
    int64_t candidateCount(int64_t first, int64_t number, std::vector<int64_t>& scratch) const {
        int64_t total = 0;
        for (int64_t period = first; period < first + number; ++period) {
            candidates(period, scratch);
            total += static_cast<int64_t>(scratch.size());
        }
        return total;
    }

private:
    static constexpr int64_t kDaysOf400Years = 146097;
    static constexpr int64_t kShortestMonth = 28;
    static constexpr int64_t kLongestMonth = 31;

    uint64_t monthDaysOfLength(int64_t length) const {
        return monthDaysByLength_[static_cast<std::size_t>(length - kShortestMonth)];
    }

    std::vector<RecurrenceRule::WeekdayNumber> distinctByDay() const {
        std::vector<RecurrenceRule::WeekdayNumber> entries = rule_.byDay;
        const auto key = [](const RecurrenceRule::WeekdayNumber& entry) {
            return std::pair(entry.ordinal, entry.weekday);
        };
        std::sort(entries.begin(), entries.end(),
                  [&](const auto& a, const auto& b) { return key(a) < key(b); });
        entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
        return entries;
    }

    bool holdsMonth(int64_t month) const { return months_ == 0 || (months_ & (1u << month)) != 0; }

    // Periods that span a whole number of `units` (days, weeks, months or years).
    int64_t periodsRepeatingAfter(int64_t units) const {
        return units / std::gcd(units, interval_);
    }

    // True when each month the rule may take yields the same number of days whatever its
    // length (February's two) and whichever weekday it begins on.
    bool everyMonthCountFixed() const {
        for (int month = 1; month <= 12; ++month) {
            if (!holdsMonth(month)) {
                continue;
            }
            const int shortest = DayKey::daysInMonth(2001, month);
            const int longest = DayKey::daysInMonth(2000, month);
            const int expected = std::popcount(monthDaysOf(shortest, 1));
            for (int length = shortest; length <= longest; ++length) {
                for (int weekday = 1; weekday <= 7; ++weekday) {
                    if (std::popcount(monthDaysOf(length, weekday)) != expected) {
                        return false;
                    }
                }
            }
        }
        return true;
    }

    std::vector<int> weekdayOffsets() const {
        std::vector<int> offsets;
        const auto add = [&](int weekday) {
            offsets.push_back(static_cast<int>(positiveModulo(weekday - rule_.weekStart, 7)));
        };
        if (rule_.byDay.empty()) {
            add(RecurrenceRule::weekdayOfDayNumber(startNumber_));
        }
        for (const auto& entry : rule_.byDay) {
            add(entry.weekday);
        }
        std::sort(offsets.begin(), offsets.end());
        offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
        return offsets;
    }

    std::vector<int> monthsOfYear() const {
        std::vector<int> months;
        for (int month = 1; month <= 12; ++month) {
            if (months_ & (1u << month)) {
                months.push_back(month);
            }
        }
        if (rule_.byMonth.empty()) {
            months.push_back(static_cast<int>(start_.month()));
        }
        return months;
    }

    int64_t weekCandidates(int64_t firstDay, std::vector<int64_t>& out) const {
        for (const int offset : weekOffsets_) {
            const int64_t day = firstDay + offset;
            if (months_ == 0 || holdsMonth(DayKey::fromDayNumber(day).month())) {
                out.push_back(day);
            }
        }
        return firstDay;
    }

    int64_t monthCandidates(int64_t monthIndex, std::vector<int64_t>& out) const {
        const int64_t year = floorDivide(monthIndex, 12);
        const int64_t month = monthIndex - year * 12 + 1;
        const int64_t firstDay = DayKey(year, month, 1).dayNumber();
        if (holdsMonth(month)) {
            appendDays(monthDays(year, month, firstDay), firstDay, out);
        }
        return firstDay;
    }

    int64_t yearCandidates(int64_t year, std::vector<int64_t>& out) const {
        for (const int month : yearMonths_) {
            const int64_t firstDay = DayKey(year, month, 1).dayNumber();
            appendDays(monthDays(year, month, firstDay), firstDay, out);
        }
        return DayKey(year, 1, 1).dayNumber();
    }

    static void appendDays(uint64_t days, int64_t firstDayOfMonth, std::vector<int64_t>& out) {
        while (days != 0) {
            const int day = std::countr_zero(days);
            out.push_back(firstDayOfMonth + day - 1);
            days &= days - 1;
        }
    }

    uint64_t monthDaysByNumber(int64_t length) const {
        uint64_t days = 0;
        for (const int value : rule_.byMonthDay) {
            const int64_t day = value > 0 ? value : length + 1 + value;
            if (day >= 1 && day <= length) {
                days |= uint64_t{1} << day;
            }
        }
        return days;
    }

    uint64_t monthDaysByWeekday(int64_t length, int firstWeekday) const {
        uint64_t days = 0;
        for (const auto& entry : byDay_) {
            const int64_t first = positiveModulo(entry.weekday - firstWeekday, 7) + 1;
            const int64_t count = (length - first) / 7 + 1;
            if (entry.ordinal == 0) {
                for (int64_t day = first; day <= length; day += 7) {
                    days |= uint64_t{1} << day;
                }
            } else if (entry.ordinal > 0 && entry.ordinal <= count) {
                days |= uint64_t{1} << (first + 7 * (entry.ordinal - 1));
            } else if (entry.ordinal < 0 && -entry.ordinal <= count) {
                days |= uint64_t{1} << (first + 7 * (count + entry.ordinal));
            }
        }
        return days;
    }

    const RecurrenceRule& rule_;
    int64_t interval_;
    DayKey start_;
    int64_t startNumber_;
    uint32_t months_ = 0;    // bit m for each month of BYMONTH; none means every month
    uint32_t weekdays_ = 0;  // bit w-1 for each weekday of BYDAY
    std::vector<int> weekOffsets_;
    std::vector<int> yearMonths_;
    std::array<uint64_t, kLongestMonth - kShortestMonth + 1> monthDaysByLength_{};  // by L - 28
    std::vector<RecurrenceRule::WeekdayNumber> byDay_;  // BYDAY without repeats
    bool acceptsEveryDay_ = false;                      // no BY lists at all
};

// Turns ascending day numbers into keys, stepping within the month where it can rather than
// converting every number afresh: a long window of a daily series is mostly such steps.
// The first number is always converted: there is no key yet to step from.
class AscendingKeys {
public:
    DayKey operator()(int64_t number) {
        if (lastNumber_ && number >= *lastNumber_ &&
            number - *lastNumber_ <= kShortestMonthLength - last_.day()) {
            last_ = DayKey(last_.year(), last_.month(), last_.day() + (number - *lastNumber_));
        } else {
            last_ = DayKey::fromDayNumber(number);
        }
        lastNumber_ = number;
        return last_;
    }

private:
    static constexpr int64_t kShortestMonthLength = 28;
    std::optional<int64_t> lastNumber_;
    DayKey last_;
};

int64_t saturatingSum(int64_t a, int64_t b) {
    int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<int64_t>::max() : sum;
}

int64_t saturatingProduct(int64_t a, int64_t b) {
    int64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<int64_t>::max() : product;
}

// The days day arithmetic can count, with a margin: a walk from one of them stays far from
// the 64-bit limits.
const int64_t kEarliestCountable = DayKey(-5'999'999, 1, 1).dayNumber();
const int64_t kLatestCountable = DayKey(5'999'999, 12, 31).dayNumber();

// The day number of a window's end or a last day. A key that day arithmetic cannot count
// (millions of years away) stands for a day just beyond the countable ones on its side.
int64_t boundNumber(const DayKey& key) {
    if (key.isCountable()) {
        return std::clamp(key.dayNumber(), kEarliestCountable, kLatestCountable);
    }
    return key.year() < 0 ? kEarliestCountable - 1 : kLatestCountable + 1;
}

// The walk goes period by period from the first period that matters. With a count every
// occurrence from the start is numbered, but runs of periods whose occurrences are known in
// number are passed over by arithmetic, with the same result as walking them: they lie
// before the window, and an end test, once past the end, stays past it. The period limit
// counts only the periods visited.
template <typename PastEnd>
std::vector<DayKey> expand(const RecurrenceRule& rule, const DayKey& start,
                           const RecurrenceRule::Window& window, int64_t limit,
                           const PastEnd& isPastEnd) {
    std::vector<DayKey> result;
    if (limit <= 0 || !start.isCountable()) {
        return result;
    }
    const Expansion expansion(rule, start);
    const int64_t first = expansion.startNumber();
    // A window's end beyond the countable days is cut back to them.
    const int64_t lower = std::max(boundNumber(window.lower), kEarliestCountable);
    const int64_t upper = std::min(boundNumber(window.upper), kLatestCountable);
    const auto holdsLimit = [&] { return static_cast<int64_t>(result.size()) >= limit; };
    if (upper >= lower) {
        result.reserve(
            std::min<std::size_t>(static_cast<std::size_t>(std::min<int64_t>(limit, 1024)),
                                  expansion.expectedDays(upper - lower + 1)));
    }
    if (first >= lower && first <= upper) {
        result.push_back(DayKey::fromDayNumber(first));
    }
    // The periods ending before the window, all but the last of them, give nothing in it.
    const int64_t windowPeriod = std::max<int64_t>(
        0, expansion.periods(DayKey::fromDayNumber(lower)) / expansion.interval() - 1);
    // Without a count nothing needs numbering, so those periods are not even looked at.
    int64_t period = rule.count ? 0 : windowPeriod;
    bool mayStillSkip = rule.count.has_value();
    int64_t occurrence = 1;
    std::vector<int64_t> candidates;
    candidates.reserve(12 * 31);
    AscendingKeys keyOf;
    for (int64_t walked = 0; walked < RecurrenceRule::kPeriodLimit; ++walked, ++period) {
        // With a count, whole runs of periods are numbered at once once the start's own
        // period is behind: the occurrences they hold are known without visiting them.
        if (mayStillSkip && period >= 1) {
            mayStillSkip = false;
            const int64_t run = expansion.repeatingPeriods();
            const int64_t runs = (windowPeriod - period) / run;
            if (runs > 0) {
                const int64_t perRun = expansion.candidateCount(period, run, candidates);
                occurrence = saturatingSum(occurrence, saturatingProduct(runs, perRun));
                period += runs * run;
            }
        }
        const int64_t periodStart = expansion.candidates(period, candidates);
        if (periodStart > upper || holdsLimit()) {
            break;
        }
        for (const int64_t day : candidates) {
            if (day <= first) {
                continue;
            }
            if (isPastEnd(day)) {
                return result;
            }
            // Compared before counting on, so that a count at the 64-bit limit cannot
            // carry the number past it.
            if (rule.count && occurrence >= *rule.count) {
                return result;
            }
            ++occurrence;
            if (day >= lower && day <= upper) {
                result.push_back(keyOf(day));
                if (holdsLimit()) {
                    return result;
                }
            }
        }
    }
    return result;
}

}  // namespace

std::optional<RecurrenceRule> RecurrenceRule::parse(std::string_view text) {
    const std::optional<KeyValues> values = keyValues(text);
    if (!values || !(*values)[kFreq]) {
        return std::nullopt;
    }
    RecurrenceRule rule;
    const std::optional<Frequency> frequency = frequencyFromRaw(upper(*(*values)[kFreq]));
    if (!frequency) {
        return std::nullopt;
    }
    rule.frequency = *frequency;
    if (!readValues(*values, rule) || !suitsFrequency(rule)) {
        return std::nullopt;
    }
    return rule;
}

std::optional<RecurrenceRule::Frequency> RecurrenceRule::frequencyFromRaw(std::string_view text) {
    static constexpr Frequency frequencies[] = {Frequency::daily, Frequency::weekly,
                                                Frequency::monthly, Frequency::yearly};
    return caseNamed(text, frequencies, &RecurrenceRule::rawValue);
}

std::string_view RecurrenceRule::rawValue(Frequency frequency) {
    switch (frequency) {
        case Frequency::daily:
            return "DAILY";
        case Frequency::weekly:
            return "WEEKLY";
        case Frequency::monthly:
            return "MONTHLY";
        case Frequency::yearly:
            return "YEARLY";
    }
    return "";
}

std::string_view RecurrenceRule::weekdayCode(int weekday) {
    if (weekday < 1 || weekday > 7) {
        return "";
    }
    return kWeekdayCodes[static_cast<std::size_t>(weekday - 1)];
}

std::optional<int> RecurrenceRule::weekdayFromCode(std::string_view code) {
    const auto found = std::find(kWeekdayCodes.begin(), kWeekdayCodes.end(), code);
    if (found == kWeekdayCodes.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - kWeekdayCodes.begin()) + 1;
}

int RecurrenceRule::weekdayOfDayNumber(int64_t dayNumber) {
    return static_cast<int>(positiveModulo(dayNumber + 4, 7)) + 1;
}

std::vector<DayKey> RecurrenceRule::days(const DayKey& start, const Window& window,
                                         int64_t limit) const {
    return expand(*this, start, window, limit, [](int64_t) { return false; });
}

std::vector<DayKey> RecurrenceRule::days(const DayKey& start, const Window& window, int64_t limit,
                                         const std::optional<DayKey>& untilDay) const {
    if (!untilDay) {
        return days(start, window, limit);
    }
    const int64_t last = boundNumber(*untilDay);
    return expand(*this, start, window, limit, [last](int64_t day) { return day > last; });
}

std::vector<DayKey> RecurrenceRule::days(
    const DayKey& start, const Window& window, int64_t limit,
    const std::function<bool(const DayKey&)>& isPastEnd) const {
    if (!isPastEnd) {
        return days(start, window, limit);
    }
    return expand(*this, start, window, limit,
                  [&isPastEnd](int64_t day) { return isPastEnd(DayKey::fromDayNumber(day)); });
}

}  // namespace daybrook

std::size_t std::hash<daybrook::RecurrenceRule>::operator()(
    const daybrook::RecurrenceRule& rule) const noexcept {
    using daybrook::hashCombined;
    std::size_t seed = std::hash<int>()(static_cast<int>(rule.frequency));
    seed = hashCombined(seed, std::hash<int64_t>()(rule.interval));
    seed = hashCombined(seed, std::hash<int64_t>()(rule.count.value_or(0)));
    seed = hashCombined(seed, rule.until ? std::hash<daybrook::ICSDateValue>()(*rule.until) : 0);
    for (const auto& entry : rule.byDay) {
        seed = hashCombined(seed, std::hash<int>()(entry.ordinal * 8 + entry.weekday));
    }
    seed = hashCombined(seed, rule.byDay.size());
    for (const int day : rule.byMonthDay) {
        seed = hashCombined(seed, std::hash<int>()(day));
    }
    seed = hashCombined(seed, rule.byMonthDay.size());
    for (const int month : rule.byMonth) {
        seed = hashCombined(seed, std::hash<int>()(month));
    }
    seed = hashCombined(seed, rule.byMonth.size());
    return hashCombined(seed, std::hash<int>()(rule.weekStart));
}
