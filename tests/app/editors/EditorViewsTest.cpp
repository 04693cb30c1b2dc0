/*
 * Checks how the editor panel turns its current page into what the host shows: title, view name,
 * arguments and the words on the save button. The first tests call the plain functions that map a
 * page to these values, with no model involved. Later ones connect an EditorPanelModel to a real
 * panel and count its signals, since the host starts a view afresh on each page change. Two tests
 * stand apart: one on which events may be edited here, and one on how long the check mark after a
 * copy lasts.
 */
#include <QtTest>

#include "EventHubTestSupport.h"
#include "FakeDeviceStore.h"
#include "TestRegistration.h"
#include "controls/CopyFeedback.h"
#include "editors/EditorPanelModel.h"
#include "editors/EventEditRule.h"
#include "model/AppModel.h"

using namespace daybrook;
using namespace daybrook::testing;

// The test data tables hold EditorPage values, which QtTest stores by their meta type. The macro
// has to stand outside any namespace and before the first use of the type in a column.
Q_DECLARE_METATYPE(daybrook::EditorPage)

namespace {

using Plain = EditorPage::Plain;

// The data folder is empty, so ids such as "c" and "o" belong to nothing stored. That is enough
// here, because the panel opens a page without looking its id up.
std::unique_ptr<AppModel> startEditorModel(const Scratch& scratch) {
    auto test = makePlatform(scratch, utc(2025, 6, 18, 9));
    return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
}

// The item identifier also serves as the title, so theEditRule can find each event by the name it
// was given here.
DeviceEvent deviceMeeting(const std::string& item, const std::string& calendar, bool hasAttendees) {
    DeviceEvent event;
    event.calendarItemIdentifier = item;
    event.calendarIdentifier = calendar;
    event.title = item;
    // The time has to fall on the day whose occurrences theEditRule reads, or the event would be
    // missing from its list.
    event.startDate = utc(2025, 6, 18, 9);
    event.endDate = utc(2025, 6, 18, 10);
    event.timeZone = "UTC";
    event.hasAttendees = hasAttendees;
    return event;
}

}  // namespace

// Tests that need a model start their own from a fresh Scratch, so no open page or chosen day is
// left over from another test.
class EditorViewsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Set before every test and data row, so that the texts compared do not depend on the
    // machine's own locale.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void everyPageHasItsTitleAndView_data() {
        QTest::addColumn<EditorPage>("page");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("view");
        const DayKey day(2025, 6, 18);
        const auto row = [](const char* name, EditorPage page, const char* title,
                            const char* view) {
            QTest::newRow(name) << page << QString(title) << QString(view);
        };
        // The ids are made up, since the title depends on whether there is one and not on what it
        // names: with an id the page edits, without one it creates.
        row("format", EditorPage::format("f"), "Edit Format", "FormatEditorPage");
        row("new format", EditorPage::format(std::nullopt), "New Format", "FormatEditorPage");
        row("day off", EditorPage::dayOff("d", true), "Edit Day Off", "DayOffEditorPage");
        row("new day off", EditorPage::dayOff(std::nullopt, false), "Add Day Off",
            "DayOffEditorPage");
        row("event", EditorPage::event("o"), "Event", "EventDetailPage");
        row("duplicate dates", EditorPage::duplicateDates("o"), "Duplicate To",
            "DuplicateDatesPage");
        // The three event editor rows share one view, and the kind of target alone decides the
        // title.
        row("new event", EditorPage::eventEditor(EventEditorTarget::newEvent(day)), "New Event",
            "EventEditorPage");
        row("edit event", EditorPage::eventEditor(EventEditorTarget::edit("o")), "Edit Event",
            "EventEditorPage");
        row("duplicate event", EditorPage::eventEditor(EventEditorTarget::duplicate("o")),
            "Duplicate Event", "EventEditorPage");
        row("calendar", EditorPage::calendarEditor("c"), "Edit Calendar", "CalendarEditorPage");
        row("new calendar", EditorPage::calendarEditor(std::nullopt), "New Calendar",
            "CalendarEditorPage");
        row("set", EditorPage::calendarSetEditor("s"), "Edit Calendar Set",
            "CalendarSetEditorPage");
        row("new set", EditorPage::calendarSetEditor(std::nullopt), "New Calendar Set",
            "CalendarSetEditorPage");
        // Plain pages carry no id, so each of them has a single fixed title.
        row("copy settings", EditorPage::plain(Plain::copySettings), "Copy Settings",
            "CopySettingsPage");
        row("language search", EditorPage::plain(Plain::languageSearch), "Add Language",
            "LanguageSearchPage");
        row("zones", EditorPage::plain(Plain::zones), "Places", "ZoneListPage");
        row("zone search", EditorPage::plain(Plain::zoneSearch), "Add Place", "ZoneSearchPage");
        row("days off", EditorPage::plain(Plain::daysOff), "Days Off", "DaysOffListPage");
        row("calendars", EditorPage::plain(Plain::calendars), "Calendars", "CalendarsPage");
        row("import", EditorPage::plain(Plain::importCalendar), "Import Calendar", "ImportPage");
        row("settings", EditorPage::plain(Plain::settings), "Settings", "SettingsPage");
        row("calendar sets", EditorPage::plain(Plain::calendarSets), "Calendar Sets",
            "CalendarSetsPage");
    }
    void everyPageHasItsTitleAndView() {
        QFETCH(EditorPage, page);
        QFETCH(QString, title);
        QFETCH(QString, view);
        QCOMPARE(editorPageTitle(page), title);
        QCOMPARE(editorPageView(page), view);
        // Every page view is one of the program's files, so no page is ever empty.
        QVERIFY(QFile::exists(QStringLiteral(":/qt/qml/Daybrook/Editors/%1.qml").arg(view)));
    }

    void theSaveTitleFollowsTheTargetAndTheChosenDays_data() {
        QTest::addColumn<EditorPage>("page");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("title");
        const EditorPage duplicate = EditorPage::eventEditor(EventEditorTarget::duplicate("o"));
        QTest::newRow("new") << EditorPage::eventEditor(
                                    EventEditorTarget::newEvent(DayKey(2025, 6, 18)))
                             << 0 << "Add";
        // Two chosen days are given on purpose: an edit saves one event, so the number must not
        // reach the button.
        QTest::newRow("edit") << EditorPage::eventEditor(EventEditorTarget::edit("o")) << 2
                              << "Save";
        // The count appears from one day on, with the singular for one and the plural for three.
        QTest::newRow("duplicate onto none") << duplicate << 0 << "Add";
        QTest::newRow("duplicate onto one") << duplicate << 1 << "Add 1 Event";
        QTest::newRow("duplicate onto three") << duplicate << 3 << "Add 3 Events";
        // Pages other than the event editor have no save title, even when days are chosen.
        QTest::newRow("not the editor") << EditorPage::event("o") << 3 << "";
    }
    void theSaveTitleFollowsTheTargetAndTheChosenDays() {
        QFETCH(EditorPage, page);
        QFETCH(int, days);
        QFETCH(QString, title);
        QCOMPARE(editorSaveTitle(page, days), title);
    }

    void pagesAreGivenTheirArgumentsByName() {
        // The names have to match the properties of the page's view. The second value of the page,
        // true, is not among the arguments.
        QCOMPARE(editorPageArguments(EditorPage::dayOff("d1", true)),
                 (QVariantMap{{"entryID", "d1"}}));
        // A page without an id still passes the name, with an empty string as its value, so a view
        // is told of a new calendar instead of getting nothing.
        QCOMPARE(editorPageArguments(EditorPage::calendarEditor(std::nullopt)),
                 (QVariantMap{{"calendarID", ""}}));
        const QVariantMap target =
            editorPageArguments(
                EditorPage::eventEditor(EventEditorTarget::newEvent(DayKey(2025, 6, 18))))
                .value("target")
                .toMap();
        // The target is a map inside the arguments. For a new event there is no occurrence to
        // name, so its id holds the key of the day.
        QCOMPARE(target, (QVariantMap{{"kind", "new"}, {"id", "2025-06-18"}}));
        QVERIFY(editorPageArguments(EditorPage::plain(Plain::zones)).isEmpty());
    }

    // Each opening of a page starts its view afresh: another calendar, a new one after an
    // existing one, and the way back to a page that was open before.
    void eachOpeningOfAPageIsToldToTheHost() {
        Scratch scratch;
        auto model = startEditorModel(scratch);
        EditorPanelModel panel;
        panel.setPanel(model->panel());
        // The spy starts after the panel is set, so only the pages opened below are counted.
        QSignalSpy pages(&panel, &EditorPanelModel::pageChanged);
        model->panel()->openEditor(EditorPage::calendarEditor(std::nullopt));
        // The later checks are relative to this number, so it does not matter where the counter
        // stood before.
        const int first = panel.opened();
        QCOMPARE(panel.pageTitle(), "New Calendar");
        model->panel()->openEditor(EditorPage::calendarEditor("c"));
        QCOMPARE(panel.opened(), first + 1);
        QCOMPARE(panel.pageArguments().value("calendarID").toString(), "c");
        // Opening the page that is already showing is no new opening: the counter stays, so the
        // view would not be started again.
        model->panel()->openEditor(EditorPage::calendarEditor("c"));
        QCOMPARE(panel.opened(), first + 1);
        // Closing a calendar's editor leads to the list of calendars, and this way back counts as
        // an opening like any other.
        model->panel()->closeEditor();
        QCOMPARE(panel.pageKind(), "calendars");
        QCOMPARE(panel.opened(), first + 2);
        // The three are the new calendar, calendar "c" and the list. The repeated opening of "c"
        // sent nothing.
        QCOMPARE(pages.count(), 3);
    }

    // A new event's page names its day by key, so the host is told of the page as soon as the
    // panel is given, and of no page once the panel goes.
    void aPageIsToldOnceThePanelIsGiven() {
        Scratch scratch;
        auto model = startEditorModel(scratch);
        // The page is open before the panel model exists, so no later change of page will announce
        // it. Setting the panel has to do that.
        model->panel()->openEditor(
            EditorPage::eventEditor(EventEditorTarget::newEvent(DayKey(2025, 6, 18))));
        EditorPanelModel panel;
        QSignalSpy pages(&panel, &EditorPanelModel::pageChanged);
        QCOMPARE(panel.pageView(), QString());
        panel.setPanel(model->panel());
        QCOMPARE(pages.count(), 1);
        QCOMPARE(panel.pageView(), "EventEditorPage");
        QCOMPARE(panel.pageArguments().value("target").toMap().value("id").toString(),
                 "2025-06-18");
        // Taking the panel away is allowed and counts as a page change, so the host hears that
        // there is no page and can drop the view.
        panel.setPanel(nullptr);
        QCOMPARE(panel.pageView(), QString());
        QCOMPARE(pages.count(), 2);
    }

    void saveTitleFollowsTheTargetsAndCancelLeavesThroughTheModel() {
        Scratch scratch;
        auto model = startEditorModel(scratch);
        EditorPanelModel panel;
        panel.setPanel(model->panel());
        model->panel()->openEditor(EditorPage::event("o"));
        QCOMPARE(panel.occurrenceID(), "o");
        model->panel()->openEditor(EditorPage::eventEditor(EventEditorTarget::duplicate("o")));
        // Made after the editor page opens, so any signal it holds comes from the change of
        // targets and not from the change of page.
        QSignalSpy titles(&panel, &EditorPanelModel::saveTitleChanged);
        model->panel()->setDuplicateTargets({kToday, kToday.adding(1)});
        QCOMPARE(panel.saveTitle(), "Add 2 Events");
        QVERIFY(!titles.isEmpty());
        // The panel model passes the cancel on to the panel, which goes back from the duplicate's
        // editor to the page where the days are chosen.
        panel.cancel();
        QCOMPARE(model->panel()->content(), PanelContent::editor(EditorPage::duplicateDates("o")));
    }

    // An event may be edited here when its calendar is known and writable and it has no
    // invitees; an event that is not loaded offers nothing.
    void theEditRule() {
        Scratch scratch;
        const std::string home =
            writeAppCalendar(scratch, "Home", {timedItem("Lunch", kToday, 12 * 60, 13 * 60)});
        Defaults defaults(scratch.defaultsFile());
        // Set before the hub is built, so that it takes in the events of the fake device store
        // along with the app's own calendar.
        defaults.setBool("usesDeviceCalendars", true);
        FakeDeviceStore device;
        // The two calendars give the rule its contrast: "solo" and "readonly" differ only in the
        // calendar they are in, and "shared" is the one that cannot be written to. "meeting" is in
        // the writable calendar but has invitees.
        device.calendarList = {fakeCalendar("work", "Work"),
                               fakeCalendar("shared", "Shared", DeviceCalendarType::calDAV, false)};
        device.stored = {deviceMeeting("solo", "work", false),
                         deviceMeeting("meeting", "work", true),
                         deviceMeeting("readonly", "shared", false)};
        EventHub hub(defaults, scratch.dataFolder(), Calendar(), device);
        // The app's own calendars are loaded and the window around the day is filled before the
        // occurrences are read.
        hub.loadAppCalendars();
        hub.ensureWindow(kToday);
        std::map<std::string, std::string> ids;
        // Ids are made by the hub, so the test collects them by title. That works only while the
        // four titles differ, as two alike would share one place in the map.
        for (const Occurrence& occurrence : hub.occurrences(kToday)) {
            ids[occurrence.title] = occurrence.id;
        }
        // One event from the app's calendar and three from the device. This check comes first,
        // because at() would throw on a title that was not loaded.
        QCOMPARE(ids.size(), 4u);
        QVERIFY(mayEditOccurrence(hub, ids.at("Lunch")));
        QVERIFY(mayEditOccurrence(hub, ids.at("solo")));
        QVERIFY(!mayEditOccurrence(hub, ids.at("meeting")));
        QVERIFY(!mayEditOccurrence(hub, ids.at("readonly")));
        QVERIFY(!mayEditOccurrence(hub, "ek|gone|1750237200"));
        QVERIFY(!mayEditOccurrence(hub, ""));
    }

    // Two clicks half a second apart: the first click's timer ends the check mark 1.2 s after
    // the first click, and the clipboard holds the second text. The second click and the time
    // a check mark timed from it would last are timers of the test's: due timers run in the
    // order they fell due, so the order holds however late a busy machine runs them.
    void theCheckMarkEndsTheFirstClicksTime() {
        Scratch scratch;
        auto model = startEditorModel(scratch);
        CopyFeedback feedback;
        feedback.setCopyTexts(model->copyTexts());
        QTimer secondClick;
        QTimer secondClicksTime;
        // Qt's default timers may be off by up to five percent, so both are made precise. Single
        // shot keeps the second click from repeating every half second.
        for (QTimer* timer : {&secondClick, &secondClicksTime}) {
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
        }
        connect(&secondClick, &QTimer::timeout, this, [&] {
            // Started just before the click: a check mark timed from it would end after it.
            secondClicksTime.start(CopyFeedback::kCheckMarkMs);
            // This copy comes while the check mark of the first is still up. It replaces the text
            // in the clipboard but must not give the mark more time.
            feedback.copy("second");
        });
        std::optional<qint64> endedAfter;
        bool endedInTheSecondClicksTime = false;
        QElapsedTimer clock;
        // The signal also comes when the mark appears, so only a change to not copied counts, and
        // only the first one. A later end would otherwise overwrite the time measured.
        connect(&feedback, &CopyFeedback::copiedChanged, this, [&] {
            if (!feedback.copied() && !endedAfter) {
                endedAfter = clock.elapsed();
                // If the second click's timer is still running, the mark ended before a full
                // duration had passed since that click. By the clock that is 1200 ms against 500 +
                // 1200 = 1700 ms.
                endedInTheSecondClicksTime = secondClicksTime.isActive();
            }
        });
        // Started before the first click, so the measured time can be a little longer than the
        // mark's but not shorter.
        clock.start();
        feedback.copy("first");
        QVERIFY(feedback.copied());
        secondClick.start(500);
        // Runs the event loop until the mark has ended, without which none of the timers would
        // fire. The 20 seconds are only an upper limit for a slow machine; the wait stops as soon
        // as the end is recorded.
        QTRY_VERIFY_WITH_TIMEOUT(endedAfter.has_value(), 20000);
        QCOMPARE(model->copyTexts()->pasteboardText(), "second");
        QVERIFY2(endedInTheSecondClicksTime,
                 "the check mark did not end in the first click's time");
        // Only the lower limit is checked by the clock. A busy machine may run the timer late, so
        // a mark that lasts too long is caught by the order of the timers instead.
        QVERIFY2(*endedAfter >= CopyFeedback::kCheckMarkMs,
                 qPrintable(QString::number(*endedAfter)));
    }
};

DAYBROOK_TEST(EditorViewsTest)
#include "EditorViewsTest.moc"
