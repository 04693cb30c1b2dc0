/*
 * Checks the list of Japanese eras, the lookups by name and by letter, and the step from a year of
 * an era to a Gregorian year. Both lookups return pointers and give null for an unknown era.
 */
#include "text/JapaneseEra.h"

#include <gtest/gtest.h>

namespace daybrook {
namespace {

TEST(JapaneseEra, ErasComeFromTheCalendarData) {
    const std::vector<JapaneseEra>& eras = JapaneseEra::all();
    // A lower bound, so data with more eras passes here; the checks on back() hold only while 令和
    // is the latest era.
    ASSERT_GE(eras.size(), 237u);  // 大化 (645) to 令和 in ICU 72
    EXPECT_EQ(eras.front().name, u"大化");
    EXPECT_EQ(eras.front().firstYear, 645);
    EXPECT_EQ(eras.back().name, u"令和");
    EXPECT_FALSE(eras.back().lastYear);
    const struct {
        std::u16string_view name;
        char16_t letter;
        int64_t firstYear;
        // Neighbouring eras share a year: 1989 ends 昭和 and starts 平成. An empty last year marks an
        // era still running.
        std::optional<int64_t> lastYear;
    } modern[] = {
        {u"明治", u'M', 1868, 1912},         {u"大正", u'T', 1912, 1926},
        {u"昭和", u'S', 1926, 1989},         {u"平成", u'H', 1989, 2019},
        {u"令和", u'R', 2019, std::nullopt},
    };
    for (const auto& era : modern) {
        const JapaneseEra* named = JapaneseEra::named(era.name);
        ASSERT_NE(named, nullptr);
        // Compares pointers, so both lookups must lead to the same entry.
        EXPECT_EQ(JapaneseEra::lettered(era.letter), named);
        EXPECT_EQ(named->letter, era.letter);
        EXPECT_EQ(named->firstYear, era.firstYear);
        EXPECT_EQ(named->lastYear, era.lastYear);
    }
    EXPECT_EQ(JapaneseEra::named(u"西暦"), nullptr);
    EXPECT_EQ(JapaneseEra::lettered(u'X'), nullptr);
}

TEST(JapaneseEra, YearsTheEraHas) {
    const JapaneseEra& heisei = *JapaneseEra::named(u"平成");
    // Year n is firstYear + n - 1, so 31 gives 2019, and 32 would pass lastYear.
    EXPECT_EQ(heisei.gregorianYear(1), 1989);
    EXPECT_EQ(heisei.gregorianYear(31), 2019);
    EXPECT_EQ(heisei.gregorianYear(32), std::nullopt);
    EXPECT_EQ(heisei.gregorianYear(0), std::nullopt);
    EXPECT_EQ(JapaneseEra::named(u"令和")->gregorianYear(100), 2118);
}

}  // namespace
}  // namespace daybrook
