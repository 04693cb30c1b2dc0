#pragma once

#include <string_view>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "model/PanelContent.h"

namespace daybrook {

class DayContext;
class EventHub;
class SchedulingPanel;

// The header title of an editor page: "Edit Format", "New Event", "Places", …
QString editorPageTitle(const EditorPage& page);
// The event editor's save button: "Add", "Save", or "Add %n Events" while duplicating onto
// chosen days; empty for every other page.
QString editorSaveTitle(const EditorPage& page, int duplicateTargetCount);
// The file name (without ".qml") of the view that shows the page.
QString editorPageView(const EditorPage& page);
// What the page view is given besides the model, under the names the pages declare:
// formatID, entryID, occurrenceID, target, calendarID or setID. Absent identifiers are
// empty texts. The event editor's target is a map of its kind ("new", "edit", "duplicate")
// and its id (the day key of a new event, else the occurrence id).
QVariantMap editorPageArguments(const EditorPage& page);
// The occurrence may be changed here: it is loaded, its calendar is known and writable, and
// it has no invitees (a meeting of the device calendars is answered, not edited).
bool mayEditOccurrence(const EventHub& events, std::string_view occurrenceID);

// What the editor panel shows of the open page: its title, the save button's title, which
// view with which arguments. `opened` rises each time another page opens (also going back to
// a page), so the host starts the page view afresh. A page shows once both the panel and the
// days are given, since its arguments are read in the days' calendar.
class EditorPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(QString pageKind READ pageKind NOTIFY pageChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY pageChanged)
    Q_PROPERTY(QString pageView READ pageView NOTIFY pageChanged)
    Q_PROPERTY(QVariantMap pageArguments READ pageArguments NOTIFY pageChanged)
    Q_PROPERTY(bool isEventEditor READ isEventEditor NOTIFY pageChanged)
    Q_PROPERTY(QString occurrenceID READ occurrenceID NOTIFY pageChanged)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY saveTitleChanged)
    Q_PROPERTY(int opened READ opened NOTIFY pageChanged)

public:
    explicit EditorPanelModel(QObject* parent = nullptr);

    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    DayContext* days() const;
    void setDays(DayContext* days);
    QString pageKind() const;
    QString pageTitle() const;
    QString pageView() const;
    QVariantMap pageArguments() const;
    bool isEventEditor() const;
    // The occurrence of the "Event" page; empty on every other page.
    QString occurrenceID() const;
    QString saveTitle() const;
    int opened() const { return opened_; }

    // The back and cancel buttons: the model decides where to.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void panelChanged();
    void daysChanged();
    void pageChanged();
    void saveTitleChanged();

private:
    void refresh();
    const EditorPage* page() const;

    QPointer<SchedulingPanel> panel_;
    QPointer<DayContext> days_;
    std::optional<EditorPage> shown_;
    int opened_ = 0;
};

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
