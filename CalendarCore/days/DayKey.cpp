/*
 * Does day arithmetic without a zone by turning year, month and day into a day number and back,
 * with `distance` and `adding` built on that pair. Both check the range first, because a key read
 * from text can hold a year whose day number overflows 64 bits. Parsing and JSON check only the
 * form and rough limits of the parts, so a key like 2023-02-31 can exist until `date` tests it
 * against a calendar.
 */
#include "days/DayKey.h"

#include <cstdio>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "days/Arithmetic.h"
#include "days/Unicode.h"

namespace daybrook {

namespace {

// The zeros go in before the sign, so -5 at width 4 becomes "-0005".
std::string padded(int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

// The days the calendar can form (about 5.7 million years either side of 1970). Keys read
// from text may lie far beyond, where the day number itself would overflow; such keys are
// not counted, as the calendar cannot count them either.
constexpr int64_t kDayNumberLimit = 2'083'333'333'333;

bool withinCountableRange(const DayKey& key) {
    // A day held at a 32-bit limit stood for one beyond it (months are refused far sooner).
    if (key.day() <= std::numeric_limits<int32_t>::min() ||
        key.day() >= std::numeric_limits<int32_t>::max()) {
        return false;
    }
    // The field limits must come before dayNumber(): the && chain stops at the first failure, so
    // the day number is computed only from fields small enough not to overflow.
    return key.year() > -6'000'000 && key.year() < 6'000'000 && key.month() > -1'000'000 &&
           key.month() < 1'000'000 && key.day() > -kDayNumberLimit && key.day() < kDayNumberLimit &&
           key.dayNumber() > -kDayNumberLimit && key.dayNumber() < kDayNumberLimit;
}

}  // namespace

DayKey::DayKey(Instant at, const Calendar& calendar) {
    const Calendar::Components parts = calendar.components(at);
    year_ = parts.year;
    month_ = parts.month;
    day_ = parts.day;
}

// Counts years from 1 March, which puts the leap day last, in eras of 400 years or 146097 days.
// For day number 0, `z` is 719468, `era` 4, `doe` 135080, `yoe` 369, `doy` 306 and `mp` 10, which
// gives 1970-01-01.
DayKey DayKey::fromDayNumber(int64_t dayNumber) {
    const int64_t z = dayNumber + 719468;
    const int64_t era = floorDivide(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return DayKey(year, month, day);
}

// The inverse of `fromDayNumber`. The day is added without a check, so 2023-02-31 gets the number
// of 2023-03-03.
int64_t DayKey::dayNumber() const {
    const int64_t y = month_ <= 2 ? year_ - 1 : year_;
    // `yoe` must lie in 0-399 for negative years as well: year -1 belongs to era -1 as its year
    // 399. Plain division would round toward zero and break this.
    const int64_t era = floorDivide(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * ((month_ + 9) % 12) + 2) / 5 + day_ - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::optional<DayKey> DayKey::parse(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = text.find('-', start);
        pieces.push_back(text.substr(start, dash == std::string_view::npos ? dash : dash - start));
        if (dash == std::string_view::npos) {
            break;
        }
        start = dash + 1;
    }
    // A leading minus sign produces a fourth, empty piece, so negative years are refused even
    // though `description` can write them.
    if (pieces.size() != 3) {
        return std::nullopt;
    }
    long long numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (!parseAsciiInteger(pieces[static_cast<std::size_t>(i)], numbers[i])) {
            return std::nullopt;
        }
    }
    // The day is held to 31 whatever the month; `exists` and `date` apply the month's real length.
    if (numbers[1] < 1 || numbers[1] > 12 || numbers[2] < 1 || numbers[2] > 31) {
        return std::nullopt;
    }
    return DayKey(numbers[0], numbers[1], numbers[2]);
}

int DayKey::daysInMonth(int64_t year, int64_t month) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2: {
            const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
            return leap ? 29 : 28;
        }
        default:
            return 31;
    }
}

std::optional<Instant> DayKey::date(const Calendar& calendar) const {
    // These checks come first because Calendar::date would roll 2023-02-29 over to 1 March instead
    // of refusing it.
    if (month_ < 1 || month_ > 12 || day_ < 1) {
        return std::nullopt;
    }
    const std::optional<Instant> firstOfMonth = calendar.date(year_, month_, 1);
    if (!firstOfMonth || calendar.daysInMonth(*firstOfMonth) < day_) {
        return std::nullopt;
    }
    // Noon keeps clear of zone changes around midnight, which could otherwise shift the instant to
    // a neighbouring day before startOfDay is applied.
    const std::optional<Instant> noon = calendar.date(year_, month_, day_, 12);
    if (!noon) {
        return std::nullopt;
    }
    return calendar.startOfDay(*noon);
}

std::string DayKey::description() const {
    return padded(year_, 4) + "-" + padded(month_, 2) + "-" + padded(day_, 2);
}

bool DayKey::isCountable() const {
    return withinCountableRange(*this);
}

int64_t DayKey::distance(const DayKey& to) const {
    // The calendar rolls a day past the month's end into the next month; day numbers do
    // the same, so both keys are counted alike.
    if (!withinCountableRange(*this) || !withinCountableRange(to)) {
        // An uncountable key gives 0, the same as equal days; `isCountable` tells the two apart.
        return 0;
    }
    return to.dayNumber() - dayNumber();
}

DayKey DayKey::adding(int64_t days) const {
    // Limiting `days` keeps the sum below from overflowing, while twice the limit still spans the
    // distance between any two countable keys.
    if (!withinCountableRange(*this) || days <= -2 * kDayNumberLimit ||
        days >= 2 * kDayNumberLimit) {
        return *this;
    }
    const int64_t target = dayNumber() + days;
    if (target <= -kDayNumberLimit || target >= kDayNumberLimit) {
        return *this;
    }
    // The result is a real date even if this key was not: 2023-02-31 plus 0 days gives 2023-03-03.
    return fromDayNumber(target);
}

void to_json(nlohmann::json& json, const DayKey& key) {
    json = key.description();
}

void from_json(const nlohmann::json& json, DayKey& key) {
    // Throws the library's type error when the value is not a string; `key` is assigned only after
    // a successful parse.
    const auto& text = json.get_ref<const std::string&>();
    const std::optional<DayKey> parsed = DayKey::parse(text);
    if (!parsed) {
        throw nlohmann::json::other_error::create(501, "not a day: " + text, &json);
    }
    key = *parsed;
}

}  // namespace daybrook
