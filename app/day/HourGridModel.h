#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "days/Calendar.h"
#include "days/DayKey.h"
#include "days/Instant.h"
#include "ics/Occurrence.h"

namespace daybrook {

class DayContext;
class DayTextFormats;
class DayTexts;
class EventHub;
class Navigation;
class Preferences;
class SchedulingPanel;
class Selection;

// The occurrence's colour as "#rrggbb"; empty when it has none, for the view's own blue.
QString occurrenceColorText(const EventHub& events, const Occurrence& occurrence);

// Where the hour timeline puts things, in points.
struct HourGridLayout {
    static constexpr double kGutter = 64;
    static constexpr double kMinimumHourHeight = 26;
    static constexpr double kMaximumHourHeight = 150;
    static constexpr double kBottomSpace = 12;
    static constexpr double kShortestBox = 14;

    struct Box {
        std::string id;
        int64_t start = 0;  // minutes of the day
        int64_t end = 0;
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        bool operator==(const Box&) const = default;
    };

    // How many of a day's all-day events show as chips, and the count behind "+n" (0: none).
    // Three still fit, so "+1" never shows: it would take the room of the chip it hides.
    struct AllDayCell {
        int chips = 0;
        int more = 0;
        bool operator==(const AllDayCell&) const = default;
    };

    static double dayWidth(double layerWidth, std::size_t dayCount);
    // The boxes of the timed occurrences of the day in column `dayIndex`, in drawing order.
    // Two occurrences with one id draw the first.
    static std::vector<Box> dayBoxes(const std::vector<Occurrence>& occurrences, const DayKey& day,
                                     const Calendar& calendar, std::size_t dayIndex,
                                     double dayWidth, double hourHeight);
    static AllDayCell allDayCell(std::size_t count);
    // The hour row brought to the top when the timeline comes on screen.
    static int firstScrollHour(int currentHour);
    // The current-time line: wall-clock hours and minutes of `now` in the calendar.
    static double markerY(Instant now, const Calendar& calendar, double hourHeight);
    // The labels of the 24 hour rows. They name wall-clock hours, formatted on a fixed day
    // without a clock change: counting hours from today's midnight would be an hour off on
    // the rest of a day whose clock went forward or back.
    static QStringList hourLabels(DayTextFormats& formats, const std::string& localeID);
};

// The hour timeline's content for the days it shows: header days, the all-day row, the
// timed boxes of every column, the hour labels and the current-time marker. The view lays
// these out and binds; every change of the model, the events or the width redraws them.
class HourGridModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/Preferences.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_MOC_INCLUDE("model/Selection.h")
    Q_PROPERTY(daybrook::DayContext* dayContext READ dayContext WRITE setDayContext NOTIFY
                   dayContextChanged)
    Q_PROPERTY(daybrook::Preferences* preferences READ preferences WRITE setPreferences NOTIFY
                   preferencesChanged)
    Q_PROPERTY(daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY
                   navigationChanged)
    Q_PROPERTY(
        daybrook::Selection* selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY textsChanged)
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(QStringList days READ days WRITE setDays NOTIFY daysChanged)
    // The width of the timeline layer, gutter included.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)

    // The header's day keys: the days shown, or the whole week of a single day shown.
    Q_PROPERTY(QStringList headerDays READ headerDays NOTIFY contentChanged)
    Q_PROPERTY(bool showsAllDayRow READ showsAllDayRow NOTIFY contentChanged)
    // Per day: {day, chips: [{id, title, color, accessibleName}], more: "+n" or ""}.
    Q_PROPERTY(QVariantList allDayCells READ allDayCells NOTIFY contentChanged)
    // {id, day, x, y, width, height, title, timeText, color, showsTime, titleLines,
    // accessibleName}.
    Q_PROPERTY(QVariantList boxes READ boxes NOTIFY contentChanged)
    Q_PROPERTY(QStringList hourLabels READ hourLabels NOTIFY contentChanged)
    Q_PROPERTY(double hourHeight READ hourHeight NOTIFY contentChanged)
    Q_PROPERTY(double dayWidth READ dayWidth NOTIFY contentChanged)
    // Today's column, or -1 when the days shown do not hold today.
    Q_PROPERTY(int markerColumn READ markerColumn NOTIFY contentChanged)
    Q_PROPERTY(double markerY READ markerY NOTIFY markerChanged)

public:
    explicit HourGridModel(QObject* parent = nullptr);
    ~HourGridModel() override;

    DayContext* dayContext() const;
    void setDayContext(DayContext* dayContext);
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
    const QStringList& days() const { return days_; }
    void setDays(const QStringList& days);
    double width() const { return width_; }
    void setWidth(double width);

    const QStringList& headerDays() const { return headerDays_; }
    bool showsAllDayRow() const { return showsAllDayRow_; }
    const QVariantList& allDayCells() const { return allDayCells_; }
    const QVariantList& boxes() const { return boxes_; }
    const QStringList& hourLabels() const { return hourLabels_; }
    double hourHeight() const;
    double dayWidth() const;
    int markerColumn() const { return markerColumn_; }
    double markerY() const { return markerY_; }

    // Reads the clock again; the view calls it every minute while the marker shows.
    Q_INVOKABLE void refreshMarker();
    Q_INVOKABLE int firstScrollHour() const;
    // A click on empty time: the day's tap rule, never a new event.
    Q_INVOKABLE void selectDay(const QString& dayKey);
    Q_INVOKABLE void openEvent(const QString& occurrenceID, const QString& dayKey);

Q_SIGNALS:
    void dayContextChanged();
    void preferencesChanged();
    void navigationChanged();
    void selectionChanged();
    void panelChanged();
    void textsChanged();
    void eventsChanged();
    void daysChanged();
    void widthChanged();
    void contentChanged();
    void markerChanged();

private:
    // The timeline is drawn only with the parts it reads: the days, the preferences, the texts
    // and the events.
    bool drawsContent() const;
    void rebuild();
    std::vector<DayKey> dayKeys() const;
    const Occurrence* findOccurrence(const QString& occurrenceID, const DayKey& day) const;

    QPointer<DayContext> dayContext_;
    QPointer<Preferences> preferences_;
    QPointer<Navigation> navigation_;
    QPointer<Selection> selection_;
    QPointer<SchedulingPanel> panel_;
    QPointer<DayTexts> texts_;
    QPointer<EventHub> events_;
    std::unique_ptr<DayTextFormats> formats_;
    QStringList days_;
    double width_ = 0;
    QStringList headerDays_;
    bool showsAllDayRow_ = false;
    QVariantList allDayCells_;
    QVariantList boxes_;
    QStringList hourLabels_;
    std::string formatsLocale_;
    int markerColumn_ = -1;
    double markerY_ = 0;
};

}  // namespace daybrook
