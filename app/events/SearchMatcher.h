/*
 * Splits a query into terms once, then tests them against many texts, whose folded forms come from
 * a FoldedTexts shared with the caller.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "events/EventHubSearchCache.h"
#include "text/SearchText.h"

namespace daybrook::eventhub {

// A query's terms against folded texts: true when every term occurs in one of them.
class Matcher {
public:
    Matcher(std::string_view query, FoldedTexts& folded)
        : terms_(SearchText::terms(query)), folded_(folded) {}

    // Takes texts already folded. Different terms may be found in different texts, and a query
    // without terms matches everything.
    bool matches(std::initializer_list<const std::string*> keys) const {
        return std::all_of(terms_.begin(), terms_.end(), [&](const std::string& term) {
            return std::any_of(keys.begin(), keys.end(), [&](const std::string* folded) {
                return folded->find(term) != std::string::npos;
            });
        });
    }

    // Holds three references from key() at once, so a later key() call must leave earlier ones
    // valid.
    bool matchesTexts(std::string_view title, std::string_view location, std::string_view notes) {
        return matches({&folded_.key(title), &folded_.key(location), &folded_.key(notes)});
    }

    const std::string& key(std::string_view text) { return folded_.key(text); }

private:
    std::vector<std::string> terms_;
    // Not owned: it must outlive the matcher.
    FoldedTexts& folded_;
};

}  // namespace daybrook::eventhub
