/*
 * Checks short offsets such as "+1m-2d": parsing them into signed terms, writing them back in one
 * fixed form, and applying them to a date. Terms keep the order they were written in, which
 * matters because apply works through them from left to right. Applying needs a calendar, since
 * months and days differ in length.
 */
#include "text/RelativeOffset.h"

#include <limits>

#include <gtest/gtest.h>

#include "days/DayKey.h"

namespace daybrook {
namespace {

using Unit = RelativeOffset::Unit;
using Term = RelativeOffset::Term;

// A term without a sign takes the sign of the term before it, so "-1d2w" means one day and two
// weeks back; a first term without a sign is positive. Case, width, blanks and several kinds of
// dash make no difference.
TEST(RelativeOffset, ParsesTermsWithSignsCarriedForward) {
    struct Case {
        const char* text;
        std::vector<Term> terms;
    } cases[] = {
        {"+1w", {{1, Unit::week}}},
        {"+1 W", {{1, Unit::week}}},
        {"＋１ｗ", {{1, Unit::week}}},
        {"\u22123d", {{-3, Unit::day}}},  // minus sign
        {"\uFF0D3d", {{-3, Unit::day}}},  // full-width hyphen-minus
        {"\u20133d", {{-3, Unit::day}}},  // en dash
        {"\u30FC3d", {{-3, Unit::day}}},  // prolonged sound mark
        {"\u20103d", {{-3, Unit::day}}},  // hyphen
        {"0012d", {{12, Unit::day}}},
        {"+0d", {{0, Unit::day}}},
        {"3d", {{3, Unit::day}}},
        {"-1d2w", {{-1, Unit::day}, {-2, Unit::week}}},
        {"+1d-2d+3d", {{1, Unit::day}, {-2, Unit::day}, {3, Unit::day}}},
        {"+1m-2d3w", {{1, Unit::month}, {-2, Unit::day}, {-3, Unit::week}}},
        {"1w 2d", {{1, Unit::week}, {2, Unit::day}}},
        {"+1Y", {{1, Unit::year}}},
    };
    for (const Case& c : cases) {
        const auto offset = RelativeOffset::parse(c.text);
        // parse returns an empty optional for text it refuses, so this must hold before terms() is
        // reached.
        ASSERT_TRUE(offset) << c.text;
        EXPECT_EQ(offset->terms(), c.terms) << c.text;
    }
}

TEST(RelativeOffset, RefusesAnythingElse) {
    // Four digits are accepted ("0012d" above) and five are not. A sign needs exactly one number
    // and unit after it, and digits of other scripts do not count.
    for (const char* text : {"", "   ", "+", "-", "1d+", "--1d", "12345d", "12/3", "1", "d", "+1x",
                             "1d!", "\u0661d", "+1\u0301d", "1dd", "+-1d"}) {
        EXPECT_FALSE(RelativeOffset::parse(text)) << text;
    }
}

TEST(RelativeOffset, NormalizedTextRoundTrips) {
    // Every term is written with its own sign, so the text does not lean on a carried one: "1w 2d"
    // becomes "+1w+2d".
    EXPECT_EQ(RelativeOffset({{1, Unit::month}, {-2, Unit::day}}).normalized(), "+1m-2d");
    EXPECT_EQ(RelativeOffset::parse("1w 2d")->normalized(), "+1w+2d");
    EXPECT_EQ(RelativeOffset({{1, Unit::week}, {-1, Unit::day}}).normalized(), "+1w-1d");
    EXPECT_EQ(RelativeOffset(-7, Unit::day).normalized(), "-7d");
    EXPECT_EQ(RelativeOffset(0, Unit::day).normalized(), "+0d");
    // The most negative amount has no positive counterpart in the term's own type.
    EXPECT_EQ(RelativeOffset(std::numeric_limits<int64_t>::min(), Unit::year).normalized(),
              "-9223372036854775808y");
    // This is written back as "-1d-2w+0y"; the carried minus is spelled out, and the term of zero
    // is kept.
    const auto parsed = RelativeOffset::parse("-1d2w+0y");
    EXPECT_EQ(RelativeOffset::parse(parsed->normalized()), parsed);
}

TEST(RelativeOffset, UnitsFromTheirLetters) {
    EXPECT_EQ(RelativeOffset::unitFromRaw("m"), Unit::month);
    // Raw letters are matched exactly, unlike in parse, which takes "+1 W".
    EXPECT_FALSE(RelativeOffset::unitFromRaw("M"));
    EXPECT_FALSE(RelativeOffset::unitFromRaw("x"));
}

// Each term starts from the result of the one before, and clamping is not undone: from 31 January
// 2024, "+1m" gives 29 February and "-1m" then gives 29 January. The flag stays set once any term
// was clamped, as in "+1m+1d" from 30 January 2023, which passes through 28 February to 1 March.
TEST(RelativeOffset, ApplyClampsToMonthEnd) {
    const Calendar calendar(*Zone::named("Asia/Tokyo"));
    struct Case {
        DayKey from;
        const char* offset;
        DayKey to;
        bool clamped;
    } cases[] = {
        {{2023, 1, 31}, "+1m", {2023, 2, 28}, true},
        {{2024, 1, 31}, "+1m", {2024, 2, 29}, true},
        {{2023, 1, 30}, "+1m+1d", {2023, 3, 1}, true},
        {{2024, 3, 31}, "-1m", {2024, 2, 29}, true},
        {{2024, 1, 15}, "+1m", {2024, 2, 15}, false},
        {{2024, 2, 29}, "+1y", {2025, 2, 28}, true},
        {{2024, 1, 31}, "+1m-1m", {2024, 1, 29}, true},
        {{2024, 12, 31}, "+1d", {2025, 1, 1}, false},
        {{2024, 3, 5}, "+0d", {2024, 3, 5}, false},
        {{2024, 3, 5}, "-2w", {2024, 2, 20}, false},
    };
    for (const Case& c : cases) {
        // Starts at five in the morning, while the expected result is the start of a day, so apply
        // must drop the time.
        const auto applied = RelativeOffset::parse(c.offset)->apply(
            *c.from.date(calendar) + 5 * kMillisecondsPerHour, calendar);
        ASSERT_TRUE(applied) << c.offset;
        EXPECT_EQ(applied->date, *c.to.date(calendar)) << c.from.description() << c.offset;
        EXPECT_EQ(applied->clampedToMonthEnd, c.clamped) << c.from.description() << c.offset;
    }
}

TEST(RelativeOffset, ApplyLandsOnStartOfDayAcrossDaylightSaving) {
    const Calendar berlin(*Zone::named("Europe/Berlin"));
    const auto applied =
        RelativeOffset(1, Unit::day).apply(*DayKey(2024, 3, 30).date(berlin), berlin);
    EXPECT_EQ(applied->date, *DayKey(2024, 3, 31).date(berlin));
    // 27 October 2024 has 25 hours in Berlin. Going back a fixed 24 hours from the start of the
    // 28th would land at 01:00, not at the start of the 27th.
    const auto back =
        RelativeOffset(-1, Unit::day).apply(*DayKey(2024, 10, 28).date(berlin), berlin);
    EXPECT_EQ(back->date, *DayKey(2024, 10, 27).date(berlin));
}

}  // namespace
}  // namespace daybrook
