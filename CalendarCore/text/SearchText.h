#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace daybrook {

// The folding that both sides of an event search go through, so that case, full- and
// half-width forms and hiragana/katakana all match each other.
namespace SearchText {

// Case- and width-folded, katakana turned into hiragana; accents are kept.
std::string key(std::string_view text);
// The key of the query split at white space, empty pieces dropped.
std::vector<std::string> terms(std::string_view query);
// True when every term of the query occurs in at least one of the texts.
bool matches(std::string_view query, const std::vector<std::string>& texts);

}  // namespace SearchText

}  // namespace daybrook
