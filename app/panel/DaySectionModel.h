#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "days/DaySpan.h"
#include "days/Instant.h"
#include "text/RelativeOffset.h"

namespace daybrook {

class DayContext;
class DaysOff;
class DayTexts;
class Navigation;
class SchedulingPanel;
class Selection;

// A label and its value, one line of the day's or the range's facts.
struct FactLine {
    QString label;
    QString value;
    bool carriesHolidayNote = false;  // the holiday note follows this line
    bool operator==(const FactLine&) const = default;
};

// What a count says of the holidays it left out: how many (empty when none) and whether part
// of the counted period lies outside the holiday list's years (empty when it does not).
struct HolidayNoteTexts {
    QString excluded;
    QString incomplete;
    bool operator==(const HolidayNoteTexts&) const = default;
};

HolidayNoteTexts holidayNoteTexts(const DaysOff& daysOff, const DaySpan& span);
// The focused day counted from today: "From today", then with a distance "Weekdays only",
// from a week on "Duration", and "Week number".
std::vector<FactLine> dayFacts(const DayContext& days, const Selection& selection,
                               const DayTexts& texts, const DayKey& focus);
// The note for a focused day whose year the holiday list does not cover; empty otherwise.
QString holidayCoverageNote(const Selection& selection, const DayTexts& texts, const DayKey& focus);
// The six quick steps, a month, a week and a day back and forward.
const std::vector<RelativeOffset>& quickSteps();

// The focused day as the scheduling column shows it: the summary, the label lines, the quick
// steps and the facts counted from today. Everything follows the focused day, today, the
// calendar, the flags and the days off.
class DaySectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DaysOff.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_MOC_INCLUDE("model/Selection.h")
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY partsChanged)
    Q_PROPERTY(daybrook::DaysOff* daysOff READ daysOff WRITE setDaysOff NOTIFY partsChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY partsChanged)
    Q_PROPERTY(
        daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY partsChanged)
    Q_PROPERTY(daybrook::Selection* selection READ selection WRITE setSelection NOTIFY partsChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY partsChanged)
    Q_PROPERTY(QString weekdayText READ weekdayText NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(bool isToday READ isToday NOTIFY changed)
    Q_PROPERTY(bool isFlagged READ isFlagged NOTIFY changed)
    // {id, text, entryID, canEdit}: canEdit for the user's own days off while their file can
    // be written.
    Q_PROPERTY(QVariantList labelLines READ labelLines NOTIFY changed)
    // {label, value, carriesHolidayNote}, in order.
    Q_PROPERTY(QVariantList facts READ facts NOTIFY changed)
    // The holiday note sits right after "Weekdays only" and is there only with it.
    Q_PROPERTY(QString holidayExcludedText READ holidayExcludedText NOTIFY changed)
    Q_PROPERTY(QString holidayIncompleteText READ holidayIncompleteText NOTIFY changed)
    Q_PROPERTY(QString coverageNote READ coverageNote NOTIFY changed)
    // {label, help}: "-1m" … "+1m" with "1 month ago" … "in 1 month".
    Q_PROPERTY(QVariantList quickSteps READ quickStepItems NOTIFY changed)

public:
    explicit DaySectionModel(QObject* parent = nullptr);

    DayContext* days() const { return days_; }
    void setDays(DayContext* days);
    DaysOff* daysOff() const { return daysOff_; }
    void setDaysOff(DaysOff* daysOff);
    DayTexts* texts() const { return texts_; }
    void setTexts(DayTexts* texts);
    Navigation* navigation() const { return navigation_; }
    void setNavigation(Navigation* navigation);
    Selection* selection() const { return selection_; }
    void setSelection(Selection* selection);
    SchedulingPanel* panel() const { return panel_; }
    void setPanel(SchedulingPanel* panel);
    QString weekdayText() const;
    QString dateText() const;
    bool isToday() const;
    bool isFlagged() const;
    QVariantList labelLines() const;
    QVariantList facts() const;
    QString holidayExcludedText() const;
    QString holidayIncompleteText() const;
    QString coverageNote() const;
    QVariantList quickStepItems() const;

    Q_INVOKABLE void toggleFlag();
    Q_INVOKABLE void editDayOff(const QString& entryID);
    Q_INVOKABLE void takeStep(int index);

Q_SIGNALS:
    void partsChanged();
    void changed();

private:
    // The parts every text of the section reads.
    bool hasParts() const;
    const DayKey& focus() const;
    HolidayNoteTexts todayNote() const;
    void partChanged();

    QPointer<DayContext> days_;
    QPointer<DaysOff> daysOff_;
    QPointer<DayTexts> texts_;
    QPointer<Navigation> navigation_;
    QPointer<Selection> selection_;
    QPointer<SchedulingPanel> panel_;
};

}  // namespace daybrook
