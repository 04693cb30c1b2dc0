/*
 * Filters, orders and presents searchable items that a source supplies. The free functions fold
 * the typed text, match it, sort items by title and pick items by id; the model connects them to a
 * view. A new source, a change in the source or a new query leads to refresh, which rebuilds all
 * rows and the limit note together. Picking a row passes its id to the source and leaves the rows
 * alone until the source reports a change.
 */
#include "editors/SearchList.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace daybrook {

namespace {

icu::UnicodeString unicode(const QString& text) {
    // QString already holds UTF-16, so only the pointer type changes. This constructor copies the
    // characters, so the result does not depend on text staying alive.
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

std::unique_ptr<icu::Collator> titleCollator(const std::string& displayLocale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale(displayLocale.c_str()), status));
    // Without a collator orderByTitle still sorts, by plain code unit order.
    if (U_FAILURE(status) || !collator) {
        return nullptr;
    }
    // Secondary strength ignores case but still tells accents apart. Numeric collation compares
    // digits by value, so "Item 2" comes before "Item 10".
    collator->setStrength(icu::Collator::SECONDARY);
    collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    return collator;
}

}  // namespace

// matchingItems does no folding of its own, so item keys need this same folding for a typed "Rome"
// to match.
QString searchFolded(const QString& text) {
    return text.toLower();
}

// Trims spaces and tabs at both ends and keeps inner ones: "  New York" becomes "new york". Text
// of blanks alone becomes empty, which refresh treats as no search.
QString searchQuery(const QString& typed) {
    qsizetype start = 0;
    qsizetype end = typed.size();
    const auto blank = [&](qsizetype at) {
        return typed[at] == QLatin1Char(' ') || typed[at] == QLatin1Char('\t');
    };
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
    // Sorts positions rather than items, with each title converted once instead of at every
    // comparison. The stable sort keeps titles that compare equal, such as those differing only in
    // case, in their incoming order.
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) -> bool {
        if (!collator) {
            return titles[a] < titles[b];
        }
        // Set anew for each comparison, because ICU calls do nothing when handed a status that
        // already failed.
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

// The result follows the order of ids, not of items; repeated and unknown ids are skipped. With
// items a and b, the ids {b, x, b, a} give {b, a}.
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

SearchListModel::SearchListModel(QObject* parent) : QAbstractListModel(parent) {}

void SearchListModel::setSource(SearchSource* source) {
    if (source_ == source) {
        return;
    }
    if (source_) {
        // Without this, the old source would go on refreshing a list that no longer shows it.
        disconnect(source_, nullptr, this, nullptr);
    }
    source_ = source;
    if (source_) {
        connect(source_, &SearchSource::changed, this, &SearchListModel::refresh);
    }
    refresh();
    Q_EMIT sourceChanged();
}

void SearchListModel::setQuery(const QString& query) {
    if (query_ == query) {
        return;
    }
    query_ = query;
    refresh();
    Q_EMIT queryChanged();
}

void SearchListModel::refresh() {
    // Views must hear of the reset before rows_ changes; rowsChanged waits until the reset has
    // ended and the new rows can be read.
    beginResetModel();
    rows_.clear();
    limitNote_.clear();
    if (source_) {
        const std::set<QString> added = source_->added();
        const auto addRow = [&](const SearchItem& item, bool suggested) {
            rows_.push_back({item, suggested, added.contains(item.id)});
        };
        const std::vector<SearchItem>& all = source_->all();
        const QString folded = searchQuery(query_);
        // With no query an item can appear twice, once as a suggestion and once among all. A
        // search looks through all() only, so each matching entry gives one row.
        if (folded.isEmpty()) {
            for (const SearchItem& item : source_->suggested()) {
                addRow(item, true);
            }
            for (const SearchItem& item : all) {
                addRow(item, false);
            }
        } else {
            for (const std::size_t index : matchingItems(all, folded)) {
                addRow(all[index], false);
            }
        }
        limitNote_ = source_->limitNote();
    }
    endResetModel();
    Q_EMIT rowsChanged();
}

int SearchListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant SearchListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case IdRole:
            return row.item.id;
        case TitleRole:
            return row.item.title;
        case SubtitleRole:
            return row.item.subtitle;
        case SectionRole:
            if (isSearching()) {
                return QString();
            }
            return row.suggested ? tr("Suggestions") : tr("All");
        case AddedRole:
            return row.added;
        case CanPickRole:
            // A limit note blocks every row, not just some; pickRow makes the same test itself, so
            // a call from elsewhere is held to it too.
            return !row.added && limitNote_.isEmpty();
        default:
            return {};
    }
}

QHash<int, QByteArray> SearchListModel::roleNames() const {
    return {{IdRole, "itemID"},       {TitleRole, "title"}, {SubtitleRole, "subtitle"},
            {SectionRole, "section"}, {AddedRole, "added"}, {CanPickRole, "canPick"}};
}

void SearchListModel::pickRow(int row) {
    if (!source_ || row < 0 || row >= count()) {
        return;
    }
    const Row& picked = rows_[static_cast<std::size_t>(row)];
    if (picked.added || !limitNote_.isEmpty()) {
        return;
    }
    // The pick may close the page and with it this list: take the id first.
    const QString id = picked.item.id;
    source_->pick(id);
}

QString SearchListModel::idAt(int row) const {
    // A row out of range gives an empty id instead of reading past the rows.
    return row >= 0 && row < count() ? rows_[static_cast<std::size_t>(row)].item.id : QString();
}

}  // namespace daybrook
