/*
 * Supplies the application's commands with titles, enabled states and option lists, and forwards
 * each command to the part that carries it out. The setters bind the parts and announce the
 * change; the getters then compute their answers from the parts at each read. Each action checks
 * for the parts it needs and does nothing without them, so the parts can be set in any order.
 * Several commands act on the focused day, which focusDate takes from Navigation.
 */
#include "shell/Commands.h"

#include "editors/EventDraftKeeper.h"
#include "events/EventHub.h"
#include "model/CopySupport.h"
#include "model/CopyTexts.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/DaysOff.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"
#include "shell/DaybrookApp.h"

namespace daybrook {
namespace {

// Sets the order of the menu rows only. The shortcut numbers come from the position in
// kAllViewModes, so reordering this array leaves the keys as they are.
constexpr std::array<ViewMode, 5> kMenuModes{ViewMode::list, ViewMode::day, ViewMode::week,
                                             ViewMode::month, ViewMode::year};

QString caseName(std::string_view raw) {
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
}

// The value is a QVariant because most options carry a raw name while the row heights carry a
// number.
QVariantMap option(const QVariant& value, const QString& title) {
    return {{QStringLiteral("value"), value}, {QStringLiteral("title"), title}};
}

// This is a free function, so it calls tr through Commands to look up its texts in that class's
// translation context.
QString modeTitle(ViewMode mode) {
    switch (mode) {
        case ViewMode::day:
            return Commands::tr("Day");
        case ViewMode::week:
            return Commands::tr("Week");
        case ViewMode::month:
            return Commands::tr("Month");
        case ViewMode::year:
            return Commands::tr("Year");
        // List shares the final return, which also gives a result for a value outside the enum.
        // Leaving out a default label lets compilers warn when a new mode has no case.
        case ViewMode::list:
            break;
    }
    return Commands::tr("List");
}

}  // namespace

Commands::Commands(QObject* parent) : QObject(parent) {}

DayContext* Commands::days() const {
    return days_;
}

void Commands::setDays(DayContext* days) {
    // The calendar signal matters because a changed calendar can alter what the commands report;
    // daysChanged is for the replacement of the part itself.
    if (followPart(this, days_, days, &DayContext::calendarChanged)) {
        Q_EMIT daysChanged();
        Q_EMIT changed();
    }
}

Preferences* Commands::preferences() const {
    return preferences_;
}

void Commands::setPreferences(Preferences* preferences) {
    // The mode decides the timeline and view options, and continuous months decide between row
    // height and adjacent months, so both signals are followed.
    if (followPart(this, preferences_, preferences, &Preferences::modeChanged,
                   &Preferences::monthContinuousChanged)) {
        Q_EMIT preferencesChanged();
        Q_EMIT changed();
    }
}

Navigation* Commands::navigation() const {
    return navigation_;
}

void Commands::setNavigation(Navigation* navigation) {
    // The focused day feeds the flag and day-off titles, the history feeds back and forward.
    if (followPart(this, navigation_, navigation, &Navigation::focusDateChanged,
                   &Navigation::historyChanged)) {
        Q_EMIT navigationChanged();
        Q_EMIT changed();
    }
}

Selection* Commands::selection() const {
    return selection_;
}

void Commands::setSelection(Selection* selection) {
    if (followPart(this, selection_, selection, &Selection::flagsChanged)) {
        Q_EMIT selectionChanged();
        Q_EMIT changed();
    }
}

SchedulingPanel* Commands::panel() const {
    return panel_;
}

void Commands::setPanel(SchedulingPanel* panel) {
    // No signal of the panel is followed: the commands here ask it for its state at the moment
    // they run.
    if (followPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
        Q_EMIT changed();
    }
}

DaysOff* Commands::daysOff() const {
    return daysOff_;
}

void Commands::setDaysOff(DaysOff* daysOff) {
    // These signals cover both answers that depend on this part: whether days off can be edited
    // and whether the focused day has one.
    if (followPart(this, daysOff_, daysOff, &DaysOff::daysOffProblemChanged,
                   &DaysOff::daysOffCalendarChanged, &DaysOff::dayOffLookupChanged)) {
        Q_EMIT daysOffChanged();
        Q_EMIT changed();
    }
}

CopyTexts* Commands::copyTexts() const {
    return copyTexts_;
}

// Emits no general change, because the titles and enabled states computed here do not depend on
// the copy texts.
void Commands::setCopyTexts(CopyTexts* copyTexts) {
    if (followPart(this, copyTexts_, copyTexts)) {
        Q_EMIT copyTextsChanged();
    }
}

DayTexts* Commands::texts() const {
    return texts_;
}

void Commands::setTexts(DayTexts* texts) {
    if (followPart(this, texts_, texts)) {
        Q_EMIT textsChanged();
    }
}

EventHub* Commands::events() const {
    return events_;
}

void Commands::setEvents(EventHub* events) {
    if (followPart(this, events_, events, &EventHub::calendarsChanged)) {
        Q_EMIT eventsChanged();
        Q_EMIT changed();
    }
}

bool Commands::isFlagged(const DayKey& day) const {
    return selection_ && selection_->flags().contains(day);
}

bool Commands::hasOwnDayOff(const DayKey& day) const {
    // Counts only editable entries, so a day that is off for another reason still gets the title
    // for marking it.
    return daysOff_ && !daysOff_->editableDaysOff(day).empty();
}

std::optional<DayKey> Commands::focusDate() const {
    // The explicit optional gives both branches a common type; a bare DayKey and nullopt have
    // none.
    return navigation_ ? std::optional(navigation_->focusDate()) : std::nullopt;
}

QString Commands::flagTitle() const {
    const std::optional<DayKey> focus = focusDate();
    // Without a focused day the title falls back to the one for adding a flag.
    return focus && isFlagged(*focus) ? tr("Remove Flag") : tr("Flag");
}

QString Commands::dayOffTitle() const {
    const std::optional<DayKey> focus = focusDate();
    return focus && hasOwnDayOff(*focus) ? tr("Edit Day Off…") : tr("Mark as Day Off…");
}

bool Commands::canEditDaysOff() const {
    // A reported problem blocks editing. A true result also proves that daysOff_ is set, which
    // editDayOff relies on.
    return daysOff_ && !daysOff_->daysOffProblem();
}
bool Commands::canGoBack() const {
    return navigation_ && navigation_->canGoBack();
}
bool Commands::canGoForward() const {
    return navigation_ && navigation_->canGoForward();
}
bool Commands::timelineEnabled() const {
    return preferences_ && supportsTimeline(preferences_->mode());
}
bool Commands::rowHeightEnabled() const {
    // Not simply the opposite of adjacentMonthsEnabled: without preferences both are false.
    return preferences_ && preferences_->monthContinuous();
}
bool Commands::adjacentMonthsEnabled() const {
    return preferences_ && !preferences_->monthContinuous();
}

bool Commands::calendarDisplayEnabled() const {
    return events_ && !events_->calendars().empty();
}

bool Commands::viewOptionsEnabled() const {
    return preferences_ && hasViewOptions(preferences_->mode());
}

QString Commands::shortcutOf(ViewMode mode) {
    const auto place = std::find(kAllViewModes.begin(), kAllViewModes.end(), mode);
    // The first mode in kAllViewModes has offset 0 and gets Ctrl+1, the third has offset 2 and
    // gets Ctrl+3. Qt maps Ctrl to the Command key on macOS. The mode must be in that array, or
    // the search ends past the last entry and yields a number that belongs to no mode.
    return QStringLiteral("Ctrl+%1").arg(place - kAllViewModes.begin() + 1);
}

QVariantList Commands::modes() {
    QVariantList list;
    for (const ViewMode mode : kMenuModes) {
        // The raw name is also what chooseMode parses, so a row's value can be passed back
        // unchanged.
        list.append(QVariantMap{{QStringLiteral("value"), caseName(rawValue(mode))},
                                {QStringLiteral("title"), modeTitle(mode)},
                                {QStringLiteral("shortcut"), shortcutOf(mode)}});
    }
    return list;
}

QVariantList Commands::dayLayouts() {
    return {option(caseName(rawValue(DayLayout::timeline)), tr("Timeline")),
            option(caseName(rawValue(DayLayout::page)), tr("Page")),
            option(caseName(rawValue(DayLayout::date)), tr("Date"))};
}

QVariantList Commands::weekLayouts() {
    return {option(caseName(rawValue(WeekLayout::timeline)), tr("Timeline")),
            option(caseName(rawValue(WeekLayout::rows)), tr("One Day per Row")),
            option(caseName(rawValue(WeekLayout::rowBlocks)), tr("One Day per Row (Blocks)")),
            option(caseName(rawValue(WeekLayout::columns)), tr("One Day per Column"))};
}

QVariantList Commands::rowHeights() {
    // The values are the integers 0 to 4, from smallest to largest, unlike the raw names used by
    // the other lists.
    return {option(0, tr("Smallest")), option(1, tr("Small")), option(2, tr("Medium")),
            option(3, tr("Large")), option(4, tr("Largest"))};
}

QVariantList Commands::adjacentMonthStyles() {
    return {option(caseName(rawValue(AdjacentMonthStyle::dimmed)), tr("Dimmed")),
            option(caseName(rawValue(AdjacentMonthStyle::connected)), tr("Connected")),
            option(caseName(rawValue(AdjacentMonthStyle::hidden)), tr("Hidden"))};
}

void Commands::newEvent() {
    // Needs both a focused day, which becomes the day of the new event, and a panel to show the
    // editor.
    if (const std::optional<DayKey> focus = focusDate(); focus && panel_) {
        panel_->openEditor(EditorPage::eventEditor(EventEditorTarget::newEvent(*focus)));
    }
}

void Commands::importCalendar() {
    if (panel_) {
        panel_->setShowsImporter(true);
    }
}

void Commands::openCalendars() {
    if (panel_) {
        panel_->openEditor(EditorPage::plain(EditorPage::Plain::calendars));
    }
}

void Commands::openCalendarSets() {
    if (panel_) {
        panel_->openEditor(EditorPage::plain(EditorPage::Plain::calendarSets));
    }
}

void Commands::openDaysOff() {
    if (panel_) {
        panel_->openEditor(EditorPage::plain(EditorPage::Plain::daysOff));
    }
}

void Commands::pasteAndCheckDates() {
    const QString text = Pasteboard::readText();
    // Empty clipboard text is dropped here, so the panel is not asked to check nothing.
    if (panel_ && !text.isEmpty()) {
        panel_->checkDates(text);
    }
}

void Commands::toggleFlag() {
    if (const std::optional<DayKey> focus = focusDate(); focus && selection_) {
        selection_->toggleFlag(*focus);
    }
}

void Commands::editDayOff() {
    // canEditDaysOff has already ruled out a null daysOff_, so the call below can use it directly.
    if (const std::optional<DayKey> focus = focusDate(); focus && canEditDaysOff()) {
        daysOff_->openDayOffEditor(*focus);
    }
}

void Commands::chooseMode(const QString& mode) {
    if (!preferences_) {
        return;
    }
    // An unknown name gives no mode and is ignored, and the current mode is not set again.
    if (const auto chosen = viewModeFromRaw(mode.toStdString());
        chosen && *chosen != preferences_->mode()) {
        preferences_->setMode(*chosen);
    }
}

void Commands::today() {
    if (navigation_) {
        navigation_->goToToday();
    }
}

void Commands::previous() {
    if (navigation_) {
        // The sign gives the direction: -1 here, 1 in next. The length of a step is left to
        // Navigation.
        navigation_->step(-1);
    }
}

void Commands::next() {
    if (navigation_) {
        navigation_->step(1);
    }
}

void Commands::back() {
    // True only with a navigation present, so no separate null check is needed; forward works the
    // same way.
    if (canGoBack()) {
        navigation_->goBack();
    }
}

void Commands::forward() {
    if (canGoForward()) {
        navigation_->goForward();
    }
}

void Commands::find() {
    if (panel_) {
        panel_->beginSearch();
    }
}

void Commands::goToSchedulingField() {
    if (panel_) {
        panel_->focusInput();
    }
}

bool Commands::quitAsks() const {
    // Asks the draft keeper that belongs to this panel. Without a panel the answer is no, and
    // quitting needs no question.
    return panel_ && EventDraftKeeper::of(*panel_).holdsUnsavedDraft();
}

}  // namespace daybrook
