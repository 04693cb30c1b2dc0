#pragma once

#include <optional>
#include <set>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

namespace daybrook {

class EventHub;
class SchedulingPanel;

// The editor of one calendar set, or of a new one: its name and the calendars it hides,
// kept here until Save. It fills itself from the event service once; a set id that names no
// set any more starts like a new set from the calendars hidden now.
class CalendarSetEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(QString setID READ setID WRITE setSetID NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    // Every calendar as {id, name, color, shown}, in the service's order.
    Q_PROPERTY(QVariantList calendars READ calendars NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool showsDelete READ showsDelete NOTIFY changed)

public:
    explicit CalendarSetEditorModel(QObject* parent = nullptr);

    EventHub* events() const;
    void setEvents(EventHub* events);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    QString setID() const { return setID_.value_or(QString()); }
    // Empty means a new set.
    void setSetID(const QString& id);
    QString name() const { return name_; }
    void setName(const QString& name);
    const std::set<std::string>& hidden() const { return hidden_; }
    QVariantList calendars() const;
    bool canSave() const;
    bool showsDelete() const { return setID_.has_value(); }

    // Fills the name and the hidden calendars, the first time only, so that coming back to
    // the page keeps what was typed and toggled.
    Q_INVOKABLE void load();
    Q_INVOKABLE void toggle(const QString& calendarID);
    // Saves the trimmed name and the hidden calendars and closes; nothing with a blank name.
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel();
    // Deletes without asking and closes.
    Q_INVOKABLE void remove();

Q_SIGNALS:
    void eventsChanged();
    void panelChanged();
    void changed();

private:
    QString trimmedName() const { return name_.trimmed(); }
    void closePage();

    QPointer<EventHub> events_;
    QPointer<SchedulingPanel> panel_;
    std::optional<QString> setID_;
    QString name_;
    std::set<std::string> hidden_;
    bool loaded_ = false;
};

}  // namespace daybrook
