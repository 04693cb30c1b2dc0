/*
 * Turns lines of "day,name" text into an immutable holiday table and answers lookups by day, by
 * range and by weekday. Parsed pairs go into a map, whose key order then yields both the sorted
 * day list and the running weekday tally. Lookups read that shared storage without changing it.
 * The built-in table is made once, on first request, and English names come from a separate fixed
 * map.
 */
#include "days/Holiday.h"

#include <algorithm>

namespace daybrook {

// Defined by the source generated at build time from data/jp-holidays-1955-2027.txt.
std::string_view builtInHolidayText();

namespace {

constexpr YearRange japanCoveredYears{1955, 2027};
// Only sizes the reservation below; a different number of lines still reads correctly.
constexpr std::size_t japanHolidayCount = 1067;

std::vector<std::pair<DayKey, std::string>> readHolidayLines(std::string_view text) {
    std::vector<std::pair<DayKey, std::string>> entries;
    entries.reserve(japanHolidayCount);
    while (!text.empty()) {
        const std::size_t lineEnd = text.find('\n');
        const std::string_view line = text.substr(0, lineEnd);
        // A last line without a newline consumes all remaining text, which ends the loop.
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
        const std::size_t comma = line.find(',');
        // Lines without a comma, such as blank ones, are skipped, as are those whose first part
        // does not parse as a day. Only the first comma splits, so a name may contain others.
        if (comma == std::string_view::npos) {
            continue;
        }
        if (const std::optional<DayKey> day = DayKey::parse(line.substr(0, comma))) {
            entries.emplace_back(*day, std::string(line.substr(comma + 1)));
        }
    }
    return entries;
}

const std::map<std::string, std::string, std::less<>>& englishNames() {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"元日", "New Year’s Day"},
        {"成人の日", "Coming of Age Day"},
        {"建国記念の日", "National Foundation Day"},
        {"天皇誕生日", "Emperor’s Birthday"},
        {"春分の日", "Vernal Equinox Day"},
        {"昭和の日", "Shōwa Day"},
        {"憲法記念日", "Constitution Memorial Day"},
        {"みどりの日", "Greenery Day"},
        {"こどもの日", "Children’s Day"},
        {"海の日", "Marine Day"},
        {"山の日", "Mountain Day"},
        {"敬老の日", "Respect for the Aged Day"},
        {"秋分の日", "Autumnal Equinox Day"},
        {"スポーツの日", "Sports Day"},
        {"体育の日", "Health and Sports Day"},
        {"体育の日（スポーツの日）", "Sports Day"},
        {"文化の日", "Culture Day"},
        {"勤労感謝の日", "Labor Thanksgiving Day"},
        {"休日", "Holiday (observed)"},
        {"休日（祝日扱い）", "Holiday"},
        {"即位礼正殿の儀", "Enthronement Ceremony"},
        {"大喪の礼", "Imperial Funeral"},
        {"結婚の儀", "Imperial Wedding"},
    };
    return names;
}

}  // namespace

// The numbers must arrive ascending, because countsByWeekday searches them by halves.
// countsBefore_ already holds one row of zeros, so back() is valid for the first day, and the rows
// stay one more than the days.
DayTally::DayTally(std::vector<int64_t> ascendingDayNumbers)
    : dayNumbers_(std::move(ascendingDayNumbers)) {
    countsBefore_.reserve(dayNumbers_.size() + 1);
    for (const int64_t day : dayNumbers_) {
        std::array<uint32_t, 7> counts = countsBefore_.back();
        ++counts[static_cast<std::size_t>(weekdayOf(day) - 1)];
        countsBefore_.push_back(counts);
    }
}

int DayTally::weekdayOf(int64_t dayNumber) {
    // The remainder of a negative number is negative in C++, so 7 is added before the second
    // remainder. Day -1 gives 6, then (6 + 4) % 7 + 1 = 4, a Wednesday; day 0 gives 5, a Thursday.
    const int64_t sinceThursday = ((dayNumber % 7) + 7) % 7;
    return static_cast<int>((sinceThursday + 4) % 7) + 1;
}

std::array<int64_t, 7> DayTally::countsByWeekday(int64_t first, int64_t last) const {
    std::array<int64_t, 7> counts{};
    if (last < first) {
        return counts;
    }
    const auto begin = std::lower_bound(dayNumbers_.begin(), dayNumbers_.end(), first);
    const auto end = std::upper_bound(begin, dayNumbers_.end(), last);
    // Subtracting two running rows leaves the days between them. With days 0, 3 and 7 and the
    // range 1 to 7, the rows are 1 and 3: Thursday gives 2 - 1 = 1 and Sunday 1 - 0 = 1. An end
    // position past the last day still has a row.
    const auto& before = countsBefore_[static_cast<std::size_t>(begin - dayNumbers_.begin())];
    const auto& through = countsBefore_[static_cast<std::size_t>(end - dayNumbers_.begin())];
    for (std::size_t weekday = 0; weekday < 7; ++weekday) {
        counts[weekday] = static_cast<int64_t>(through[weekday]) - before[weekday];
    }
    return counts;
}

bool isExistingDay(const DayKey& day) {
    // The month is tested first, so daysInMonth is asked only about months 1 to 12.
    return day.month() >= 1 && day.month() <= 12 && day.day() >= 1 &&
           day.day() <= DayKey::daysInMonth(day.year(), day.month());
}

std::string Holiday::englishName() const {
    const auto& names = englishNames();
    const auto found = names.find(name);
    return found == names.end() ? name : found->second;
}

std::string Holiday::nameForLanguageCode(std::optional<std::string_view> languageCode) const {
    return languageCode == "ja" ? name : englishName();
}

const HolidayTable& HolidayTable::japan() {
    static const HolidayTable table(japanCoveredYears, readHolidayLines(builtInHolidayText()));
    return table;
}

HolidayTable::HolidayTable(YearRange coveredYears,
                           const std::vector<std::pair<DayKey, std::string>>& entries) {
    Storage storage;
    storage.coveredYears = coveredYears;
    for (const auto& [day, name] : entries) {
        storage.names.insert_or_assign(day, name);
    }
    storage.sortedDays.reserve(storage.names.size());
    std::vector<int64_t> existing;
    for (const auto& entry : storage.names) {
        storage.sortedDays.push_back(entry.first);
        // Keys that name no real day, such as 30 February, stay in the names and the sorted days
        // but are left out of the tally, so count() can exceed the number of tallied days.
        if (isExistingDay(entry.first)) {
            existing.push_back(entry.first.dayNumber());
        }
    }
    storage.existingDays = DayTally(std::move(existing));
    storage_ = std::make_shared<const Storage>(std::move(storage));
}

std::optional<Holiday> HolidayTable::holiday(const DayKey& day) const {
    const auto found = storage_->names.find(day);
    if (found == storage_->names.end()) {
        return std::nullopt;
    }
    return Holiday{day, found->second};
}

std::vector<Holiday> HolidayTable::holidays(const DayKey& from, const DayKey& through) const {
    std::vector<Holiday> result;
    if (through < from) {
        return result;
    }
    const std::vector<DayKey>& days = storage_->sortedDays;
    for (auto at = std::lower_bound(days.begin(), days.end(), from);
         at != days.end() && *at <= through; ++at) {
        // at() finds every key, since sortedDays was filled from this same map.
        result.push_back(Holiday{*at, storage_->names.at(*at)});
    }
    return result;
}

}  // namespace daybrook
