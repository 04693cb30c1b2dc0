#pragma once

#include <set>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QStringList>

#include "days/Instant.h"
#include "days/Zone.h"
#include "editors/SearchSource.h"

namespace daybrook {

class DayContext;
class Navigation;
class Places;
class SchedulingPanel;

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
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/Places.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::Places* places READ places WRITE setPlaces NOTIFY placesChanged)
    // This device's place is the calendar's zone; the names are in the calendar's locale.
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    // The focus day is the moment of the offsets while the zone clock's time does not exist.
    Q_PROPERTY(daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY
                   navigationChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)

public:
    explicit ZoneSearchModel(QObject* parent = nullptr);

    Places* places() const;
    void setPlaces(Places* places);
    DayContext* days() const;
    void setDays(DayContext* days);
    Navigation* navigation() const;
    void setNavigation(Navigation* navigation);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);

    const std::vector<SearchItem>& all() const override { return items_; }
    std::vector<SearchItem> suggested() const override { return placeSuggestions(items_); }
    std::set<QString> added() const override;
    QString limitNote() const override;
    bool isBuilt() const override { return built_; }
    void build() override;
    void pick(const QString& id) override;

Q_SIGNALS:
    void placesChanged();
    void daysChanged();
    void navigationChanged();
    void panelChanged();

private:
    QPointer<Places> places_;
    QPointer<DayContext> days_;
    QPointer<Navigation> navigation_;
    QPointer<SchedulingPanel> panel_;
    std::vector<SearchItem> items_;
    bool built_ = false;
};

}  // namespace daybrook
