/*
 * Pins how typed text turns into dates. DateQuery::candidates wants the whole text to be one date
 * expression and returns the possible days in a fixed order, with the reading behind each;
 * interpret adds outcomes for blank text, for text without dates and for longer text that the
 * verifier checks. Results depend on today, the selected day and the calendar, so the fixture
 * builds context and expected values from the same calendar. The last tests feed noise and check
 * ranges instead of days.
 */
#include "text/DateQuery.h"

#include <random>

#include <gtest/gtest.h>

#include "days/DayKey.h"
#include "days/Unicode.h"

namespace daybrook {
namespace {

// Monday 2025-12-15, weeks starting on Monday.
class DateQueryTest : public ::testing::Test {
protected:
    Calendar calendar{Zone::gmt(), "en_US", 2};

    Instant day(int64_t year, int64_t month, int64_t dayOfMonth) const {
        return *DayKey(year, month, dayOfMonth).date(calendar);
    }
    // Without a selection the selected day is today, and an offset then gives one candidate
    // instead of two.
    DateQuery::Context context(Instant today, std::optional<Instant> selection = {}) const {
        return DateQuery::Context(today, selection.value_or(today), calendar);
    }
    DateQuery::Context onMonday() const { return context(day(2025, 12, 15)); }

    DateCandidate candidate(int64_t year, int64_t month, int64_t dayOfMonth,
                            DateCandidate::Reading reading, bool clamped = false) const {
        return {day(year, month, dayOfMonth), reading, clamped};
    }
    // offset counts weeks from the current one, negative for the past. weekStart must be the first
    // day of that week, as the end is taken six days later.
    DateCandidate inWeek(int64_t offset, DayKey target, DayKey weekStart) const {
        return {*target.date(calendar),
                DateCandidate::WeekdayInWeek{offset, *weekStart.date(calendar),
                                             *weekStart.adding(6).date(calendar)},
                false};
    }
};

using Reading = DateCandidate;

// A query has to be a date from end to end, so 12/3 followed by words gives nothing. Days that do
// not exist are refused, not rolled over: 2/30 does not become March 2. 金 alone is too little,
// while 金曜 reads as Friday.
TEST_F(DateQueryTest, ReadsNoDateFromEmptySeveralLinesOrWords) {
    for (const char* text : {"", "   ", "\t\n", "12/3\n12/4", "next fri\nok", "hello", "金", "の金",
                             "2/30", "13/1", "12/3(水)", "12/3 and more", "20251303"}) {
        EXPECT_TRUE(DateQuery::candidates(text, onMonday()).empty()) << text;
    }
}

TEST_F(DateQueryTest, OffsetsApplyToSelectionThenToday) {
    // Selection and today are the same Monday, so both offsets coincide and the one from the
    // selection is kept.
    EXPECT_EQ(DateQuery::candidates("+1w", onMonday()),
              std::vector{candidate(2025, 12, 22, Reading::OffsetFromSelection{})});
    EXPECT_EQ(DateQuery::candidates("3d", onMonday()),
              std::vector{candidate(2025, 12, 18, Reading::OffsetFromSelection{})});
    EXPECT_EQ(DateQuery::candidates("+1w", context(day(2025, 12, 15), day(2025, 12, 1))),
              (std::vector{candidate(2025, 12, 8, Reading::OffsetFromSelection{}),
                           candidate(2025, 12, 22, Reading::OffsetFromToday{})}));
    // Both stay even when they land on the same day.
    EXPECT_EQ(DateQuery::candidates("+1m", context(day(2026, 1, 31), day(2026, 1, 30))),
              (std::vector{candidate(2026, 2, 28, Reading::OffsetFromSelection{}, true),
                           candidate(2026, 2, 28, Reading::OffsetFromToday{}, true)}));
    EXPECT_TRUE(DateQuery::isOffset("+1w"));
    EXPECT_TRUE(DateQuery::isOffset("－３d"));
    EXPECT_FALSE(DateQuery::isOffset("12/3"));
}

// Worded steps count from today, unlike the short forms 3d and +1w, which start at the selection.
// Case, full-width digits and extra spaces make no difference.
TEST_F(DateQueryTest, KeywordsAndCountedSteps) {
    struct Case {
        const char* text;
        DayKey expected;
    } cases[] = {
        {"tomorrow", {2025, 12, 16}},
        {"Tomorrow", {2025, 12, 16}},
        {"明日", {2025, 12, 16}},
        {"day  after tomorrow", {2025, 12, 17}},
        {"  the day after tomorrow ", {2025, 12, 17}},
        {"今日", {2025, 12, 15}},
        {"おととい", {2025, 12, 13}},
        {"yesterday", {2025, 12, 14}},
        {"3日後", {2025, 12, 18}},
        {"３日後", {2025, 12, 18}},
        {"2週間前", {2025, 12, 1}},
        {"2 週 先", {2025, 12, 29}},
        {"1ヶ月後", {2026, 1, 15}},
        {"1年前", {2024, 12, 15}},
        {"in 2 weeks", {2025, 12, 29}},
        {"IN 1 MONTH", {2026, 1, 15}},
        {"10 days ago", {2025, 12, 5}},
        {"1 month from today", {2026, 1, 15}},
        {"2 years later", {2027, 12, 15}},
    };
    for (const Case& c : cases) {
        const auto list = DateQuery::candidates(c.text, onMonday());
        ASSERT_EQ(list.size(), 1u) << c.text;
        EXPECT_EQ(DayKey(list[0].date, calendar), c.expected) << c.text;
        EXPECT_EQ(list[0].reading, DateCandidate::Reading(Reading::OffsetFromToday{})) << c.text;
        EXPECT_FALSE(list[0].clampedToMonthEnd) << c.text;
    }
    // February 2026 has no 31st, so the step ends on the 28th and the candidate is marked as
    // clamped.
    EXPECT_EQ(DateQuery::candidates("1か月後", context(day(2026, 1, 31))),
              std::vector{candidate(2026, 2, 28, Reading::OffsetFromToday{}, true)});
}

TEST_F(DateQueryTest, DigitsOfOtherScriptsReadAsNoCount) {
    // ICU's \d matches these; the forms must not apply, and nothing else reads them.
    for (const char* text : {"٣日後", "in ٣ days", "٣ days ago", "٣", "٢٠٢٥١٢٠٣", "١٢/٣"}) {
        EXPECT_TRUE(DateQuery::candidates(text, onMonday()).empty()) << text;
    }
}

// Two plausible days are both returned, and the wording sets their order: on Monday the 15th, next
// fri gives the 26th in next week and then the 19th as the nearest Friday, while 次の金曜 gives them
// the other way round. If both readings fall on the same day one remains, as with last mon and the
// 8th. A bare weekday that is today gives today, then a week later.
TEST_F(DateQueryTest, WeekdayPhrases) {
    const DayKey thisWeek(2025, 12, 15);
    const DayKey nextWeek(2025, 12, 22);
    struct Case {
        const char* text;
        std::vector<DateCandidate> expected;
    } cases[] = {
        {"fri", {candidate(2025, 12, 19, Reading::NextOccurrence{})}},
        {"Friday.", {candidate(2025, 12, 19, Reading::NextOccurrence{})}},
        {"mon",
         {candidate(2025, 12, 15, Reading::Today{}),
          candidate(2025, 12, 22, Reading::NextOccurrence{})}},
        {"this fri", {inWeek(0, {2025, 12, 19}, thisWeek)}},
        {"next fri",
         {inWeek(1, {2025, 12, 26}, nextWeek), candidate(2025, 12, 19, Reading::NextOccurrence{})}},
        {"last mon", {inWeek(-1, {2025, 12, 8}, {2025, 12, 8})}},
        {"last thurs", {inWeek(-1, {2025, 12, 11}, {2025, 12, 8})}},
        {"来週の金曜日",
         {inWeek(1, {2025, 12, 26}, nextWeek), candidate(2025, 12, 19, Reading::NextOccurrence{})}},
        {"次の金曜",
         {candidate(2025, 12, 19, Reading::NextOccurrence{}), inWeek(1, {2025, 12, 26}, nextWeek)}},
        {"先々週の水", {inWeek(-2, {2025, 12, 3}, {2025, 12, 1})}},
        {"再来週 火曜", {inWeek(2, {2025, 12, 30}, {2025, 12, 29})}},
        {"今週の日曜", {inWeek(0, {2025, 12, 21}, thisWeek)}},
        {"金曜", {candidate(2025, 12, 19, Reading::NextOccurrence{})}},
        {"月曜日",
         {candidate(2025, 12, 15, Reading::Today{}),
          candidate(2025, 12, 22, Reading::NextOccurrence{})}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateQuery::candidates(c.text, onMonday()), c.expected) << c.text;
    }
    // On a Wednesday last week's Monday and the previous Monday differ.
    EXPECT_EQ(DateQuery::candidates("last mon", context(day(2025, 12, 17))),
              (std::vector{inWeek(-1, {2025, 12, 8}, {2025, 12, 8}),
                           candidate(2025, 12, 15, Reading::PreviousOccurrence{})}));
}

// From Saturday the 20th the nearest Friday and next week's Friday are both the 26th, so one
// candidate remains, with the reading in the week.
TEST_F(DateQueryTest, WeekdayPhraseOnASaturdayGivesOneDay) {
    const auto list = DateQuery::candidates("next fri", context(day(2025, 12, 20)));
    EXPECT_EQ(list, std::vector{inWeek(1, {2025, 12, 26}, {2025, 12, 22})});
}

// With weeks from Sunday, this sun is the 14th, a day already past; under the fixture's Monday
// weeks 今週の日曜 is the 21st. onMonday passes the calendar on when called, so the first weekday has
// to be set before it.
TEST_F(DateQueryTest, WeekdayInWeekFollowsTheFirstWeekday) {
    calendar.setFirstWeekday(1);  // weeks from Sunday: Sunday 2025-12-14 to Saturday 12-20
    EXPECT_EQ(DateQuery::candidates("this sun", onMonday()),
              std::vector{inWeek(0, {2025, 12, 14}, {2025, 12, 14})});
}

// Missing parts are filled in forward from today, today included: 15 is the day itself, 14 has
// passed and moves to January, and 2/29 waits for 2028, the next leap year. The inference records
// what was filled in, and none means the text gave the whole date.
TEST_F(DateQueryTest, AbsoluteDates) {
    using Inferred = DateCandidate::Date;
    struct Case {
        const char* text;
        DayKey expected;
        DateInference inference;
    } cases[] = {
        {"20251203", {2025, 12, 3}, DateInference::none},
        {"15", {2025, 12, 15}, DateInference::monthAndYear},
        {"15日", {2025, 12, 15}, DateInference::monthAndYear},
        {"14", {2026, 1, 14}, DateInference::monthAndYear},
        {"31", {2025, 12, 31}, DateInference::monthAndYear},
        {"12/3", {2026, 12, 3}, DateInference::year},
        {"12/15", {2025, 12, 15}, DateInference::year},
        {"2/29", {2028, 2, 29}, DateInference::year},
        {"2025年12月3日", {2025, 12, 3}, DateInference::none},
        {"12月3日", {2026, 12, 3}, DateInference::year},
        {"Dec 3", {2026, 12, 3}, DateInference::year},
        {"３ December 2025", {2025, 12, 3}, DateInference::none},
        {"2025-12-03", {2025, 12, 3}, DateInference::none},
    };
    for (const Case& c : cases) {
        const DateCandidate expected{*c.expected.date(calendar), Inferred{c.inference}};
        EXPECT_EQ(DateQuery::candidates(c.text, onMonday()), std::vector{expected}) << c.text;
    }
}

// 令和 began in 2019, so its year 10 is 2018 + 10 = 2028, and 元年 stands for year 1. The era settles
// the year, hence DateInference::none.
TEST_F(DateQueryTest, JapaneseEraDatesReadWithTheirYear) {
    const struct {
        const char* text;
        DayKey expected;
    } cases[] = {
        {"令和10年1月5日", {2028, 1, 5}},   {"令和元年5月1日", {2019, 5, 1}},
        {"平成31年4月30日", {2019, 4, 30}}, {" R10.1.5 ", {2028, 1, 5}},
        {"H31.4.30", {2019, 4, 30}},        {"Ｒ１０／１／５", {2028, 1, 5}},
    };
    for (const auto& c : cases) {
        const DateCandidate expected{*c.expected.date(calendar),
                                     DateCandidate::Date{DateInference::none}};
        EXPECT_EQ(DateQuery::candidates(c.text, onMonday()), std::vector{expected}) << c.text;
    }
    // A year the era does not have is no day: the field shows that the date does not exist.
    EXPECT_TRUE(DateQuery::candidates("平成32年1月5日", onMonday()).empty());
    // Kept in a named variable because checked points into it. 平成 ended in April 2019, so its year
    // 32 has no days.
    const InputInterpretation reading = DateQuery::interpret("平成32年1月5日", onMonday());
    const auto* checked = std::get_if<Verification>(&reading.outcome);
    ASSERT_NE(checked, nullptr);
    ASSERT_EQ(checked->mentions.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<VerifiedMention::Nonexistent>(checked->mentions[0].verdict));
}

// A list can hold one day under two readings, as +1m does with February 28, so the date alone
// cannot identify a candidate. The id also covers what a reading carries, such as the week offset.
TEST_F(DateQueryTest, IdentityFollowsDateAndReading) {
    const DateCandidate a = candidate(2025, 12, 19, Reading::NextOccurrence{});
    const DateCandidate b = candidate(2025, 12, 19, Reading::Today{});
    const DateCandidate c = candidate(2025, 12, 20, Reading::NextOccurrence{});
    EXPECT_EQ(a.id(), candidate(2025, 12, 19, Reading::NextOccurrence{}).id());
    EXPECT_NE(a.id(), b.id());
    EXPECT_NE(a.id(), c.id());
    EXPECT_NE(candidate(2025, 12, 19, Reading::Date{DateInference::none}).id(),
              candidate(2025, 12, 19, Reading::Date{DateInference::year}).id());
    EXPECT_NE(inWeek(0, {2025, 12, 19}, {2025, 12, 15}).id(),
              inWeek(1, {2025, 12, 19}, {2025, 12, 15}).id());
}

TEST_F(DateQueryTest, ContextKeepsDayStarts) {
    // Noon shows the cut to the start of the day: the constructor turns it into midnight of the
    // 15th.
    const Instant noon = day(2025, 12, 15) + 12 * kMillisecondsPerHour;
    DateQuery::Context made(noon, noon + kMillisecondsPerDay, calendar);
    EXPECT_EQ(made.today, day(2025, 12, 15));
    EXPECT_EQ(made.selection, day(2025, 12, 16));
    // A value assigned after construction is kept as given, so the cut to the day start is not
    // repeated.
    made.today = noon;
    EXPECT_EQ(made.today, noon);
}

TEST_F(DateQueryTest, InterpretRoutesByOutcome) {
    using Outcome = InputInterpretation;
    EXPECT_EQ(DateQuery::interpret("", onMonday()), Outcome{Outcome::Empty{}});
    EXPECT_EQ(DateQuery::interpret(" \t\n\u3000", onMonday()), Outcome{Outcome::Empty{}});
    EXPECT_EQ(DateQuery::interpret("hello", onMonday()), Outcome{Outcome::Nothing{}});
    const auto offset = candidate(2025, 12, 22, Reading::OffsetFromSelection{});
    EXPECT_EQ(DateQuery::interpret("+1w", onMonday()), (Outcome{Outcome::Candidates{{offset}}}));

    // Text of several lines gives no candidates, so it goes to the verifier. The heading yields no
    // mention, and the second line yields one that includes its weekday.
    const auto twoLines = DateQuery::interpret("打合せの候補:\n12/3(水)", onMonday());
    ASSERT_TRUE(std::holds_alternative<Verification>(twoLines.outcome));
    const Verification& checked = std::get<Verification>(twoLines.outcome);
    ASSERT_EQ(checked.mentions.size(), 1u);
    EXPECT_EQ(checked.mentions[0].text, "12/3(水)");

    // Words of a query are separated by spaces only; the verifier's phrase takes any white
    // space and reads it as the same phrase.
    EXPECT_TRUE(DateQuery::candidates("next\tfri", onMonday()).empty());
    const auto tabbed = DateQuery::interpret("next\tfri", onMonday());
    ASSERT_TRUE(std::holds_alternative<Verification>(tabbed.outcome));
    const auto& mentions = std::get<Verification>(tabbed.outcome).mentions;
    ASSERT_EQ(mentions.size(), 1u);
    EXPECT_EQ(mentions[0].verdict, VerifiedMention::Verdict(VerifiedMention::Relative{
                                       {inWeek(1, {2025, 12, 26}, {2025, 12, 22}),
                                        candidate(2025, 12, 19, Reading::NextOccurrence{})}}));
}

// Whatever is typed or pasted gives an outcome: no crash, no hang.
TEST_F(DateQueryTest, InterpretTakesAnyText) {
    using namespace std::string_literals;
    // Combining marks, control characters, invalid UTF-8 and long runs of one character. The s
    // suffix keeps the text after the NUL, where a plain C string would end.
    std::vector<std::string> texts = {
        "😀12/3(水)😀 next 👍🏽 fri",
        "e\u0301\u0302 12/3\u0301(水\u0308) Dec\u0300 3",
        "\x01\x02\x7f 12/3\0 fri \x1b[0m next\x0b mon"s,  // a NUL inside
        "\xED\xA0\x80 12/3 \xED\xB0\x80",                 // surrogates written as UTF-8: invalid
        "\xC0\xAF\xFF\xFE 12/3(水)\x80",
        std::string(4000, ' '),
        std::string(4000, '1'),
        std::string(4000, '/'),
    };
    std::string repeated;
    while (repeated.size() < 4000) {
        repeated += "1/1/1.2-3 12/3(水) next\u00A0fri 2025年12月3日(水・祝) Wed, ";
    }
    texts.push_back(repeated);
    std::mt19937 random(7);
    // Mostly pieces of dates, so that the noise often comes close to a real one. The emoji adds
    // characters that take two UTF-16 units. The fixed seed makes a failure repeatable.
    const char32_t alphabet[] = {U'1',      U'2',  U'/',      U'(',      U')',  U'水', U'曜',
                                 U'日',     U'月', U'年',     U' ',      U'\n', U'\t', U'w',
                                 U'e',      U'd',  U'n',      U'x',      U't',  U'0',  U'\u0301',
                                 U'\u200D', U'😀',  U'\u3000', U'\uFF11', U'【', U'-'};
    for (int round = 0; round < 4; ++round) {
        std::u32string noise;
        for (int i = 0; i < 4000; ++i) {
            noise += alphabet[random() % std::size(alphabet)];
        }
        icu::UnicodeString unicode = icu::UnicodeString::fromUTF32(
            reinterpret_cast<const UChar32*>(noise.data()), static_cast<int32_t>(noise.size()));
        texts.push_back(toUtf8(unicode));
    }
    for (const std::string& text : texts) {
        const InputInterpretation outcome = DateQuery::interpret(text, onMonday());
        if (const auto* checked = std::get_if<Verification>(&outcome.outcome)) {
            // Mention ranges count UTF-16 units, so the bound comes from the converted text and
            // not from its size in bytes.
            const int32_t length = toUnicode(text).length();
            // Starting at -1 lets the first id be 0. Ids must then rise strictly, which also keeps
            // them distinct.
            int previousId = -1;
            for (const VerifiedMention& mention : checked->mentions) {
                EXPECT_GE(mention.range.start, 0);
                EXPECT_LE(mention.range.end(), length);
                EXPECT_GT(mention.id, previousId);
                previousId = mention.id;
            }
        }
    }
}

TEST_F(DateQueryTest, LoneSurrogatesPassThrough) {
    // The space keeps 0xD800 and 0xDC00 from forming a valid pair, and 0xD83D ends the text
    // without its second half.
    const char16_t units[] = {u'1',   u'2', u'/', u'3', 0xD800, u' ',
                              0xDC00, u'f', u'r', u'i', 0xD83D};
    const icu::UnicodeString text(units, static_cast<int32_t>(std::size(units)));
    // Compared by position in the variant, so reordering the alternatives of outcome changes what
    // this expects.
    EXPECT_EQ(DateQuery::interpret(toUtf8(text), onMonday()).outcome.index(), 1u);
    // Scans the UTF-16 text directly, since valid UTF-8 cannot carry lone surrogates. The one
    // token covers the four units of 12/3, and fri between the stray units gives none.
    const auto tokens = DateScanner::scan(DateScanner::normalizeWidth(text));
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].range, (TextRange{0, 4}));
}

}  // namespace
}  // namespace daybrook
