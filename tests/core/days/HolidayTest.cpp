/*
 * Checks a table from days to holiday names, both the built-in Japanese one and small ones built
 * by hand. A table holds the years it covers apart from its rows, so a covered year may have no
 * holidays. Lookups by day and by range yield a Holiday with the Japanese name as stored, and the
 * Holiday itself turns that into English. The expected counts and names are fixed, so a change to
 * the built-in rows has to be matched here.
 */
#include "days/Holiday.h"

#include <map>

#include <gtest/gtest.h>

namespace daybrook {
namespace {

const HolidayTable& japan() {
    return HolidayTable::japan();
}

TEST(HolidayTable, BuiltInTableCoversNineteenFiftyFiveToTwentyTwentySeven) {
    EXPECT_EQ(japan().count(), 1067u);
    EXPECT_EQ(japan().names().size(), 1067u);
    EXPECT_TRUE(japan().covers(1955));
    EXPECT_TRUE(japan().covers(2027));
    EXPECT_FALSE(japan().covers(1954));
    EXPECT_FALSE(japan().covers(2028));
    // Comparing addresses shows that calls share one table rather than building a new one.
    EXPECT_EQ(&HolidayTable::japan(), &japan());
}

TEST(HolidayTable, BuiltInTableHoldsThePublishedRows) {
    const std::vector<DayKey>& days = japan().sortedDays();
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(*japan().holiday(days.front()), (Holiday{{1955, 1, 1}, "元日"}));
    EXPECT_EQ(*japan().holiday(days.back()), (Holiday{{2027, 11, 23}, "勤労感謝の日"}));
    // Mostly days that no yearly rule would yield: imperial ceremonies, the extra days around them
    // in 2019 and the dates moved in 2020.
    const std::pair<DayKey, const char*> rows[] = {
        {{1959, 4, 10}, "結婚の儀"},
        {{1993, 6, 9}, "結婚の儀"},
        {{1989, 2, 24}, "大喪の礼"},
        {{1990, 11, 12}, "即位礼正殿の儀"},
        {{2019, 4, 30}, "休日"},
        {{2019, 5, 2}, "休日"},
        {{2019, 5, 1}, "休日（祝日扱い）"},
        {{2019, 10, 22}, "休日（祝日扱い）"},
        {{2019, 10, 14}, "体育の日（スポーツの日）"},
        {{2020, 7, 23}, "海の日"},
        {{2020, 7, 24}, "スポーツの日"},
    };
    for (const auto& [day, name] : rows) {
        ASSERT_TRUE(japan().holiday(day)) << day.description();
        EXPECT_EQ(japan().holiday(day)->name, name) << day.description();
    }
    std::map<int64_t, int> perYear;
    for (const DayKey& day : days) {
        ++perYear[day.year()];
    }
    // 1955 to 2027 inclusive is 73 years, so no covered year is without rows.
    EXPECT_EQ(perYear.size(), 73u);
    EXPECT_EQ(perYear[1955], 9);
    EXPECT_EQ(perYear[2019], 22);
    EXPECT_EQ(perYear[2027], 17);
    for (const auto& [year, count] : perYear) {
        EXPECT_GE(count, 9) << year;
        EXPECT_LE(count, 22) << year;
    }
}

TEST(HolidayTable, EveryBuiltInNameHasAnEnglishName) {
    for (const auto& [day, name] : japan().names()) {
        const Holiday holiday{day, name};
        // englishName returns the stored name when it has no translation, so an unchanged name
        // means a missing one.
        EXPECT_NE(holiday.englishName(), name) << day.description();
    }
}

TEST(HolidayTable, NamesFollowTheLanguageCodeExactly) {
    const Holiday mayDay = *japan().holiday({2019, 5, 1});
    EXPECT_EQ(mayDay.englishName(), "Holiday");
    // This row is stored as 休日, the one of May 1 as 休日（祝日扱い）. They are separate names with
    // separate translations.
    EXPECT_EQ(japan().holiday({2019, 5, 6})->englishName(), "Holiday (observed)");
    EXPECT_FALSE(japan().holiday({2019, 5, 7}));

    const Holiday newYear = *japan().holiday({2027, 1, 1});
    EXPECT_EQ(newYear.nameForLanguageCode("ja"), "元日");
    // Just the exact code "ja" selects Japanese. Other case, an added region or no code at all
    // gives English.
    for (const std::optional<std::string_view> code :
         {std::optional<std::string_view>("en"), std::optional<std::string_view>("JA"),
          std::optional<std::string_view>("ja-JP"), std::optional<std::string_view>()}) {
        EXPECT_EQ(newYear.nameForLanguageCode(code), "New Year’s Day");
    }
    // April 29 has changed its name over the years, so the name has to come from the row of the
    // full date, not from month and day.
    EXPECT_EQ(japan().holiday({1989, 4, 29})->englishName(), "Greenery Day");
    EXPECT_EQ(japan().holiday({2007, 4, 29})->englishName(), "Shōwa Day");
}

TEST(HolidayTable, RangesAreInclusiveAndAscending) {
    const std::vector<Holiday> goldenWeek = japan().holidays({2019, 4, 27}, {2019, 5, 6});
    const char* names[] = {"昭和の日",   "休日",       "休日（祝日扱い）", "休日",
                           "憲法記念日", "みどりの日", "こどもの日",       "休日"};
    ASSERT_EQ(goldenWeek.size(), 8u);
    for (std::size_t i = 0; i < goldenWeek.size(); ++i) {
        // The eight rows are consecutive days from April 29, so index 7 is May 6, the upper bound
        // itself. April 27 and 28 are in the range but aren't holidays.
        EXPECT_EQ(goldenWeek[i].day, DayKey(2019, 4, 29).adding(static_cast<int64_t>(i)));
        EXPECT_EQ(goldenWeek[i].name, names[i]);
    }
    EXPECT_TRUE(japan().holidays({2027, 12, 1}, {2027, 12, 31}).empty());
    // Reversed bounds give an empty result; they aren't swapped.
    EXPECT_TRUE(japan().holidays({2019, 5, 6}, {2019, 4, 27}).empty());
    EXPECT_EQ(japan().holidays({2024, 1, 1}, {2024, 1, 1}),
              std::vector<Holiday>{(Holiday{{2024, 1, 1}, "元日"})});
    EXPECT_TRUE(HolidayTable({2000, 2000}, {}).holidays({2000, 1, 1}, {2000, 12, 31}).empty());
}

TEST(HolidayTable, HandBuiltTableKeepsTheLaterNameOfADay) {
    const HolidayTable table({1990, 1990}, {{{1990, 5, 1}, "first"}, {{1990, 5, 1}, "second"}});
    EXPECT_EQ(table.count(), 1u);
    EXPECT_EQ(table.holiday({1990, 5, 1})->name, "second");
    EXPECT_EQ(table.holiday({1990, 5, 1})->englishName(), "second");
    EXPECT_TRUE(table.covers(1990));
    EXPECT_FALSE(table.covers(1991));
}

}  // namespace
}  // namespace daybrook
