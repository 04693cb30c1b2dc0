#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace daybrook {

// A Japanese era as ICU's Japanese calendar knows it, from 大化 to the current one: the
// name written before a year ("令和"), the letter of the short form ("R") where there is one,
// and the Gregorian years it spans.
struct JapaneseEra {
    std::u16string name;
    std::optional<char16_t> letter;
    int64_t firstYear = 0;            // the Gregorian year of the era's first day
    std::optional<int64_t> lastYear;  // the year the next era began; none for the current era

    // Every era, oldest first. ICU's data is read once, on first use.
    static const std::vector<JapaneseEra>& all();
    static const JapaneseEra* named(std::u16string_view name);
    static const JapaneseEra* lettered(char16_t letter);

    // The Gregorian year of the era's year (1 is the first, written 元年); none for a year the
    // era does not have.
    std::optional<int64_t> gregorianYear(int64_t eraYear) const;

    bool operator==(const JapaneseEra&) const = default;
};

}  // namespace daybrook
