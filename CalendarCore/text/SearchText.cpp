/*
 * Reduces text to a search key in which case, width and kana type no longer differ, and tests
 * queries against texts by comparing keys. Both sides must go through key(), since the final test
 * is a plain substring search on UTF-8 bytes. A query is split into terms only after folding, and
 * each term may be found in a different text.
 */
#include "text/SearchText.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include "days/Unicode.h"

namespace daybrook::SearchText {

namespace {

// Full-width Latin becomes ASCII and half-width katakana becomes full-width: exactly the
// characters whose compatibility decomposition is <wide> or <narrow>.
icu::UnicodeString widthFolded(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    // Without the normalizers the text goes on with its widths unchanged.
    if (U_FAILURE(status)) {
        return text;
    }
    icu::UnicodeString folded;
    for (int32_t at = 0; at < text.length(); at = text.moveIndex32(at, 1)) {
        const UChar32 c = text.char32At(at);
        const auto type = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
        if (type == U_DT_WIDE || type == U_DT_NARROW) {
            icu::UnicodeString mapped;
            nfkc->getDecomposition(c, mapped);
            folded += mapped;
        } else {
            folded += c;
        }
    }
    // A half-width voiced kana is two characters, and composing joins them: U+FF76 U+FF9E maps to
    // U+30AB U+3099 and then becomes U+30AC.
    icu::UnicodeString composed = nfc->normalize(folded, status);
    return U_SUCCESS(status) ? composed : folded;
}

icu::UnicodeString katakanaToHiragana(const icu::UnicodeString& text) {
    icu::UnicodeString result;
    // Stepping by UTF-16 unit is enough: the kana handled here take one unit each, and surrogates
    // are copied through unchanged.
    for (int32_t at = 0; at < text.length(); ++at) {
        const char16_t c = text.charAt(at);
        // Hiragana sits 0x60 below katakana, so U+30AB becomes U+304B. The prolonged sound mark
        // U+30FC is outside these ranges and stays.
        if ((c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD || c == 0x30FE) {
            result += static_cast<char16_t>(c - 0x60);
        } else if (c >= 0x30F7 && c <= 0x30FA) {
            // ヷヸヹヺ have no precomposed hiragana: the base kana and a voicing mark.
            static constexpr char16_t bases[] = {0x308F, 0x3090, 0x3091, 0x3092};
            result += bases[c - 0x30F7];
            result += static_cast<char16_t>(0x3099);
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace

// Width folding must come before the kana step, which knows only full-width katakana. Case folding
// can come first because it covers full-width letters too.
std::string key(std::string_view text) {
    icu::UnicodeString folded = toUnicode(text);
    folded.foldCase();
    return toUtf8(katakanaToHiragana(widthFolded(folded)));
}

std::vector<std::string> terms(std::string_view query) {
    const icu::UnicodeString folded = toUnicode(key(query));
    std::vector<std::string> pieces;
    int32_t start = 0;
    auto flush = [&](int32_t end) {
        // Skips the empty pieces that leading, trailing or doubled white space would give.
        if (end > start) {
            pieces.push_back(toUtf8(folded.tempSubStringBetween(start, end)));
        }
    };
    for (int32_t at = 0; at < folded.length(); at = folded.moveIndex32(at, 1)) {
        if (u_isUWhiteSpace(folded.char32At(at))) {
            flush(at);
            start = folded.moveIndex32(at, 1);
        }
    }
    // The last term has no white space after it to end it.
    flush(folded.length());
    return pieces;
}

bool matches(std::string_view query, const std::vector<std::string>& texts) {
    const std::vector<std::string> queryTerms = terms(query);
    // A blank query matches nothing, rather than passing the loop below with no term to fail.
    if (queryTerms.empty() || texts.empty()) {
        return false;
    }
    // Each text is folded once here, not again for every term.
    std::vector<std::string> keys;
    keys.reserve(texts.size());
    for (const std::string& text : texts) {
        keys.push_back(key(text));
    }
    for (const std::string& term : queryTerms) {
        bool found = false;
        for (const std::string& candidate : keys) {
            if (candidate.find(term) != std::string::npos) {
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

}  // namespace daybrook::SearchText
