/*
 * Wraps ICU's text services for callers that hold UTF-8, and adds small ASCII helpers for parsing
 * and splitting. Case mapping, normalisation, grapheme counting and non-ASCII trimming convert to
 * UTF-16, do their work there and, where they return text, convert back. Where ICU cannot supply a
 * normaliser or break iterator, the functions fall back to a simpler answer instead of reporting
 * an error.
 */
#include "days/Unicode.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace daybrook {

icu::UnicodeString toUnicode(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::u16string toUtf16(std::string_view utf8) {
    const icu::UnicodeString text = toUnicode(utf8);
    return std::u16string(text.getBuffer(), text.getBuffer() + text.length());
}

std::string toUtf8(std::u16string_view utf16) {
    return toUtf8(icu::UnicodeString(utf16.data(), static_cast<int32_t>(utf16.size())));
}

bool isValidUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    int32_t index = 0;
    while (index < length) {
        UChar32 c;
        // U8_NEXT moves `index` past the sequence it reads and sets `c` negative when that
        // sequence is ill-formed. Empty input never gets here and counts as valid.
        U8_NEXT(data, index, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

std::string lowercased(std::string_view utf8) {
    icu::UnicodeString text = toUnicode(utf8);
    // The root locale keeps language rules out: "I" becomes "i" even on a system set to Turkish.
    return toUtf8(text.toLower(icu::Locale::getRoot()));
}

std::string uppercased(std::string_view utf8) {
    icu::UnicodeString text = toUnicode(utf8);
    return toUtf8(text.toUpper(icu::Locale::getRoot()));
}

std::size_t graphemeCount(std::string_view utf8) {
    const icu::UnicodeString text = toUnicode(utf8);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        // Without a break iterator code points are counted, so "e" followed by U+0301 gives 2 here
        // instead of 1.
        return static_cast<std::size_t>(text.countChar32());
    }
    breaks->setText(text);
    std::size_t count = 0;
    // Iteration starts at the boundary 0, so each `next()` lands on the end of one cluster and the
    // number of steps is the count. An empty text gives 0.
    for (int32_t at = breaks->next(); at != icu::BreakIterator::DONE; at = breaks->next()) {
        ++count;
    }
    return count;
}

std::string composedNFC(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance; it must not be deleted.
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        return std::string(utf8);
    }
    const icu::UnicodeString composed = nfc->normalize(toUnicode(utf8), status);
    return U_SUCCESS(status) ? toUtf8(composed) : std::string(utf8);
}

bool isAscii(std::string_view text) {
    // Where `char` is signed, bytes from 0x80 up are negative and would pass the comparison
    // without the cast.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isBlank(UChar32 c) {
    // The tab is a control character, not a space separator, so it is named. Below 0x80 the space
    // is the only separator, which spares ASCII the property lookup.
    return c == u'\t' || c == u' ' || (c >= 0x80 && u_charType(c) == U_SPACE_SEPARATOR);
}

namespace {

// One body serves UTF-8 and UTF-16 text. `value` is written only on success; an empty text, a lone
// "+" and any "-" are refused.
template <typename Char>
bool parseAsciiIntegerImpl(const Char* begin, const Char* end, long long& value) {
    if (begin != end && *begin == '+') {
        ++begin;
    }
    if (begin == end) {
        return false;
    }
    unsigned long long total = 0;
    constexpr auto limit = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    for (const Char* at = begin; at != end; ++at) {
        if (*at < '0' || *at > '9') {
            return false;
        }
        const auto digit = static_cast<unsigned>(*at - '0');
        // Tested before multiplying, so the total never passes the limit. After 922337203685477580
        // a 7 is accepted, as it gives exactly the largest value, and an 8 is refused.
        if (total > (limit - digit) / 10) {
            return false;
        }
        total = total * 10 + digit;
    }
    value = static_cast<long long>(total);
    return true;
}

// Steps by code points, so a surrogate pair is not split. When everything is trimmed, `start`
// reaches `end` and the result is empty.
icu::UnicodeString trimmedWhere(const icu::UnicodeString& text, bool (*isTrimmed)(UChar32)) {
    int32_t start = 0;
    int32_t end = text.length();
    while (start < end && isTrimmed(text.char32At(start))) {
        start = text.moveIndex32(start, 1);
    }
    while (end > start) {
        const int32_t previous = text.moveIndex32(end, -1);
        if (!isTrimmed(text.char32At(previous))) {
            break;
        }
        end = previous;
    }
    return icu::UnicodeString(text, start, end - start);
}

bool isWhiteSpace(UChar32 c) {
    return u_isUWhiteSpace(c);
}

}  // namespace

std::string trimmedBlanks(std::string_view utf8) {
    // Texts are nearly always ASCII, whose only blanks are the space and the tab.
    if (isAscii(utf8)) {
        const auto isAsciiBlank = [](char c) { return c == ' ' || c == '\t'; };
        while (!utf8.empty() && isAsciiBlank(utf8.front())) {
            utf8.remove_prefix(1);
        }
        while (!utf8.empty() && isAsciiBlank(utf8.back())) {
            utf8.remove_suffix(1);
        }
        return std::string(utf8);
    }
    return toUtf8(trimmedWhere(toUnicode(utf8), isBlank));
}

icu::UnicodeString trimmedWhiteSpace(const icu::UnicodeString& text) {
    return trimmedWhere(text, isWhiteSpace);
}

bool parseAsciiInteger(std::string_view text, long long& value) {
    return parseAsciiIntegerImpl(text.data(), text.data() + text.size(), value);
}

bool parseAsciiInteger(std::u16string_view text, long long& value) {
    return parseAsciiIntegerImpl(text.data(), text.data() + text.size(), value);
}

// The pieces point into the caller's characters and last only as long as those do. "a,,b," split
// at commas gives "a" and "b".
std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    while (true) {
        const std::size_t at = text.find(separator);
        // With no separator left, `at` is npos and this takes the whole rest, so the last piece is
        // added before returning.
        const std::string_view piece = text.substr(0, at);
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
        if (at == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(at + 1);
    }
}

}  // namespace daybrook
