#pragma once

#include <set>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QStringList>

#include "days/Instant.h"
#include "editors/SearchList.h"
#include "days/Zone.h"

namespace daybrook {

class AppModel;

// The zones a place may be picked from: the system's zone identifiers without the "UTC…"
// and "Etc/…" aliases, plus "GMT", which the system does not list.
std::vector<std::string> placeZoneIDs();
// A place's second line at a moment: "Pacific Time · GMT-7", or the offset alone when the
// zone has no generic name or that name is its city.
QString zoneDetailText(const Zone& zone, Instant at, const std::string& locale);
// One item per zone that can be made, titled by its city in the display locale and found
// also by its English city and generic names, its identifier with spaces for underscores,
// and "utc" for GMT. Ordered by title.
std::vector<SearchItem> zoneItems(const std::vector<std::string>& ids,
                                  const std::string& displayLocale, Instant at);
// The fifteen fixed places that have an item, in their order.
std::vector<SearchItem> placeSuggestions(const std::vector<SearchItem>& items);

// The "Add Place" page: a search over every zone; a pick adds the place (when the list takes
// it) and always returns to the places page.
// The base is named in full: Qt 6.4's type registration finds a base class only by its full
// name, and the page could not hand this model to its list as a search source.
class ZoneSearchModel : public daybrook::SearchSource {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit ZoneSearchModel(QObject* parent = nullptr);

    QObject* model() const;
    void setModel(QObject* model);

    const std::vector<SearchItem>& all() const override { return items_; }
    std::vector<SearchItem> suggested() const override { return placeSuggestions(items_); }
    std::set<QString> added() const override;
    QString limitNote() const override;
    bool isBuilt() const override { return built_; }
    void build() override;
    void pick(const QString& id) override;

Q_SIGNALS:
    void modelChanged();

private:
    QPointer<AppModel> model_;
    std::vector<SearchItem> items_;
    bool built_ = false;
};

}  // namespace daybrook
