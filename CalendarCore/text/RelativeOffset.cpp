/*
 * Reads typed offsets into a list of signed terms, applies them to a day and writes them back in
 * one fixed form. parse first reduces the text to plain lower-case ASCII, so its grammar loop
 * compares single bytes. apply then runs the terms from left to right, each starting from the day
 * the last one reached, so their order can change the result.
 */
#include "text/RelativeOffset.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>

#include "days/Unicode.h"

namespace daybrook {

namespace {

// Full-width ASCII forms become ASCII; U+30FC becomes U+FF70 as the width transform turns
// it, and both then read as a dash below.
UChar32 halfWidth(UChar32 c) {
    // The full-width forms lie 0xFEE0 above ASCII: U+FF0B minus 0xFEE0 is U+002B, the plus sign.
    if (c >= 0xFF01 && c <= 0xFF5E) {
        return c - 0xFEE0;
    }
    if (c == 0x3000) {
        return u' ';
    }
    if (c == 0x30FC) {
        return 0xFF70;
    }
    return c;
}

bool isOffsetDash(UChar32 c) {
    switch (c) {
        case 0x2212:  // minus sign
        case 0x2013:  // en dash
        case 0x2014:  // em dash
        case 0x30FC:  // prolonged sound mark
        case 0xFF70:  // its half-width form
        case 0xFF0D:  // full-width hyphen-minus
        case 0x2010:  // hyphen
            return true;
        default:
            return false;
    }
}

std::string normalizedText(std::string_view text) {
    icu::UnicodeString widened = toUnicode(text);
    icu::UnicodeString half;
    for (int32_t at = 0; at < widened.length(); at = widened.moveIndex32(at, 1)) {
        half += halfWidth(widened.char32At(at));
    }
    // The root locale keeps the lower-casing the same whatever the user's language is.
    half.toLower(icu::Locale::getRoot());
    std::string result;
    for (int32_t at = 0; at < half.length(); at = half.moveIndex32(at, 1)) {
        const UChar32 c = half.char32At(at);
        // White space is dropped everywhere, even between digits, so "+1 0d" reads as "+10d".
        if (u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)) {
            continue;
        }
        if (isOffsetDash(c)) {
            result += '-';
        } else if (c == 0xFF0B) {
            result += '+';
        } else if (c < 0x80) {
            result += static_cast<char>(c);
        } else {
            // Any other character fails the grammar; one marker byte is enough.
            result += '\x01';
        }
    }
    return result;
}

}  // namespace

// Expects a lower-case letter, which normalizedText has seen to when parse calls it. Must stay the
// inverse of rawValue.
std::optional<RelativeOffset::Unit> RelativeOffset::unitFromRaw(std::string_view letter) {
    if (letter == "d")
        return Unit::day;
    if (letter == "w")
        return Unit::week;
    if (letter == "m")
        return Unit::month;
    if (letter == "y")
        return Unit::year;
    return std::nullopt;
}

char RelativeOffset::rawValue(Unit unit) {
    switch (unit) {
        case Unit::day:
            return 'd';
        case Unit::week:
            return 'w';
        case Unit::month:
            return 'm';
        case Unit::year:
            return 'y';
    }
    // Reached only by a value outside the four enumerators.
    return 'd';
}

// One bad term rejects the whole text; terms already read are not returned.
std::optional<RelativeOffset> RelativeOffset::parse(std::string_view text) {
    const std::string source = normalizedText(text);
    if (source.empty()) {
        return std::nullopt;
    }
    std::vector<Term> terms;
    // Kept outside the loop, so a term without a sign takes the one before it: "-1w2d" gives -1
    // week and -2 days, while "3d" alone is positive.
    int64_t sign = 1;
    std::size_t at = 0;
    while (at < source.size()) {
        if (source[at] == '+' || source[at] == '-') {
            sign = source[at] == '-' ? -1 : 1;
            ++at;
        }
        const std::size_t digitsStart = at;
        int64_t number = 0;
        while (at < source.size() && source[at] >= '0' && source[at] <= '9') {
            number = number * 10 + (source[at] - '0');
            ++at;
            // The fifth digit ends the parse, leading zeros included, so the number cannot
            // overflow: "9999d" is read and "00001d" is not.
            if (at - digitsStart > 4) {
                return std::nullopt;
            }
        }
        // Rejects a sign with no digits after it ("+d", "--1d") and a number with no unit ("+3").
        // It also keeps the unit read below inside the string.
        if (at == digitsStart || at == source.size()) {
            return std::nullopt;
        }
        const std::optional<Unit> unit = unitFromRaw(std::string_view(&source[at], 1));
        if (!unit) {
            return std::nullopt;
        }
        ++at;
        terms.push_back({sign * number, *unit});
    }
    return RelativeOffset(std::move(terms));
}

// Without terms the result is the start of the given day. A step the calendar cannot make voids
// the whole result.
std::optional<RelativeOffset::Applied> RelativeOffset::apply(Instant to,
                                                             const Calendar& calendar) const {
    Applied applied{calendar.startOfDay(to), false};
    for (const Term& term : terms_) {
        Calendar::Unit component = Calendar::Unit::day;
        switch (term.unit) {
            case Unit::day:
                component = Calendar::Unit::day;
                break;
            case Unit::week:
                component = Calendar::Unit::weekOfYear;
                break;
            case Unit::month:
                component = Calendar::Unit::month;
                break;
            case Unit::year:
                component = Calendar::Unit::year;
                break;
        }
        const std::optional<Instant> moved = calendar.adding(component, term.value, applied.date);
        if (!moved) {
            return std::nullopt;
        }
        // Only month and year steps should keep the day of the month, so a changed day there means
        // the target month was too short, as when the 31st becomes the 28th. Day and week steps
        // change it as a matter of course. Once set, the flag stays set through later terms.
        const bool monthStep = term.unit == Unit::month || term.unit == Unit::year;
        if (monthStep && calendar.components(*moved).day != calendar.components(applied.date).day) {
            applied.clampedToMonthEnd = true;
        }
        applied.date = calendar.startOfDay(*moved);
    }
    return applied;
}

// Every term gets a sign, so the output does not rely on the carried sign that parse allows: "1W
// 2D" comes back as "+1w+2d". Zero is written with a plus.
std::string RelativeOffset::normalized() const {
    std::string text;
    for (const Term& term : terms_) {
        // Negated as unsigned: the most negative amount has no signed opposite.
        const auto magnitude = static_cast<uint64_t>(term.value);
        text += term.value < 0 ? '-' : '+';
        text += std::to_string(term.value < 0 ? 0 - magnitude : magnitude);
        text += rawValue(term.unit);
    }
    return text;
}

}  // namespace daybrook
