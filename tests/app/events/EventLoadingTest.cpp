#include <QtTest>

#include <QtQml/qqmlextensionplugin.h>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include "Defaults.h"
#include "FolderCalendarStore.h"
#include "TestRegistration.h"
#include "TestSupport.h"
#include "events/EventHub.h"
#include "ics/EventCalendarStore.h"
#include "model/AppModel.h"
#include "shell/DaybrookApp.h"
#include "shell/ViewModules.h"

DAYBROOK_IMPORT_VIEW_MODULES()

using namespace daybrook;
using daybrook::testing::kToday;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::titles;
using daybrook::testing::utc;
using daybrook::testing::writeFile;

namespace {

// A service on the scratch folders, in UTC, with the device calendars in use and granted.
struct LoadingHub {
    explicit LoadingHub(const Scratch& scratch) : defaults(scratch.defaultsFile()) {
        defaults.setBool("usesDeviceCalendars", true);
        defaults.setBool("deviceCalendarAccessGranted", true);
        device = std::make_unique<FolderCalendarStore>(scratch.deviceRoot(), defaults);
        hub = std::make_unique<EventHub>(defaults, scratch.dataFolder(), Calendar(), *device);
    }
    Defaults defaults;
    std::unique_ptr<FolderCalendarStore> device;
    std::unique_ptr<EventHub> hub;
};

CalendarItem hourLongItem(const std::string& title, const DayKey& day, int startMinute) {
    return CalendarItem(title,
                        ItemTime::timed(LocalDateTime(day, startMinute, 0),
                                        LocalDateTime(day, startMinute + 60, 0), ItemZone::utc()),
                        "", "", std::nullopt, utc(2025, 1, 1));
}

void writeLoadedCalendar(const Scratch& scratch, const std::string& name,
                         std::vector<CalendarItem> items) {
    EventCalendar calendar(name, EventColor("tomato"));
    for (CalendarItem& item : items) {
        calendar.upsert(std::move(item), utc(2025, 1, 1));
    }
    QVERIFY(EventCalendarStore(scratch.dataFolder().toStdString()).save(calendar));
}

QByteArray deviceDayText(const QByteArray& uid, const QByteArray& summary, const QByteArray& day) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nSUMMARY:" + summary + "\r\nDTSTART:" + day + "T080000Z\r\nDTEND:" + day +
           "T090000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Calendars whose names sort by number, an unreadable and a newer calendar file, and device
// events in two calendars, one of them repeating.
void writeUserData(const Scratch& scratch) {
    writeLoadedCalendar(scratch, "Team 10", {hourLongItem("Review", kToday, 600)});
    writeLoadedCalendar(
        scratch, "Team 9",
        {hourLongItem("Planning", kToday, 540), hourLongItem("Retro", kToday.adding(3), 540)});
    QVERIFY(writeFile(scratch.dataFolder() + "/broken.ics", "not a calendar"));
    QVERIFY(writeFile(scratch.dataFolder() + "/later.ics",
                      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Later//EN\r\n"
                      "X-DAYBROOK-ID:later\r\nX-DAYBROOK-VERSION:99\r\nEND:VCALENDAR\r\n"));
    QVERIFY(writeFile(scratch.deviceRoot() + "/work/standup.ics",
                      deviceDayText("standup", "Standup", "20250618")));
    QVERIFY(writeFile(scratch.deviceRoot() + "/home/gym.ics",
                      deviceDayText("gym", "Gym", "20250616")
                          .replace("END:VEVENT", "RRULE:FREQ=DAILY;COUNT=5\r\nEND:VEVENT")));
}

// The calendar "Team 9" as its file holds it, with the file's name.
std::pair<std::string, EventCalendar> teamNine(const Scratch& scratch) {
    const EventCalendarStore store(scratch.dataFolder().toStdString());
    for (const std::string& name : store.fileNames()) {
        EventCalendarStore::Entry entry = store.load(name);
        if (entry.load.calendar() && entry.load.calendar()->name() == "Team 9") {
            return {name, std::move(*entry.load.calendar())};
        }
    }
    qFatal("no calendar Team 9");
}

std::vector<std::string> fileNames(const EventHub& hub) {
    std::vector<std::string> result;
    for (const AppCalendarEntry& entry : hub.appCalendars()) {
        result.push_back(entry.fileName);
    }
    return result;
}

// The application over the scratch folders, reading its calendars in the background, with its
// main window opened.
struct OpenedApp {
    explicit OpenedApp(const Scratch& scratch)
        : app([&scratch] {
              return std::make_unique<AppModel>(
                  makePlatform(scratch, utc(2025, 6, 18, 10)).platform, scratch.dataFolder(),
                  nullptr, AppModel::EventLoading::inBackground);
          }) {
        app.registerModelType();
        if (app.open(engine)) {
            window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        }
    }
    DaybrookApp app;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
};

// Every file of the folder by name, with its bytes.
QMap<QString, QByteArray> folderContents(const QString& folder) {
    QMap<QString, QByteArray> contents;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        contents.insert(QDir(folder).relativeFilePath(file.fileName()),
                        file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
    }
    return contents;
}

}  // namespace

class EventLoadingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Read on workers, the calendars come out as the synchronous start-up reads them: the
    // same order, counts, occurrences and device events.
    void readingInTheBackgroundEndsAsReadingAtOnce() {
        Scratch scratch;
        writeUserData(scratch);
        LoadingHub atOnce(scratch);
        atOnce.hub->loadAppCalendars();
        atOnce.hub->ensureWindow(kToday);

        LoadingHub background(scratch);
        QSignalSpy loaded(background.hub.get(), &EventHub::loaded);
        background.hub->startLoadingAppCalendars();
        background.hub->ensureWindow(kToday);
        QVERIFY(background.hub->isLoading());
        background.hub->finishLoading();

        QCOMPARE(loaded.count(), 1);
        QVERIFY(!background.hub->isLoading());
        QCOMPARE(fileNames(*background.hub), fileNames(*atOnce.hub));
        QCOMPARE(background.hub->appCalendars().front().calendar.name(), "Team 9");
        QCOMPARE(background.hub->unreadableFiles(), 1);
        QCOMPARE(background.hub->newerFiles(), 1);
        QCOMPARE(background.hub->deviceCalendars().size(), 2u);
        QVERIFY(background.hub->byDay() == atOnce.hub->byDay());
        QVERIFY(background.hub->deviceEvents() == atOnce.hub->deviceEvents());
        QCOMPARE(titles(background.hub->occurrences(kToday)),
                 (std::vector<std::string>{"Gym", "Standup", "Planning", "Review"}));
    }

    // The workers expand the calendars over the window asked for while they read; what the
    // window shows must still be what reading at once shows, whatever changed meanwhile.
    void whatChangedWhileReadingIsShownAsReadingAtOnceShowsIt_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("nothing") << "";
        QTest::newRow("the window moved") << "move";
        QTest::newRow("a calendar stored") << "store";
        QTest::newRow("the zone changed") << "zone";
        QTest::newRow("a device calendar hidden") << "hide";
    }

    void whatChangedWhileReadingIsShownAsReadingAtOnceShowsIt() {
        QFETCH(QString, change);
        Scratch scratch;
        writeUserData(scratch);
        LoadingHub background(scratch);
        background.hub->startLoadingAppCalendars();
        background.hub->ensureWindow(kToday);
        const auto applyChange = [&](EventHub& hub) {
            if (change == "move") {
                hub.ensureWindow(kToday.adding(-100));
            } else if (change == "zone") {
                hub.setCalendar(Calendar(*Zone::named("Pacific/Auckland")));
                hub.ensureWindow(kToday);
            } else if (change == "hide") {
                hub.replaceHiddenCalendars({"ek:home"});
            } else if (change == "store") {
                auto [fileName, team] = teamNine(scratch);
                team.upsert(hourLongItem("Stored meanwhile", kToday, 700), utc(2025, 1, 2));
                QVERIFY(hub.storeCalendar(team, fileName));
            }
        };
        applyChange(*background.hub);
        background.hub->finishLoading();

        LoadingHub atOnce(scratch);
        atOnce.hub->loadAppCalendars();
        atOnce.hub->ensureWindow(kToday);
        if (change != "store") {
            applyChange(*atOnce.hub);
        }
        QVERIFY(background.hub->byDay() == atOnce.hub->byDay());
        QVERIFY(background.hub->deviceEvents() == atOnce.hub->deviceEvents());
        QVERIFY(!background.hub->byDay().empty());
    }

    // Until the calendars are taken the days show no events, and the device store is not
    // read on the GUI thread; taking them happens from the event loop.
    void theDaysAreEmptyUntilTheCalendarsAreTaken() {
        Scratch scratch;
        writeUserData(scratch);
        LoadingHub test(scratch);
        QSignalSpy loaded(test.hub.get(), &EventHub::loaded);
        test.hub->startLoadingAppCalendars();
        test.hub->ensureWindow(kToday);
        QVERIFY(test.hub->occurrences(kToday).empty());
        QVERIFY(test.hub->deviceEvents().empty());
        QVERIFY(test.hub->appCalendars().empty());

        QVERIFY(loaded.wait());
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(test.hub->occurrences(kToday).size(), 4u);
    }

    // While calendars are read the days are laid out for them when the files hold some, so
    // that their arrival does not move the days (nor show the agenda only then).
    void theDaysAreLaidOutForTheCalendarsBeingRead() {
        Scratch scratch;
        writeUserData(scratch);
        LoadingHub test(scratch);
        test.hub->startLoadingAppCalendars();
        QVERIFY(test.hub->visibleCalendars().empty());
        QVERIFY(test.hub->laysOutForCalendars());
        test.hub->finishLoading();
        QVERIFY(test.hub->laysOutForCalendars());

        Scratch empty;
        Defaults defaults(empty.defaultsFile());
        FolderCalendarStore device(empty.deviceRoot(), defaults);
        EventHub none(defaults, empty.dataFolder(), Calendar(), device);
        none.startLoadingAppCalendars();
        QVERIFY(!none.laysOutForCalendars());
        none.finishLoading();
        QVERIFY(!none.laysOutForCalendars());
    }

    // The views hear when reading starts and when the read calendars were taken.
    void readingTellsWhenItStartsAndEnds() {
        Scratch scratch;
        writeUserData(scratch);
        LoadingHub test(scratch);
        QSignalSpy loading(test.hub.get(), &EventHub::isLoadingChanged);
        test.hub->startLoadingAppCalendars();
        QCOMPARE(loading.size(), 1);
        QVERIFY(test.hub->property("isLoading").toBool());
        test.hub->finishLoading();
        QCOMPARE(loading.size(), 2);
        QVERIFY(!test.hub->property("isLoading").toBool());
        QVERIFY(!test.hub->appCalendars().empty());
    }

    // Held, read calendars wait; released, they are taken.
    void heldCalendarsWaitForTheRelease() {
        Scratch scratch;
        writeUserData(scratch);
        LoadingHub test(scratch);
        QSignalSpy loaded(test.hub.get(), &EventHub::loaded);
        test.hub->startLoadingAppCalendars();
        test.hub->holdLoading(true);
        QVERIFY(!loaded.wait(300));
        QVERIFY(test.hub->isLoading());
        test.hub->holdLoading(false);
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(test.hub->appCalendars().size(), 2u);
    }

    // A device file changed after it was read ahead is read again by the next query.
    void aDeviceFileChangedSinceItWasReadIsReadAgain() {
        Scratch scratch;
        writeUserData(scratch);
        LoadingHub test(scratch);
        test.hub->startLoadingAppCalendars();
        test.hub->finishLoading();
        QVERIFY(writeFile(scratch.deviceRoot() + "/work/standup.ics",
                          deviceDayText("standup", "Stand-up meeting", "20250618")));
        test.hub->ensureWindow(kToday);
        test.hub->refreshDeviceCalendars();
        QCOMPARE(titles(test.hub->occurrences(kToday)),
                 (std::vector<std::string>{"Gym", "Stand-up meeting", "Planning", "Review"}));
    }

    // Demonstration calendars put in place while the files were read stay; the user's
    // calendars read meanwhile are dropped, not shown beside them.
    void demonstrationCalendarsPutInPlaceMeanwhileStay() {
        Scratch scratch;
        writeUserData(scratch);
        LoadingHub test(scratch);
        test.hub->startLoadingAppCalendars();
        test.hub->ensureWindow(kToday);
        EventCalendar demo("Demo", EventColor("teal"));
        demo.upsert(hourLongItem("Show", kToday, 600), utc(2025, 1, 1));
        test.hub->installDemo({demo});
        test.hub->finishLoading();
        QCOMPARE(test.hub->appCalendars().size(), 1u);
        QCOMPARE(titles(test.hub->occurrences(kToday)), std::vector<std::string>{"Show"});
    }

    // A parameter whose opening quote is never closed once kept the reader of its file
    // searching for ever, and the calendars beside it never arrived. The model starts, shows
    // the valid calendar and every event of the file with the quote (a quote inside a
    // parameter value is an ordinary character), and changes no file.
    void aStrayQuoteInOneFileHoldsUpNoCalendar() {
        Scratch scratch;
        writeLoadedCalendar(scratch, "Team 9", {hourLongItem("Planning", kToday, 540)});
        QVERIFY(writeFile(scratch.dataFolder() + "/stray.ics",
                          "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
                          "X-DAYBROOK-ID:stray\r\nX-WR-CALNAME:Stray\r\n"
                          "BEGIN:VEVENT\r\nUID:stray-quote\r\nDTSTAMP:20250101T000000Z\r\n"
                          "DTSTART;X=B\":20250618T090000\r\nSUMMARY:Stray quote\r\n"
                          "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:beside\r\n"
                          "DTSTAMP:20250101T000000Z\r\nDTSTART;VALUE=DATE:20250618\r\n"
                          "SUMMARY:Beside the quote\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"));
        const QMap<QString, QByteArray> before = folderContents(scratch.dataFolder());
        QVERIFY(before.value("stray.ics").size() > 250);
        {
            AppModel model(makePlatform(scratch, utc(2025, 6, 18, 10)).platform,
                           scratch.dataFolder(), nullptr, AppModel::EventLoading::inBackground);
            EventHub& events = *model.events();
            QTRY_VERIFY_WITH_TIMEOUT(!events.isLoading(), 20000);
            events.ensureWindow(kToday);
            QCOMPARE(events.appCalendars().size(), 2u);
            QCOMPARE(titles(events.occurrences(kToday)),
                     (std::vector<std::string>{"Beside the quote", "Planning", "Stray quote"}));
        }
        QCOMPARE(folderContents(scratch.dataFolder()), before);
    }

    // The application's window draws its first frame before it takes the calendars, and    // The
    // application's window draws its first frame before it takes the calendars, and shows them
    // right after.
    void theMainWindowShowsBeforeTheCalendarsAreTaken() {
        Scratch scratch;
        writeUserData(scratch);
        OpenedApp opened(scratch);
        QQuickWindow* window = opened.window;
        QVERIFY(window);
        EventHub& events = *opened.app.model().events();
        QVERIFY(events.isLoading());
        bool loadedBeforeFirstFrame = true;
        connect(
            window, &QQuickWindow::frameSwapped, this,
            [&] { loadedBeforeFirstFrame = !events.isLoading(); }, Qt::SingleShotConnection);
        QSignalSpy loaded(&events, &EventHub::loaded);
        QVERIFY(loaded.wait());
        QVERIFY(!loadedBeforeFirstFrame);
        QCOMPARE(events.appCalendars().size(), 2u);
    }

    // A calendar file so large that it is taken long after the window went still, and whose
    // reading changes nothing on screen (a million lines, no event), still lets the
    // scheduling panel be made, with no click to bring a frame.
    void theSchedulingPanelIsMadeWhenTheCalendarsChangeNothingOnScreen() {
        Scratch scratch;
        QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n";
        for (int line = 0; line < 1000000; ++line) {
            text += "X-NOTE:" + QByteArray::number(line) + "\r\n";
        }
        QVERIFY(writeFile(scratch.dataFolder() + "/large.ics", text + "END:VCALENDAR\r\n"));
        OpenedApp opened(scratch);
        QQuickWindow* window = opened.window;
        QVERIFY(window);
        // The window makes the model after its first frame, and the calendars are read then.
        DaybrookApp& app = opened.app;
        QTRY_VERIFY_WITH_TIMEOUT(app.hasModel() && !app.model().events()->isLoading(), 60000);
        QObject* panelSlot = nullptr;
        QTRY_VERIFY(panelSlot = window->findChild<QObject*>(QStringLiteral("detailPanelSlot")));
        constexpr int kLoaderReady = 1;
        QTRY_COMPARE_WITH_TIMEOUT(panelSlot->property("status").toInt(), kLoaderReady, 5000);
    }
};

DAYBROOK_TEST(EventLoadingTest)
#include "EventLoadingTest.moc"
