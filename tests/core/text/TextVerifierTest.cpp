/*
 * Checks the step from a text to its mentions: written dates are found, resolved against "today"
 * and judged by their stated weekday, and relative phrases such as "next Friday" get their
 * possible readings. The fixture fixes the calendar and today, so weekdays can be worked out by
 * hand. A second fixture moves today to 18 December 2026 for date ranges and era years. The last
 * test fills a Verification directly, without any text, to check its summary on a large list.
 */
#include "text/TextVerifier.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "days/DayKey.h"

namespace daybrook {
namespace {

using Verdict = VerifiedMention::Verdict;

// Monday 2025-12-15, weeks starting on Monday.
class TextVerifierTest : public ::testing::Test {
protected:
    // Must stay declared before today: members are initialized in this order, and today's
    // initializer calls day(), which reads the calendar.
    Calendar calendar{Zone::gmt(), "en_US", 2};
    Instant today = day(2025, 12, 15);

    Instant day(int64_t year, int64_t month, int64_t dayOfMonth) const {
        return *DayKey(year, month, dayOfMonth).date(calendar);
    }
    Verification verify(std::string_view text) const {
        return TextVerifier::verify(text, today, calendar);
    }
    // For texts that should hold a single mention. A wrong count is recorded as a failure but does
    // not stop the test, as ASSERT_EQ cannot be used in a function that returns a value; the empty
    // mention keeps front() off an empty list.
    VerifiedMention only(std::string_view text) const {
        const Verification checked = verify(text);
        EXPECT_EQ(checked.mentions.size(), 1u) << text;
        return checked.mentions.empty() ? VerifiedMention{} : checked.mentions.front();
    }
};

// A stated weekday is first compared with the resolved date. If it differs and part of the date
// was inferred, the latest such day before today is tried, up to 183 days back; a fit there gives
// MatchesIfPast. Otherwise the verdict is Mismatch, with the stated weekday and the nearest day
// that has it. For 6/14(土) the past day is 184 days back, so the suggestion is 13 June 2026, next
// to the resolved Sunday. With a written year, as in 2025/12/18(水), no past day is tried.
TEST_F(TextVerifierTest, VerdictsOfWrittenDates) {
    struct Case {
        const char* text;
        std::optional<DayKey> date;
        Verdict verdict;
        DateInference inference;
    } cases[] = {
        {"12/17(水)", DayKey(2025, 12, 17), VerifiedMention::Match{}, DateInference::year},
        // Resolves to 2026-12-03 (Thursday); 2025-12-03 twelve days ago was a Wednesday.
        {"12/3(水)", DayKey(2026, 12, 3), VerifiedMention::MatchesIfPast{4, day(2025, 12, 3)},
         DateInference::year},
        // Last year's 12/18 was a Wednesday, but 362 days back is too far.
        {"12/18(水)", DayKey(2025, 12, 18), VerifiedMention::Mismatch{4, day(2025, 12, 17)},
         DateInference::year},
        {"2025/12/18(水)", DayKey(2025, 12, 18), VerifiedMention::Mismatch{4, day(2025, 12, 17)},
         DateInference::none},
        // Exactly 183 days back still counts; 184 does not.
        {"6/15(日)", DayKey(2026, 6, 15), VerifiedMention::MatchesIfPast{1, day(2025, 6, 15)},
         DateInference::year},
        {"6/14(土)", DayKey(2026, 6, 14), VerifiedMention::Mismatch{7, day(2026, 6, 13)},
         DateInference::year},
        // 2026-01-03 is a Saturday; 2025-12-03 a Wednesday: Monday two days later.
        {"3日(月)", DayKey(2026, 1, 3), VerifiedMention::Mismatch{2, day(2026, 1, 5)},
         DateInference::monthAndYear},
        // The 20th has not come yet this month, so the past one is 2025-11-20, a Thursday.
        {"20日(木)", DayKey(2025, 12, 20), VerifiedMention::MatchesIfPast{5, day(2025, 11, 20)},
         DateInference::monthAndYear},
        // Only the first past day counts: 2025-12-14 was a Sunday (11-14, a Friday, is not
        // looked at).
        {"14日(金)", DayKey(2026, 1, 14), VerifiedMention::Mismatch{6, day(2026, 1, 16)},
         DateInference::monthAndYear},
        {"12/20", DayKey(2025, 12, 20), VerifiedMention::NoWeekday{}, DateInference::year},
        {"2/30(月)", {}, VerifiedMention::Nonexistent{}, DateInference::none},
        {"2025/2/29(土)", {}, VerifiedMention::Nonexistent{}, DateInference::none},
        {"Wed, Dec 17", DayKey(2025, 12, 17), VerifiedMention::Match{}, DateInference::year},
    };
    for (const Case& c : cases) {
        const VerifiedMention mention = only(c.text);
        EXPECT_EQ(mention.text, c.text);
        // A nonexistent day has no date at all, so both sides are compared as optionals.
        EXPECT_EQ(mention.date, c.date ? c.date->date(calendar) : std::nullopt) << c.text;
        EXPECT_EQ(mention.verdict, c.verdict) << c.text << " verdict " << mention.verdict.index();
        EXPECT_EQ(mention.inference, c.inference) << c.text;
    }
    // A month beyond 12 is dropped while scanning and leaves no mention, unlike 2/30(月), which is
    // reported as Nonexistent.
    EXPECT_TRUE(verify("13/1(月)").mentions.empty());
}

// The seven days from three before to three after hold each weekday exactly once, so there is
// never a tie. The suggestion may lie before the written date: Sunday gives the 14th, three days
// back, and not the 21st, four days on.
TEST_F(TextVerifierTest, SuggestionIsNearestDayWithTheStatedWeekday) {
    // 2025-12-17 is a Wednesday; every other weekday lies at most three days away.
    const struct {
        const char* text;
        DayKey suggestion;
    } cases[] = {
        {"2025/12/17(日)", {2025, 12, 14}}, {"2025/12/17(月)", {2025, 12, 15}},
        {"2025/12/17(火)", {2025, 12, 16}}, {"2025/12/17(木)", {2025, 12, 18}},
        {"2025/12/17(金)", {2025, 12, 19}}, {"2025/12/17(土)", {2025, 12, 20}},
    };
    for (const auto& c : cases) {
        const VerifiedMention mention = only(c.text);
        // get_if gives null for any other verdict, which the next check turns into a failure
        // before the pointer is used.
        const auto* mismatch = std::get_if<VerifiedMention::Mismatch>(&mention.verdict);
        ASSERT_NE(mismatch, nullptr) << c.text;
        EXPECT_EQ(DayKey(mismatch->suggestion, calendar), c.suggestion) << c.text;
    }
}

TEST_F(TextVerifierTest, RelativePhrasesCarryTheirReadings) {
    // Neither phrase names a date: with today on Monday the 15th, 明日 is the 16th, and Monday of
    // the following week is the 22nd. The two are separated by a single は, so the first range must
    // end after two units.
    const Verification checked = verify("明日は来週の月曜日です");
    ASSERT_EQ(checked.mentions.size(), 2u);
    const VerifiedMention& tomorrow = checked.mentions[0];
    EXPECT_EQ(tomorrow.id, 0);
    EXPECT_EQ(tomorrow.text, "明日");
    EXPECT_EQ(tomorrow.range, (TextRange{0, 2}));
    EXPECT_EQ(tomorrow.date, day(2025, 12, 16));
    EXPECT_EQ(tomorrow.verdict,
              Verdict(VerifiedMention::Relative{
                  {{day(2025, 12, 16), DateCandidate::OffsetFromToday{}, false}}}));
    const VerifiedMention& monday = checked.mentions[1];
    EXPECT_EQ(monday.id, 1);
    EXPECT_EQ(monday.text, "来週の月曜日");
    EXPECT_EQ(monday.date, day(2025, 12, 22));
    // std::get throws if the verdict is of another kind, which fails the test.
    const auto& readings = std::get<VerifiedMention::Relative>(monday.verdict).readings;
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings[0].date, day(2025, 12, 22));
    EXPECT_EQ(monday.inference, DateInference::none);
}

// The phrase pattern accepts any white space; the query splits words only at " ". Each run
// of white space in a found phrase is read as one space, so these phrases get readings.
TEST_F(TextVerifierTest, PhraseWithOtherWhiteSpaceStillGetsReadings) {
    for (const char* text : {"next\u00A0Friday", "next\tfri", "next \n fri", "来週\nの金曜",
                             "来週\u3000の\u3000金曜"}) {
        const VerifiedMention mention = only(text);
        // The mention keeps the white space as it was written; only the reading treats it as one
        // space.
        EXPECT_EQ(mention.text, text);
        const auto* relative = std::get_if<VerifiedMention::Relative>(&mention.verdict);
        ASSERT_NE(relative, nullptr) << text;
        ASSERT_EQ(relative->readings.size(), 2u) << text;
        // "Next Friday" can mean the Friday of next week, the 26th, or the coming one, the 19th.
        // The order of readings matters, because the mention's own date is the first of them.
        EXPECT_EQ(relative->readings[0].date, day(2025, 12, 26)) << text;
        EXPECT_EQ(relative->readings[1].date, day(2025, 12, 19)) << text;
        EXPECT_EQ(mention.date, day(2025, 12, 26)) << text;
    }
}

// The phrase contains "tomorrow", which alone would give the 16th. The longer form must win to
// give the 17th, with or without "the" and across a line break.
TEST_F(TextVerifierTest, DayAfterTomorrowIsReadWhole) {
    for (const char* phrase :
         {"the day after tomorrow", "day after tomorrow", "The day\nafter tomorrow"}) {
        const VerifiedMention mention = only("See you " + std::string(phrase) + ".");
        EXPECT_EQ(mention.text, phrase);
        EXPECT_EQ(mention.date, day(2025, 12, 17)) << phrase;
    }
    EXPECT_EQ(only("see you tomorrow").date, day(2025, 12, 16));
}

TEST_F(TextVerifierTest, PhraseOverlappingADateIsPassedOver) {
    // "next wed" covers units 0 to 8 and the date starts at 5, so they share "wed". The written
    // date wins and the phrase gives no mention. The date resolves to 3 December 2026, a Thursday,
    // but twelve days ago it was a Wednesday, hence the verdict checked below.
    const VerifiedMention mention = only("next wed, Dec 3");
    EXPECT_EQ(mention.text, "wed, Dec 3");
    EXPECT_EQ(mention.range, (TextRange{5, 10}));
    EXPECT_TRUE(std::holds_alternative<VerifiedMention::MatchesIfPast>(mention.verdict));
    // The same behind other dates; a phrase after the last date is kept.
    const Verification several = verify("12/1, 12/2, next wed, Dec 3 or tomorrow");
    // The phrase is left out between the dates, but the later "tomorrow" overlaps nothing and
    // makes the fourth mention.
    ASSERT_EQ(several.mentions.size(), 4u);
    EXPECT_EQ(several.mentions[2].text, "wed, Dec 3");
    EXPECT_EQ(several.mentions[3].text, "tomorrow");
}

TEST_F(TextVerifierTest, MentionsAreInTextOrderOverTheGivenText) {
    // Mixes a phrase, a full-width date and a plain one, so phrases and dates have to be merged by
    // position and not listed one kind after the other.
    const Verification checked = verify("来週の金曜か、２０２５／１２／３（水）か、12/20");
    ASSERT_EQ(checked.mentions.size(), 3u);
    EXPECT_EQ(checked.text, "来週の金曜か、２０２５／１２／３（水）か、12/20");
    EXPECT_EQ(checked.mentions[0].text, "来週の金曜");
    EXPECT_EQ(checked.mentions[1].text, "２０２５／１２／３（水）");
    EXPECT_EQ(checked.mentions[1].verdict, Verdict(VerifiedMention::Match{}));
    EXPECT_EQ(checked.mentions[2].text, "12/20");
    for (int i = 0; i < 3; ++i) {
        // An id is the mention's position in the list, counted from 0.
        EXPECT_EQ(checked.mentions[static_cast<std::size_t>(i)].id, i);
    }
}

TEST_F(TextVerifierTest, RangesAreUtf16OffsetsIntoTheGivenText) {
    // The emoji takes two UTF-16 units.
    const VerifiedMention mention = only("😀 12/3(水)");
    // Two units for the emoji and one for the blank put the date at 3; "12/3(水)" is 7 units long.
    EXPECT_EQ(mention.range, (TextRange{3, 7}));
    EXPECT_EQ(mention.text, "12/3(水)");
}

TEST_F(TextVerifierTest, SummaryCounts) {
    // The 20th is written twice without a weekday, the 17th matches, 2/30 does not exist and the
    // 18th is a Thursday.
    const Verification checked = verify("12/20, 12/17(水), 12/20 and 2/30(月), 12/18(水)");
    ASSERT_EQ(checked.mentions.size(), 5u);
    EXPECT_EQ(checked.matchCount(), 1);
    EXPECT_EQ(checked.mismatchCount(), 2);  // 2/30(月) and 12/18(水)
    // Holds the dates whose weekday was checked, each as resolved: 12/18(水) gives the 18th and not
    // the suggested 17th. The 20th is missing because no weekday was stated, and 2/30 because it
    // has no date.
    EXPECT_EQ(checked.correctedDates(), (std::vector{day(2025, 12, 17), day(2025, 12, 18)}));
    // Takes in the dates without a weekday too, sorted and without repeats, so the 20th comes last
    // and once.
    EXPECT_EQ(checked.resolvedDates(),
              (std::vector{day(2025, 12, 17), day(2025, 12, 18), day(2025, 12, 20)}));
    EXPECT_TRUE(verify("no dates here").mentions.empty());
}

// Friday 2026-12-18: 2026-12-25 is a Friday, 2027-01-05 a Tuesday.
class TextVerifierInDecember2026 : public TextVerifierTest {
protected:
    // Runs after the base fixture's members are set, so the calendar is ready and the earlier
    // today is replaced before a test body starts.
    TextVerifierInDecember2026() { today = day(2026, 12, 18); }

    struct Expected {
        const char* text;
        std::optional<DayKey> date;
        Verdict verdict;
        // The default lets a mention that ends no range be listed without a dash, and then checks
        // that none was reported.
        const char* dashBefore = "";
    };

    void expectMentions(const char* message, const std::vector<Expected>& expected) const {
        const Verification checked = verify(message);
        // A wrong count leaves only this helper, so the caller's loop still goes on to the next
        // message.
        ASSERT_EQ(checked.mentions.size(), expected.size()) << message;
        for (std::size_t index = 0; index < expected.size(); ++index) {
            const VerifiedMention& mention = checked.mentions[index];
            const Expected& want = expected[index];
            EXPECT_EQ(mention.text, want.text) << message;
            EXPECT_EQ(mention.date, want.date ? want.date->date(calendar) : std::nullopt)
                << message << " / " << want.text;
            EXPECT_EQ(mention.verdict, want.verdict)
                << message << " / " << want.text << " verdict " << mention.verdict.index();
            EXPECT_EQ(mention.dashBefore, want.dashBefore) << message << " / " << want.text;
        }
    }
};

// The end of a range is resolved from its start and not from today. In "1月29日(金)～3日(水)" the 3rd is
// the first one after 29 January 2027, so it is in February, though seen from today it would be 3
// January. After 2025/12/24, 1/5 is in 2026, which is already past. The month can also pass from
// end to start: "Sun 24th-Tue 26th Jan 2027" puts the 24th in January 2027. In a chain of three,
// each date is the start for the next one.
TEST_F(TextVerifierInDecember2026, ADateAfterTheDashOfARangeIsChecked) {
    const Verdict match = VerifiedMention::Match{};
    const Verdict none = VerifiedMention::NoWeekday{};
    // Thursday stated for Friday 25 December: Thursday the 24th is the nearest.
    const Verdict thursdayFor25th = VerifiedMention::Mismatch{5, day(2026, 12, 24)};
    const struct {
        const char* message;
        // dashBefore is everything between the two dates, blanks included, so " -" and "-" are
        // different values. In "Room 21 - Fri 25 Dec" the 21 has no weekday and is not read as a
        // date, so the end stands alone and keeps no dash.
        std::vector<Expected> mentions;
    } cases[] = {
        {"12/21(月)-12/25(木)",
         {{"12/21(月)", DayKey(2026, 12, 21), match},
          {"12/25(木)", DayKey(2026, 12, 25), thursdayFor25th, "-"}}},
        {"12/21(月)–12/25(木)",
         {{"12/21(月)", DayKey(2026, 12, 21), match},
          {"12/25(木)", DayKey(2026, 12, 25), thursdayFor25th, "–"}}},
        {"12/21(月)—12/25(木)",
         {{"12/21(月)", DayKey(2026, 12, 21), match},
          {"12/25(木)", DayKey(2026, 12, 25), thursdayFor25th, "—"}}},
        {"１２／２１（月）〜１２／２５（木）",
         {{"１２／２１（月）", DayKey(2026, 12, 21), match},
          {"１２／２５（木）", DayKey(2026, 12, 25), thursdayFor25th, "〜"}}},
        {"12/21(月) -12/25(木)",
         {{"12/21(月)", DayKey(2026, 12, 21), match},
          {"12/25(木)", DayKey(2026, 12, 25), thursdayFor25th, " -"}}},
        {"12/21(月) ～12/25(金)",
         {{"12/21(月)", DayKey(2026, 12, 21), match},
          {"12/25(金)", DayKey(2026, 12, 25), match, " ～"}}},
        {"Can we do 12/21(Mon)-12/25(Thu)?",
         {{"12/21(Mon)", DayKey(2026, 12, 21), match},
          {"12/25(Thu)", DayKey(2026, 12, 25), thursdayFor25th, "-"}}},
        {"Mon, Dec 21 – Fri, Dec 25",
         {{"Mon, Dec 21", DayKey(2026, 12, 21), match},
          {"Fri, Dec 25", DayKey(2026, 12, 25), match, " – "}}},
        // The end of a range comes after its start: 1/5 is January of the next year.
        {"12/24-1/5",
         {{"12/24", DayKey(2026, 12, 24), none}, {"1/5", DayKey(2027, 1, 5), none, "-"}}},
        {"12/24(木)-1/5(月)",
         {{"12/24(木)", DayKey(2026, 12, 24), match},
          {"1/5(月)", DayKey(2027, 1, 5), VerifiedMention::Mismatch{2, day(2027, 1, 4)}, "-"}}},
        // ... and takes its year from the start, even in the past.
        {"2025/12/24(水)-1/5(月)",
         {{"2025/12/24(水)", DayKey(2025, 12, 24), match},
          {"1/5(月)", DayKey(2026, 1, 5), match, "-"}}},
        {"2026/12/21-2026/12/25",
         {{"2026/12/21", DayKey(2026, 12, 21), none},
          {"2026/12/25", DayKey(2026, 12, 25), none, "-"}}},
        {"21日(月)-25日(金)",
         {{"21日(月)", DayKey(2026, 12, 21), match},
          {"25日(金)", DayKey(2026, 12, 25), match, "-"}}},
        // A day alone ends a range in the month of its start.
        {"1月29日(金)～3日(水)",
         {{"1月29日(金)", DayKey(2027, 1, 29), match},
          {"3日(水)", DayKey(2027, 2, 3), match, "～"}}},
        // British English names the month of a range inside one month only at its end.
        {"Mon 21 – Fri 25 Dec",
         {{"Mon 21", DayKey(2026, 12, 21), match},
          {"Fri 25 Dec", DayKey(2026, 12, 25), match, " – "}}},
        {"Sun 24th-Tue 26th Jan 2027",
         {{"Sun 24th", DayKey(2027, 1, 24), match},
          {"Tue 26th Jan 2027", DayKey(2027, 1, 26), match, "-"}}},
        {"Thu 24 Dec – Tue 5 Jan",
         {{"Thu 24 Dec", DayKey(2026, 12, 24), match},
          {"Tue 5 Jan", DayKey(2027, 1, 5), match, " – "}}},
        {"Room 21 - Fri 25 Dec", {{"Fri 25 Dec", DayKey(2026, 12, 25), match}}},
        {"12/21-12/23-12/25",
         {{"12/21", DayKey(2026, 12, 21), none},
          {"12/23", DayKey(2026, 12, 23), none, "-"},
          {"12/25", DayKey(2026, 12, 25), none, "-"}}},
        // Dates written apart keep no dash.
        {"12/21(月) と 12/25(金)",
         {{"12/21(月)", DayKey(2026, 12, 21), match}, {"12/25(金)", DayKey(2026, 12, 25), match}}},
        // Without a date before it, a date after a dash may be a piece of a longer number:
        // 12/3 is no date of its own in 2025-12/3, which reads whole.
        {"2025-12/3", {{"2025-12/3", DayKey(2025, 12, 3), none}}},
        {"1-12/25-3", {}},
        {"No. 3-12/25", {}},
        {"10:00-12/25", {}},
    };
    for (const auto& c : cases) {
        expectMentions(c.message, c.mentions);
    }
}

// Pairs each corrected date with the dash that joined it to the one before, just as written, so a
// range can be written out again in its own style. A comma is no dash and leaves the text empty.
// As in the plain summary, 12/25(木) stays the 25th.
TEST_F(TextVerifierInDecember2026, CorrectedNotationKeepsTheDashOfARange) {
    using Corrected = Verification::CorrectedDate;
    EXPECT_EQ(verify("12/21(月)-12/25(木)").correctedNotation(),
              (std::vector<Corrected>{{day(2026, 12, 21), ""}, {day(2026, 12, 25), "-"}}));
    EXPECT_EQ(verify("１２／２１（月） 〜 １２／２５（木）").correctedNotation(),
              (std::vector<Corrected>{{day(2026, 12, 21), ""}, {day(2026, 12, 25), " 〜 "}}));
    EXPECT_EQ(verify("12/21(月), 12/25(木)").correctedNotation(),
              (std::vector<Corrected>{{day(2026, 12, 21), ""}, {day(2026, 12, 25), ""}}));
    // A range end whose start is no corrected date stands alone.
    EXPECT_EQ(verify("12/21-12/25(木)").correctedNotation(),
              (std::vector<Corrected>{{day(2026, 12, 25), ""}}));
    // The same two days come back here without their dashes.
    EXPECT_EQ(verify("12/21(月)-12/25(木)").correctedDates(),
              (std::vector{day(2026, 12, 21), day(2026, 12, 25)}));
}

// The era's first year counts as year 1, so 令和10年 is 2019 + 9 = 2028 and 昭和64年 is 1926 + 63 =
// 1989; 元 stands for 1. Letter forms need a capital, in plain or full width, and the same
// separator twice: "R10/1/5" is read, while "r10.1.5" and "R10.1/5" are not.
TEST_F(TextVerifierInDecember2026, JapaneseEraYearsAreRead) {
    const Verdict match = VerifiedMention::Match{};
    const Verdict none = VerifiedMention::NoWeekday{};
    const Verdict nonexistent = VerifiedMention::Nonexistent{};
    const struct {
        const char* message;
        // When the era lacks the year, the mention still covers the whole text, as with
        // "平成32年1月5日(日)"; reading 1月5日 alone would give a day the writer did not name. An era year
        // also passes to the end of a range, so 1月7日 after 令和10年 is in 2028.
        std::vector<Expected> mentions;
    } cases[] = {
        {"令和10年1月5日(水)", {{"令和10年1月5日(水)", DayKey(2028, 1, 5), match}}},
        {"令和元年5月1日", {{"令和元年5月1日", DayKey(2019, 5, 1), none}}},
        {"平成31年4月30日(火)", {{"平成31年4月30日(火)", DayKey(2019, 4, 30), match}}},
        {"平成 31 年 4 月 30 日", {{"平成 31 年 4 月 30 日", DayKey(2019, 4, 30), none}}},
        {"昭和64年1月7日", {{"昭和64年1月7日", DayKey(1989, 1, 7), none}}},
        {"明治45年7月29日", {{"明治45年7月29日", DayKey(1912, 7, 29), none}}},
        {"会議は令和９年１月５日（火）です",
         {{"令和９年１月５日（火）", DayKey(2027, 1, 5), match}}},
        {"R10.1.5(水)", {{"R10.1.5(水)", DayKey(2028, 1, 5), match}}},
        {"H31.4.30", {{"H31.4.30", DayKey(2019, 4, 30), none}}},
        {"R10/1/5", {{"R10/1/5", DayKey(2028, 1, 5), none}}},
        {"Ｒ１０．１．５", {{"Ｒ１０．１．５", DayKey(2028, 1, 5), none}}},
        // A year the era does not have is no day, and its month and day are not read alone.
        {"平成32年1月5日(日)", {{"平成32年1月5日(日)", std::nullopt, nonexistent}}},
        {"令和0年1月5日", {{"令和0年1月5日", std::nullopt, nonexistent}}},
        {"H32.1.5", {{"H32.1.5", std::nullopt, nonexistent}}},
        // Release numbers and mixed separators are no era dates.
        {"r10.1.5", {}},
        {"version R1.2.3.4", {}},
        {"R10.1/5", {}},
        {"令和10年1月5日(水)-1月7日(金)",
         {{"令和10年1月5日(水)", DayKey(2028, 1, 5), match},
          {"1月7日(金)", DayKey(2028, 1, 7), match, "-"}}},
    };
    for (const auto& c : cases) {
        expectMentions(c.message, c.mentions);
    }
}

TEST(Verification, ManyDatesResolveEachOnceInOrder) {
    // Each distinct date twice, latest first: searching the kept list once for every
    // mention would take minutes at this size.
    constexpr int kDistinct = 200'000;
    Verification checked;
    for (int round = 0; round < 2; ++round) {
        // Runs downwards, so the list starts in the reverse of the order wanted and has to be
        // sorted.
        for (int day = kDistinct - 1; day >= 0; --day) {
            VerifiedMention mention;
            mention.date = day * kMillisecondsPerDay;
            // The two rounds give the same days different verdicts, so equal dates must be merged
            // whatever their verdicts are.
            mention.verdict = round == 0 ? VerifiedMention::Verdict(VerifiedMention::NoWeekday{})
                                         : VerifiedMention::Verdict(VerifiedMention::Match{});
            checked.mentions.push_back(std::move(mention));
        }
    }
    const std::vector<Instant> dates = checked.resolvedDates();
    // is_sorted accepts equal neighbours, so this count is what shows that each of the 400,000
    // mentions was merged with its twin. It also has to hold before front() and back() are called.
    ASSERT_EQ(dates.size(), static_cast<std::size_t>(kDistinct));
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
    EXPECT_EQ(dates.front(), 0);
    EXPECT_EQ(dates.back(), (kDistinct - 1) * kMillisecondsPerDay);
}

}  // namespace
}  // namespace daybrook
