#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "days/DayKey.h"

namespace daybrook {

// A public holiday: the day and its Japanese name as the table gives it.
struct Holiday {
    DayKey day;
    std::string name;

    // The English name paired with the Japanese one; the Japanese name when there is none.
    std::string englishName() const;
    // The Japanese name for exactly "ja"; the English name for any other code or none.
    std::string nameForLanguageCode(std::optional<std::string_view> languageCode) const;

    bool operator==(const Holiday&) const = default;
};

// Ascending day numbers with, for each position, how many of the days before it fall on each
// weekday, so that the days of a range are counted by weekday with two binary searches
// however long the range.
class DayTally {
public:
    DayTally() = default;
    explicit DayTally(std::vector<int64_t> ascendingDayNumbers);

    // The weekday of a day number, 1 = Sunday … 7 = Saturday (1970-01-01 was a Thursday).
    static int weekdayOf(int64_t dayNumber);

    const std::vector<int64_t>& dayNumbers() const { return dayNumbers_; }
    // How many days of the inclusive range fall on each weekday; index 0 is Sunday.
    std::array<int64_t, 7> countsByWeekday(int64_t first, int64_t last) const;

private:
    std::vector<int64_t> dayNumbers_;
    std::vector<std::array<uint32_t, 7>> countsBefore_ = std::vector<std::array<uint32_t, 7>>(1);
};

// An inclusive range of years.
struct YearRange {
    int64_t first = 0;
    int64_t last = 0;

    bool contains(int64_t year) const { return year >= first && year <= last; }
    bool operator==(const YearRange&) const = default;
};

// The holidays of the years a table covers. Immutable: copies share one storage, so handing
// the table around costs nothing.
class HolidayTable {
public:
    // The Japanese national holidays and other days off, 1955 to 2027, built on first use.
    static const HolidayTable& japan();

    // A later pair for the same day replaces the earlier name. The covered years are kept as
    // given and not compared with the days.
    HolidayTable(YearRange coveredYears,
                 const std::vector<std::pair<DayKey, std::string>>& entries);

    std::optional<Holiday> holiday(const DayKey& day) const;
    // The holidays of the inclusive range, ascending; empty when through is before from.
    std::vector<Holiday> holidays(const DayKey& from, const DayKey& through) const;
    bool covers(int64_t year) const { return storage_->coveredYears.contains(year); }
    std::size_t count() const { return storage_->sortedDays.size(); }

    YearRange coveredYears() const { return storage_->coveredYears; }
    const std::map<DayKey, std::string>& names() const { return storage_->names; }
    const std::vector<DayKey>& sortedDays() const { return storage_->sortedDays; }
    // The holidays that name real days: day counting works on these without asking a
    // calendar about each day.
    const DayTally& existingDays() const { return storage_->existingDays; }

private:
    struct Storage {
        YearRange coveredYears;
        std::map<DayKey, std::string> names;
        std::vector<DayKey> sortedDays;
        DayTally existingDays;
    };

    std::shared_ptr<const Storage> storage_;
};

// True when the key names a day of the Gregorian calendar: month 1 to 12, day within the
// month's length.
bool isExistingDay(const DayKey& day);

}  // namespace daybrook
