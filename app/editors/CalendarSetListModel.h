#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

namespace daybrook {

class EventHub;
class SchedulingPanel;

// The calendar sets page: each saved set with the number of calendars it shows and whether
// it is the one shown now; a click applies a set and the page stays.
class CalendarSetListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    // {id, name, countText, isActive}, in stored order.
    Q_PROPERTY(QVariantList sets READ sets NOTIFY changed)
    // Without calendars a new set has nothing to choose from.
    Q_PROPERTY(bool hasCalendars READ hasCalendars NOTIFY changed)

public:
    explicit CalendarSetListModel(QObject* parent = nullptr);

    EventHub* events() const;
    void setEvents(EventHub* events);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    QVariantList sets() const;
    bool hasCalendars() const;

    Q_INVOKABLE void apply(const QString& id);
    Q_INVOKABLE void edit(const QString& id);
    Q_INVOKABLE void addSet();

Q_SIGNALS:
    void eventsChanged();
    void panelChanged();
    void changed();

private:
    QPointer<EventHub> events_;
    QPointer<SchedulingPanel> panel_;
};

}  // namespace daybrook
