/*
 * Supplies the place search with time zones. Once the places, the days and the navigation are set,
 * build makes one item per zone and announces them through changed; the added set and the limit
 * note are worked out anew at each call from the current zone list. A pick goes to the places and
 * then closes the editor through the panel.
 */
#include "editors/ZoneSearchModel.h"

#include <array>

#include "days/ZoneDatabase.h"
#include "days/ZoneList.h"
#include "model/DayContext.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/Places.h"
#include "model/SchedulingPanel.h"
#include "model/TextConversion.h"
#include "text/CopyComposer.h"

namespace daybrook {

namespace {

// These must match the zone identifiers exactly, since placeSuggestions looks them up by equality;
// one without an item is left out.
constexpr std::array<const char*, 15> kFixedPlaces{
    "America/Los_Angeles", "America/Chicago",  "America/New_York",
    "America/Sao_Paulo",   "Europe/London",    "Europe/Paris",
    "Europe/Berlin",       "Asia/Dubai",       "Asia/Kolkata",
    "Asia/Singapore",      "Asia/Shanghai",    "Asia/Seoul",
    "Asia/Tokyo",          "Australia/Sydney", "GMT"};

const std::string kEnglish = "en_US";
const std::string kGMT = "GMT";

}  // namespace

std::vector<std::string> placeZoneIDs() {
    std::vector<std::string> ids;
    bool hasGMT = false;
    for (const std::string& id : ZoneDatabase::places()) {
        if (id.starts_with("UTC") || id.starts_with("Etc/")) {
            continue;
        }
        // Remembers whether the database listed GMT itself, so that it is not added a second time
        // below.
        hasGMT = hasGMT || id == kGMT;
        ids.push_back(id);
    }
    if (!hasGMT) {
        ids.push_back(kGMT);
    }
    return ids;
}

QString zoneDetailText(const Zone& zone, Instant at, const std::string& locale) {
    const std::string offset = ZoneName::offset(zone, at, locale);
    const std::optional<std::string> name = ZoneName::generic(zone, locale);
    // A generic name equal to the city would only repeat the row's title.
    if (!name || *name == ZoneName::city(zone, locale)) {
        return utf8(offset);
    }
    return utf8(*name + " \u00B7 " + offset);
}

std::vector<SearchItem> zoneItems(const std::vector<std::string>& ids,
                                  const std::string& displayLocale, Instant at) {
    std::vector<SearchItem> items;
    items.reserve(ids.size());
    for (const std::string& id : ids) {
        const std::optional<Zone> zone = Zone::named(id);
        if (!zone) {
            continue;
        }
        const QString title = utf8(ZoneName::city(*zone, displayLocale));
        const QString subtitle = zoneDetailText(*zone, at, displayLocale);
        QString spaced = utf8(id);
        spaced.replace(QLatin1Char('_'), QLatin1Char(' '));
        // The subtitle is part of the keys, so an offset such as "GMT-7" can be typed too. Both
        // the raw underscore form and case are gone from the keys: "America/New_York" is found as
        // "america/new york".
        const QStringList parts{title,
                                subtitle,
                                utf8(ZoneName::city(*zone, kEnglish)),
                                utf8(ZoneName::generic(*zone, kEnglish).value_or(std::string())),
                                spaced,
                                id == kGMT ? QStringLiteral("utc") : QString()};
        items.push_back({utf8(id), title, subtitle, searchFolded(parts.join(QLatin1Char(' ')))});
    }
    orderByTitle(items, displayLocale);
    return items;
}

std::vector<SearchItem> placeSuggestions(const std::vector<SearchItem>& items) {
    std::vector<QString> ids;
    for (const char* id : kFixedPlaces) {
        ids.push_back(QString::fromLatin1(id));
    }
    return itemsWithIDs(items, ids);
}

ZoneSearchModel::ZoneSearchModel(QObject* parent) : SearchSource(parent) {}

Places* ZoneSearchModel::places() const {
    return places_;
}

void ZoneSearchModel::setPlaces(Places* places) {
    // The added set and the limit note depend on the zone list, so new places also emit changed,
    // which makes the list rebuild its rows.
    if (followPart(this, places_, places, &Places::zoneListChanged)) {
        Q_EMIT placesChanged();
        Q_EMIT changed();
    }
}

DayContext* ZoneSearchModel::days() const {
    return days_;
}

void ZoneSearchModel::setDays(DayContext* days) {
    if (followPart(this, days_, days, &DayContext::calendarChanged)) {
        Q_EMIT daysChanged();
        Q_EMIT changed();
    }
}

Navigation* ZoneSearchModel::navigation() const {
    return navigation_;
}

void ZoneSearchModel::setNavigation(Navigation* navigation) {
    // No row is made from the navigation after build, so a new one emits its own signal but not
    // changed.
    if (rebindPart(this, navigation_, navigation)) {
        Q_EMIT navigationChanged();
    }
}

SchedulingPanel* ZoneSearchModel::panel() const {
    return panel_;
}

void ZoneSearchModel::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

std::set<QString> ZoneSearchModel::added() const {
    std::set<QString> ids;
    if (places_ && days_) {
        // The device's own zone counts as added, so its row can't be picked.
        ids.insert(utf8(days_->calendar().zone().identifier()));
        for (const std::string& id : places_->zoneList().identifiers()) {
            ids.insert(utf8(id));
        }
    }
    return ids;
}

QString ZoneSearchModel::limitNote() const {
    // Without places or days there is no note, as there is no list to measure.
    if (!places_ || !days_ || places_->zoneList().canAdd(days_->calendar().zone())) {
        return {};
    }
    return tr("You can show up to %1 places, including this device.").arg(ZoneList::limit);
}

void ZoneSearchModel::build() {
    // built_ stays false while a part is unset, so build can be called again once all are there.
    if (built_ || !places_ || !days_ || !navigation_) {
        return;
    }
    // One moment serves all items, so their offsets can be compared with each other; the focus
    // day's start stands in when the zone clock gives none.
    const Instant at = places_->zoneClockInstant().value_or(navigation_->focusDateStart());
    items_ = zoneItems(placeZoneIDs(), days_->calendar().localeID(), at);
    built_ = true;
    Q_EMIT changed();
}

void ZoneSearchModel::pick(const QString& id) {
    if (!places_ || !panel_) {
        return;
    }
    // The outcome of the addition is not looked at: the editor closes either way.
    places_->addZone(id);
    panel_->closeEditor();
}

}  // namespace daybrook
