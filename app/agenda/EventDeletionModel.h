#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "ics/Occurrence.h"
#include "model/PanelContent.h"

namespace daybrook {

class EventHub;
class SchedulingPanel;

// The confirmation of a requested deletion (the event service's pending deletion): its
// title, message and choices, and what a choice does. The main window attaches it twice;
// only the active attachment presents it.
class EventDeletionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setActive NOTIFY changed)
    Q_PROPERTY(bool presented READ presented NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // Empty when the event does not repeat.
    Q_PROPERTY(QString message READ message NOTIFY changed)
    // The destructive choices, in order: {title, futureEvents}.
    Q_PROPERTY(QVariantList choices READ choiceItems NOTIFY changed)
    // Why the last choice failed; empty until one did.
    Q_PROPERTY(QString failure READ failure NOTIFY changed)

public:
    struct Choice {
        QString title;
        bool futureEvents = true;
        bool operator==(const Choice&) const = default;
    };

    explicit EventDeletionModel(QObject* parent = nullptr);

    static std::vector<Choice> choices(const std::optional<Occurrence>& pending);
    // Whether the panel shows a page about the deleted occurrence, which must then go.
    static bool showsPageAbout(const PanelContent& panel, const std::string& occurrenceID);
    // Deletes, returns the panel to the day when it showed a page about the occurrence, and
    // clears the request. A failure keeps the event and the request, and gives why.
    static std::optional<QString> confirm(EventHub& events, SchedulingPanel& panel,
                                          const Occurrence& occurrence, bool futureEvents);

    EventHub* events() const;
    void setEvents(EventHub* events);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    bool isActive() const { return isActive_; }
    void setActive(bool active);
    bool presented() const;
    QString title() const;
    QString message() const;
    QVariantList choiceItems() const;
    const QString& failure() const { return failure_; }

    // The choice at the index; nothing when none is pending or the index is out of range. A
    // failed choice leaves the dialog open with the failure.
    Q_INVOKABLE void choose(int index);
    // Closed without a choice.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void eventsChanged();
    void panelChanged();
    void changed();

private:
    const std::optional<Occurrence>& pending() const;

    void setFailure(QString failure);

    QPointer<EventHub> events_;
    QPointer<SchedulingPanel> panel_;
    bool isActive_ = false;
    QString failure_;
};

}  // namespace daybrook
