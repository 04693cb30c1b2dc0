#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QString>

#include "editors/SearchSource.h"

namespace daybrook {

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
