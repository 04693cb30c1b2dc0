/*
 * Turns a SearchSource into list rows for QML. A new source, a new query or the source's changed
 * signal leads to refresh, which rebuilds the rows from copies of the source's items and then
 * emits rowsChanged. The view reads through data from that snapshot, and pickRow checks the same
 * snapshot before it hands an identifier back to the source.
 */
#include "editors/SearchListModel.h"

namespace daybrook {

SearchListModel::SearchListModel(QObject* parent) : QAbstractListModel(parent) {}

void SearchListModel::setSource(SearchSource* source) {
    if (source_ == source) {
        return;
    }
    // Only the connections from the old source to this model are cut; without that, its changed
    // signal would go on rebuilding rows that now belong to another source.
    if (source_) {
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
    // Stored before refresh, which reads query_ to choose between suggestions and matches.
    query_ = query;
    refresh();
    Q_EMIT queryChanged();
}

void SearchListModel::refresh() {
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
        if (folded.isEmpty()) {
            // A suggested item gets a row here and another one under "All": 2 suggestions among 10
            // items make 12 rows.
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
    // Emitted after the reset has ended, so handlers that read count or noMatches see the finished
    // rows.
    Q_EMIT rowsChanged();
}

int SearchListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent has no children.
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
    // source_ turns null when its source is destroyed, so a pick then does nothing.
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
    return row >= 0 && row < count() ? rows_[static_cast<std::size_t>(row)].item.id : QString();
}

}  // namespace daybrook
