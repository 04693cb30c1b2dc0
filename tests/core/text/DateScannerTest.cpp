/*
 * Checks how written dates are found in text and turned into days. Text goes from UTF-8 to UTF-16,
 * then through normalizeWidth and scan, which yields tokens whose ranges count UTF-16 units. Since
 * normalizing swaps one unit for one, those ranges also cut the right piece out of the text as
 * given. The resolve tests build their tokens by hand, so they do not depend on the scanner, and
 * they pass in "today" instead of reading a clock.
 */
#include "text/DateScanner.h"

#include <gtest/gtest.h>

#include "days/DayKey.h"
#include "days/Unicode.h"

namespace daybrook {
namespace {

Calendar utcCalendar() {
    return Calendar(Zone::gmt(), "en_US", 2);
}

// The result of date() is dereferenced unchecked, so the arguments must name a day that exists.
Instant dayStart(int64_t year, int64_t month, int64_t day, const Calendar& calendar) {
    return *DayKey(year, month, day).date(calendar);
}

icu::UnicodeString u16(std::u16string_view text) {
    return icu::UnicodeString(text.data(), static_cast<int32_t>(text.size()));
}

// Normalizing comes first because scan is given plain-width text here; full-width input such as
// "１２／３" reaches it as "12/3".
std::vector<DateToken> scanned(std::string_view text) {
    return DateScanner::scan(DateScanner::normalizeWidth(toUnicode(text)));
}

// Cuts from the text as given, not from its normalized form, so a full-width date is compared in
// its own characters. This is right only while normalizeWidth keeps every unit at its offset.
std::string covered(std::string_view text, const TextRange& range) {
    return toUtf8(icu::UnicodeString(toUnicode(text), range.start, range.length));
}

TEST(DateScanner, NormalizeWidthMapsOneUnitToOne) {
    // Not every dash becomes "-": U+2010, U+2011, U+2013 and U+2212 do, while U+2012 and U+2014
    // stay as they are.
    struct Case {
        std::u16string_view given;
        std::u16string_view normalized;
    } cases[] = {
        {u"２０２５／１２／３（水）", u"2025/12/3(水)"},
        {u"【12/3】", u"(12/3)"},
        {u"〔12/3〕", u"(12/3)"},
        {u"12\u30003", u"12 3"},
        {u"a\u2010b\u2011c\u2013d\u2212e", u"a-b-c-d-e"},
        {u"a\u2012b\u2014c", u"a\u2012b\u2014c"},
        {u"～！", u"~!"},
        {u"x\xD83Dy\xDE00", u"x\xD83Dy\xDE00"},  // lone surrogate halves pass unchanged
        {u"", u""},
    };
    for (const Case& c : cases) {
        const icu::UnicodeString result = DateScanner::normalizeWidth(u16(c.given));
        EXPECT_EQ(result, u16(c.normalized)) << toUtf8(u16(c.given));
        // Equal length is the rule that lets a range found in the normalized text be used on the
        // given text.
        EXPECT_EQ(result.length(), static_cast<int32_t>(c.given.size()));
    }
}

TEST(DateScanner, FindsWrittenDatesWithTheirWeekdays) {
    // Parts that are not written stay empty and are not guessed at this stage. Weekdays count from
    // 1 for Sunday to 7 for Saturday, so (水) is 4. A token may name a day that does not exist:
    // "2/30" and "2025/13/45" are both found, and it is resolve that turns them down.
    struct Expected {
        std::optional<int64_t> year;
        std::optional<int64_t> month;
        int64_t day;
        std::optional<int> weekday;
        std::string text;  // what the token's range covers
    };
    // The two padded cases sit on either side of the window's limit: 13 blanks and "wed" fill
    // exactly 16 units after "12/3", so the weekday is read; with 14 blanks the "d" is the 17th
    // unit, and the token ends at "12/3".
    struct Case {
        std::string text;
        std::vector<Expected> tokens;
    } cases[] = {
        {"打合せは12/3(水)と12/10(水)です",
         {{{}, 12, 3, 4, "12/3(水)"}, {{}, 12, 10, 4, "12/10(水)"}}},
        {"2025/12/3(水)", {{2025, 12, 3, 4, "2025/12/3(水)"}}},
        {"２０２５／１２／３（水）", {{2025, 12, 3, 4, "２０２５／１２／３（水）"}}},
        {"2025年12月3日", {{2025, 12, 3, {}, "2025年12月3日"}}},
        {"12月3日(水曜日)", {{{}, 12, 3, 4, "12月3日(水曜日)"}}},
        {"12月 3日 水曜", {{{}, 12, 3, 4, "12月 3日 水曜"}}},
        {"3日(水)", {{{}, {}, 3, 4, "3日(水)"}}},
        {"12/23(火・祝)", {{{}, 12, 23, 3, "12/23(火・祝)"}}},
        {"Wed, Dec 3", {{{}, 12, 3, 4, "Wed, Dec 3"}}},
        {"on fri 12/5 at noon", {{{}, 12, 5, 6, "fri 12/5"}}},
        {"December 3rd, 2025 (Wed)", {{2025, 12, 3, 4, "December 3rd, 2025 (Wed)"}}},
        {"Dec. 3, Wednesday", {{{}, 12, 3, 4, "Dec. 3, Wednesday"}}},
        {"3 December 2025", {{2025, 12, 3, {}, "3 December 2025"}}},
        {"2/30", {{{}, 2, 30, {}, "2/30"}}},
        {"2025/13/45", {{2025, 13, 45, {}, "2025/13/45"}}},
        // No weekday before a date at the very start, and none without a blank.
        {"Wed,12/3", {{{}, 12, 3, {}, "12/3"}}},
        // The window after a date ends where the next date starts.
        {"12/3 12/4(木)", {{{}, 12, 3, {}, "12/3"}, {{}, 12, 4, 5, "12/4(木)"}}},
        // ... and after 16 units.
        {"12/3" + std::string(13, ' ') + "wed",
         {{{}, 12, 3, 4, "12/3" + std::string(13, ' ') + "wed"}}},
        {"12/3" + std::string(14, ' ') + "wed", {{{}, 12, 3, {}, "12/3"}}},
    };
    for (const Case& c : cases) {
        const std::vector<DateToken> tokens = scanned(c.text);
        // Stops here on a wrong count, because the loop below indexes both lists with the same i.
        ASSERT_EQ(tokens.size(), c.tokens.size()) << c.text;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const Expected& expected = c.tokens[i];
            EXPECT_EQ(tokens[i].year, expected.year) << c.text;
            EXPECT_EQ(tokens[i].month, expected.month) << c.text;
            EXPECT_EQ(tokens[i].day, expected.day) << c.text;
            EXPECT_EQ(tokens[i].statedWeekday, expected.weekday) << c.text;
            EXPECT_EQ(covered(c.text, tokens[i].range), expected.text) << c.text;
        }
    }
}

// The limits on month and day hold for dates without a year: "13/1" and "3/45" give no token,
// while "2025/13/45" in the test above gives one.
TEST(DateScanner, RefusesWhatIsNoDate) {
    // Times, fractions, three-part slashes, days beyond 31, months beyond 12, a day without
    // a weekday, and digits of other scripts (which ICU's \d would match).
    for (const char* text : {"10:30", "1/2.5", "12/3/2025", "3/45", "13/1", "3日", "hello", "١٢/٣",
                             "٢٠٢٥/١٢/٣", "Dec ٣", "١٢月٣日", "0/5", "Dec 32"}) {
        EXPECT_TRUE(scanned(text).empty()) << text;
    }
}

// The text is cut at the "|": the cut moves to the start of a date it runs through.
TEST(DateScanner, CutFallsBeforeADateItWouldSplit) {
    // A weekday belongs to its date, so a cut between "12月15日" and "(火)" moves back as well. A cut
    // exactly at the end of a date, or in the blank after it, splits nothing and stays. In a range
    // only the date that is cut goes; the first date and the dash are kept.
    const struct {
        std::u16string_view text;
        std::u16string_view kept;
    } cases[] = {
        {u"see you Friday 1/1|5 then", u"see you "},
        {u"on Dec 15, 20|25 at", u"on "},
        {u"on 12/15(火|) at", u"on "},
        {u"on 12/15 (Tu|e) at", u"on "},
        {u"会議は12月15日|(火)です", u"会議は"},
        {u"会議は令和10年1月5|日です", u"会議は"},
        {u"stay 12/21(月)-12/2|5(金)", u"stay 12/21(月)-"},
        {u"stay 12/21(月)-|12/25(金)", u"stay 12/21(月)-"},
        {u"on 12/15| and", u"on 12/15"},
        {u"on 12/15 |and", u"on 12/15 "},
        {u"no dates he|re", u"no dates he"},
    };
    for (const auto& c : cases) {
        // The bar's index is also the cut's offset once the bar is erased. In "see you Friday
        // 1/1|5 then" it is 18, inside the date that runs from 8 to 19, so 8 units are kept.
        const std::size_t cut = c.text.find(u'|');
        std::u16string text(c.text);
        text.erase(cut, 1);
        const std::size_t kept = DateScanner::cutBeforeDate(text, cut);
        EXPECT_EQ(std::u16string_view(text).substr(0, kept), c.kept)
            << toUtf8(std::u16string_view(c.text));
    }
    // A cut far into a long text looks only near it.
    const std::u16string longText = std::u16string(100000, u'x') + u" 12/15(火)";
    // The date starts at 100001, after the letters and one blank, and the cut at 100004 falls
    // behind "12/".
    EXPECT_EQ(DateScanner::cutBeforeDate(longText, 100004), 100001u);
    // A cut beyond the end is brought back to the text's length, so the result can be used as a
    // length without a further check.
    EXPECT_EQ(DateScanner::cutBeforeDate(longText, 200000), longText.size());
}

TEST(DateScanner, WeekdayLookups) {
    // The Japanese lookup takes exactly one character: "金" is 6, but "金曜" is refused, so a caller
    // must pass the weekday character alone.
    EXPECT_EQ(DateScanner::japaneseWeekday(u16(u"日")), 1);
    EXPECT_EQ(DateScanner::japaneseWeekday(u16(u"金")), 6);
    EXPECT_EQ(DateScanner::japaneseWeekday(u16(u"土")), 7);
    EXPECT_EQ(DateScanner::japaneseWeekday(u16(u"金曜")), std::nullopt);
    EXPECT_EQ(DateScanner::japaneseWeekday(u16(u"年")), std::nullopt);
    // Short and full names count in either case, with or without a full stop after the short form.
    // Two letters are too few, and ending in "day" is not enough.
    for (std::u16string_view name : {u"Fri", u"friday", u"FRIDAY", u"fri."}) {
        EXPECT_EQ(DateScanner::englishWeekday(u16(name)), 6);
    }
    EXPECT_EQ(DateScanner::englishWeekday(u16(u"fr")), std::nullopt);
    EXPECT_EQ(DateScanner::englishWeekday(u16(u"funday")), std::nullopt);
    EXPECT_EQ(DateScanner::englishMonth(u16(u"Sept")), 9);
}

// With no year, the search starts in today's year and moves on until the day exists and is not
// past: 2/29 seen from December 2025 passes over 2026 and 2027 and lands in 2028. Today itself
// counts, so 12/15 stays in 2025 while 12/3 moves to 2026. A written year is taken as it stands,
// even in the past, and nothing is then inferred.
TEST(DateToken, ResolvesToFirstSuchDayOnOrAfterToday) {
    const Calendar calendar = utcCalendar();
    struct Case {
        std::optional<int64_t> year;
        std::optional<int64_t> month;
        int64_t day;
        std::optional<DayKey> resolved;
        DateInference inference;
    } cases[] = {
        {{}, 12, 15, DayKey(2025, 12, 15), DateInference::year},
        {{}, 12, 3, DayKey(2026, 12, 3), DateInference::year},
        {{}, 2, 29, DayKey(2028, 2, 29), DateInference::year},
        {{}, 2, 30, {}, DateInference::none},
        {{}, 13, 1, {}, DateInference::none},
        {2025, 2, 29, {}, DateInference::none},
        {2024, 2, 29, DayKey(2024, 2, 29), DateInference::none},
        {2025, 13, 45, {}, DateInference::none},
        {{}, {}, 15, DayKey(2025, 12, 15), DateInference::monthAndYear},
        {{}, {}, 14, DayKey(2026, 1, 14), DateInference::monthAndYear},
        {{}, {}, 31, DayKey(2025, 12, 31), DateInference::monthAndYear},
        {{}, {}, 32, {}, DateInference::none},
        {{}, {}, 0, {}, DateInference::none},
    };
    const Instant today = dayStart(2025, 12, 15, calendar);
    for (const Case& c : cases) {
        const DateToken token{{}, c.year, c.month, c.day, {}};
        const auto resolution = token.resolve(today, calendar);
        // The zeros stand for unwritten parts in the failure label only; the token keeps them
        // empty.
        const std::string label = std::to_string(c.year.value_or(0)) + "-" +
                                  std::to_string(c.month.value_or(0)) + "-" + std::to_string(c.day);
        ASSERT_EQ(resolution.has_value(), c.resolved.has_value()) << label;
        if (resolution) {
            EXPECT_EQ(DayKey(resolution->date, calendar), *c.resolved) << label;
            // Comparing DayKeys alone would accept any time within the day, so the instant is
            // compared too.
            EXPECT_EQ(resolution->date, *c.resolved->date(calendar)) << "a day start: " << label;
            EXPECT_EQ(resolution->inference, c.inference) << label;
        }
    }
    // A day alone skips the months that lack it.
    const DateToken day31{{}, {}, {}, 31, {}};
    // February 2026 ends on the 28th, so the first 31st from there is in March.
    const auto fromFebruary = day31.resolve(dayStart(2026, 2, 1, calendar), calendar);
    ASSERT_TRUE(fromFebruary);
    EXPECT_EQ(DayKey(fromFebruary->date, calendar), DayKey(2026, 3, 31));
}

TEST(DateToken, TodayIsTheCalendarsOwnDay) {
    // 2025-12-14T20:00Z is already 15 December in Tokyo.
    const Calendar tokyo(*Zone::named("Asia/Tokyo"), "ja_JP", 2);
    // The 15th starts in Tokyo at 15:00Z on the 14th, five hours before this instant. Comparing
    // candidates with the instant itself, and not with the start of its day, would pass over today
    // and give 2026.
    const Instant evening = dayStart(2025, 12, 14, utcCalendar()) + 20 * kMillisecondsPerHour;
    const DateToken token{{}, {}, 12, 15, {}};
    const auto resolution = token.resolve(evening, tokyo);
    ASSERT_TRUE(resolution);
    EXPECT_EQ(resolution->date, dayStart(2025, 12, 15, tokyo));
}

}  // namespace
}  // namespace daybrook
