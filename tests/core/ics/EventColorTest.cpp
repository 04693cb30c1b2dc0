/*
 * Checks how text becomes a colour: the trimming and lower-casing at construction, the names and
 * hex forms that have components, the reading of a property value, and the fixed palette. Text
 * that names no colour can still be constructed, and its rgb() is then empty. Tables of cases
 * drive two of the tests, with nullopt or nullptr meaning that no result is expected.
 */
#include "ics/EventColor.h"

#include <gtest/gtest.h>

namespace daybrook {
namespace {

using RGB = EventColor::RGB;

// The divisor must be a double: 30 / 255 in unsigned arithmetic gives 0, while 30 / 255.0 gives
// about 0.118.
RGB rgbOf(unsigned red, unsigned green, unsigned blue) {
    return RGB{red / 255.0, green / 255.0, blue / 255.0};
}

TEST(EventColor, ConstructionTrimsAndLowerCases) {
    const EventColor tomato(" Tomato\t");
    EXPECT_EQ(tomato.name(), "tomato");
    EXPECT_EQ(tomato.rgb(), RGB({1.0, 99 / 255.0, 71 / 255.0}));
    EXPECT_EQ(EventColor("\u3000RED "), EventColor("red")) << "Unicode blanks are trimmed too";
    EXPECT_EQ(EventColor("red\n").name(), "red\n") << "line breaks are not trimmed";
}

TEST(EventColor, ComponentsOfNamesAndHexForms) {
    const std::optional<RGB> dodgerBlue = rgbOf(0x1e, 0x90, 0xff);
    struct Case {
        const char* text;
        std::optional<RGB> expected;
    } cases[] = {
        {"dodgerblue", dodgerBlue},
        {"#1E90FF", dodgerBlue},
        {"#1e90ffcc", dodgerBlue},
        {"#000000", rgbOf(0, 0, 0)},
        {"#ffffff", rgbOf(255, 255, 255)},
        {"grey", rgbOf(128, 128, 128)},
        {"khaki", rgbOf(0xf0, 0xe6, 0x8c)},
        {"#1e90f", std::nullopt},
        {"#1e9", std::nullopt},
        {"#1e90fg", std::nullopt},
        {"#1e90ff0", std::nullopt},
        {"#+1e90f", std::nullopt},
        {"1e90ff", std::nullopt},
        {"chartreuse", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        // Lengths count characters, not bytes.
        {"#1e90ff\u00e9", std::nullopt},  // seven characters in eight bytes
        {"#1e90ff\u00e9e", dodgerBlue},   // eight characters: the last two are alpha
        {"#1e90ff\u0301", std::nullopt},  // six characters, the last an accented f
        {"#1e90ff\r\n", std::nullopt},    // seven characters: CR LF is one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventColor(c.text).rgb(), c.expected) << c.text;
    }
    EXPECT_EQ(EventColor("gray").rgb(), EventColor("grey").rgb());
    // Equality goes by name, so two spellings with the same components are still different
    // colours.
    EXPECT_NE(EventColor("gray"), EventColor("grey"));
}

TEST(EventColor, ReadsColorPropertyValues) {
    struct Case {
        const char* value;
        const char* name;  // nullptr: no colour
    } cases[] = {
        {"#1E90FFCC", "#1e90ff"},
        {" #1E90FFCC\t", "#1e90ff"},
        {"DarkOrange", "darkorange"},
        {"X1E90FFCC", "x1e90ffcc"},
        {"#1E90FF", "#1e90ff"},
        {"#1é90FFCC", "#1é90ff"},
        {" \t ", nullptr},
        {"", nullptr},
    };
    // A value of "#" and eight further characters loses its last two, the alpha, as "#1E90FFCC"
    // becomes "#1e90ff". "X1E90FFCC" is as long but has no "#" and stays whole. "#1é90FFCC" is cut
    // by characters, not bytes, and need not be valid hex.
    for (const Case& c : cases) {
        const std::optional<EventColor> color = EventColor::fromPropertyValue(c.value);
        if (c.name == nullptr) {
            EXPECT_FALSE(color) << c.value;
        } else {
            // The assertion ends the test here on an empty result, before the next line
            // dereferences it.
            ASSERT_TRUE(color) << c.value;
            EXPECT_EQ(color->name(), c.name) << c.value;
        }
    }
}

TEST(EventColor, PaletteDefaultAndTable) {
    const auto& palette = EventColor::palette();
    ASSERT_EQ(palette.size(), 8u);
    EXPECT_EQ(palette[0].name(), "tomato");
    // The order of the palette matters: the default calendar colour is its fifth entry.
    EXPECT_EQ(palette[4], EventColor::defaultCalendar());
    EXPECT_EQ(palette[7].name(), "gray");
    EXPECT_EQ(EventColor::namedColors().size(), 51u);
    for (const EventColor& color : palette) {
        EXPECT_TRUE(color.rgb()) << color.name();
    }
}

}  // namespace
}  // namespace daybrook
