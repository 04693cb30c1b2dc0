#pragma once

#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>

namespace daybrook {

// The case among `cases` whose stored name (as `nameOf` writes it) is exactly the text;
// nothing for any other text. Every enumeration stored by its case name reads back this way.
template <typename Cases, typename NameOf>
auto caseNamed(std::string_view text, const Cases& cases, NameOf nameOf)
    -> std::optional<std::remove_cvref_t<decltype(*std::begin(cases))>> {
    for (const auto& value : cases) {
        if (nameOf(value) == text) {
            return value;
        }
    }
    return std::nullopt;
}

// The same for enumerations whose name is written by a free `rawValue` beside them.
template <typename Cases>
auto caseNamed(std::string_view text, const Cases& cases) {
    return caseNamed(text, cases, [](auto value) { return rawValue(value); });
}

}  // namespace daybrook
