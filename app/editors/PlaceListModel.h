#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include "days/ZoneList.h"

namespace daybrook {

class DayContext;
class Navigation;
class Places;
class SchedulingPanel;

// The places page: this device's place, then the user's places in their order, each with
// its city and its zone's name and offset at the zone clock's moment (the focus day when the
// clock's time does not exist). Rows are maps with "id", "city" and "detail".
class PlaceListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/Places.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::Places* places READ places WRITE setPlaces NOTIFY placesChanged)
    // This device's place is the calendar's zone; the names are in the calendar's locale.
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    // The focus day is the moment of the rows while the zone clock's time does not exist.
    Q_PROPERTY(daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY
                   navigationChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(QVariantMap home READ home NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList userPlaces READ userPlaces NOTIFY rowsChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY rowsChanged)
    Q_PROPERTY(int limit READ limit CONSTANT)

public:
    explicit PlaceListModel(QObject* parent = nullptr);

    Places* places() const;
    void setPlaces(Places* places);
    DayContext* days() const;
    void setDays(DayContext* days);
    Navigation* navigation() const;
    void setNavigation(Navigation* navigation);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    QVariantMap home() const { return home_; }
    QVariantList userPlaces() const { return userPlaces_; }
    bool canAdd() const { return canAdd_; }
    static int limit() { return static_cast<int>(ZoneList::limit); }

    // A place row dragged from one row to end at another, both counted among the user's
    // places (this device's row not counted).
    Q_INVOKABLE void moveRow(int from, int to);
    Q_INVOKABLE void remove(const QString& id);
    Q_INVOKABLE void addPlace();

Q_SIGNALS:
    void placesChanged();
    void daysChanged();
    void navigationChanged();
    void panelChanged();
    void rowsChanged();

private:
    void refresh();

    QPointer<Places> places_;
    QPointer<DayContext> days_;
    QPointer<Navigation> navigation_;
    QPointer<SchedulingPanel> panel_;
    QVariantMap home_;
    QVariantList userPlaces_;
    bool canAdd_ = false;
};

}  // namespace daybrook
