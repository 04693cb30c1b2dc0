#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantList>

namespace daybrook {

class EventHub;
class SchedulingPanel;

// The items of the calendar display menu: "Standard", "Don’t Show", then the saved sets (or
// "Other…" while there is none), with their checks and the menu's symbol. Choosing a checked
// item changes nothing, except "Don’t Show", which shows the events again.
class CalendarDisplayItems : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    // Where "Other…" opens the editor of a new set.
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(bool standardChecked READ standardChecked NOTIFY changed)
    Q_PROPERTY(bool concealed READ concealed NOTIFY changed)
    // Each set as {id, name, checked}, in stored order; empty while there is none.
    Q_PROPERTY(QVariantList sets READ sets NOTIFY changed)

public:
    explicit CalendarDisplayItems(QObject* parent = nullptr);

    EventHub* events() const;
    void setEvents(EventHub* events);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);

    QString symbol() const;
    bool standardChecked() const;
    bool concealed() const;
    QVariantList sets() const;

    Q_INVOKABLE void chooseStandard();
    Q_INVOKABLE void toggleConcealed();
    Q_INVOKABLE void chooseSet(const QString& id);
    // "Other…": the editor of a new set.
    Q_INVOKABLE void makeSet();

Q_SIGNALS:
    void eventsChanged();
    void panelChanged();
    void changed();

private:
    QPointer<EventHub> events_;
    QPointer<SchedulingPanel> panel_;
};

}  // namespace daybrook
