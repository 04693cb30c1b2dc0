#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "days/ViewMode.h"
#include "model/AgendaShown.h"
#include "model/ViewStyle.h"

namespace daybrook {

class AppModel;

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

// What the main window's root view shows and does, read from the model: the calendar view,
// the agenda and the room it takes, the date block of the header, Escape and dropped text.
class RootController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString calendarView READ calendarView NOTIFY changed)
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

    QObject* model() const;
    void setModel(QObject* model);

    CalendarViewKind calendarViewKind() const;
    QString calendarView() const;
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
    void modelChanged();
    void changed();
    // The column's and the agenda's heights, and what follows from them (with any change,
    // which may show or hide the agenda): apart, so that the agenda's own height does not
    // make every other property, the agenda's presence among them, be read again.
    void heightsChanged();

private:
    QPointer<AppModel> model_;
    double columnHeight_ = 600;
    double agendaPaneHeight_ = 0;
};

}  // namespace daybrook
