/*
 * Drives the shell's view models against a real AppModel: menu commands, the day menu, the root
 * controller, the calendar display menu and the search panel. A test usually makes a Scratch
 * folder, starts a model on a fixed day, binds the model's parts to a view model with bindParts,
 * then acts on one side and reads the other. Changes made in the model reach the view models
 * through signals, which QSignalSpy counts where the number matters. The later tests swap or
 * destroy the model under bound view models, and the last two check time texts and window
 * placement from tables.
 */
#include <QtTest>

#include <functional>
#include <map>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "controls/DayMenuCommands.h"
#include "events/DemoCalendars.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "shell/CalendarDisplayItems.h"
#include "shell/Commands.h"
#include "shell/RootController.h"
#include "shell/SearchPanelModel.h"
#include "shell/WindowPlacement.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

namespace {

using Keys = QMap<QString, QVariant>;

// A model on 2025-06-18 with the given demonstration keys; "demoEvents" gives it the sample
// calendars, written nowhere.
std::unique_ptr<AppModel> startModel(const Scratch& scratch, const Keys& keys = {}) {
    // The clock and the demoToday key both name 18 June 2025, so the expected dates in the tests
    // do not depend on the day they run.
    auto test = makePlatform(scratch, utc(2025, 6, 18, 10, 20));
    test.defaults->setValue(QStringLiteral("demoToday"), QStringLiteral("2025-06-18"));
    // The keys go in after demoToday, so a test that passes its own demoToday replaces the one
    // above.
    for (auto key = keys.begin(); key != keys.end(); ++key) {
        test.defaults->setValue(key.key(), key.value());
    }
    // The defaults are filled before this line because the platform is moved into the model here.
    // The model works in the scratch folder, so tests declare the Scratch first and it is
    // destroyed after the model.
    return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
}

// The value is passed as text, like the other demonstration keys.
const Keys kWithEvents{{QStringLiteral("demoEvents"), QStringLiteral("1")}};

// Each view model takes the parts of the model it reads, as the main window binds them.
void bindParts(Commands& commands, const AppModel& model) {
    // Binding a second model to the same Commands goes through these same setters and replaces the
    // parts one at a time, so for a moment the view model holds parts of both models.
    commands.setDays(model.days());
    commands.setPreferences(model.preferences());
    commands.setNavigation(model.navigation());
    commands.setSelection(model.selection());
    commands.setPanel(model.panel());
    commands.setDaysOff(model.daysOff());
    commands.setCopyTexts(model.copyTexts());
    commands.setTexts(model.texts());
    commands.setEvents(model.events());
}

// The day menu works on a day passed in by the caller, and takes neither the panel, the
// preferences nor the events.
void bindParts(DayMenuCommands& commands, const AppModel& model) {
    commands.setDays(model.days());
    commands.setNavigation(model.navigation());
    commands.setSelection(model.selection());
    commands.setDaysOff(model.daysOff());
    commands.setCopyTexts(model.copyTexts());
    commands.setTexts(model.texts());
}

// The root controller needs preferences and events together: the mode and the visible calendars
// both decide whether the agenda shows.
void bindParts(RootController& root, const AppModel& model) {
    root.setDays(model.days());
    root.setPreferences(model.preferences());
    root.setNavigation(model.navigation());
    root.setSelection(model.selection());
    root.setPanel(model.panel());
    root.setTexts(model.texts());
    root.setEvents(model.events());
}

// The panel supplies the search text and the events supply the matches. The order used here is one
// of several that must work; searchBindsItsPartsInAnyOrder tries the others.
void bindParts(SearchPanelModel& search, const AppModel& model) {
    search.setPanel(model.panel());
    search.setDays(model.days());
    search.setNavigation(model.navigation());
    search.setTexts(model.texts());
    search.setEvents(model.events());
}

QString panelKind(const AppModel& model) {
    // The text is read from data() without a length, so this relies on the kind's name being
    // null-terminated.
    return QString::fromUtf8(model.panel()->content().kindName().data());
}

// Keeps order and duplicates, so comparing with a list of one title also proves that nothing else
// was found.
QStringList titles(const std::vector<Occurrence>& occurrences) {
    QStringList list;
    for (const Occurrence& occurrence : occurrences) {
        list.append(QString::fromStdString(occurrence.title));
    }
    return list;
}

// The sample calendars of the run without the event titled `title`.
std::vector<EventCalendar> calendarsWithout(const AppModel& model, const std::string& title) {
    // Built in English and for the model's own today, so that the calendars match the installed
    // ones except for the removed event.
    std::vector<EventCalendar> calendars = demoCalendars("en", model.today());
    for (EventCalendar& calendar : calendars) {
        // The loop walks a copy of the items, because remove changes the calendar's own list and
        // would invalidate the iteration.
        for (const CalendarItem& item : std::vector<CalendarItem>(calendar.items())) {
            if (item.title() == title) {
                calendar.remove(item.uid());
            }
        }
    }
    return calendars;
}

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each test function and each data row. Expected texts such as
    // "Wednesday, Jun 18" are in US English, so the machine's own locale must not reach them.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void historyCommandsFollowTheHistory() {
        Scratch scratch;
        auto model = startModel(scratch);
        Commands commands;
        bindParts(commands, *model);
        QVERIFY(!commands.canGoBack());
        QVERIFY(!commands.canGoForward());

        // The spy starts after binding, so it counts only what the selection and the step back
        // cause. The check below asks for at least two signals, one for each, and allows more,
        // since one action may change several parts.
        QSignalSpy changed(&commands, &Commands::changed);
        model->navigation()->select(DayKey(2025, 6, 25), true);
        QVERIFY(commands.canGoBack());
        commands.back();
        QVERIFY(commands.canGoForward());
        QVERIFY(!commands.canGoBack());
        QVERIFY(changed.count() >= 2);
        // The history has no earlier entry now, so this step must leave the focus on 18 June
        // rather than run past the start.
        commands.back();
        QCOMPARE(model->navigation()->focusDate(), DayKey(2025, 6, 18));
    }

    void viewCommandsFollowTheModeAndMonthScrolling_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<bool>("timeline");
        QTest::addColumn<bool>("rowHeight");
        QTest::addColumn<bool>("adjacent");
        QTest::addColumn<bool>("viewOptions");
        // Row height and adjacent months are opposites in all six rows: where one can be set, the
        // other cannot. The month shows why scrolling matters: paged gives adjacent months,
        // continuous gives row height.
        QTest::newRow("day") << "day" << false << true << false << true << true;
        QTest::newRow("week") << "week" << true << true << true << false << true;
        QTest::newRow("month paged") << "month" << false << false << false << true << true;
        QTest::newRow("month continuous") << "month" << true << false << true << false << true;
        QTest::newRow("year") << "year" << false << false << false << true << false;
        QTest::newRow("list") << "list" << false << false << false << true << false;
    }

    void viewCommandsFollowTheModeAndMonthScrolling() {
        QFETCH(QString, mode);
        QFETCH(bool, continuous);
        QFETCH(bool, timeline);
        QFETCH(bool, rowHeight);
        QFETCH(bool, adjacent);
        QFETCH(bool, viewOptions);
        Scratch scratch;
        auto model = startModel(scratch);
        Commands commands;
        bindParts(commands, *model);
        commands.chooseMode(mode);
        // Set after the mode and without binding again, so the commands must answer from the
        // current preferences and not from what they saw when bound.
        model->preferences()->setMonthContinuous(continuous);
        QCOMPARE(model->preferences()->modeName(), mode);
        QCOMPARE(commands.timelineEnabled(), timeline);
        QCOMPARE(commands.rowHeightEnabled(), rowHeight);
        QCOMPARE(commands.adjacentMonthsEnabled(), adjacent);
        QCOMPARE(commands.viewOptionsEnabled(), viewOptions);
    }

    // The menu lists the list first, yet each mode keeps the digit of its place in ViewMode.
    void modesAreListedListFirstWithTheirOwnDigits() {
        const QVariantList modes = Commands::modes();
        QStringList shown;
        for (const QVariant& mode : modes) {
            // Title and shortcut are joined into one text, so a single comparison fixes both the
            // order of the list and the digit of each mode. List stands first but keeps 5.
            const QVariantMap entry = mode.toMap();
            shown.append(entry["title"].toString() + " " + entry["shortcut"].toString());
        }
        QCOMPARE(shown, (QStringList{"List Ctrl+5", "Day Ctrl+1", "Week Ctrl+2", "Month Ctrl+3",
                                     "Year Ctrl+4"}));
    }

    void choosingTheCheckedModeChangesNothing() {
        Scratch scratch;
        auto model = startModel(scratch);
        Commands commands;
        bindParts(commands, *model);
        // This first choice brings the week in, so that the second one below really repeats the
        // checked mode.
        commands.chooseMode("week");
        model->navigation()->select(DayKey(2025, 7, 2), true);
        const DayKey focus = model->navigation()->focusDate();
        // Both spies are made after the setup, so the earlier mode change and move to 2 July are
        // not counted; any signal they hold comes from the repeated choice.
        QSignalSpy modes(model->preferences(), &Preferences::modeChanged);
        QSignalSpy focusMoves(model.get()->navigation(), &Navigation::focusDateChanged);
        commands.chooseMode("week");
        QCOMPARE(modes.count(), 0);
        QCOMPARE(focusMoves.count(), 0);
        QCOMPARE(model->navigation()->focusDate(), focus);
    }

    void calendarDisplayIsGreyedWithoutCalendars() {
        Scratch scratch;
        auto bare = startModel(scratch);
        Commands commands;
        bindParts(commands, *bare);
        QVERIFY(!commands.calendarDisplayEnabled());

        // The second model gets its own folder, and the same Commands is bound to it. At the end
        // of the scope this model goes before the commands do, the order that
        // viewModelsLetGoOfThePartsOfAModelThatGoes covers.
        Scratch other;
        auto withEvents = startModel(other, kWithEvents);
        bindParts(commands, *withEvents);
        QVERIFY(commands.calendarDisplayEnabled());
    }

    void dayOffItemFollowsTheFocusDayAndTheFile() {
        Scratch scratch;
        // The key names the day off, then its first and last day. The focus starts on 18 June,
        // outside the trip, so the item offers to mark; on 20 June, the trip's first day, it
        // offers to edit.
        auto model = startModel(scratch, {{"demoDaysOff", "Trip:2025-06-20..2025-06-21"}});
        Commands commands;
        bindParts(commands, *model);
        QCOMPARE(commands.dayOffTitle(), QString("Mark as Day Off…"));
        model->navigation()->select(DayKey(2025, 6, 20), true);
        QCOMPARE(commands.dayOffTitle(), QString("Edit Day Off…"));
        QVERIFY(commands.canEditDaysOff());

        Scratch broken;
        auto unreadable = startModel(broken, {{"demoDaysOffProblem", "unreadable"}});
        bindParts(commands, *unreadable);
        QVERIFY(!commands.canEditDaysOff());
        // Called although the item is disabled: the command itself must refuse, and the panel
        // stays on the day instead of opening an editor over days off that could not be read.
        commands.editDayOff();
        QCOMPARE(panelKind(*unreadable), QString("day"));
        DayMenuCommands dayMenu;
        bindParts(dayMenu, *unreadable);
        // The day menu takes its day as a text key, which focusKey supplies. With unreadable days
        // off it hides the item, where the main menu disables it.
        QCOMPARE(dayMenu.dayMenu(unreadable->navigation()->focusKey())["showsDayOff"].toBool(),
                 false);
    }

    void flagTitleFollowsTheFocusDay() {
        Scratch scratch;
        auto model = startModel(scratch);
        Commands commands;
        bindParts(commands, *model);
        QCOMPARE(commands.flagTitle(), QString("Flag"));
        commands.toggleFlag();
        QCOMPARE(commands.flagTitle(), QString("Remove Flag"));
        commands.toggleFlag();
        QCOMPARE(commands.flagTitle(), QString("Flag"));
        // The title alone could be right while a leftover entry stays behind, so the stored flags
        // are checked to be empty after the second toggle.
        QVERIFY(model->selection()->flags().sorted().empty());
    }

    void pasteAndCheckWithoutTextChangesNothing() {
        Scratch scratch;
        auto model = startModel(scratch);
        Commands commands;
        bindParts(commands, *model);
        QClipboard* clipboard = QGuiApplication::clipboard();

        // Two ways of having no text: an empty clipboard, and one that holds data of another kind.
        // Neither may change the input or leave the day panel.
        clipboard->clear();
        commands.pasteAndCheckDates();
        // The clipboard takes ownership of the mime data in setMimeData, so it is not deleted
        // here.
        auto* image = new QMimeData;
        image->setImageData(QImage(4, 4, QImage::Format_RGB32));
        clipboard->setMimeData(image);
        commands.pasteAndCheckDates();
        QCOMPARE(panelKind(*model), QString("day"));
        QCOMPARE(model->panel()->inputText(), QString());

        // A date written with its weekday leads to the verification panel; 24 June 2025 is indeed
        // a Tuesday. A bare "12/3" leads to candidates, as escapeTakesOneStepAtATime shows.
        clipboard->setText(QStringLiteral("Shall we meet on 6/24 (Tue)?"));
        commands.pasteAndCheckDates();
        QCOMPARE(panelKind(*model), QString("verification"));
    }

    void dayMenuOffersWhatTheDayAllows() {
        Scratch scratch;
        auto model = startModel(scratch);
        DayMenuCommands commands;
        bindParts(commands, *model);
        const QVariantMap focus = commands.dayMenu("2025-06-18");
        QCOMPARE(focus["flagTitle"].toString(), QString("Flag"));
        // A range runs from the focus day to the day of the menu, so on the focus day itself there
        // is nothing to extend to and the item is left out. On 20 June, two days later, it shows.
        QCOMPARE(focus["showsRange"].toBool(), false);
        QCOMPARE(focus["dayOffTitle"].toString(), QString("Mark as Day Off…"));
        QCOMPARE(commands.dayMenu("2025-06-20")["showsRange"].toBool(), true);

        commands.extendRangeTo("2025-06-20");
        QVERIFY(model->selection()->hasSelectedRange());
        // The flag goes to the day passed in: 19 June is inside the range but is not an end of it,
        // and its own menu then offers to remove the flag.
        commands.toggleFlagOn("2025-06-19");
        QCOMPARE(commands.dayMenu("2025-06-19")["flagTitle"].toString(), QString("Remove Flag"));
    }

    // The first copy format's text of the day replaces whatever the clipboard held.
    void dayMenuCopiesTheDay() {
        Scratch scratch;
        auto model = startModel(scratch);
        DayMenuCommands commands;
        bindParts(commands, *model);
        // A known text goes in first, so a copyDay that does nothing leaves "before" and fails the
        // comparison.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        commands.copyDay("2025-06-20");
        const std::vector<CopyRowContent> rows = model->copyTexts()->copyRows(DayKey(2025, 6, 20));
        // With no copy format to give a row, the short date is expected instead. The last check
        // rules out a pass in which the clipboard and the expected text are both empty.
        const QString expected =
            rows.empty() ? model->texts()->shortDateText(DayKey(2025, 6, 20)) : rows.front().text;
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        QVERIFY(!expected.isEmpty());
    }

    // Escape closes the page, then ends the range, then clears the field.
    void escapeTakesOneStepAtATime() {
        Scratch scratch;
        auto model = startModel(scratch);
        RootController root;
        bindParts(root, *model);
        // Text, range and editor page are all in place before the first Escape, so each later
        // check can show that one step was taken and the next state was still there.
        model->panel()->setInputText(QStringLiteral("12/3"));
        model->selection()->extendRange(DayKey(2025, 6, 21));
        model->panel()->openEditor(EditorPage::plain(EditorPage::Plain::calendars));
        QVERIFY(model->selection()->hasSelectedRange());

        root.escape();
        QVERIFY(!model->panel()->content().asEditor());
        QVERIFY(model->selection()->hasSelectedRange());
        root.escape();
        QVERIFY(!model->selection()->hasSelectedRange());
        // Ending the range leaves the focus on 21 June, the day it was extended to, and does not
        // return it to 18 June.
        QCOMPARE(model->navigation()->focusDate(), DayKey(2025, 6, 21));
        // The text is set again so that the last step starts from a panel known to show
        // candidates; clearing it then brings the day panel back.
        model->panel()->setInputText(QStringLiteral("12/3"));
        QCOMPARE(panelKind(*model), QString("candidates"));
        root.escape();
        QCOMPARE(model->panel()->inputText(), QString());
        QCOMPARE(panelKind(*model), QString("day"));
    }

    void escapeClearsTheSearchAndKeepsTheInput() {
        Scratch scratch;
        auto model = startModel(scratch);
        RootController root;
        bindParts(root, *model);
        model->panel()->beginSearch();
        model->panel()->setSearchText(QStringLiteral("dentist"));
        // Unlike the sequence above, one Escape does two things here: it empties the search text
        // and returns the panel to the day.
        root.escape();
        QCOMPARE(model->panel()->searchText(), QString());
        QCOMPARE(panelKind(*model), QString("day"));
    }

    void droppedTextIsCheckedFirstStringOnly() {
        Scratch scratch;
        auto model = startModel(scratch);
        // The inspector is hidden first, so the last check proves that an accepted drop brings it
        // back, where the result is read.
        model->preferences()->setShowsInspector(false);
        RootController root;
        bindParts(root, *model);
        // An empty list is refused with false. In the next drop only the first string counts, and
        // the spaces around "12/3" are removed before it becomes the input.
        QVERIFY(!root.drop({}));
        QVERIFY(root.drop({QStringLiteral("  12/3  "), QStringLiteral("ignored")}));
        QCOMPARE(model->panel()->inputText(), QString("12/3"));
        QVERIFY(model->preferences()->showsInspector());
    }

    void theAgendaNeedsAVisibleCalendar() {
        Scratch scratch;
        auto model = startModel(scratch, kWithEvents);
        RootController root;
        bindParts(root, *model);
        // Set by property name, the way a QML binding writes it. The inset equals this height
        // while the agenda shows.
        root.setProperty("agendaPaneHeight", 140.0);
        QVERIFY(root.agendaShown());
        QCOMPARE(root.inset(), 140.0);
        std::set<std::string> everything;
        for (const CalendarInfo& calendar : model->events()->calendars()) {
            everything.insert(calendar.id);
        }
        // Hiding every calendar removes the agenda and its inset, although the pane's height is
        // still 140. The MonthView check below shows that the mode did not cause it, since a month
        // otherwise has an agenda.
        model->events()->replaceHiddenCalendars(everything);
        QVERIFY(!root.agendaShown());
        QCOMPARE(root.inset(), 0.0);
        QCOMPARE(root.calendarView(), QString("MonthView"));
        // The controller applies the rule of agendaMaxHeight to its column: 260 − 220 = 40 is
        // below the minimum, so 56 results.
        root.setProperty("columnHeight", 260.0);
        QCOMPARE(root.maxHeight(), 56.0);
    }

    // The agenda's height, bound from the agenda the controller decides to show, tells only
    // of the heights: telling of everything made the agenda's presence be read again while it
    // was being made (a binding loop) and the other texts with it.
    void theHeightsTellOnlyOfTheHeights() {
        Scratch scratch;
        auto model = startModel(scratch);
        RootController root;
        bindParts(root, *model);
        QSignalSpy changed(&root, &RootController::changed);
        QSignalSpy heights(&root, &RootController::heightsChanged);
        root.setProperty("agendaPaneHeight", 123.0);
        root.setProperty("columnHeight", 654.0);
        // Each height told once, through heightsChanged alone: two properties set, two signals.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(heights.size(), 2);
        model->preferences()->setShowsInspector(false);
        QVERIFY(changed.size() > 0);
        // The reverse does not hold: a general change also tells of the heights, since the inset
        // depends on whether the agenda shows. If hiding the inspector emits changed once, the
        // heights stand at 2 + 1 = 3.
        QCOMPARE(heights.size(), 2 + changed.size());
    }

    void theDateBlockShowsWhileTheInspectorIsHidden() {
        Scratch scratch;
        auto model = startModel(scratch);
        RootController root;
        bindParts(root, *model);
        QVERIFY(!root.showsDateBlock());
        model->preferences()->setShowsInspector(false);
        QVERIFY(root.showsDateBlock());
        QCOMPARE(root.dateBlockText(), QString("Wednesday, Jun 18"));
        QCOMPARE(root.relativeDayText(), QString("today"));
        // 18 June 2025 is a Wednesday, and with the week starting on Sunday its first day is 15
        // June.
        QCOMPARE(root.weekDays().front(), QString("2025-06-15"));
    }

    void calendarDisplayChecksOneItem() {
        Scratch scratch;
        auto model = startModel(scratch);
        EventHub& events = *model->events();
        // The new calendar's id comes back and is used below as what the sets hide; an empty id
        // would make the rest of the test meaningless, hence the check.
        const QString work =
            events.createAppCalendar(QStringLiteral("Work"), QStringLiteral("tomato"));
        events.createAppCalendar(QStringLiteral("Home"), QStringLiteral("teal"));
        QVERIFY(!work.isEmpty());
        // Passing nullopt makes a new set instead of changing one. A set lists the calendars it
        // hides, and both sets here hide Work.
        events.saveSet(std::nullopt, "No work", {work.toStdString()});
        events.saveSet(std::nullopt, "Also no work", {work.toStdString()});
        CalendarDisplayItems menu;
        menu.setEvents(model->events());
        menu.setPanel(model->panel());
        // Standard is checked while no calendar is hidden and the events are not concealed, which
        // is how a new model starts.
        QVERIFY(menu.standardChecked());
        QCOMPARE(menu.symbol(), QString("calendar"));

        const QVariantList sets = menu.sets();
        QCOMPARE(sets.size(), 2);
        // The second set is chosen on purpose. The check mark is worked out from the hidden
        // calendars and not from the last choice, so two equal sets need a rule to keep a single
        // mark.
        menu.chooseSet(sets[1].toMap()["id"].toString());
        // Both sets hide the same calendars: the first of them is the one checked.
        QCOMPARE(menu.sets()[0].toMap()["checked"].toBool(), true);
        QCOMPARE(menu.sets()[1].toMap()["checked"].toBool(), false);
        QVERIFY(!menu.standardChecked());

        // Work is already hidden, so choosing the other equal set changes nothing and must not
        // announce a change.
        QSignalSpy hidden(&events, &EventHub::hiddenCalendarsChanged);
        menu.chooseSet(sets[0].toMap()["id"].toString());
        QCOMPARE(hidden.count(), 0);

        // Concealing takes precedence: neither a set nor Standard stays checked while it lasts,
        // even though the hidden calendars still match the first set.
        menu.toggleConcealed();
        QVERIFY(menu.concealed());
        QVERIFY(!menu.standardChecked());
        QCOMPARE(menu.sets()[0].toMap()["checked"].toBool(), false);
        QCOMPARE(menu.symbol(), QString("calendar.badge.minus"));
        // Standard undoes both at once: it ends the concealment and shows the calendars that the
        // chosen set had hidden.
        menu.chooseStandard();
        QVERIFY(!menu.concealed());
        QVERIFY(menu.standardChecked());
        QVERIFY(events.hiddenCalendars().empty());
    }

    void otherOpensTheEditorOfANewSet() {
        Scratch scratch;
        auto model = startModel(scratch, kWithEvents);
        CalendarDisplayItems menu;
        menu.setEvents(model->events());
        menu.setPanel(model->panel());
        // No set exists beforehand, so the page that opens is not for editing an existing one.
        QVERIFY(menu.sets().isEmpty());
        menu.makeSet();
        QCOMPARE(model->panel()->content().asEditor()->kindName(),
                 std::string_view("calendarSetEditor"));
    }

    void searchReadsDatesAndFindsEventsAfterAPause() {
        Scratch scratch;
        auto model = startModel(scratch, kWithEvents);
        model->panel()->beginSearch();
        SearchPanelModel search;
        bindParts(search, *model);

        // Spaces and line breaks alone count as no query: no search is pending, and no message
        // appears for a search that was not asked for.
        model->panel()->setSearchText(QStringLiteral("   \n "));
        QVERIFY(search.readings().empty());
        QVERIFY(!search.searching());
        QCOMPARE(search.emptyText(), QString());

        model->panel()->setSearchText(QStringLiteral("dentist"));
        // The text alone only schedules the search. Until it has run, the empty text stays blank,
        // so "No Results" cannot flash up between typing and finding.
        QVERIFY(search.searching());
        QCOMPARE(search.emptyText(), QString());
        // QTRY_VERIFY keeps the event loop running while it waits, which lets the pause end and
        // the search run. A plain QVERIFY would fail at once.
        QTRY_VERIFY(!search.searching());
        QCOMPARE(titles(search.upcoming()), QStringList{"Dentist"});
        const QVariantMap row = search.upcomingRows().front().toMap();
        // The date is followed by two spaces before the rest of the line, so the prefix checks the
        // separator as well.
        QVERIFY(row["dateLine"].toString().startsWith("Sat, Jun 21  "));

        // The old rows stay until the new search has run; then "No Results".
        model->panel()->setSearchText(QStringLiteral("dentistry"));
        QCOMPARE(titles(search.upcoming()), QStringList{"Dentist"});
        QCOMPARE(search.emptyText(), QString());
        // searchNow runs the pending search without the pause, so from here on the test needs no
        // waiting.
        search.searchNow();
        QVERIFY(search.upcoming().empty());
        QCOMPARE(search.emptyText(), QString("No Results"));

        model->panel()->setSearchText(QStringLiteral("12/3"));
        search.searchNow();
        QVERIFY(!search.readings().empty());
        // Text that reads as a date gives a reading to offer, and that is enough to keep "No
        // Results" away.
        QCOMPARE(search.emptyText(), QString());
        search.submit();
        // Submitting goes to the date read, 3 December of the same year as today, and keeps the
        // text in the field.
        QCOMPARE(model->navigation()->focusDate(), DayKey(2025, 12, 3));
        QCOMPARE(model->panel()->searchText(), QString("12/3"));
    }

    void concealedEventsAreNamedAsHidden() {
        Scratch scratch;
        auto model = startModel(scratch, kWithEvents);
        model->panel()->beginSearch();
        SearchPanelModel search;
        bindParts(search, *model);
        model->panel()->setSearchText(QStringLiteral("lunch"));
        search.searchNow();
        QCOMPARE(titles(search.upcoming()), QStringList{"Lunch"});
        // Concealing changes what the search may show without any change of the text, so it makes
        // a new search pending. After that one runs, the message names the reason instead of "No
        // Results".
        model->events()->setConcealed(true);
        QVERIFY(search.searching());
        search.searchNow();
        QCOMPARE(search.emptyText(), QString("Events Are Hidden"));
    }

    // An event deleted elsewhere leaves the number of days with events as it was; the search
    // still runs again, so no row opens an event that is gone.
    void aReloadThatKeepsTheDayCountSearchesAgain() {
        Scratch scratch;
        auto model = startModel(scratch, kWithEvents);
        model->panel()->beginSearch();
        SearchPanelModel search;
        bindParts(search, *model);
        model->panel()->setSearchText(QStringLiteral("lunch"));
        search.searchNow();
        QCOMPARE(titles(search.upcoming()), QStringList{"Lunch"});

        // The day count is compared before and after to prove the premise: the day of the lunch
        // has other events, so a search that watched only the number of days would miss this
        // reload.
        const size_t days = model->events()->byDay().size();
        model->events()->installDemo(calendarsWithout(*model, "Lunch"));
        QCOMPARE(model->events()->byDay().size(), days);
        // The reload by itself makes a search pending, though neither the text nor the day count
        // changed.
        QVERIFY(search.searching());
        search.searchNow();
        QVERIFY(search.upcoming().empty());
    }

    void aResultOverTodayOpensOnToday() {
        Scratch scratch;
        auto model = startModel(scratch, kWithEvents);
        model->panel()->beginSearch();
        SearchPanelModel search;
        bindParts(search, *model);
        // The focus moves to 30 July, past the trip, which must still be listed: what counts as
        // upcoming does not depend on the focus day.
        model->navigation()->select(DayKey(2025, 7, 30), true);
        model->panel()->setSearchText(QStringLiteral("trip"));
        search.searchNow();
        QCOMPARE(titles(search.upcoming()), QStringList{"Trip to Osaka"});
        // Opening the row moves the focus back to 24 June and shows the event's page in the panel.
        search.openUpcoming(0);
        QCOMPARE(model->navigation()->focusDate(), DayKey(2025, 6, 24));
        QCOMPARE(model->panel()->content().asEditor()->kindName(), std::string_view("event"));
    }

    // The views bind the parts one by one, in an order of their own: the search reads and
    // searches the same whichever part comes last.
    void searchBindsItsPartsInAnyOrder_data() {
        QTest::addColumn<QString>("last");
        // Each row names the part that is held back; the names must match the keys of the binders
        // in the test below.
        for (const char* part : {"panel", "days", "navigation", "texts", "events"}) {
            QTest::newRow(part) << QString::fromLatin1(part);
        }
    }

    void searchBindsItsPartsInAnyOrder() {
        QFETCH(QString, last);
        Scratch scratch;
        auto model = startModel(scratch, kWithEvents);
        model->panel()->beginSearch();
        // The text is in place before any part is bound, so no later text change can start the
        // search: it has to start from the binding itself.
        model->panel()->setSearchText(QStringLiteral("dentist"));
        SearchPanelModel search;
        const std::map<QString, std::function<void()>> binders{
            {"panel", [&] { search.setPanel(model->panel()); }},
            {"days", [&] { search.setDays(model->days()); }},
            {"navigation", [&] { search.setNavigation(model->navigation()); }},
            {"texts", [&] { search.setTexts(model->texts()); }},
            {"events", [&] { search.setEvents(model->events()); }},
        };
        // A std::map runs in key order, so the others bind as days, events, navigation, panel,
        // texts, without the one held back. For "days" the order is events, navigation, panel,
        // texts, days.
        for (const auto& [part, bind] : binders) {
            if (part != last) {
                bind();
            }
        }
        // at throws on an unknown name, so a row without a binder fails loudly instead of leaving
        // a part unbound.
        binders.at(last)();

        QTRY_VERIFY(!search.searching());
        QCOMPARE(titles(search.upcoming()), QStringList{"Dentist"});
        QVERIFY(search.upcomingRows().front().toMap()["dateLine"].toString().startsWith(
            "Sat, Jun 21  "));
    }

    // A part given up is no longer followed: what happens in the old model tells the view
    // models nothing, while the new model's changes do.
    void viewModelsFollowOnlyTheirCurrentParts() {
        Scratch first;
        Scratch second;
        auto earlier = startModel(first, kWithEvents);
        auto later = startModel(second, kWithEvents);
        Commands commands;
        RootController root;
        SearchPanelModel search;
        bindParts(commands, *earlier);
        bindParts(root, *earlier);
        bindParts(search, *earlier);
        // The second binding replaces the first on the same objects, with both models alive. A
        // connection left over from the earlier model would therefore show up in the counts below.
        bindParts(commands, *later);
        bindParts(root, *later);
        bindParts(search, *later);
        // Made after both bindings, so signals caused by the binding itself are not counted.
        QSignalSpy commandsChanged(&commands, &Commands::changed);
        QSignalSpy rootChanged(&root, &RootController::changed);

        // The earlier model is changed in its navigation, selection, preferences and panel, so a
        // stale connection to any of these four would be noticed.
        earlier->navigation()->select(DayKey(2025, 6, 25), true);
        earlier->selection()->toggleFlag(earlier->navigation()->focusDate());
        earlier->preferences()->setShowsInspector(false);
        earlier->panel()->beginSearch();
        earlier->panel()->setSearchText(QStringLiteral("dentist"));
        QCOMPARE(commandsChanged.count(), 0);
        QCOMPARE(rootChanged.count(), 0);
        QVERIFY(!commands.canGoBack());
        // The date block shows while the inspector is hidden; it stays away because only the
        // earlier model's inspector was hidden.
        QVERIFY(!root.showsDateBlock());
        QCOMPARE(search.query(), QString());
        QVERIFY(!search.searching());

        // The same kinds of change in the later model must come through. This shows that the
        // silence above was due to the model and not to view models that no longer listen at all.
        later->navigation()->select(DayKey(2025, 6, 25), true);
        later->panel()->setSearchText(QStringLiteral("lunch"));
        QVERIFY(commandsChanged.count() > 0);
        QVERIFY(rootChanged.count() > 0);
        QVERIFY(commands.canGoBack());
        QCOMPARE(root.dateBlockText(), QString("Wednesday, Jun 25"));
        QCOMPARE(search.query(), QString("lunch"));
        QVERIFY(search.searching());
    }

    // The model goes before the views at the program's end: a view model then holds none of
    // its parts, reads as empty and does nothing, rather than reach a part that is gone.
    void viewModelsLetGoOfThePartsOfAModelThatGoes() {
        Scratch scratch;
        auto model = startModel(scratch, kWithEvents);
        Commands commands;
        DayMenuCommands dayMenu;
        RootController root;
        SearchPanelModel search;
        bindParts(commands, *model);
        bindParts(dayMenu, *model);
        bindParts(root, *model);
        bindParts(search, *model);
        model->panel()->beginSearch();
        model->panel()->setSearchText(QStringLiteral("lunch"));
        // Rows are found before the model goes, so the empty rows checked afterwards prove that
        // the view model dropped them.
        search.searchNow();
        QVERIFY(!search.upcomingRows().isEmpty());

        // Destroys the model while four view models are still bound to it. Each part they held
        // must then read as null, and that has to come from the parts going, since no setter is
        // called.
        model.reset();
        QVERIFY(!commands.days() && !commands.preferences() && !commands.navigation() &&
                !commands.selection() && !commands.panel() && !commands.daysOff() &&
                !commands.copyTexts() && !commands.texts() && !commands.events());
        QVERIFY(!dayMenu.days() && !dayMenu.navigation() && !dayMenu.selection() &&
                !dayMenu.daysOff() && !dayMenu.copyTexts() && !dayMenu.texts());
        QVERIFY(!root.days() && !root.preferences() && !root.navigation() && !root.selection() &&
                !root.panel() && !root.texts() && !root.events());
        QVERIFY(!search.panel() && !search.days() && !search.navigation() && !search.texts() &&
                !search.events());

        QVERIFY(!commands.canGoBack());
        QVERIFY(!commands.quitAsks());
        QVERIFY(dayMenu.dayMenu("2025-06-18").isEmpty());
        // From here on the calls matter more than the values: each one must return quietly with no
        // parts bound. A use of a destroyed part would crash the test or be caught by a memory
        // checker.
        commands.toggleFlag();
        commands.newEvent();
        commands.chooseMode("week");
        dayMenu.toggleFlagOn("2025-06-18");
        dayMenu.copyDay("2025-06-18");
        QVERIFY(root.weekDays().isEmpty());
        QVERIFY(!root.agendaShown());
        QVERIFY(!root.drop({QStringLiteral("12/3")}));
        root.escape();
        QVERIFY(search.upcomingRows().isEmpty());
        QCOMPARE(search.emptyText(), QString());
        // Row 0 no longer exists, so the index is out of range as well as the parts being gone.
        search.openUpcoming(0);
        search.submit();
        search.searchNow();
    }

    void timeTextsOfADay_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<QString>("text");
        // The space before AM and PM is U+202F, a narrow no-break space, and the dash is U+2013;
        // ordinary characters would not compare equal. The escape takes exactly four hex digits,
        // so the A of AM is not read as part of it.
        QTest::newRow("timed") << "Dentist" << 3 << "9:30\u202fAM \u2013 10:30\u202fAM";
        // The title has a curly apostrophe and must match the sample event character for
        // character, or the test ends in its QFAIL.
        QTest::newRow("all day") << "Mom’s Birthday" << 4 << "All Day";
        // One event seen from two days: it starts on 27 June (18 + 9) at 11 PM and ends on 28 June
        // (18 + 10) at 1 AM. Each day names only the end that falls on it.
        QTest::newRow("starts, ends later") << "Night Release" << 9 << "From 11:00\u202fPM";
        QTest::newRow("began earlier") << "Night Release" << 10 << "Until 1:00\u202fAM";
    }

    void timeTextsOfADay() {
        QFETCH(QString, title);
        QFETCH(int, dayOffset);
        QFETCH(QString, text);
        Scratch scratch;
        auto model = startModel(scratch, kWithEvents);
        const DayKey day = DayKey(2025, 6, 18).adding(dayOffset);
        // The window has to cover the day before its occurrences are read, since events are held
        // for a window of days.
        model->events()->ensureWindow(day);
        for (const Occurrence& occurrence : model->events()->occurrences(day)) {
            if (QString::fromStdString(occurrence.title) == title) {
                // The day is passed along with the occurrence, because the same occurrence reads
                // differently on its first and its last day.
                QCOMPARE(model->texts()->timeText(occurrence, day), text);
                return;
            }
        }
        // Reached only when no title matched. Without it, a renamed sample event would let the row
        // pass with nothing compared.
        QFAIL("no such event on the day");
    }

    void aWindowOpensCentredOverItsOwnerAndOnTheScreen_data() {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("corner");
        // Half the spare room on each side: x is 100 + (1120 − 440) / 2 = 440 and y is 100 + (760
        // − 300) / 2 = 330.
        QTest::newRow("centred") << QRect(100, 100, 1120, 760) << QSize(440, 300)
                                 << QPoint(440, 330);
        // The owner low on the screen: the window's bottom stays on it.
        QTest::newRow("owner near the bottom")
            << QRect(0, 500, 1120, 760) << QSize(440, 600) << QPoint(340, 300);
        // Centring gives x = −900 + (1000 − 440) / 2 = −620, which is moved to the screen's left
        // edge at 0; y = (700 − 300) / 2 = 200 fits as it is.
        QTest::newRow("owner past the left edge")
            << QRect(-900, 0, 1000, 700) << QSize(440, 300) << QPoint(0, 200);
        // Centring gives x = 1300 + 180 = 1480, beyond the screen; the last place where 440 fits
        // in 1400 is 960.
        QTest::newRow("owner past the right edge")
            << QRect(1300, 50, 800, 600) << QSize(440, 300) << QPoint(960, 200);
        // Centring gives y = 100 + (600 − 1000) / 2 = −100, and aligning the bottom edges would
        // give 900 − 1000 = −100 too. The top edge wins, so the window starts at 0 and runs off
        // the bottom.
        QTest::newRow("taller than the screen")
            << QRect(100, 100, 800, 600) << QSize(440, 1000) << QPoint(280, 0);
    }

    void aWindowOpensCentredOverItsOwnerAndOnTheScreen() {
        QFETCH(QRect, owner);
        QFETCH(QSize, size);
        QFETCH(QPoint, corner);
        // The rows are worked out for this screen, 1400 wide and 900 high with its corner at 0, 0;
        // changing it changes the expected corners of the rows that touch an edge.
        QCOMPARE(WindowPlacement::centredOver(owner, size, QRect(0, 0, 1400, 900)), corner);
    }
};

// Registers the class with the test program. The moc output follows because the Q_OBJECT class is
// defined in this source file.
DAYBROOK_TEST(ShellTest)
#include "ShellTest.moc"
