#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "days/DayKey.h"

namespace daybrook {

// One month of one year, as the month and year views page through them. Ordered by year,
// then month; the month is always 1 to 12.
class Month {
public:
    // A month number outside 1-12 carries into the year: (2025, 13) is January 2026. The
    // division floors, so that months before January borrow from the year before.
    Month(int64_t year, int64_t month)
        : year_(year + carry(month)), month_(static_cast<int>(month - 1 - carry(month) * 12 + 1)) {}
    // The month the day lies in.
    static Month of(const DayKey& day) { return Month(day.year(), day.month()); }

    int64_t year() const { return year_; }
    int month() const { return month_; }
    DayKey firstDay() const { return DayKey(year_, month_, 1); }
    DayKey lastDay() const { return DayKey(year_, month_, DayKey::daysInMonth(year_, month_)); }
    bool contains(const DayKey& day) const { return of(day) == *this; }
    Month adding(int64_t months) const { return Month(year_, month_ + months); }
    // "2025-06", the year padded to four digits as a day key writes it.
    std::string description() const {
        const std::string day = firstDay().description();
        return day.substr(0, day.size() - 3);
    }

    auto operator<=>(const Month&) const = default;

private:
    static int64_t carry(int64_t month) {
        const int64_t fromZero = month - 1;
        return fromZero >= 0 ? fromZero / 12 : (fromZero - 11) / 12;
    }

    int64_t year_;
    int month_;
};

}  // namespace daybrook
