/*
 * Decides what the main window shows and what Escape and a drop do, from model parts set from
 * outside. Free functions hold the rules as plain mappings from values to a view, a height or a
 * step; the controller feeds them the current state. Setters follow the parts' signals into
 * `changed`, on which readers ask the getters again, as these compute their answers afresh. Parts
 * may be missing at any time, so each use checks for them first.
 */
#include "shell/RootController.h"

#include <algorithm>
#include <memory>

#include "events/EventHub.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"
#include "model/TextConversion.h"

namespace daybrook {
namespace {

constexpr double kAgendaMinimumHeight = 56;
// Room the calendar keeps above a fully dragged agenda: its own rows and the header.
constexpr double kCalendarReserve = 160 + 60;

}  // namespace

// The timeline setting outranks the day and week styles, but counts in those two modes only: a
// month with showsTimeline on is still a month. The flag filter matters only in the list mode,
// which leaves the switch for the last return.
CalendarViewKind calendarViewFor(ViewMode mode, bool showsTimeline, DayStyle dayStyle,
                                 WeekStyle weekStyle, bool flagFilterOn) {
    switch (mode) {
        case ViewMode::day:
            if (showsTimeline) {
                return CalendarViewKind::dayTimeline;
            }
            return dayStyle == DayStyle::date ? CalendarViewKind::dayDate
                                              : CalendarViewKind::dayPage;
        case ViewMode::week:
            if (showsTimeline) {
                return CalendarViewKind::weekTimeline;
            }
            switch (weekStyle) {
                case WeekStyle::columns:
                    return CalendarViewKind::weekColumns;
                case WeekStyle::rowBlocks:
                    return CalendarViewKind::weekRowBlocks;
                case WeekStyle::rows:
                    break;
            }
            return CalendarViewKind::weekRows;
        case ViewMode::month:
            return CalendarViewKind::month;
        case ViewMode::year:
            return CalendarViewKind::year;
        case ViewMode::list:
            break;
    }
    return flagFilterOn ? CalendarViewKind::flagList : CalendarViewKind::dayList;
}

// A hidden agenda takes no room, though its pane height is kept for when it shows again.
double agendaInset(bool agendaShown, double agendaPaneHeight) {
    return agendaShown ? agendaPaneHeight : 0;
}

// The reserve is 220, so a column of 600 allows an agenda of 380. At 200 the difference would be
// -20, and the minimum of 56 holds instead; the two meet at a column of 276.
double agendaMaxHeight(double columnHeight) {
    return std::max(kAgendaMinimumHeight, columnHeight - kCalendarReserve);
}

// One press undoes one thing, in this order: with an editor open over a selected range, the first
// Escape closes the editor and the range stays for the next.
EscapeStep escapeStepFor(bool showsEditor, bool hasRange, bool showsSearch) {
    if (showsEditor) {
        return EscapeStep::closeEditor;
    }
    if (hasRange) {
        return EscapeStep::endRange;
    }
    return showsSearch ? EscapeStep::clearSearch : EscapeStep::clearInput;
}

}  // namespace daybrook

namespace daybrook {

// Kinds and files are not one to one: both timelines share a file, and so do the week's rows and
// row blocks. Code that must tell those apart needs the kind, or calendarViewKey() for the row
// blocks.
QString viewFileOf(CalendarViewKind kind) {
    switch (kind) {
        case CalendarViewKind::dayTimeline:
        case CalendarViewKind::weekTimeline:
            return QStringLiteral("HourGridView");
        case CalendarViewKind::dayDate:
            return QStringLiteral("DayDateView");
        case CalendarViewKind::dayPage:
            return QStringLiteral("DayPageView");
        case CalendarViewKind::weekColumns:
            return QStringLiteral("WeekColumnsView");
        case CalendarViewKind::weekRows:
        case CalendarViewKind::weekRowBlocks:
            return QStringLiteral("WeekRowsView");
        case CalendarViewKind::month:
            return QStringLiteral("MonthView");
        case CalendarViewKind::year:
            return QStringLiteral("YearView");
        case CalendarViewKind::flagList:
            return QStringLiteral("FlagListView");
        case CalendarViewKind::dayList:
            break;
    }
    return QStringLiteral("DayListView");
}

namespace {

// The view's module: the folder its file lies in.
QString viewModuleOf(CalendarViewKind kind) {
    // The folder must match the file viewFileOf() gives, so a new kind needs its place in both
    // switches. Both timelines lie in Day, the week's included, because they share one file.
    switch (kind) {
        case CalendarViewKind::weekColumns:
        case CalendarViewKind::weekRows:
        case CalendarViewKind::weekRowBlocks:
            return QStringLiteral("Week");
        case CalendarViewKind::month:
            return QStringLiteral("Month");
        case CalendarViewKind::year:
            return QStringLiteral("Year");
        case CalendarViewKind::dayTimeline:
        case CalendarViewKind::weekTimeline:
        case CalendarViewKind::dayDate:
        case CalendarViewKind::dayPage:
        case CalendarViewKind::flagList:
        case CalendarViewKind::dayList:
            break;
    }
    return QStringLiteral("Day");
}

}  // namespace

// For the month kind this gives qrc:/qt/qml/Daybrook/Month/MonthView.qml.
QUrl viewUrlOf(CalendarViewKind kind) {
    return QUrl(
        QStringLiteral("qrc:/qt/qml/Daybrook/%1/%2.qml").arg(viewModuleOf(kind), viewFileOf(kind)));
}

// Shared by the controller and by DaybrookApp, which reads the view's types ahead, so both arrive
// at the same view for the same settings.
CalendarViewKind calendarViewKindOf(const Preferences& preferences, bool flagFilterOn) {
    return calendarViewFor(preferences.mode(), preferences.showsTimeline(), preferences.dayStyle(),
                           preferences.weekStyle(), flagFilterOn);
}

RootController::RootController(QObject* parent) : QObject(parent) {
    // inset() depends on whether the agenda shows as well as on its height, so every change must
    // also reach those who listen for heights only.
    connect(this, &RootController::changed, this, &RootController::heightsChanged);
}

DayContext* RootController::days() const {
    return days_;
}

void RootController::setDays(DayContext* days) {
    if (followPart(this, days_, days, &DayContext::gridChanged, &DayContext::calendarChanged,
                   &DayContext::todayChanged)) {
        // A new part can report other values without sending a signal of its own, so `changed` is
        // sent by hand after the swap.
        Q_EMIT daysChanged();
        Q_EMIT changed();
    }
}

Preferences* RootController::preferences() const {
    return preferences_;
}

void RootController::setPreferences(Preferences* preferences) {
    if (followPart(this, preferences_, preferences, &Preferences::modeChanged,
                   &Preferences::showsTimelineChanged, &Preferences::dayStyleChanged,
                   &Preferences::weekStyleChanged, &Preferences::showsInspectorChanged)) {
        Q_EMIT preferencesChanged();
        Q_EMIT changed();
    }
}

Navigation* RootController::navigation() const {
    return navigation_;
}

void RootController::setNavigation(Navigation* navigation) {
    if (followPart(this, navigation_, navigation, &Navigation::focusDateChanged)) {
        Q_EMIT navigationChanged();
        Q_EMIT changed();
    }
}

Selection* RootController::selection() const {
    return selection_;
}

void RootController::setSelection(Selection* selection) {
    // No signals are followed and `changed` is not sent: escape() reads the selection at the
    // moment it runs.
    if (followPart(this, selection_, selection)) {
        Q_EMIT selectionChanged();
    }
}

SchedulingPanel* RootController::panel() const {
    return panel_;
}

void RootController::setPanel(SchedulingPanel* panel) {
    if (followPart(this, panel_, panel, &SchedulingPanel::isFlagFilterOnChanged)) {
        Q_EMIT panelChanged();
        Q_EMIT changed();
    }
}

DayTexts* RootController::texts() const {
    return texts_;
}

void RootController::setTexts(DayTexts* texts) {
    // Only a swap of the texts is announced here; a new focus date reaches the two text getters
    // through the navigation's signal.
    if (followPart(this, texts_, texts)) {
        Q_EMIT textsChanged();
        Q_EMIT changed();
    }
}

EventHub* RootController::events() const {
    return events_;
}

void RootController::setEvents(EventHub* events) {
    // Both signals lead to agendaShown() being asked again, since it depends on how the hub lays
    // out for its calendars.
    if (followPart(this, events_, events, &EventHub::calendarsChanged,
                   &EventHub::hiddenCalendarsChanged)) {
        Q_EMIT eventsChanged();
        Q_EMIT changed();
    }
}

CalendarViewKind RootController::calendarViewKind() const {
    // The month stands in until preferences are set, so there is a view to load from the start.
    if (!preferences_) {
        return CalendarViewKind::month;
    }
    return calendarViewKindOf(*preferences_, panel_ && panel_->isFlagFilterOn());
}

QString RootController::calendarView() const {
    return viewFileOf(calendarViewKind());
}

QUrl RootController::calendarViewUrl() const {
    return viewUrlOf(calendarViewKind());
}

// Rows and row blocks load the same file, so their URL does not change between them. The key does,
// from "WeekRowsView" to "WeekRowsView:blocks", which lets a reader notice the switch.
QString RootController::calendarViewKey() const {
    return showsRowBlocks() ? calendarView() + QStringLiteral(":blocks") : calendarView();
}

bool RootController::showsRowBlocks() const {
    return calendarViewKind() == CalendarViewKind::weekRowBlocks;
}

// False while preferences or events are missing, which also makes inset() 0 whatever the pane
// height.
bool RootController::agendaShown() const {
    return preferences_ && events_ &&
           showsAgenda(preferences_->mode(), preferences_->showsTimeline(),
                       events_->laysOutForCalendars());
}

double RootController::inset() const {
    return agendaInset(agendaShown(), agendaPaneHeight_);
}

double RootController::maxHeight() const {
    return agendaMaxHeight(columnHeight_);
}

QStringList RootController::weekDays() const {
    QStringList keys;
    if (!days_ || !navigation_) {
        return keys;
    }
    const WeekGrid& grid = days_->grid();
    // The row holding the focus date gives the week, and each of its days becomes a key in the
    // same calendar the context uses.
    for (const Instant day : grid.days(grid.row(navigation_->focusDateStart()))) {
        keys.append(dayKeyText(DayKey(day, days_->calendar())));
    }
    return keys;
}

// Without preferences this is false, as it is while the inspector shows.
bool RootController::showsDateBlock() const {
    return preferences_ && !preferences_->showsInspector();
}

// Read at every change of the controller: the model's formatters are made once.
QString RootController::dateBlockText() const {
    return texts_ && navigation_ ? texts_->agendaDayText(navigation_->focusDate()) : QString();
}

QString RootController::relativeDayText() const {
    return texts_ && navigation_ ? texts_->relativeDayText(navigation_->focusDate()) : QString();
}

void RootController::escape() {
    // A running reading or import stops first, before the page that shows it closes.
    if (events_ && events_->importStage() != EventImport::Stage::idle) {
        events_->cancelImport();
        return;
    }
    if (!panel_ || !selection_) {
        return;
    }
    switch (escapeStepFor(panel_->content().asEditor() != nullptr, selection_->hasSelectedRange(),
                          panel_->content().isSearch())) {
        case EscapeStep::closeEditor:
            panel_->closeEditor();
            return;
        case EscapeStep::endRange:
            // Dropping the anchor is what ends the range; the panel's content stays as it is.
            selection_->setRangeAnchor(std::nullopt);
            return;
        case EscapeStep::clearSearch:
            panel_->setSearchText(QString());
            // Asked again because clearing the text may already have changed the content; the day
            // is shown only if the search is still there.
            if (panel_->content().isSearch()) {
                panel_->show(PanelContent::day());
            }
            return;
        case EscapeStep::clearInput:
            panel_->setInputText(QString());
            panel_->show(PanelContent::day());
            return;
    }
}

// Only the first text is checked and the others are ignored. True means a text was handed to the
// panel, not that dates were found in it.
bool RootController::drop(const QStringList& texts) {
    if (!panel_ || texts.isEmpty()) {
        return false;
    }
    panel_->checkDates(texts.first());
    return true;
}

}  // namespace daybrook
