#pragma once

#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "events/CalendarInfo.h"
#include "ics/Occurrence.h"

namespace daybrook {

class CopyTexts;
class DayContext;
class DayTextFormats;
class DayTexts;
class EventHub;
class Places;
class Preferences;
class SchedulingPanel;
class Selection;

// The event detail page: one loaded occurrence read-only, with its days, time, repetition,
// times in the user's other places, location and notes, and the few changes that need no
// editor (flag, colour, duplicate, copy, delete). Everything is read again whenever the
// event window, the calendars, the flags or the places change, so the page falls back to
// its "no longer in the calendar" text as soon as the occurrence leaves the window.
class EventDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/CopyTexts.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Places.h")
    Q_MOC_INCLUDE("model/Preferences.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_MOC_INCLUDE("model/Selection.h")

    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY textsChanged)
    // The flags of the event's first day.
    Q_PROPERTY(
        daybrook::Selection* selection READ selection WRITE setSelection NOTIFY selectionChanged)
    // The other places, shown when the preferences ask for them.
    Q_PROPERTY(daybrook::Places* places READ places WRITE setPlaces NOTIFY placesChanged)
    Q_PROPERTY(daybrook::Preferences* preferences READ preferences WRITE setPreferences NOTIFY
                   preferencesChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(
        daybrook::CopyTexts* copyTexts READ copyTexts WRITE setCopyTexts NOTIFY copyTextsChanged)
    Q_PROPERTY(QString occurrenceID READ occurrenceID WRITE setOccurrenceID NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    // Gone, or out of reach while its calendar service doesn't answer.
    Q_PROPERTY(QString missingText READ missingText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool hasCalendar READ hasCalendar NOTIFY changed)
    Q_PROPERTY(QString calendarName READ calendarName NOTIFY changed)
    Q_PROPERTY(QColor calendarColor READ calendarColor NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    // Empty for an all-day occurrence.
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    // Empty unless the event repeats.
    Q_PROPERTY(QString repeatText READ repeatText NOTIFY changed)
    Q_PROPERTY(QString firstDay READ firstDay NOTIFY changed)
    Q_PROPERTY(bool showsFlag READ showsFlag NOTIFY changed)
    Q_PROPERTY(bool isFlagged READ isFlagged NOTIFY changed)
    // {id, name, date, time}: the start (and end) in each other place; date only when that
    // place is on another day.
    Q_PROPERTY(QVariantList zoneRows READ zoneRows NOTIFY changed)
    Q_PROPERTY(QString location READ location NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    Q_PROPERTY(bool isChangeable READ isChangeable NOTIFY changed)
    Q_PROPERTY(QString noteText READ noteText NOTIFY changed)
    Q_PROPERTY(QVariantList swatches READ swatches NOTIFY changed)
    // The header's Edit: loaded, in a known writable calendar, without invitees.
    Q_PROPERTY(bool canEdit READ isChangeable NOTIFY changed)

public:
    explicit EventDetailModel(QObject* parent = nullptr);
    ~EventDetailModel() override;

    EventHub* events() const;
    void setEvents(EventHub* events);
    DayContext* days() const;
    void setDays(DayContext* days);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);
    Selection* selection() const;
    void setSelection(Selection* selection);
    Places* places() const;
    void setPlaces(Places* places);
    Preferences* preferences() const;
    void setPreferences(Preferences* preferences);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    CopyTexts* copyTexts() const;
    void setCopyTexts(CopyTexts* copyTexts);
    QString occurrenceID() const { return occurrenceID_; }
    void setOccurrenceID(const QString& id);

    const std::optional<Occurrence>& occurrence() const { return occurrence_; }
    bool found() const { return occurrence_.has_value(); }
    QString missingText() const;
    QString title() const;
    bool hasCalendar() const { return calendar_.has_value(); }
    QString calendarName() const;
    QColor calendarColor() const;
    QString dateText() const;
    QString timeText() const;
    QString repeatText() const;
    QString firstDay() const;
    bool showsFlag() const;
    bool isFlagged() const;
    QVariantList zoneRows() const;
    QString location() const;
    QString notes() const;
    bool hasInvitees() const;
    bool isChangeable() const;
    QString noteText() const;
    QVariantList swatches() const;
    // The occurrence as plain text: its title, its day or days and, when timed, its time.
    QString copyText() const;

    Q_INVOKABLE void toggleFlag();
    // "" for the calendar's colour.
    Q_INVOKABLE void chooseColor(const QString& name);
    // Opens the "Duplicate To" page with no day chosen.
    Q_INVOKABLE void duplicate();
    // Replaces the clipboard with the copy text.
    Q_INVOKABLE void copy();
    // Raises the deletion dialog.
    Q_INVOKABLE void requestDelete();

Q_SIGNALS:
    void eventsChanged();
    void daysChanged();
    void textsChanged();
    void selectionChanged();
    void placesChanged();
    void preferencesChanged();
    void panelChanged();
    void copyTextsChanged();
    void changed();

private:
    // Takes another part, reads everything again when the part's signals say so.
    template <typename Part, typename... Signals>
    void takePart(QPointer<Part>& current, Part* next, void (EventDetailModel::*announce)(),
                  Signals... signals);
    void refresh();
    std::optional<Instant> firstDate() const;

    QPointer<EventHub> events_;
    QPointer<DayContext> days_;
    QPointer<DayTexts> texts_;
    QPointer<Selection> selection_;
    QPointer<Places> places_;
    QPointer<Preferences> preferences_;
    QPointer<SchedulingPanel> panel_;
    QPointer<CopyTexts> copyTexts_;
    QString occurrenceID_;
    std::optional<Occurrence> occurrence_;
    std::optional<CalendarInfo> calendar_;
    std::unique_ptr<DayTextFormats> formats_;
};

}  // namespace daybrook
