/*
 * Turns colour text into a normalised name and, on request, into red, green and blue fractions.
 * Construction accepts any text and judges nothing; that waits until rgb, which takes the digits
 * after "#" or those found in the name table and sends both through the same length check and
 * number parse. Reading a stored value adds two steps before construction: blank text gives
 * nothing, and a nine-character "#" form is cut to seven. The palette, the default colour and the
 * name table are built on first use and then shared.
 */
#include "ics/EventColor.h"

#include <algorithm>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/locid.h>

#include "days/Unicode.h"

namespace daybrook {

namespace {

std::optional<unsigned> hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}

// Builds the value from the left: "ff" gives 15, then 15 * 16 + 15 = 255. One character that is no
// digit rejects the whole text. Length is not checked here, and empty text would give 0; rgb
// passes in six characters from firstSixOfSixOrEight.
std::optional<unsigned> hexNumber(std::string_view digits) {
    unsigned number = 0;
    for (char c : digits) {
        const std::optional<unsigned> digit = hexDigitValue(c);
        if (!digit) {
            return std::nullopt;
        }
        number = number * 16 + *digit;
    }
    return number;
}

// The first `count` user-perceived characters of the text.
std::string firstCharacters(const std::string& text, int32_t count) {
    const icu::UnicodeString unicode = toUnicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        return text;
    }
    breaks->setText(unicode);
    // Moves over `count` character boundaries from the start and gives an offset in UTF-16 units,
    // which is why the cut is made on the UnicodeString and not on the UTF-8 bytes. DONE means the
    // text has fewer characters, and it is returned whole.
    const int32_t end = breaks->next(count);
    return end == icu::BreakIterator::DONE ? text : toUtf8(unicode.tempSubString(0, end));
}

// The first six characters of a text of six or eight characters. Characters are the
// user-perceived ones: "1e90ff" with an accent or a seventh letter in its eighth byte is no
// colour.
std::optional<std::string> firstSixOfSixOrEight(std::string_view hex) {
    // Hexadecimal digits take one byte each, so for such text size() is the character count and no
    // break iterator is needed. Empty text passes all_of as well and is turned away by the length
    // check.
    if (std::all_of(hex.begin(), hex.end(), [](char c) { return hexDigitValue(c).has_value(); })) {
        if (hex.size() != 6 && hex.size() != 8) {
            return std::nullopt;
        }
        return std::string(hex.substr(0, 6));
    }
    const std::size_t count = graphemeCount(hex);
    if (count != 6 && count != 8) {
        return std::nullopt;
    }
    // These six characters may still include one that is no digit; hexNumber rejects them
    // afterwards.
    return firstCharacters(std::string(hex), 6);
}

}  // namespace

EventColor::EventColor(std::string_view text) : name_(lowercased(trimmedBlanks(text))) {}

std::optional<EventColor> EventColor::fromPropertyValue(std::string_view value) {
    std::string text = trimmedBlanks(value);
    if (text.empty()) {
        return std::nullopt;
    }
    // Nine characters are "#" and eight more, so "#1e90ff80" becomes "#1e90ff". Whether they are
    // digits is not checked here. The plain constructor keeps the longer form as the name, and rgb
    // then leaves out its last two characters.
    if (text.front() == '#' && graphemeCount(text) == 9) {
        text = firstCharacters(text, 7);
    }
    return EventColor(text);
}

const std::vector<EventColor>& EventColor::palette() {
    // Each name here also needs an entry in namedColors, or rgb would give nothing for it.
    static const std::vector<EventColor> colors = {
        EventColor("tomato"),         EventColor("darkorange"), EventColor("gold"),
        EventColor("mediumseagreen"), EventColor("dodgerblue"), EventColor("slateblue"),
        EventColor("orchid"),         EventColor("gray"),
    };
    return colors;
}

const EventColor& EventColor::defaultCalendar() {
    static const EventColor color("dodgerblue");
    return color;
}

const std::unordered_map<std::string, std::string>& EventColor::namedColors() {
    // Keys must be lower-case, because the lookup uses the lower-cased name, and the digits carry
    // no "#", because rgb passes them on as they stand. "gray" and "grey" share their digits but
    // remain two different names.
    static const std::unordered_map<std::string, std::string> colors = {
        {"tomato", "ff6347"},      {"darkorange", "ff8c00"},
        {"gold", "ffd700"},        {"mediumseagreen", "3cb371"},
        {"dodgerblue", "1e90ff"},  {"slateblue", "6a5acd"},
        {"orchid", "da70d6"},      {"gray", "808080"},
        {"grey", "808080"},        {"black", "000000"},
        {"white", "ffffff"},       {"silver", "c0c0c0"},
        {"red", "ff0000"},         {"maroon", "800000"},
        {"orange", "ffa500"},      {"yellow", "ffff00"},
        {"olive", "808000"},       {"lime", "00ff00"},
        {"green", "008000"},       {"aqua", "00ffff"},
        {"cyan", "00ffff"},        {"teal", "008080"},
        {"blue", "0000ff"},        {"navy", "000080"},
        {"fuchsia", "ff00ff"},     {"magenta", "ff00ff"},
        {"purple", "800080"},      {"pink", "ffc0cb"},
        {"hotpink", "ff69b4"},     {"brown", "a52a2a"},
        {"coral", "ff7f50"},       {"crimson", "dc143c"},
        {"salmon", "fa8072"},      {"indigo", "4b0082"},
        {"violet", "ee82ee"},      {"plum", "dda0dd"},
        {"lavender", "e6e6fa"},    {"turquoise", "40e0d0"},
        {"skyblue", "87ceeb"},     {"steelblue", "4682b4"},
        {"royalblue", "4169e1"},   {"lightblue", "add8e6"},
        {"forestgreen", "228b22"}, {"seagreen", "2e8b57"},
        {"darkgreen", "006400"},   {"lightgreen", "90ee90"},
        {"darkred", "8b0000"},     {"chocolate", "d2691e"},
        {"tan", "d2b48c"},         {"goldenrod", "daa520"},
        {"khaki", "f0e68c"},
    };
    return colors;
}

std::optional<EventColor::RGB> EventColor::rgb() const {
    std::string_view hex;
    if (!name_.empty() && name_.str().front() == '#') {
        hex = std::string_view(name_).substr(1);
    } else {
        const auto& colors = namedColors();
        const auto known = colors.find(name_);
        if (known == colors.end()) {
            return std::nullopt;
        }
        // Only a view of the table's text; the table is static, so the view stays valid through
        // the parse below.
        hex = known->second;
    }
    const std::optional<std::string> digits = firstSixOfSixOrEight(hex);
    const std::optional<unsigned> number = digits ? hexNumber(*digits) : std::nullopt;
    if (!number) {
        return std::nullopt;
    }
    // "1e90ff" splits into 30, 144 and 255, which become about 0.118, 0.565 and 1.
    return RGB{((*number >> 16) & 0xFF) / 255.0, ((*number >> 8) & 0xFF) / 255.0,
               (*number & 0xFF) / 255.0};
}

}  // namespace daybrook
