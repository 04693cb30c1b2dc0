#pragma once

#include <string_view>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

namespace daybrook {

class EventHub;
class SchedulingPanel;

// The occurrence may be changed here: it is loaded, its calendar is known and writable, and
// it has no invitees (a meeting of the device calendars is answered, not edited).
bool mayEditOccurrence(const EventHub& events, std::string_view occurrenceID);

// The right-hand part of the event page's header: "Edit" while the occurrence may be edited.
class EventEditRule : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(QString occurrenceID READ occurrenceID WRITE setOccurrenceID NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)

public:
    explicit EventEditRule(QObject* parent = nullptr);

    EventHub* events() const;
    void setEvents(EventHub* events);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    QString occurrenceID() const { return occurrenceID_; }
    void setOccurrenceID(const QString& id);
    bool canEdit() const { return canEdit_; }

    // Opens the event editor on the occurrence.
    Q_INVOKABLE void edit();

Q_SIGNALS:
    void eventsChanged();
    void panelChanged();
    void changed();

private:
    void refresh();

    QPointer<EventHub> events_;
    QPointer<SchedulingPanel> panel_;
    QString occurrenceID_;
    bool canEdit_ = false;
};

}  // namespace daybrook
