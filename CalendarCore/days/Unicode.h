#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <unicode/unistr.h>

namespace daybrook {

// Interfaces speak UTF-8; the date-text code works in UTF-16 because its positions are
// UTF-16 code unit offsets. Invalid UTF-8 becomes U+FFFD, never an error.
icu::UnicodeString toUnicode(std::string_view utf8);
std::string toUtf8(const icu::UnicodeString& text);
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

// Unicode default case mappings, independent of any locale.
std::string lowercased(std::string_view utf8);
std::string uppercased(std::string_view utf8);

// Number of user-perceived characters (extended grapheme clusters).
std::size_t graphemeCount(std::string_view utf8);

// The most bytes a text of that many user-perceived characters may take where the program
// bounds a text by characters: 16 a character, and never less than the longest emoji
// sequences need. Without it marks stacked on one character make a "short" text of any size.
constexpr std::size_t kBytesPerCountedCharacter = 16;
constexpr std::size_t byteBound(std::size_t characters) {
    constexpr std::size_t kFewestCounted = 4;
    return kBytesPerCountedCharacter * (characters < kFewestCounted ? kFewestCounted : characters);
}

// Canonical composition (NFC), the form texts are compared and sorted in.
std::string composedNFC(std::string_view utf8);

// True when every byte is ASCII (below 0x80).
bool isAscii(std::string_view text);
// A blank: a tab or a Unicode space separator.
bool isBlank(UChar32 c);

// Blanks and tabs (Unicode space separators and U+0009) removed at both ends.
std::string trimmedBlanks(std::string_view utf8);
// White space (the Unicode White_Space property, line breaks included) removed at both ends.
icu::UnicodeString trimmedWhiteSpace(const icu::UnicodeString& text);

// The pieces of a text between separators, empty ones dropped.
std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator);

// Reads a run of ASCII digits with an optional leading '+', as the standard integer
// reader does: no blanks, no other digits, within the signed 64-bit range.
bool parseAsciiInteger(std::string_view text, long long& value);
bool parseAsciiInteger(std::u16string_view text, long long& value);

}  // namespace daybrook
