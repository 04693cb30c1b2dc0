/*
 * Holds the text rules of the pick lists: how a query is cleaned and matched, how titles are
 * ordered through an ICU collator, and how items are picked out by identifier. Keys and queries go
 * through searchFolded, which lets matchingItems compare them as plain substrings.
 */
#include "editors/SearchSource.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace daybrook {

namespace {

// Qt and ICU both hold UTF-16, so the units are taken over as they are, with the length passed
// explicitly.
icu::UnicodeString unicode(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

// Null when ICU can't make a collator; orderByTitle then compares the raw UTF-16 text.
std::unique_ptr<icu::Collator> titleCollator(const std::string& displayLocale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale(displayLocale.c_str()), status));
    if (U_FAILURE(status) || !collator) {
        return nullptr;
    }
    collator->setStrength(icu::Collator::SECONDARY);
    // Puts "Zone 2" before "Zone 10", which a comparison by character would reverse.
    collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    return collator;
}

}  // namespace

QString searchFolded(const QString& text) {
    return text.toLower();
}

QString searchQuery(const QString& typed) {
    qsizetype start = 0;
    qsizetype end = typed.size();
    const auto blank = [&](qsizetype at) {
        return typed[at] == QLatin1Char(' ') || typed[at] == QLatin1Char('\t');
    };
    // For two spaces, "Rome" and a tab, start stops at 2 and end at 6, which gives "rome". A query
    // of blanks alone ends with start equal to end and comes out empty.
    while (start < end && blank(start)) {
        ++start;
    }
    while (end > start && blank(end - 1)) {
        --end;
    }
    return searchFolded(typed.mid(start, end - start));
}

std::vector<std::size_t> matchingItems(const std::vector<SearchItem>& items, const QString& query) {
    std::vector<std::size_t> matches;
    for (std::size_t index = 0; index < items.size(); ++index) {
        // An empty query is contained in every key and so matches all items; SearchListModel
        // handles that case before it calls.
        if (items[index].keys.contains(query)) {
            matches.push_back(index);
        }
    }
    return matches;
}

void orderByTitle(std::vector<SearchItem>& items, const std::string& displayLocale) {
    const std::unique_ptr<icu::Collator> collator = titleCollator(displayLocale);
    std::vector<icu::UnicodeString> titles;
    titles.reserve(items.size());
    for (const SearchItem& item : items) {
        titles.push_back(unicode(item.title));
    }
    // Positions are sorted instead of items, so the titles converted once above stay lined up with
    // them: Oslo, Bern gives the order 1, 0.
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) -> bool {
        if (!collator) {
            return titles[a] < titles[b];
        }
        // Fresh for each comparison, since ICU functions do nothing when handed a status that
        // already holds an error.
        UErrorCode status = U_ZERO_ERROR;
        return collator->compare(titles[a], titles[b], status) == UCOL_LESS;
    });
    std::vector<SearchItem> ordered;
    ordered.reserve(items.size());
    for (const std::size_t index : order) {
        // Each position occurs once in order, so no item is moved from twice.
        ordered.push_back(std::move(items[index]));
    }
    items = std::move(ordered);
}

std::vector<SearchItem> itemsWithIDs(const std::vector<SearchItem>& items,
                                     const std::vector<QString>& ids) {
    std::vector<SearchItem> found;
    std::set<QString> seen;
    for (const QString& id : ids) {
        if (!seen.insert(id).second) {
            continue;
        }
        const auto item =
            std::find_if(items.begin(), items.end(),
                         [&](const SearchItem& candidate) { return candidate.id == id; });
        if (item != items.end()) {
            found.push_back(*item);
        }
    }
    return found;
}

SearchSource::SearchSource(QObject* parent) : QObject(parent) {}

}  // namespace daybrook
