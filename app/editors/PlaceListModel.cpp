/*
 * Turns a zone list, a calendar and a focus day into plain row maps for a list of places, and
 * passes edits on to the objects that own the data. Setting any of those three inputs rebuilds all
 * rows through refresh, the one method that writes them. Moving or removing a place changes
 * nothing here directly: the call goes to places_, and the rows catch up when zoneTextsChanged
 * leads back to refresh.
 */
#include "editors/PlaceListModel.h"

#include "controls/RowMove.h"
#include "editors/ZoneSearchModel.h"
#include "model/DayContext.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/Places.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

namespace {

QVariantMap placeRow(const Zone& zone, Instant at, const std::string& locale) {
    return {{"id", QString::fromStdString(zone.identifier())},
            {"city", QString::fromStdString(ZoneName::city(zone, locale))},
            {"detail", zoneDetailText(zone, at, locale)}};
}

}  // namespace

PlaceListModel::PlaceListModel(QObject* parent) : QObject(parent) {}

Places* PlaceListModel::places() const {
    return places_;
}

void PlaceListModel::setPlaces(Places* places) {
    // The zone texts follow the list, the clock, the focus day and the calendar.
    if (!followPart(this, &PlaceListModel::refresh, places_, places, &Places::zoneTextsChanged)) {
        return;
    }
    refresh();
    Q_EMIT placesChanged();
}

DayContext* PlaceListModel::days() const {
    return days_;
}

void PlaceListModel::setDays(DayContext* days) {
    if (rebindPart(this, days_, days)) {
        refresh();
        Q_EMIT daysChanged();
    }
}

Navigation* PlaceListModel::navigation() const {
    return navigation_;
}

void PlaceListModel::setNavigation(Navigation* navigation) {
    if (rebindPart(this, navigation_, navigation)) {
        refresh();
        Q_EMIT navigationChanged();
    }
}

SchedulingPanel* PlaceListModel::panel() const {
    return panel_;
}

void PlaceListModel::setPanel(SchedulingPanel* panel) {
    // The panel supplies no row data, so a new one needs no refresh.
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

void PlaceListModel::refresh() {
    // Clearing first means that while any of the three inputs is missing the rows are empty and
    // nothing can be added; rowsChanged is sent either way.
    home_.clear();
    userPlaces_.clear();
    canAdd_ = false;
    if (places_ && days_ && navigation_) {
        const Zone& home = days_->calendar().zone();
        const std::string locale = days_->calendar().localeID();
        const Instant at = places_->zoneClockInstant().value_or(navigation_->focusDateStart());
        home_ = placeRow(home, at, locale);
        for (const std::string& id : places_->zoneList().identifiers()) {
            // The device's zone has its own row, so row numbers can differ from list positions: in
            // {A, home, B}, B is row 1 but list position 2.
            if (id == home.identifier()) {
                continue;
            }
            if (const std::optional<Zone> zone = Zone::named(id)) {
                userPlaces_.push_back(placeRow(*zone, at, locale));
            } else {
                // An identifier that names no zone still gets a row with its id, so it keeps its
                // position and can be removed.
                userPlaces_.push_back(QVariantMap{{"id", QString::fromStdString(id)}});
            }
        }
        canAdd_ = places_->zoneList().canAdd(home);
    }
    Q_EMIT rowsChanged();
}

void PlaceListModel::moveRow(int from, int to) {
    if (!places_ || !days_) {
        return;
    }
    // Takes the home identifier as well, because from and to count rows without it.
    if (const std::optional<RowMove> move = zoneListMove(
            places_->zoneList().identifiers(), days_->calendar().zone().identifier(), from, to)) {
        places_->moveZones(move->fromOffsets, move->toOffset);
    }
}

void PlaceListModel::remove(const QString& id) {
    if (places_) {
        places_->removeZone(id);
    }
}

void PlaceListModel::addPlace() {
    if (panel_) {
        panel_->openEditor(EditorPage::plain(EditorPage::Plain::zoneSearch));
    }
}

}  // namespace daybrook
