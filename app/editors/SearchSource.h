#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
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

}  // namespace daybrook
