#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QString>

namespace daybrook {

// One entry of a searchable pick list: what a pick hands back, the two lines shown and the
// lower-cased text the search runs over.
struct SearchItem {
    QString id;
    QString title;
    QString subtitle;  // empty: the row has one line
    QString keys;

    bool operator==(const SearchItem&) const = default;
};

// The one case folding of search keys and queries, so that both sides always agree.
QString searchFolded(const QString& text);
// The typed query as it is searched: spaces and tabs trimmed from both ends (line breaks
// stay), then folded.
QString searchQuery(const QString& typed);
// The positions of the items whose keys hold the folded query as one piece, in list order.
std::vector<std::size_t> matchingItems(const std::vector<SearchItem>& items, const QString& query);
// A stable sort by title in the display locale: case ignored, accents counted, runs of
// digits by their value.
void orderByTitle(std::vector<SearchItem>& items, const std::string& displayLocale);
// The items with the given identifiers, in the identifiers' order; an identifier named twice
// or without an item gives nothing.
std::vector<SearchItem> itemsWithIDs(const std::vector<SearchItem>& items,
                                     const std::vector<QString>& ids);

// What a page hands its search list: every item, a few suggestions, what the user already
// has, the note shown when nothing more may be added, and what a pick does.
class SearchSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page's search model")
    Q_PROPERTY(QString limitNote READ limitNote NOTIFY changed)
    Q_PROPERTY(bool isBuilt READ isBuilt NOTIFY changed)

public:
    explicit SearchSource(QObject* parent = nullptr);

    virtual const std::vector<SearchItem>& all() const = 0;
    virtual std::vector<SearchItem> suggested() const = 0;
    virtual std::set<QString> added() const = 0;
    // Empty while more may be added.
    virtual QString limitNote() const = 0;
    virtual bool isBuilt() const = 0;
    // Builds the items once; later calls do nothing.
    Q_INVOKABLE virtual void build() = 0;
    Q_INVOKABLE virtual void pick(const QString& id) = 0;

Q_SIGNALS:
    // The items, the suggestions, the added set or the limit changed.
    void changed();
};

// The rows a search list shows for its query: with an empty query the suggestions under
// "Suggestions", then every item under "All"; otherwise the matches without a header. A row
// can be picked unless it is added or the limit is reached.
class SearchListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(daybrook::SearchSource* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY rowsChanged)
    Q_PROPERTY(bool noMatches READ noMatches NOTIFY rowsChanged)
    Q_PROPERTY(bool showsAllHeader READ showsAllHeader NOTIFY rowsChanged)
    Q_PROPERTY(QString limitNote READ limitNote NOTIFY rowsChanged)
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        SectionRole,
        AddedRole,
        CanPickRole
    };

    explicit SearchListModel(QObject* parent = nullptr);

    SearchSource* source() const { return source_; }
    void setSource(SearchSource* source);
    const QString& query() const { return query_; }
    void setQuery(const QString& query);

    bool isSearching() const { return !searchQuery(query_).isEmpty(); }
    bool noMatches() const { return isSearching() && rows_.empty(); }
    // An empty list keeps its "All" header alone, as long as no query is typed.
    bool showsAllHeader() const { return !isSearching(); }
    QString limitNote() const { return limitNote_; }
    int count() const { return static_cast<int>(rows_.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Picks the row's item when it can be picked.
    Q_INVOKABLE void pickRow(int row);
    Q_INVOKABLE QString idAt(int row) const;

Q_SIGNALS:
    void sourceChanged();
    void queryChanged();
    void rowsChanged();

private:
    struct Row {
        SearchItem item;
        bool suggested = false;
        bool added = false;
    };
    void refresh();

    QPointer<SearchSource> source_;
    QString query_;
    QString limitNote_;
    std::vector<Row> rows_;
};

}  // namespace daybrook
