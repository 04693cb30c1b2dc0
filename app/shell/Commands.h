#pragma once

#include <QtQml/qqmlregistration.h>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "days/DayKey.h"
#include "days/ViewMode.h"

namespace daybrook {

class CopyTexts;
class DayContext;
class DayTexts;
class DaysOff;
class EventHub;
class Navigation;
class Preferences;
class SchedulingPanel;
class Selection;

// The menu commands of the main window and the toolbar's twins of them: one object gives every
// title that changes, every enabled state and every check, and runs every action on the model.
// It keeps no state of its own; `changed` fires whenever anything it reports may differ. Each
// command does nothing, and each state reads as off, while a part it needs is missing.
class Commands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/CopyTexts.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/DaysOff.h")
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
    Q_PROPERTY(daybrook::DaysOff* daysOff READ daysOff WRITE setDaysOff NOTIFY daysOffChanged)
    Q_PROPERTY(
        daybrook::CopyTexts* copyTexts READ copyTexts WRITE setCopyTexts NOTIFY copyTextsChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY textsChanged)
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)

    Q_PROPERTY(QString flagTitle READ flagTitle NOTIFY changed)
    Q_PROPERTY(QString dayOffTitle READ dayOffTitle NOTIFY changed)
    Q_PROPERTY(bool canEditDaysOff READ canEditDaysOff NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY changed)
    Q_PROPERTY(bool timelineEnabled READ timelineEnabled NOTIFY changed)
    Q_PROPERTY(bool rowHeightEnabled READ rowHeightEnabled NOTIFY changed)
    Q_PROPERTY(bool adjacentMonthsEnabled READ adjacentMonthsEnabled NOTIFY changed)
    Q_PROPERTY(bool calendarDisplayEnabled READ calendarDisplayEnabled NOTIFY changed)
    Q_PROPERTY(bool viewOptionsEnabled READ viewOptionsEnabled NOTIFY changed)

    Q_PROPERTY(QVariantList modes READ modes CONSTANT)
    Q_PROPERTY(QVariantList dayLayouts READ dayLayouts CONSTANT)
    Q_PROPERTY(QVariantList weekLayouts READ weekLayouts CONSTANT)
    Q_PROPERTY(QVariantList rowHeights READ rowHeights CONSTANT)
    Q_PROPERTY(QVariantList adjacentMonthStyles READ adjacentMonthStyles CONSTANT)

public:
    explicit Commands(QObject* parent = nullptr);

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
    DaysOff* daysOff() const;
    void setDaysOff(DaysOff* daysOff);
    CopyTexts* copyTexts() const;
    void setCopyTexts(CopyTexts* copyTexts);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);
    EventHub* events() const;
    void setEvents(EventHub* events);

    QString flagTitle() const;
    QString dayOffTitle() const;
    bool canEditDaysOff() const;
    bool canGoBack() const;
    bool canGoForward() const;
    bool timelineEnabled() const;
    bool rowHeightEnabled() const;
    bool adjacentMonthsEnabled() const;
    bool calendarDisplayEnabled() const;
    bool viewOptionsEnabled() const;

    // The view modes in the order of the menu and the toolbar (the list first), each with
    // its title and its Ctrl+digit shortcut, the digit being the mode's place in ViewMode.
    static QVariantList modes();
    static QVariantList dayLayouts();
    static QVariantList weekLayouts();
    // "Smallest" … "Largest", the value being the level 0 … 4.
    static QVariantList rowHeights();
    static QVariantList adjacentMonthStyles();
    static QString shortcutOf(ViewMode mode);

    Q_INVOKABLE void newEvent();
    Q_INVOKABLE void importCalendar();
    Q_INVOKABLE void openCalendars();
    Q_INVOKABLE void openCalendarSets();
    Q_INVOKABLE void openDaysOff();
    // Checks the clipboard's plain text like a pasted message; nothing without text.
    Q_INVOKABLE void pasteAndCheckDates();
    Q_INVOKABLE void toggleFlag();
    Q_INVOKABLE void editDayOff();
    // Turning the checked mode on again changes nothing.
    Q_INVOKABLE void chooseMode(const QString& mode);
    Q_INVOKABLE void today();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    Q_INVOKABLE void back();
    Q_INVOKABLE void forward();
    Q_INVOKABLE void find();
    Q_INVOKABLE void goToSchedulingField();
    // Whether quitting now would lose an event being written, and so asks first.
    Q_INVOKABLE bool quitAsks() const;

Q_SIGNALS:
    void daysChanged();
    void preferencesChanged();
    void navigationChanged();
    void selectionChanged();
    void panelChanged();
    void daysOffChanged();
    void copyTextsChanged();
    void textsChanged();
    void eventsChanged();
    void changed();

private:
    bool isFlagged(const DayKey& day) const;
    bool hasOwnDayOff(const DayKey& day) const;
    std::optional<DayKey> focusDate() const;

    QPointer<DayContext> days_;
    QPointer<Preferences> preferences_;
    QPointer<Navigation> navigation_;
    QPointer<Selection> selection_;
    QPointer<SchedulingPanel> panel_;
    QPointer<DaysOff> daysOff_;
    QPointer<CopyTexts> copyTexts_;
    QPointer<DayTexts> texts_;
    QPointer<EventHub> events_;
};

}  // namespace daybrook
