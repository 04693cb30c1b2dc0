/*
 * Keeps the rows for the home zone and the user's other zones, and passes moves, removals and the
 * wish to add a place on to the application model. refresh() rebuilds all rows together, when the
 * model is set and whenever the zone texts change. The editing methods don't touch the rows
 * themselves; new rows come only from a refresh.
 */
#include "editors/PlaceList.h"

#include "controls/RowMove.h"
#include "editors/ZoneSearch.h"
#include "model/AppModel.h"
#include "model/ModelBinding.h"

namespace daybrook {

namespace {

QVariantMap placeRow(const Zone& zone, Instant at, const std::string& locale) {
    return {{"id", QString::fromStdString(zone.identifier())},
            {"city", QString::fromStdString(ZoneName::city(zone, locale))},
            {"detail", zoneDetailText(zone, at, locale)}};
}

}  // namespace

PlaceListModel::PlaceListModel(QObject* parent) : QObject(parent) {}

QObject* PlaceListModel::model() const {
    return model_;
}

void PlaceListModel::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        connect(model_->places(), &Places::zoneTextsChanged, this, &PlaceListModel::refresh);
    }
    // The rows are rebuilt before modelChanged, so a reader reacting to that signal already finds
    // the new model's rows.
    refresh();
    Q_EMIT modelChanged();
}

// Everything is cleared first, so without a model the page gets empty rows and cannot add a place.
void PlaceListModel::refresh() {
    home_.clear();
    places_.clear();
    canAdd_ = false;
    if (model_) {
        const Zone& home = model_->calendar().zone();
        const std::string locale = model_->texts()->modelLocaleID();
        const Instant at =
            model_->places()->zoneClockInstant().value_or(model_->navigation()->focusDate());
        home_ = placeRow(home, at, locale);
        for (const std::string& id : model_->places()->zoneList().identifiers()) {
            // The home zone has a row of its own. Leaving it out here shifts the row numbers
            // against the stored list: with A, home, B stored, B is row 1 but stands at index 2.
            if (id == home.identifier()) {
                continue;
            }
            if (const std::optional<Zone> zone = Zone::named(id)) {
                places_.push_back(placeRow(*zone, at, locale));
            } else {
                // An identifier that names no zone still gets a row, with its id alone, so it can
                // be removed and the rows after it keep their numbers.
                places_.push_back(QVariantMap{{"id", QString::fromStdString(id)}});
            }
        }
        canAdd_ = model_->places()->zoneList().canAdd(home);
    }
    Q_EMIT rowsChanged();
}

void PlaceListModel::moveRow(int from, int to) {
    if (!model_) {
        return;
    }
    // Row numbers leave out the home zone, so zoneListMove is given its identifier to translate
    // them into offsets in the stored list. Without a result nothing is moved.
    if (const std::optional<RowMove> move =
            zoneListMove(model_->places()->zoneList().identifiers(),
                         model_->calendar().zone().identifier(), from, to)) {
        model_->places()->moveZones(move->fromOffsets, move->toOffset);
    }
}

void PlaceListModel::remove(const QString& id) {
    if (model_) {
        model_->places()->removeZone(id);
    }
}

void PlaceListModel::addPlace() {
    if (model_) {
        model_->panel()->openEditor(EditorPage::plain(EditorPage::Plain::zoneSearch));
    }
}

}  // namespace daybrook
