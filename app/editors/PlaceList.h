#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include "days/ZoneList.h"

namespace daybrook {

class AppModel;

// The places page: this device's place, then the user's places in their order, each with
// its city and its zone's name and offset at the zone clock's moment (the focus day when the
// clock's time does not exist). Rows are maps with "id", "city" and "detail".
class PlaceListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QVariantMap home READ home NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList places READ places NOTIFY rowsChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY rowsChanged)
    Q_PROPERTY(int limit READ limit CONSTANT)

public:
    explicit PlaceListModel(QObject* parent = nullptr);

    QObject* model() const;
    void setModel(QObject* model);
    QVariantMap home() const { return home_; }
    QVariantList places() const { return places_; }
    bool canAdd() const { return canAdd_; }
    static int limit() { return static_cast<int>(ZoneList::limit); }

    // A place row dragged from one row to end at another, both counted among the user's
    // places (this device's row not counted).
    Q_INVOKABLE void moveRow(int from, int to);
    Q_INVOKABLE void remove(const QString& id);
    Q_INVOKABLE void addPlace();

Q_SIGNALS:
    void modelChanged();
    void rowsChanged();

private:
    void refresh();

    QPointer<AppModel> model_;
    QVariantMap home_;
    QVariantList places_;
    bool canAdd_ = false;
};

}  // namespace daybrook
