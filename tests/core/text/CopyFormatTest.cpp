/*
 * Checks how a copy pattern is scanned for date, time and zone letters, how it is cleaned or
 * refused, and how formats pass through JSON. The quote rules of the scan show again in validate,
 * isTimed and writesZone, where quoted letters are plain text. The cases sit in tables, and a
 * failing ASSERT in a table loop ends that test, so later rows do not run.
 */
#include "text/CopyFormat.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace daybrook {
namespace {

using Preset = CopyFormat::Preset;

// The three flags stand for date, time and zone letters, in that order. A doubled quote is a
// literal apostrophe, so the d in ''d counts, while a single quote left open hides the rest of the
// pattern and 'd has no symbol.
TEST(PatternSymbols, CountsLettersOutsideQuotesOnly) {
    struct Case {
        const char* pattern;
        PatternSymbols symbols;
    } cases[] = {
        {"yyyy/MM/dd (EEE)", {true, false, false}},
        {"H:mm", {false, true, false}},
        {"yyyy-MM-dd HH:mm zzzz", {true, true, true}},
        {"'Week' w", {true, false, false}},
        {"'at' HH:mm", {false, true, false}},
        {"d 'o''clock'", {true, false, false}},
        {"'d", {false, false, false}},
        {"''d", {true, false, false}},
        {"'it''s' d", {true, false, false}},
        {"O", {false, false, true}},
        // Typographic quotes are plain characters to the scan.
        {"\u2018yyyy\u2019", {true, false, false}},
        // A letter carrying a combining mark is one character and no symbol.
        {"d\u0301", {false, false, false}},
        {"d\u0301 M", {true, false, false}},
        {"PpCfinNtToRIl", {false, false, false}},
        {"年月日 ｄ", {false, false, false}},
        {"", {false, false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PatternSymbols(c.pattern), c.symbols) << c.pattern;
    }
}

// The marks join the letter before them, so a pattern gains size but no characters: U+0301 takes
// two bytes in UTF-8, and 40 marks add 80 bytes.
std::string stackedMarks(std::size_t count) {
    std::string marks;
    for (std::size_t i = 0; i < count; ++i) {
        marks += "\u0301";
    }
    return marks;
}

// Typographic quotes become ASCII ones before the symbols are looked for. That is why yyyy in
// typographic quotes is refused with noDateSymbol here, although the bare PatternSymbols scan
// above finds a date in it.
TEST(CopyFormat, ValidateCleansOrNamesTheFirstProblem) {
    const std::string eightyWithDate = "d" + std::string(79, '.');
    // Breaks two rules at once, length and the missing date letter. The expected tooLong fixes the
    // order: length is judged first.
    const std::string eightyOneWithoutDate(81, '.');
    // Comes to 80 characters, the most that pass, but 159 code points and 238 bytes, so the limit
    // must count characters.
    std::string eightyAccented = "d";
    for (int i = 0; i < 79; ++i) {
        eightyAccented += "e\u0301";  // one character of two code points
    }
    struct Case {
        std::string pattern;
        std::optional<std::string> cleaned;
        PatternProblem problem = PatternProblem::empty;
    } cases[] = {
        {"yyyy", "yyyy"},
        {"  yyyy  ", "yyyy"},
        {"\n\tyyyy/MM/dd\r\n", "yyyy/MM/dd"},
        {"\u3000d\u00a0", "d"},
        {"\u2019d\u2019 yyyy", "'d' yyyy"},
        {"H:mm", std::nullopt, PatternProblem::noDateSymbol},
        {"\u2018yyyy\u2019", std::nullopt, PatternProblem::noDateSymbol},
        {"'d", std::nullopt, PatternProblem::noDateSymbol},
        {"", std::nullopt, PatternProblem::empty},
        {" \n \t\r\n ", std::nullopt, PatternProblem::empty},
        {eightyWithDate, eightyWithDate},
        {eightyWithDate + ".", std::nullopt, PatternProblem::tooLong},
        {eightyOneWithoutDate, std::nullopt, PatternProblem::tooLong},
        {"  " + eightyWithDate + "  ", eightyWithDate},
        {eightyAccented, eightyAccented},
        {eightyAccented + "e\u0301", std::nullopt, PatternProblem::tooLong},
        // Few characters, but far more bytes than characters of any script take.
        {"y 'a" + stackedMarks(1'000'000), std::nullopt, PatternProblem::tooLong},
        {"y 'a" + stackedMarks(40), std::nullopt, PatternProblem::tooLong},
        {"y 'a" + stackedMarks(4), "y 'a" + stackedMarks(4)},
        {"'\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466' d",
         "'\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466' d"},
    };
    // The size limit is not one fixed total: y 'a with 40 marks is 4 characters in 84 bytes and
    // fails, while the 80 accented characters pass with 238 bytes.
    for (const Case& c : cases) {
        const auto result = CopyFormat::validate(c.pattern);
        if (c.cleaned) {
            ASSERT_TRUE(result.ok()) << c.pattern;
            EXPECT_EQ(result.value(), *c.cleaned);
        } else {
            ASSERT_FALSE(result.ok()) << c.pattern;
            EXPECT_EQ(result.error(), c.problem) << c.pattern;
        }
    }
}

TEST(CopyFormat, PresetsAndPatternsTellTimeAndZone) {
    // A preset is stored under preset. plus this name, so changing a name makes JSON written
    // earlier fail as an unknown format.
    const std::pair<Preset, const char*> names[] = {
        {Preset::short_, "short"},
        {Preset::iso, "iso"},
        {Preset::long_, "long"},
        {Preset::numeric, "numeric"},
        {Preset::japaneseEra, "japaneseEra"},
        {Preset::dayOfYear, "dayOfYear"},
        {Preset::shortTime, "shortTime"},
        {Preset::isoTime, "isoTime"},
    };
    for (const auto& [preset, name] : names) {
        const CopyFormat format(preset);
        EXPECT_EQ(CopyFormat::rawValue(preset), name);
        EXPECT_EQ(CopyFormat::presetFromRaw(name), preset);
        EXPECT_EQ(format.id(), std::string("preset.") + name);
        EXPECT_EQ(format.preset(), preset);
        EXPECT_FALSE(format.pattern());
        EXPECT_EQ(format.isTimed(), preset == Preset::shortTime || preset == Preset::isoTime);
        EXPECT_FALSE(format.writesZone()) << name;
    }
    EXPECT_FALSE(CopyFormat::presetFromRaw("Short"));
    EXPECT_FALSE(CopyFormat::presetFromRaw("preset.short"));

    EXPECT_TRUE(CopyFormat("a", "MMM d, h:mm a").isTimed());
    EXPECT_FALSE(CopyFormat("a", "MMM d 'h'").isTimed());
    EXPECT_TRUE(CopyFormat("a", "HH:mm O").writesZone());
    EXPECT_FALSE(CopyFormat("a", "HH:mm 'O'").writesZone());
    // Made from a pattern without checking it.
    EXPECT_EQ(CopyFormat("a", "  ").pattern(), "  ");
}

TEST(CopyFormat, EqualityTakesIdAndKind) {
    EXPECT_EQ(CopyFormat(Preset::iso), CopyFormat(Preset::iso));
    EXPECT_NE(CopyFormat("a", "d"), CopyFormat("a", "dd"));
    EXPECT_NE(CopyFormat("a", "d"), CopyFormat("b", "d"));
    EXPECT_NE(CopyFormat("preset.short", "d"), CopyFormat(Preset::short_));
    EXPECT_EQ(std::hash<CopyFormat>()(CopyFormat("a", "d")),
              std::hash<CopyFormat>()(CopyFormat("a", "d")));
}

// A pattern that is text, even empty, makes a custom format, and its id need not name a preset. A
// null pattern counts as absent, and then the id must be preset. plus a known name. An error names
// the key at fault, or an empty key when the element is no object.
TEST(CopyFormat, ReadsOneFormatFromJSON) {
    using nlohmann::json;
    struct Case {
        json element;
        std::optional<CopyFormat> format;
        CopyFormatReadError error{};
    } cases[] = {
        {{{"id", "preset.short"}}, CopyFormat(Preset::short_)},
        {{{"id", "preset.isoTime"}, {"pattern", nullptr}, {"extra", 1}},
         CopyFormat(Preset::isoTime)},
        {{{"id", "preset.short"}, {"pattern", "d"}}, CopyFormat("preset.short", "d")},
        {{{"id", "9F0C"}, {"pattern", ""}}, CopyFormat("9F0C", "")},
        {{{"id", "preset.Short"}}, std::nullopt, {"id", "unknown format: preset.Short"}},
        {{{"id", "x"}}, std::nullopt, {"id", "unknown format: x"}},
        {{{"id", "preset."}}, std::nullopt, {"id", "unknown format: preset."}},
        {{{"id", 3}}, std::nullopt, {"id", "expected text"}},
        {{{"pattern", "d"}}, std::nullopt, {"id", "expected text"}},
        {{{"id", "a"}, {"pattern", 5}}, std::nullopt, {"pattern", "expected text"}},
        {json::array({"preset.short"}), std::nullopt, {"", "expected an object"}},
        {json("preset.short"), std::nullopt, {"", "expected an object"}},
    };
    for (const Case& c : cases) {
        const auto read = CopyFormat::fromJSON(c.element);
        if (c.format) {
            ASSERT_TRUE(read.ok()) << c.element.dump();
            EXPECT_EQ(read.value(), *c.format);
        } else {
            ASSERT_FALSE(read.ok()) << c.element.dump();
            EXPECT_EQ(read.error(), c.error) << c.element.dump();
        }
    }
}

TEST(CopyFormat, JSONRoundTrips) {
    EXPECT_EQ(CopyFormat(Preset::short_).toJSON().dump(), R"({"id":"preset.short"})");
    EXPECT_EQ(CopyFormat("A1", "yyyy/MM/dd").toJSON().dump(),
              R"({"id":"A1","pattern":"yyyy/MM/dd"})");
    // The custom format with the id preset.iso comes back as custom because its pattern key is
    // written. A preset writes none, which is how reading tells them apart.
    for (const CopyFormat& format :
         {CopyFormat(Preset::dayOfYear), CopyFormat("id", "d 'o''clock' 年"),
          CopyFormat("preset.iso", "yyyy")}) {
        const auto read = CopyFormat::fromJSON(nlohmann::json::parse(format.toJSON().dump()));
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.value(), format);
    }
}

}  // namespace
}  // namespace daybrook
