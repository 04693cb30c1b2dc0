#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include "days/ViewMode.h"
#include "model/AgendaShown.h"
#include "model/ViewStyle.h"

namespace daybrook {

class DayContext;
class DayTexts;
class EventHub;
class Navigation;
class Preferences;
class SchedulingPanel;
class Selection;

// The calendar view the main window shows for the mode and its style.
enum class CalendarViewKind {
    dayTimeline,
    dayDate,
    dayPage,
    weekTimeline,
    weekColumns,
    weekRows,
    weekRowBlocks,
    month,
    year,
    flagList,
    dayList,
};

CalendarViewKind calendarViewFor(ViewMode mode, bool showsTimeline, DayStyle dayStyle,
                                 WeekStyle weekStyle, bool flagFilterOn);

// The agenda's height as the month view leaves room for it: 0 while there is no agenda.
double agendaInset(bool agendaShown, double agendaPaneHeight);
// The tallest the user may drag the agenda in a content column of this height.
double agendaMaxHeight(double columnHeight);

// What Escape does: the first that applies.
enum class EscapeStep { closeEditor, endRange, clearSearch, clearInput };
EscapeStep escapeStepFor(bool showsEditor, bool hasRange, bool showsSearch);

// The file name of the view of each kind, as the root view loads it.
QString viewFileOf(CalendarViewKind kind);
// Where the root view loads the view of each kind from.
QUrl viewUrlOf(CalendarViewKind kind);
// The kind of view the preferences show; the flag filter shows the flagged days' list.
CalendarViewKind calendarViewKindOf(const Preferences& preferences, bool flagFilterOn);

// What the main window's root view shows and does, read from the model's parts: the calendar
// view, the agenda and the room it takes, the date block of the header, Escape and dropped text.
class RootController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/Preferences.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_MOC_INCLUDE("model/Selection.h")
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(daybrook::Preferences* preferences READ preferences WRITE setPreferences NOTIFY
                   preferencesChanged)
    Q_PROPERTY(daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY
                   navigationChanged)
    Q_PROPERTY(
        daybrook::Selection* selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY textsChanged)
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(QString calendarView READ calendarView NOTIFY changed)
    Q_PROPERTY(QUrl calendarViewUrl READ calendarViewUrl NOTIFY changed)
    // Changes exactly when the calendar view must be made anew: its file, or the week rows'
    // blocks style, which the rows view takes only when it is made.
    Q_PROPERTY(QString calendarViewKey READ calendarViewKey NOTIFY changed)
    Q_PROPERTY(bool showsRowBlocks READ showsRowBlocks NOTIFY changed)
    Q_PROPERTY(bool showsAgenda READ agendaShown NOTIFY changed)
    Q_PROPERTY(double columnHeight MEMBER columnHeight_ NOTIFY heightsChanged)
    Q_PROPERTY(double agendaPaneHeight MEMBER agendaPaneHeight_ NOTIFY heightsChanged)
    Q_PROPERTY(double agendaInset READ inset NOTIFY heightsChanged)
    Q_PROPERTY(double agendaMaxHeight READ maxHeight NOTIFY heightsChanged)
    Q_PROPERTY(QStringList weekDays READ weekDays NOTIFY changed)
    Q_PROPERTY(bool showsDateBlock READ showsDateBlock NOTIFY changed)
    Q_PROPERTY(QString dateBlockText READ dateBlockText NOTIFY changed)
    Q_PROPERTY(QString relativeDayText READ relativeDayText NOTIFY changed)

public:
    explicit RootController(QObject* parent = nullptr);

    DayContext* days() const;
    void setDays(DayContext* days);
    Preferences* preferences() const;
    void setPreferences(Preferences* preferences);
    Navigation* navigation() const;
    void setNavigation(Navigation* navigation);
    Selection* selection() const;
    void setSelection(Selection* selection);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);
    EventHub* events() const;
    void setEvents(EventHub* events);

    CalendarViewKind calendarViewKind() const;
    QString calendarView() const;
    QUrl calendarViewUrl() const;
    QString calendarViewKey() const;
    bool showsRowBlocks() const;
    bool agendaShown() const;
    double inset() const;
    double maxHeight() const;
    // The seven day keys of the focus day's week row, from the calendar's first weekday.
    QStringList weekDays() const;
    bool showsDateBlock() const;
    // The focus day with its wide weekday, short month and day ("Tuesday, Dec 15").
    QString dateBlockText() const;
    QString relativeDayText() const;

    // Does the first of: close the editor page, end the range, clear the search, clear the
    // scheduling input.
    Q_INVOKABLE void escape();
    // Checks the first dropped text like a pasted message; false (refused) without one.
    Q_INVOKABLE bool drop(const QStringList& texts);

Q_SIGNALS:
    void daysChanged();
    void preferencesChanged();
    void navigationChanged();
    void selectionChanged();
    void panelChanged();
    void textsChanged();
    void eventsChanged();
    void changed();
    // The column's and the agenda's heights, and what follows from them (with any change,
    // which may show or hide the agenda): apart, so that the agenda's own height does not
    // make every other property, the agenda's presence among them, be read again.
    void heightsChanged();

private:
    QPointer<DayContext> days_;
    QPointer<Preferences> preferences_;
    QPointer<Navigation> navigation_;
    QPointer<Selection> selection_;
    QPointer<SchedulingPanel> panel_;
    QPointer<DayTexts> texts_;
    QPointer<EventHub> events_;
    double columnHeight_ = 600;
    double agendaPaneHeight_ = 0;
};

}  // namespace daybrook
