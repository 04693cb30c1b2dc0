#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QtQml/qqml.h>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "days/AppCalendar.h"
#include "days/DayKey.h"
#include "days/DayOffLookup.h"
#include "model/DayLabels.h"

namespace daybrook {

class DayContext;
class Defaults;
class Preferences;
struct EditorPage;

// Why the user's days off cannot be edited: a days-off file of a later format version, or one
// that cannot be read.
enum class DaysOffProblem { newer, unreadable };

// The user's days off: the first usable days-off file of the data folder is the user's own
// calendar, which is edited and written back; the other days-off files and, when shown, the
// holidays only mark days. A file that is newer or unreadable is never written or deleted:
// while one stands in the way, nothing can be edited.
//
// Observation rule: assigning a field notifies only when the value differs from the present
// one; the day-off lookup is rebuilt, and announced, on every assignment of the calendar.
class DaysOff : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application model")

    Q_PROPERTY(QString daysOffProblem READ daysOffProblemName NOTIFY daysOffProblemChanged)
    Q_PROPERTY(bool daysOffSaveFailed READ daysOffSaveFailed NOTIFY daysOffSaveFailedChanged)
    Q_PROPERTY(bool canAddDayOff READ canAddDayOff NOTIFY canAddDayOffChanged)
    Q_PROPERTY(QVariantList upcomingDaysOff READ upcomingDaysOff NOTIFY sectionsChanged)
    Q_PROPERTY(QVariantList pastDaysOff READ pastDaysOff NOTIFY sectionsChanged)

public:
    // What the days off use of the rest of the model, which lives above them.
    struct Surroundings {
        // The selected range as its first and last day; nothing while no range is selected.
        std::function<std::optional<std::pair<DayKey, DayKey>>()> selectedRange;
        std::function<DayKey()> focusDate;
        // Ends any range and makes the day the focus, recording it in the history.
        std::function<void(const DayKey&)> selectAlone;
        // While duplicate dates are picked, a click marks days rather than selecting them.
        std::function<bool()> isPickingDuplicateDates;
        std::function<void(const EditorPage&)> openEditor;
        // The short date of a list row ("Fri, Jun 20").
        std::function<QString(const DayKey&)> shortDateText;
    };

    // Reads the days-off files of the folder, unless a demonstration stages days off in their
    // place. The day context, the preferences and the defaults outlive the days off.
    DaysOff(DayContext* days, Preferences* preferences, Defaults& defaults,
            const std::string& directory, Surroundings surroundings, QObject* parent = nullptr);

    // Stages the demonstration's days off or problem from the "demo…" keys; a staged value
    // switches writing off first, so the user's file is never overwritten.
    void stage();

    const AppCalendarStore& calendarStore() const { return *calendarStore_; }
    bool persistsDaysOff() const { return persistsDaysOff_; }

    const std::optional<AppCalendar>& daysOffCalendar() const { return daysOffCalendar_; }
    // Assigning rebuilds the day-off lookup, every time.
    void setDaysOffCalendar(std::optional<AppCalendar> calendar);
    const std::optional<DaysOffProblem>& daysOffProblem() const { return daysOffProblem_; }
    QString daysOffProblemName() const;
    bool daysOffSaveFailed() const { return daysOffSaveFailed_; }
    const std::vector<AppCalendar>& otherDayOffCalendars() const { return otherDayOffCalendars_; }
    const std::optional<std::string>& daysOffFileName() const { return daysOffFileName_; }
    const std::optional<int64_t>& daysOffUpgradedFrom() const { return daysOffUpgradedFrom_; }
    const DayOffLookup& dayOffLookup() const { return dayOffLookup_; }
    void rebuildDayOffLookup();

    // The selected range, or the focused day alone, that a new day off covers.
    std::pair<DayKey, DayKey> dayOffSelection() const;
    bool canAddDayOff() const;
    Q_INVOKABLE bool addDayOff(const QString& title);
    Q_INVOKABLE void renameDayOff(const QString& id, const QString& title);
    Q_INVOKABLE void removeDayOff(const QString& id);
    void saveDaysOff(AppCalendar calendar);
    // Upcoming (ending today or later) and past entries, each oldest first.
    std::pair<std::vector<DayEntry>, std::vector<DayEntry>> dayOffSections() const;
    QVariantList upcomingDaysOff() const;
    QVariantList pastDaysOff() const;
    std::optional<std::pair<DayKey, DayKey>> dateRange(const DayEntry& entry) const;
    std::vector<DayEntry> editableDaysOff(const DayKey& day) const;
    // The user's first day off on the day, else the first dated one; nothing without any.
    std::optional<std::string> firstEditableDayOff(const DayKey& day) const;
    // Opens the user's day off on that day, or the page adding one over the selected range
    // when the day lies in it, else over the day alone.
    void openDayOffEditor(const DayKey& day);
    Q_INVOKABLE void openDayOffEditor(const QString& day);
    // "Edit Day Off…" when the day has one of the user's own days off, else "Mark as Day Off…".
    Q_INVOKABLE QString dayOffMenuTitle(const QString& day) const;

    // The day's holiday, then its days off, in the model calendar's language.
    std::vector<DayLabelLine> dayLabelLines(const DayKey& day) const;
    // The lines joined by " · "; nothing when the day has none.
    std::optional<QString> dayLabelText(const DayKey& day) const;
    // Lines as {id, text, entryID}; entryID is empty for lines the user cannot edit.
    Q_INVOKABLE QVariantList dayLabelLines(const QString& day) const;
    // Absent (undefined) when the day has no line.
    Q_INVOKABLE QVariant dayLabelText(const QString& day) const;
    // The entry's title, or "Day Off" when it has none.
    static QString displayTitle(const DayEntry& entry);

Q_SIGNALS:
    void daysOffCalendarChanged();
    void daysOffProblemChanged();
    void daysOffSaveFailedChanged();
    void dayOffLookupChanged();
    void canAddDayOffChanged();
    // The upcoming and past lists: their entries, or the dates they are written in.
    void sectionsChanged();

private:
    bool skipsLoadingDaysOff() const;
    void loadDaysOff();
    void stageDaysOff(const QString& text);
    void setDaysOffProblem(std::optional<DaysOffProblem> problem);
    QVariantList dayOffItems(const std::vector<DayEntry>& entries) const;

    DayContext* days_;
    Preferences* preferences_;
    Defaults& defaults_;
    Surroundings surroundings_;
    std::unique_ptr<AppCalendarStore> calendarStore_;
    bool persistsDaysOff_ = true;

    std::optional<AppCalendar> daysOffCalendar_;
    std::optional<DaysOffProblem> daysOffProblem_;
    bool daysOffSaveFailed_ = false;
    std::vector<AppCalendar> otherDayOffCalendars_;
    std::optional<std::string> daysOffFileName_;
    std::optional<int64_t> daysOffUpgradedFrom_;
    DayOffLookup dayOffLookup_{std::nullopt, {}};
};

}  // namespace daybrook
