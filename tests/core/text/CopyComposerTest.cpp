/*
 * Checks the text CopyComposer writes for single dates, lists of dates, date ranges and dates in a
 * place, and the zone names from ZoneName that can stand beside a place's time. Most tests build a
 * composer whose zone is Tokyo and whose today is a fixed instant, so the expected strings do not
 * depend on the clock or zone of the machine. line writes one entry in one locale and can give
 * nothing, while text joins entries over a list of locales and drops repeats. The last three tests
 * leave the tables behind and try random patterns, several threads and hundreds of distinct
 * patterns.
 */
#include "text/CopyComposer.h"

#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"

namespace daybrook {
namespace {

using Preset = CopyFormat::Preset;
using Place = CopyComposer::Place;
using Label = CopyComposer::PlaceLabel;
using Locales = std::vector<std::string>;

// Reads the wall-clock fields in the named zone and gives the instant, so 10:30 on 9 March 2025 in
// Asia/Tokyo is 01:30 UTC. The result of date is dereferenced unchecked, so pass only a date and
// time that the calendar can resolve.
Instant instantIn(const char* zoneID, int year, int month, int day, int hour = 0, int minute = 0,
           int second = 0) {
    return *Calendar(zone(zoneID)).date(year, month, day, hour, minute, second);
}

// Plays the caller's translated phrase for Preset::dayOfYear. It knows Japanese and English by
// prefix, so en_GB works as well as en_US, and gives nullopt for the rest, which lets a test see
// how the composer treats a locale without a phrase.
std::optional<std::string> dayPhrase(int day, const std::string& locale) {
    if (locale.starts_with("ja")) {
        return "今年の" + std::to_string(day) + "日目";
    }
    if (locale.starts_with("en")) {
        return "Day " + std::to_string(day) + " of the year";
    }
    return std::nullopt;
}

// The application's calendar is in Tokyo and today is 9 March 2025 there.
CopyComposer tokyoComposer(Instant today = instantIn("Asia/Tokyo", 2025, 3, 9, 12)) {
    // The calendar's en_US does not decide the language of the output: the tests get Japanese,
    // Thai and German results from this same composer through the locale they pass to line or
    // text.
    return CopyComposer(Calendar(zone("Asia/Tokyo"), "en_US"), today, dayPhrase);
}

// The rows share one instant in the current year, so the short forms leave the year out. Day 68 is
// 31 days of January, 28 of February and 9 of March. The English time has a narrow no-break space,
// U+202F, before AM, and a plain space in the expected string would fail.
TEST(CopyComposer, EachPresetInEnglishAndJapanese) {
    const CopyComposer composer = tokyoComposer();
    const Instant morning = instantIn("Asia/Tokyo", 2025, 3, 9, 10, 30);
    struct Case {
        Preset preset;
        // Null means that line must give no text at all for this locale, as with the era date in
        // English.
        const char* english;
        const char* japanese;
    } cases[] = {
        {Preset::short_, "Sun, Mar 9", "3月9日(日)"},
        {Preset::iso, "2025-03-09", "2025-03-09"},
        {Preset::long_, "Sunday, March 9, 2025", "2025年3月9日日曜日"},
        {Preset::numeric, "Sun, 3/9", "3/9(日)"},
        {Preset::japaneseEra, nullptr, "令和7年3月9日"},
        {Preset::dayOfYear, "Day 68 of the year", "今年の68日目"},
        {Preset::shortTime, "Sun, Mar 9, 10:30\u202FAM", "3月9日(日) 10:30"},
        {Preset::isoTime, "2025-03-09T10:30:00+09:00", "2025-03-09T10:30:00+09:00"},
    };
    for (const Case& c : cases) {
        const CopyFormat format(c.preset);
        const auto english = composer.line(format, morning, "en_US");
        const auto japanese = composer.line(format, morning, "ja_JP");
        // The absent case is tested on its own because comparing a std::string with a null char
        // pointer is undefined, which would happen here if the composer wrote a text it should
        // not.
        if (c.english) {
            EXPECT_EQ(english, c.english) << format.id();
        } else {
            EXPECT_FALSE(english) << format.id();
        }
        EXPECT_EQ(japanese, c.japanese) << format.id();
    }
}

// Today is in 2025, so the dates just outside that year, 31 December 2024 and 1 January 2026, must
// show their year in the short and shortTime presets. The numeric preset leaves the year out even
// then, and long writes it in any case. The two era rows sit on either side of the change of era
// on 1 May 2019, where the first year is written 元 and not 1.
TEST(CopyComposer, ShortFormatsWriteTheYearOnlyOutsideTheCurrentYear) {
    const CopyComposer composer = tokyoComposer();
    struct Case {
        Preset preset;
        Instant date;
        const char* english;
        const char* japanese;
    } cases[] = {
        {Preset::short_, instantIn("Asia/Tokyo", 2024, 12, 31), "Tue, Dec 31, 2024", "2024年12月31日(火)"},
        {Preset::short_, instantIn("Asia/Tokyo", 2026, 1, 1), "Thu, Jan 1, 2026", "2026年1月1日(木)"},
        {Preset::shortTime, instantIn("Asia/Tokyo", 2024, 12, 31, 23, 5),
         "Tue, Dec 31, 2024, 11:05\u202FPM", "2024年12月31日(火) 23:05"},
        {Preset::numeric, instantIn("Asia/Tokyo", 2024, 12, 31), "Tue, 12/31", "12/31(火)"},
        {Preset::long_, instantIn("Asia/Tokyo", 2026, 1, 1), "Thursday, January 1, 2026",
         "2026年1月1日木曜日"},
        {Preset::japaneseEra, instantIn("Asia/Tokyo", 2019, 4, 30), nullptr, "平成31年4月30日"},
        {Preset::japaneseEra, instantIn("Asia/Tokyo", 2019, 5, 1), nullptr, "令和元年5月1日"},
    };
    for (const Case& c : cases) {
        const CopyFormat format(c.preset);
        // Null in the table becomes nullopt, so one comparison covers both a written text and a
        // refused one.
        EXPECT_EQ(composer.line(format, c.date, "en_US"),
                  c.english ? std::optional<std::string>(c.english) : std::nullopt);
        EXPECT_EQ(composer.line(format, c.date, "ja_JP"), c.japanese);
    }
}

// The year is left out when the date and today fall in the same year, and both must be read in the
// zone of the place. At this instant it is 2024 in London and 2025 in Tokyo, so reading one of the
// two in the wrong zone would add a year to a line.
TEST(CopyComposer, YearRuleReadsBothYearsInThePlacesZone) {
    // New Year's Eve evening in London is already New Year's Day in Tokyo.
    const Instant today = instantIn("Europe/London", 2024, 12, 31, 20);
    const CopyComposer composer(Calendar(zone("Europe/London"), "en_US"), today, dayPhrase);
    const Place tokyo{today, zone("Asia/Tokyo")};
    const Place london{today, zone("Europe/London")};
    // In Tokyo both the date and today are 1 January 2025, so no year appears. Were today read in
    // the composer's London zone, its year would be 2024 and the line would carry 2025.
    EXPECT_EQ(composer.line(CopyFormat(Preset::short_), tokyo, "en_US", Label::city, false),
              "Wed, Jan 1 (Tokyo)");
    // Tokyo is nine hours ahead of London in winter, so 20:00 becomes 5:00 the next morning.
    EXPECT_EQ(composer.line(CopyFormat(Preset::shortTime), tokyo, "en_US", Label::city, false),
              "Wed, Jan 1, 5:00\u202FAM (Tokyo)");
    // In London both sides are still in 2024, so this line has no year either.
    EXPECT_EQ(composer.line(CopyFormat(Preset::shortTime), london, "en_US", Label::city, false),
              "Tue, Dec 31, 8:00\u202FPM (London)");
}

TEST(CopyComposer, DatesAreGregorianWhateverTheLocalesCalendar) {
    const CopyComposer composer = tokyoComposer();
    const Instant date = instantIn("Asia/Tokyo", 2025, 3, 9);
    const auto thai = composer.line(CopyFormat(Preset::long_), date, "th_TH");
    ASSERT_TRUE(thai);
    EXPECT_NE(thai->find("2025"), std::string::npos) << *thai;
    // Thai dates count years in the Buddhist era by default, and 2025 + 543 = 2568 is what would
    // show if the locale's own calendar were used.
    EXPECT_EQ(thai->find("2568"), std::string::npos) << *thai;
    EXPECT_EQ(composer.line(CopyFormat("p", "y"), date, "th_TH"), "2025");
    // The calendar keyword in the locale must lose as well: the era comes out as the Gregorian 西暦
    // and the year as 2025, not as year 7 of 令和.
    EXPECT_EQ(composer.line(CopyFormat("p", "y G"), date, "ja_JP@calendar=japanese"), "2025 西暦");
    // Week fields keep the locale's week rules: in Germany this Sunday ends week 10.
    EXPECT_EQ(composer.line(CopyFormat("p", "w"), date, "en_US"), "11");
    // In Germany weeks begin on Monday and week 1 starts on 30 December 2024, so week 10 runs from
    // 3 to 9 March and this Sunday is its day 7.
    EXPECT_EQ(composer.line(CopyFormat("p", "w e"), date, "de_DE"), "10 7");
    // Days before 1582 follow the Gregorian rules too, as day keys do.
    EXPECT_EQ(composer.line(CopyFormat(Preset::iso), instantIn("Asia/Tokyo", 1500, 3, 1), "en_US"),
              "1500-03-01");
    // The Gregorian calendar repeats after 400 years, so 1 March 1500 is a Thursday just as 1
    // March 1900 was.
    EXPECT_EQ(composer.line(CopyFormat(Preset::long_), instantIn("Asia/Tokyo", 1500, 3, 1), "en_US"),
              "Thursday, March 1, 1500");
}

TEST(CopyComposer, JapaneseEraOnlyForJapanese) {
    const CopyComposer composer = tokyoComposer();
    const Instant date = instantIn("Asia/Tokyo", 2025, 3, 9);
    const CopyFormat era(Preset::japaneseEra);
    // text passes over a locale in which the format writes nothing, so the result has no empty
    // line for en_US. With no locale left, as in the next check, a single date gives nullopt and
    // not an empty string. Year 7 is 2025 - 2018.
    EXPECT_EQ(composer.text(era, date, {"en_US", "ja_JP"}), "令和7年3月9日");
    EXPECT_EQ(composer.text(era, date, {"en_US"}), std::nullopt);
    EXPECT_EQ(composer.line(era, date, "ja"), "令和7年3月9日");
    EXPECT_FALSE(composer.line(era, date, ""));
    // The language must match as a whole: jav begins with the letters ja but is not Japanese.
    EXPECT_FALSE(composer.line(era, date, "jav_ID"));
}

// The composer works out the day number and leaves the wording to the function it was given. Today
// is instant 0 here, far from the dates used, since this preset does not depend on the current
// year.
TEST(CopyComposer, DayOfYearAsksTheCallersPhrase) {
    // The lambda holds this vector by reference, so it has to be declared before the composer and
    // outlive it.
    std::vector<std::pair<int, std::string>> asked;
    const CopyComposer composer(Calendar(zone("Asia/Tokyo"), "en_US"), 0,
                                [&asked](int day, const std::string& locale) {
                                    asked.emplace_back(day, locale);
                                    return dayPhrase(day, locale);
                                });
    const CopyFormat format(Preset::dayOfYear);
    // 2024 is a leap year, so its last day is 366, and one minute before midnight must still count
    // as that day.
    EXPECT_EQ(composer.line(format, instantIn("Asia/Tokyo", 2024, 12, 31, 23, 59), "en_US"),
              "Day 366 of the year");
    EXPECT_EQ(composer.line(format, instantIn("Asia/Tokyo", 2025, 1, 1), "ja_JP"), "今年の1日目");
    // Read in the calendar's zone: 31 December 2024 at 15:30 UTC is New Year's Day in Tokyo.
    EXPECT_EQ(composer.text(format, instantIn("UTC", 2024, 12, 31, 15, 30), {"fr_FR", "en_GB"}),
              "Day 1 of the year");
    // The function is asked once for each locale, in the order given. fr_FR is asked although it
    // has no phrase, and en_GB then supplies the line.
    EXPECT_EQ(asked, (std::vector<std::pair<int, std::string>>{
                         {366, "en_US"}, {1, "ja_JP"}, {1, "fr_FR"}, {1, "en_GB"}}));

    // A composer may be built without a phrase function. The preset then writes nothing, and the
    // empty function must not be called, since calling an empty std::function throws.
    const CopyComposer silent(Calendar(zone("Asia/Tokyo"), "en_US"), 0, nullptr);
    EXPECT_FALSE(silent.line(format, 0, "en_US"));
}

// A single date gives one line per locale and a repeated line is dropped. A list of dates gives
// one block per locale, and there a whole block is dropped when it repeats an earlier one, while
// equal lines inside a block stay.
TEST(CopyComposer, EqualLinesAndBlocksAreWrittenOnce) {
    const CopyComposer composer = tokyoComposer();
    const Instant date = instantIn("Asia/Tokyo", 2025, 3, 9);
    const Instant next = instantIn("Asia/Tokyo", 2025, 3, 10);
    const CopyFormat iso(Preset::iso);
    EXPECT_EQ(composer.text(iso, date, {"ja_JP", "en_US"}), "2025-03-09");
    // The last en_US repeats the first line and is dropped. en_GB stays because it puts the day
    // before the month, and so its text differs.
    EXPECT_EQ(composer.text(CopyFormat(Preset::short_), date, {"en_US", "ja_JP", "en_GB", "en_US"}),
              "Sun, Mar 9\n3月9日(日)\nSun, 9 Mar");
    // Without locales a single date gives nullopt, while the overload for a list of dates below
    // gives an empty string when it has nothing to write.
    EXPECT_EQ(composer.text(CopyFormat(Preset::short_), date, Locales{}), std::nullopt);

    // The same date given twice is written twice, so the lines still match the list of dates one
    // to one. Only the en_US block goes, as it equals the Japanese one.
    EXPECT_EQ(composer.text(iso, std::vector<Instant>{date, date, next}, {"ja_JP", "en_US"}),
              "2025-03-09\n2025-03-09\n2025-03-10");
    // Lines in a block are joined by one newline and blocks by a blank line. The second en_US
    // block is a repeat and leaves no trailing separator.
    EXPECT_EQ(composer.text(CopyFormat(Preset::short_), std::vector<Instant>{date, next},
                            {"en_US", "ja_JP", "en_US"}),
              "Sun, Mar 9\nMon, Mar 10\n\n3月9日(日)\n3月10日(月)");
    // The refused en_US block leaves nothing behind, not even the blank line that would separate
    // it from the Japanese one.
    EXPECT_EQ(composer.text(CopyFormat(Preset::japaneseEra), std::vector<Instant>{date},
                            {"en_US", "ja_JP"}),
              "令和7年3月9日");
    EXPECT_EQ(composer.text(CopyFormat(Preset::japaneseEra), std::vector<Instant>{date}, {"en_US"}),
              "");
    EXPECT_EQ(composer.text(iso, std::vector<Instant>{}, {"en_US"}), "");
}

// The offset comes from the zone passed with the instant, not from the composer's Tokyo zone. Zero
// is written as Z, and a zone such as Kolkata needs the minutes. The sign in Etc names runs the
// other way round: Etc/GMT+5 is five hours behind UTC.
TEST(CopyComposer, IsoTimeWritesTheZonesOffset) {
    const CopyComposer composer = tokyoComposer();
    const CopyFormat isoTime(Preset::isoTime);
    struct Case {
        const char* zone;
        const char* expected;
    } cases[] = {
        {"Asia/Tokyo", "2025-03-09T10:30:00+09:00"},
        {"UTC", "2025-03-09T10:30:00Z"},
        {"Etc/GMT+5", "2025-03-09T10:30:00-05:00"},
        {"Asia/Kolkata", "2025-03-09T10:30:00+05:30"},
    };
    for (const Case& c : cases) {
        // Each row builds its own instant, so the local time is 10:30 in each zone and the rows
        // differ only in the offset.
        const Instant local = instantIn(c.zone, 2025, 3, 9, 10, 30);
        // ar_EG normally writes Arabic-Indic digits, so this also checks that the ISO form keeps
        // ASCII digits whatever the locale.
        EXPECT_EQ(composer.line(isoTime, local, zone(c.zone), "ar_EG"), c.expected) << c.zone;
    }
}

// Locale changes the words of a pattern but not its order or punctuation. The space before AM is
// the one typed in the pattern, not the U+202F of the presets. Two apostrophes stand for one,
// inside quotes and outside them, and a quote that is not closed runs to the end of the pattern.
TEST(CopyComposer, UserPatternsInEnglishAndJapanese) {
    const CopyComposer composer = tokyoComposer();
    const Instant morning = instantIn("Asia/Tokyo", 2025, 3, 9, 10, 30);
    struct Case {
        const char* pattern;
        const char* english;
        const char* japanese;
    } cases[] = {
        {"yyyy/MM/dd (EEE)", "2025/03/09 (Sun)", "2025/03/09 (日)"},
        {"d 'o''clock' MMMM", "9 o'clock March", "9 o'clock 3月"},
        {"'Week' w, yyyy", "Week 11, 2025", "Week 11, 2025"},
        {"EEEE h:mm a", "Sunday 10:30 AM", "日曜日 10:30 午前"},
        {"yyyy-MM-dd HH:mm zzzz", "2025-03-09 10:30 Japan Standard Time",
         "2025-03-09 10:30 日本標準時"},
        // Letters without a field are written as they stand.
        {"yyyy P", "2025 P", "2025 P"},
        {"P'x'yyyy", "Px2025", "Px2025"},
        {"''P'' d", "'P' 9", "'P' 9"},
        {"'it''s' C d", "it's C 9", "it's C 9"},
        {"d 'unterminated", "9 unterminated", "9 unterminated"},
    };
    for (const Case& c : cases) {
        const CopyFormat format("user", c.pattern);
        EXPECT_EQ(composer.line(format, morning, "en_US"), c.english) << c.pattern;
        EXPECT_EQ(composer.line(format, morning, "ja_JP"), c.japanese) << c.pattern;
    }
}

// A range is written by days, so the time of its ends matters only for which day they fall on. If
// both ends fall on one day, a single date is written. If the ends are in different years, both
// show the year, even the one in the current year. Japanese leaves out the month of the second
// date when it equals the first, as in 3月9日(日)～11日(火), while English repeats it. The English dash
// U+2013 stands between thin spaces, U+2009.
TEST(CopyComposer, RangesAcrossMonthsAndYears) {
    const CopyComposer composer = tokyoComposer();
    struct Case {
        Instant lower;
        Instant upper;
        const char* english;
        const char* japanese;
    } cases[] = {
        {instantIn("Asia/Tokyo", 2025, 3, 9), instantIn("Asia/Tokyo", 2025, 3, 11, 23, 59),
         "Sun, Mar 9\u2009\u2013\u2009Tue, Mar 11", "3月9日(日)～11日(火)"},
        {instantIn("Asia/Tokyo", 2025, 3, 9), instantIn("Asia/Tokyo", 2025, 4, 18),
         "Sun, Mar 9\u2009\u2013\u2009Fri, Apr 18", "3月9日(日)～4月18日(金)"},
        {instantIn("Asia/Tokyo", 2024, 12, 30), instantIn("Asia/Tokyo", 2025, 1, 2),
         "Mon, Dec 30, 2024\u2009\u2013\u2009Thu, Jan 2, 2025",
         "2024年12月30日(月)～2025年1月2日(木)"},
        {instantIn("Asia/Tokyo", 2025, 3, 9), instantIn("Asia/Tokyo", 2025, 3, 9, 18), "Sun, Mar 9",
         "3月9日(日)"},
        // Read in the calendar's zone: from 23:59 on the 8th to midnight on the 10th in
        // Tokyo, though both ends are still on the 8th and 9th in UTC.
        {instantIn("UTC", 2025, 3, 8, 14, 59), instantIn("UTC", 2025, 3, 9, 15),
         "Sat, Mar 8\u2009\u2013\u2009Mon, Mar 10", "3月8日(土)～10日(月)"},
    };
    for (const Case& c : cases) {
        const CopyComposer::Range range{c.lower, c.upper};
        // Each locale gives one line here, joined by a single newline and not by a blank line, and
        // the second en_US is dropped as a repeat.
        EXPECT_EQ(composer.text(range, {"en_US", "ja_JP", "en_US"}),
                  std::string(c.english) + "\n" + c.japanese);
    }
    const CopyComposer::Range range{instantIn("Asia/Tokyo", 2025, 3, 9), instantIn("Asia/Tokyo", 2025, 3, 10)};
    EXPECT_EQ(composer.text(range, Locales{}), "");
    EXPECT_EQ(composer.text(range, {"en_US", "en_US"}), "Sun, Mar 9\u2009\u2013\u2009Mon, Mar 10");
}

// The place follows the time in brackets unless the pattern already names the zone: the first row
// has zzzz and gets no label, though both settings ask for one. The numeric offset in isoTime does
// not count as such a name, so the city is still added there.
TEST(CopyComposer, PlaceLinesNameThePlace) {
    const CopyComposer composer = tokyoComposer();
    const Place newYork{instantIn("America/New_York", 2025, 3, 9, 10, 30), zone("America/New_York")};
    struct Case {
        CopyFormat format;
        Label label;
        // This flag or Label::cityAndOffset is enough by itself to put the offset after the city.
        // With Label::city and false the brackets hold the city alone.
        bool showsOffset;
        const char* english;
        const char* japanese;
    } cases[] = {
        {CopyFormat("p", "MMM d HH:mm zzzz"), Label::cityAndOffset, true,
         "Mar 9 10:30 Eastern Daylight Time", "3月 9 10:30 アメリカ東部夏時間"},
        {CopyFormat(Preset::isoTime), Label::city, false, "2025-03-09T10:30:00-04:00 (New York)",
         "2025-03-09T10:30:00-04:00 (ニューヨーク)"},
        {CopyFormat(Preset::isoTime), Label::cityAndOffset, false,
         "2025-03-09T10:30:00-04:00 (New York, GMT-4)",
         "2025-03-09T10:30:00-04:00 (ニューヨーク, GMT-4)"},
        {CopyFormat(Preset::shortTime), Label::city, true,
         "Sun, Mar 9, 10:30\u202FAM (New York, GMT-4)", "3月9日(日) 10:30 (ニューヨーク, GMT-4)"},
        {CopyFormat("p", "yyyy-MM-dd HH:mm"), Label::city, false, "2025-03-09 10:30 (New York)",
         "2025-03-09 10:30 (ニューヨーク)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(composer.line(c.format, newYork, "en_US", c.label, c.showsOffset), c.english)
            << c.format.id();
        EXPECT_EQ(composer.line(c.format, newYork, "ja_JP", c.label, c.showsOffset), c.japanese)
            << c.format.id();
    }
    // Instant 0 is midnight UTC at the start of 1970, which is 19:00 on the day before at five
    // hours behind. The zone has no city, so its identifier stands in the label, next to a real
    // offset of the opposite sign.
    const Place gmtMinusFive{0, zone("Etc/GMT+5")};
    EXPECT_EQ(composer.line(CopyFormat(Preset::isoTime), gmtMinusFive, "en_US", Label::city, true),
              "1969-12-31T19:00:00-05:00 (Etc/GMT+5, GMT-5)");
    // A format that writes nothing in a locale gives no line, rather than a label on its own.
    EXPECT_FALSE(
        composer.line(CopyFormat(Preset::japaneseEra), newYork, "en_US", Label::city, false));
}

TEST(CopyComposer, RepeatedHourGivesOneCityAndTwoOffsets) {
    const CopyComposer composer = tokyoComposer();
    // 1:30 in New York on 3 November 2024 happens twice, first in EDT, then in EST.
    const Instant first = instantIn("UTC", 2024, 11, 3, 5, 30);
    const Instant second = instantIn("UTC", 2024, 11, 3, 6, 30);
    const std::vector<Place> places{{first, zone("America/New_York")},
                                    {second, zone("America/New_York")}};
    // The offset must be worked out for each instant. Taken once per zone, it would make the two
    // lines equal and lose which of the two hours is meant.
    EXPECT_EQ(
        composer.text(CopyFormat(Preset::shortTime), places, {"en_US", "ja_JP"}, Label::city, true),
        "Sun, Nov 3, 2024, 1:30\u202FAM (New York, GMT-4)\n"
        "Sun, Nov 3, 2024, 1:30\u202FAM (New York, GMT-5)\n\n"
        "2024年11月3日(日) 1:30 (ニューヨーク, GMT-4)\n"
        "2024年11月3日(日) 1:30 (ニューヨーク, GMT-5)");
    // Without the offset both lines read alike, and the block keeps both.
    EXPECT_EQ(composer.text(CopyFormat(Preset::shortTime), places, {"en_US"}, Label::city, false),
              "Sun, Nov 3, 2024, 1:30\u202FAM (New York)\n"
              "Sun, Nov 3, 2024, 1:30\u202FAM (New York)");
}

TEST(CopyComposer, SkippedHourJumpsFromBeforeToAfterTheGap) {
    const CopyComposer composer = tokyoComposer();
    // On 10 March 2024 New York's clocks go from 1:59:59 straight to 3:00.
    const Instant change = instantIn("UTC", 2024, 3, 10, 7);
    const Zone newYork = zone("America/New_York");
    struct Case {
        Instant instant;
        const char* isoTime;
        const char* shortTime;
    } cases[] = {
        {change - 1000, "2024-03-10T01:59:59-05:00 (New York, GMT-5)",
         "Sun, Mar 10, 2024, 1:59\u202FAM (New York, GMT-5)"},
        {change, "2024-03-10T03:00:00-04:00 (New York, GMT-4)",
         "Sun, Mar 10, 2024, 3:00\u202FAM (New York, GMT-4)"},
    };
    for (const Case& c : cases) {
        const Place place{c.instant, newYork};
        // The offset inside the ISO text and the one in the label must both switch at the same
        // instant, from -5 to -4.
        EXPECT_EQ(
            composer.line(CopyFormat(Preset::isoTime), place, "en_US", Label::cityAndOffset, false),
            c.isoTime);
        EXPECT_EQ(composer.line(CopyFormat(Preset::shortTime), place, "en_US", Label::cityAndOffset,
                                false),
                  c.shortTime);
    }
}

// One moment is shown in two zones: 1:30 UTC is 10:30 in Tokyo and 2:30 in Paris.
TEST(CopyComposer, PlaceBlocksAcrossLocales) {
    const CopyComposer composer = tokyoComposer();
    const Instant moment = instantIn("UTC", 2025, 3, 9, 1, 30);
    const std::vector<Place> places{{moment, zone("Asia/Tokyo")}, {moment, zone("Europe/Paris")}};
    EXPECT_EQ(
        composer.text(CopyFormat(Preset::isoTime), places, {"en_US", "ja_JP"}, Label::city, false),
        "2025-03-09T10:30:00+09:00 (Tokyo)\n2025-03-09T02:30:00+01:00 (Paris)\n\n"
        "2025-03-09T10:30:00+09:00 (東京)\n2025-03-09T02:30:00+01:00 (パリ)");
    // British and American English give the same ISO lines and city names, so the second block
    // equals the first and is dropped.
    EXPECT_EQ(
        composer.text(CopyFormat(Preset::isoTime), places, {"en_US", "en_GB"}, Label::city, false),
        "2025-03-09T10:30:00+09:00 (Tokyo)\n2025-03-09T02:30:00+01:00 (Paris)");
    // Both lines are refused in English, so the block is empty and the result is an empty string.
    EXPECT_EQ(composer.text(CopyFormat(Preset::japaneseEra), places, {"en_US"}, Label::city, false),
              "");
}

TEST(ZoneName, CityFallsBackToTheIdentifier) {
    struct Case {
        const char* zone;
        const char* english;
        const char* japanese;
    } cases[] = {
        {"America/New_York", "New York", "ニューヨーク"},
        {"Asia/Kolkata", "Kolkata", "コルカタ"},
        {"America/Argentina/Buenos_Aires", "Buenos Aires", "ブエノスアイレス"},
        // No exemplar city: the identifier rather than "Unknown City".
        {"Etc/GMT+5", "Etc/GMT+5", "Etc/GMT+5"},
        {"Etc/UTC", "Etc/UTC", "Etc/UTC"},
        // No "/": the standard name, or the identifier when there is none.
        {"UTC", "Coordinated Universal Time", "協定世界時"},
        {"GMT", "Greenwich Mean Time", "グリニッジ標準時"},
        {"Japan", "Japan Standard Time", "日本標準時"},
        {"EST", "EST", "EST"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoneName::city(zone(c.zone), "en_US"), c.english) << c.zone;
        EXPECT_EQ(ZoneName::city(zone(c.zone), "ja_JP"), c.japanese) << c.zone;
    }
    // The zone from Zone::gmt() must be named like the one looked up as "GMT" in the table.
    EXPECT_EQ(ZoneName::city(Zone::gmt(), "en_US"), "Greenwich Mean Time");
}

// offset takes an instant because daylight saving time changes it, while generic has no instant
// and names the zone for the whole year. Minutes appear only where they are not zero, GMT+5:30
// against GMT+9, and a zero offset is written without a number. The prefix belongs to the locale:
// French writes UTC.
TEST(ZoneName, OffsetAndGenericName) {
    const Instant winter = instantIn("UTC", 2025, 1, 15);
    const Instant summer = instantIn("UTC", 2025, 7, 15);
    EXPECT_EQ(ZoneName::offset(zone("America/New_York"), winter, "en_US"), "GMT-5");
    EXPECT_EQ(ZoneName::offset(zone("America/New_York"), summer, "en_US"), "GMT-4");
    EXPECT_EQ(ZoneName::offset(zone("Asia/Kolkata"), summer, "ja_JP"), "GMT+5:30");
    EXPECT_EQ(ZoneName::offset(zone("Asia/Tokyo"), summer, "ja_JP"), "GMT+9");
    EXPECT_EQ(ZoneName::offset(zone("UTC"), summer, "en_US"), "GMT");
    EXPECT_EQ(ZoneName::offset(zone("Europe/Paris"), summer, "fr_FR"), "UTC+2");

    struct Case {
        const char* zone;
        // nullopt means that the zone has no generic name in that locale.
        std::optional<std::string> english;
        std::optional<std::string> japanese;
    } cases[] = {
        {"America/New_York", "Eastern Time", "アメリカ東部時間"},
        // Without daylight saving time the standard name is the generic one.
        {"Asia/Kolkata", "India Standard Time", "インド標準時"},
        // Without a generic name of its own a zone is named by its country.
        {"Europe/London", "United Kingdom Time", "イギリス時間"},
        // An offset alone is no name.
        {"Etc/GMT+5", std::nullopt, std::nullopt},
        {"UTC", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoneName::generic(zone(c.zone), "en_US"), c.english) << c.zone;
        EXPECT_EQ(ZoneName::generic(zone(c.zone), "ja_JP"), c.japanese) << c.zone;
    }
}

// These strings are the stored form of a label, so a changed spelling would no longer match what
// was written before.
TEST(CopyComposer, PlaceLabelsAreStoredByCaseName) {
    EXPECT_EQ(CopyComposer::rawValue(Label::city), "city");
    EXPECT_EQ(CopyComposer::rawValue(Label::cityAndOffset), "cityAndOffset");
    // Going through allPlaceLabels checks that each label listed there can be read back from its
    // own string.
    for (Label label : CopyComposer::allPlaceLabels) {
        EXPECT_EQ(CopyComposer::placeLabelFromRaw(CopyComposer::rawValue(label)), label);
    }
    // Reading is case-sensitive, and an unknown string gives no label rather than a default one.
    EXPECT_FALSE(CopyComposer::placeLabelFromRaw("City"));
}

// A pattern the user typed is outside input: every pattern that passes the check writes a
// text in any locale, and every other pattern is refused with a problem.
TEST(CopyComposer, AnyCheckedPatternWritesAText) {
    const CopyComposer composer = tokyoComposer();
    // The pieces mix letters that are date fields, letters that are not, straight and curly
    // quotes, line breaks, characters of several bytes and very long runs of one letter. Joined at
    // random they also form longer fields and quotes left open.
    const std::vector<std::string> pieces{"y",
                                          "yyyy",
                                          "M",
                                          "MMMMM",
                                          "d",
                                          "E",
                                          "EEEEEE",
                                          "G",
                                          "GGGGG",
                                          "Q",
                                          "w",
                                          "W",
                                          "D",
                                          "F",
                                          "g",
                                          "e",
                                          "c",
                                          "U",
                                          "r",
                                          "u",
                                          "L",
                                          "q",
                                          "Y",
                                          "a",
                                          "b",
                                          "B",
                                          "h",
                                          "H",
                                          "k",
                                          "K",
                                          "j",
                                          "J",
                                          "C",
                                          "m",
                                          "s",
                                          "S",
                                          "A",
                                          "z",
                                          "zzzz",
                                          "Z",
                                          "O",
                                          "v",
                                          "V",
                                          "VVVV",
                                          "X",
                                          "x",
                                          "P",
                                          "l",
                                          "n",
                                          "'",
                                          "''",
                                          "\u2018",
                                          "\u2019",
                                          " ",
                                          "\n",
                                          "-",
                                          ":",
                                          "/",
                                          "年",
                                          "e\u0301",
                                          "\U0001F600",
                                          "\\",
                                          "\"",
                                          "%",
                                          "{0}",
                                          "SSSSSSSSSSSS",
                                          "yyyyyyyyyyyyyyyyy"};
    // Besides real locales the list has an empty, a malformed and an unknown one, because
    // composing must give a text for these too.
    const Locales locales{"en_US", "ja_JP", "ar_SA", "th_TH", "", "not a locale!", "zz_ZZ"};
    // The fixed seed gives the same patterns on each run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 random(8);
    // Both ends of the distribution are included, hence size() - 1.
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 30);
    int written = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string pattern;
        for (int count = length(random); count > 0; --count) {
            pattern += pieces[pick(random)];
        }
        const auto checked = CopyFormat::validate(pattern);
        if (!checked) {
            continue;
        }
        // The format takes the value that validate returned, not the raw pattern, since that is
        // what has passed the check.
        const CopyFormat format("fuzz", checked.value());
        const std::string& locale = locales[static_cast<std::size_t>(round) % locales.size()];
        // The instant is 01:30 UTC on 9 March 2025, which is 20:30 on 8 March in New York.
        const auto line = composer.line(format, 1741483800000.0, zone("America/New_York"), locale);
        ASSERT_TRUE(line) << pattern << " in " << locale;
        ++written;
    }
    // Refused patterns are skipped, so a check that refused everything would pass the loop without
    // testing anything. More than 500 of the 1500 rounds must have written a line.
    EXPECT_GT(written, 500);
}

// One const composer is shared by four threads, with no lock around it, and each must get the text
// that a single thread got. Presets, a user pattern, place lines and ranges are mixed so that
// different formats and locales are in use at the same time.
TEST(CopyComposer, ComposesFromSeveralThreadsAtOnce) {
    const CopyComposer composer = tokyoComposer();
    const std::vector<CopyFormat> formats{CopyFormat(Preset::short_), CopyFormat(Preset::shortTime),
                                          CopyFormat(Preset::isoTime), CopyFormat("p", "EEEE d")};
    const Locales locales{"en_US", "ja_JP", "de_DE"};
    const Place paris{instantIn("UTC", 2025, 3, 9, 1, 30), zone("Europe/Paris")};
    // It captures by reference but only reads what it captures and builds its text in a local
    // string, so the threads share nothing here that is written.
    const auto compose = [&] {
        std::string all;
        for (const CopyFormat& format : formats) {
            all += composer.text(format, std::vector<Place>{paris}, locales, Label::city, true);
            // 9e7 milliseconds are 25 hours, so the range always ends on the day after it starts.
            all += composer.text(CopyComposer::Range{paris.instant, paris.instant + 9e7}, locales);
        }
        return all;
    };
    const std::string expected = compose();
    // The vector has its full size before the threads start. Each thread writes to its own
    // element, and growing the vector later would leave their references dangling.
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    for (std::string& result : results) {
        threads.emplace_back([&] {
            for (int round = 0; round < 25; ++round) {
                // Each round overwrites the last, so the text of the final round is the one
                // compared.
                result = compose();
            }
        });
    }
    // All threads must be joined before the results are read, and destroying a thread that is
    // still joinable would end the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::string& result : results) {
        EXPECT_EQ(result, expected);
    }
}

// Each pattern differs only in its quoted number, so a line made with the formatter of another
// pattern would show the wrong number. Pattern 41, for example, must give "2025 41".
TEST(CopyComposer, ManyDistinctPatternsStayCorrect) {
    const CopyComposer composer = tokyoComposer();
    const Instant date = instantIn("Asia/Tokyo", 2025, 3, 9);
    for (int index = 0; index < 600; ++index) {
        const std::string number = std::to_string(index);
        ASSERT_EQ(composer.line(CopyFormat("p", "yyyy '" + number + "'"), date, "en_US"),
                  "2025 " + number);
    }
}

}  // namespace
}  // namespace daybrook
