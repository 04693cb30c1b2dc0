#pragma once

#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include "events/CalendarInfo.h"
#include "ics/Occurrence.h"

namespace daybrook {

class CopyTexts;
class DayTexts;
class EventHub;
class SchedulingPanel;

// The context menu of one occurrence: what it offers, the colour choices, and what each item
// does. Items are named by kind ("color", "separator", "showDetails", "edit", "duplicate",
// "copy", "delete"); nothing is ever shown disabled, an item that does not apply is left out.
class EventMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/CopyTexts.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY textsChanged)
    Q_PROPERTY(
        daybrook::CopyTexts* copyTexts READ copyTexts WRITE setCopyTexts NOTIFY copyTextsChanged)
    Q_PROPERTY(
        QString occurrenceID READ occurrenceID WRITE setOccurrenceID NOTIFY occurrenceIDChanged)
    // Told only when it turns: the menu's items take their shape from it, and a menu whose row
    // is being made again must not be reshaped by every reload.
    Q_PROPERTY(bool editable READ editable NOTIFY editableChanged)
    Q_PROPERTY(QStringList items READ itemNames NOTIFY editableChanged)
    // The colour choices: {value, title, color}; "Calendar Color" (value "") first.
    Q_PROPERTY(QVariantList swatches READ swatches NOTIFY changed)
    // The marked choice; -1 when the event's own colour is none of them.
    Q_PROPERTY(int selectedSwatch READ selectedSwatch NOTIFY changed)

public:
    explicit EventMenuModel(QObject* parent = nullptr);

    // An occurrence can be changed when its calendar is known and writable and it has no
    // invitees.
    static bool isEditable(const EventHub& events, const Occurrence& occurrence);
    static QStringList items(bool editable);
    // "Calendar Color" in the calendar's colour (blue for a calendar not found), then the
    // palette.
    static QVariantList swatchesFor(const std::optional<CalendarInfo>& calendar);

    EventHub* events() const;
    void setEvents(EventHub* events);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);
    CopyTexts* copyTexts() const;
    void setCopyTexts(CopyTexts* copyTexts);
    const QString& occurrenceID() const { return occurrenceID_; }
    void setOccurrenceID(const QString& id);

    bool editable() const;
    QStringList itemNames() const { return items(editable()); }
    QVariantList swatches() const;
    int selectedSwatch() const;

    Q_INVOKABLE void showDetails();
    Q_INVOKABLE void edit();
    Q_INVOKABLE void duplicate();
    Q_INVOKABLE void copy();
    // Asks for the deletion; the deletion dialog confirms it.
    Q_INVOKABLE void requestDelete();
    // "" removes the event's own colour; any other value names one.
    Q_INVOKABLE void chooseColor(const QString& value);

Q_SIGNALS:
    void eventsChanged();
    void panelChanged();
    void textsChanged();
    void copyTextsChanged();
    void occurrenceIDChanged();
    void changed();
    void editableChanged();

private:
    // Tells of a change of the occurrence or its calendars.
    void refresh();

    std::optional<Occurrence> occurrence() const;

    QPointer<EventHub> events_;
    QPointer<SchedulingPanel> panel_;
    QPointer<DayTexts> texts_;
    QPointer<CopyTexts> copyTexts_;
    QString occurrenceID_;
    bool wasEditable_ = false;
};

}  // namespace daybrook
