#include <libical/ical.h>
#include <QtTest>
#include <cerrno>

#include "Defaults.h"
#include "DiskFault.h"
#include "FolderCalendarStore.h"
#include "TestRegistration.h"
#include "TestSupport.h"
#include "core/DenseCalendar.h"
#include "events/EventHub.h"
#include "events/WindowExpander.h"

using namespace daybrook;
using daybrook::testing::Scratch;
using daybrook::testing::writeFile;

namespace {

constexpr int kPerDay = 40;
constexpr int kEvents = static_cast<int>(WindowExpander::kDenseEvents) + 800;
const DayKey kFirst(2026, 1, 1);
const DayKey kLast = kFirst.adding(kEvents / kPerDay - 1);

// A service, in UTC, over a data folder holding a calendar just dense enough to be expanded
// on a worker (40 events a day from 2026-01-01 over 520 days) and a small one beside it.
struct DenseHub {
    explicit DenseHub(const Scratch& scratch) : defaults(scratch.defaultsFile()) {
        QDir().mkpath(scratch.dataFolder());
        writeFile(scratch.dataFolder() + "/dense.ics",
                  QByteArray::fromStdString(denseCalendarText(kEvents, kFirst, kPerDay)));
        std::string small = denseCalendarText(200, kFirst, 1);
        small.replace(small.find("X-DAYBROOK-ID:dense"), 19, "X-DAYBROOK-ID:small");
        writeFile(scratch.dataFolder() + "/small.ics", QByteArray::fromStdString(small));
        device = std::make_unique<FolderCalendarStore>(scratch.deviceRoot(), defaults);
        hub = std::make_unique<EventHub>(defaults, scratch.dataFolder(), Calendar(), *device);
        hub->loadAppCalendars();
    }

    // How many of the day's occurrences begin on it and come from the dense calendar.
    int denseOn(const DayKey& day) const {
        int count = 0;
        for (const Occurrence& occurrence : hub->occurrences(day)) {
            count += occurrence.calendarID == "app:dense" && occurrence.days.first == day;
        }
        return count;
    }
    std::optional<Occurrence> denseOccurrence(const DayKey& day) const {
        for (const Occurrence& occurrence : hub->occurrences(day)) {
            if (occurrence.calendarID == "app:dense") {
                return occurrence;
            }
        }
        return std::nullopt;
    }
    bool showsTitle(const DayKey& day, const std::string& title) const {
        for (const Occurrence& occurrence : hub->occurrences(day)) {
            if (occurrence.title == title) {
                return true;
            }
        }
        return false;
    }

    Defaults defaults;
    std::unique_ptr<FolderCalendarStore> device;
    std::unique_ptr<EventHub> hub;
};

// The VEVENTs of a calendar file as libical reads them: UID to SUMMARY.
std::map<std::string, std::string> libicalSummaries(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    icalcomponent* root = icalparser_parse_string(bytes.constData());
    std::map<std::string, std::string> summaries;
    if (!root) {
        return summaries;
    }
    for (icalcomponent* event = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        const char* uid = icalcomponent_get_uid(event);
        const char* summary = icalcomponent_get_summary(event);
        summaries[uid ? uid : ""] = summary ? summary : "";
    }
    icalcomponent_free(root);
    return summaries;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class DenseCalendarTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    // A window the dense calendar must be expanded for again is made on a worker: meanwhile
    // the service says it is loading, and once it stops every day shows all of its events,
    // never only some of them.
    void aNewWindowShowsCompleteDaysOnceLoaded_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QDate>("looked");
        QTest::newRow("a move a year ahead") << "move" << QDate(2027, 3, 10);
        QTest::newRow("a move to the last days") << "move" << QDate(2027, 6, 1);
        QTest::newRow("the calendar hidden and shown") << "toggle" << QDate(2026, 3, 10);
        QTest::newRow("a move and straight back") << "back" << QDate(2026, 3, 10);
    }
    void aNewWindowShowsCompleteDaysOnceLoaded() {
        QFETCH(QString, change);
        QFETCH(QDate, looked);
        const DayKey day(looked.year(), looked.month(), looked.day());
        Scratch scratch;
        DenseHub test(scratch);
        test.hub->ensureWindow(DayKey(2026, 3, 10));
        QTRY_VERIFY(!test.hub->isLoading());
        QCOMPARE(test.denseOn(DayKey(2026, 3, 10)), kPerDay);

        // Whenever the lists change while nothing loads, the days looked at are complete.
        std::vector<DayKey> incomplete;
        const auto check = [&] {
            if (test.hub->isLoading()) {
                return;
            }
            for (DayKey shown = day.adding(-20); shown <= day.adding(20); shown = shown.adding(1)) {
                const int expected = shown >= kFirst && shown <= kLast ? kPerDay : 0;
                if (test.denseOn(shown) != expected) {
                    incomplete.push_back(shown);
                }
            }
        };
        if (change == "toggle") {
            test.hub->setShown(false, "app:dense");
            QCOMPARE(test.denseOn(day), 0);
        }
        connect(test.hub.get(), &EventHub::byDayChanged, this, check);
        connect(test.hub.get(), &EventHub::isLoadingChanged, this, check);
        if (change == "move") {
            test.hub->ensureWindow(day);
        } else if (change == "toggle") {
            test.hub->setShown(true, "app:dense");
        } else {
            test.hub->ensureWindow(DayKey(2027, 3, 10));
            test.hub->ensureWindow(day);
        }
        QTRY_VERIFY(!test.hub->isLoading());
        check();
        const std::string firstIncomplete =
            incomplete.empty() ? std::string() : incomplete.front().description();
        QVERIFY2(incomplete.empty(), firstIncomplete.c_str());
        QCOMPARE(test.denseOn(day), kPerDay);
    }

    // An edit of a dense calendar is written on a worker: the day shows it once loaded, the
    // file holds it as libical reads it, other events stay as they were, and a service that
    // goes while the file is being written waits for it. An edit made while a window is being
    // expanded waits for the worker that reads the calendar.
    void anEditOfADenseCalendarIsWritten() {
        Scratch scratch;
        const QString path = scratch.dataFolder() + "/dense.ics";
        const DayKey day(2026, 3, 10);
        {
            DenseHub test(scratch);
            test.hub->ensureWindow(day);
            QTRY_VERIFY(!test.hub->isLoading());
            const std::optional<Occurrence> first = test.denseOccurrence(day);
            QVERIFY(first);
            EventDraft draft = test.hub->draft(*first);
            draft.title = "Renamed";
            QVERIFY(test.hub->save(draft, first, false));
            // The day keeps its events while the calendar is expanded again.
            QCOMPARE(test.denseOn(day), kPerDay);
            QTRY_VERIFY(!test.hub->isLoading() && test.showsTitle(day, "Renamed"));
            QCOMPARE(test.denseOn(day), kPerDay);

            const std::optional<Occurrence> second = test.hub->shownOccurrence(*first);
            QVERIFY(second && second->title == "Renamed");
            test.hub->ensureWindow(DayKey(2027, 3, 10));
            QVERIFY(test.hub->deleteOccurrence(*second, false));
            test.hub->ensureWindow(day);
            QTRY_VERIFY(!test.hub->isLoading());
            QVERIFY(!test.showsTitle(day, "Renamed"));
            QCOMPARE(test.denseOn(day), kPerDay - 1);

            const std::optional<Occurrence> third = test.denseOccurrence(day.adding(1));
            QVERIFY(third);
            draft = test.hub->draft(*third);
            draft.title = "Written at the end";
            QVERIFY(test.hub->save(draft, third, false));
        }
        const std::map<std::string, std::string> summaries = libicalSummaries(path);
        QCOMPARE(summaries.size(), static_cast<std::size_t>(kEvents - 1));
        QCOMPARE(std::count_if(summaries.begin(), summaries.end(),
                               [](const auto& entry) { return entry.second == "Renamed"; }),
                 0);
        QCOMPARE(
            std::count_if(summaries.begin(), summaries.end(),
                          [](const auto& entry) { return entry.second == "Written at the end"; }),
            1);
        QCOMPARE(summaries.at("dense-1"), std::string("Event 1"));
    }

    // A dense calendar's write that fails leaves its file as it was; the calendar held goes
    // back to it, and the user is told why.
    void aFailedWriteKeepsTheFile() {
        Scratch scratch;
        const QString path = scratch.dataFolder() + "/dense.ics";
        const DayKey day(2026, 3, 10);
        DenseHub test(scratch);
        test.hub->ensureWindow(day);
        QTRY_VERIFY(!test.hub->isLoading());
        const QByteArray before = fileBytes(path);
        const std::optional<Occurrence> first = test.denseOccurrence(day);
        QVERIFY(first);
        EventDraft draft = test.hub->draft(*first);
        draft.title = "Never written";
        {
            const faults::DiskFault full(ENOSPC);
            QVERIFY(test.hub->save(draft, first, false));
            test.hub->stores().app().waitForWrites();
        }
        QVERIFY(test.hub->lastFailure());
        QCOMPARE(test.hub->lastFailure()->fileError, EventCalendarStoreError::diskFull);
        QCOMPARE(test.hub->lastErrorText(),
                 "The file “dense.ics” couldn’t be saved: the disk is full.");
        QCOMPARE(fileBytes(path), before);
        QTRY_VERIFY(!test.hub->isLoading());
        QVERIFY(!test.showsTitle(day, "Never written"));
        QCOMPARE(test.denseOn(day), kPerDay);
        QVERIFY(test.hub->appCalendar("app:dense")->calendar.item(first->itemID.str())->title() ==
                first->title);
    }

    // Endless daily series, more than one window's expansion weighs: a day's count of what
    // its list leaves out is then only of the series weighed, and the day says so; below
    // that work the count is exact.
    void aDayOfMoreSeriesThanWeighedCountsAtLeast_data() {
        QTest::addColumn<int>("series");
        QTest::addColumn<bool>("countedInPart");
        QTest::newRow("below the work") << 2000 << false;
        QTest::newRow("past the work") << 3000 << true;
    }
    void aDayOfMoreSeriesThanWeighedCountsAtLeast() {
        QFETCH(int, series);
        QFETCH(bool, countedInPart);
        Scratch scratch;
        QDir().mkpath(scratch.dataFolder());
        std::string text =
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Daybrook//Tests//EN\r\n"
            "X-DAYBROOK-ID:endless\r\nX-WR-CALNAME:Endless\r\n";
        for (int index = 0; index < series; ++index) {
            text += "BEGIN:VEVENT\r\nUID:endless-" + std::to_string(index) +
                    "\r\nDTSTAMP:20250101T000000Z\r\nSUMMARY:Daily " + std::to_string(index) +
                    "\r\nDTSTART:20250101T090000Z\r\nDURATION:PT30M\r\nRRULE:FREQ=DAILY\r\n"
                    "END:VEVENT\r\n";
        }
        writeFile(scratch.dataFolder() + "/endless.ics",
                  QByteArray::fromStdString(text + "END:VCALENDAR\r\n"));
        Defaults defaults(scratch.defaultsFile());
        FolderCalendarStore device(scratch.deviceRoot(), defaults);
        EventHub hub(defaults, scratch.dataFolder(), Calendar(), device);
        hub.loadAppCalendars();
        const DayKey day(2026, 3, 10);
        hub.ensureWindow(day);
        QTRY_VERIFY(!hub.isLoading());
        const std::size_t shown = hub.occurrences(day).size();
        QCOMPARE(shown, EventCalendar::dayOccurrenceLimit);
        QCOMPARE(hub.countsOnlyPartLeftOut(day), countedInPart);
        if (countedInPart) {
            QVERIFY(shown + hub.occurrencesLeftOut(day) < static_cast<std::size_t>(series));
        } else {
            QCOMPARE(shown + hub.occurrencesLeftOut(day), static_cast<std::size_t>(series));
        }
        QVERIFY(!hub.countsOnlyPartLeftOut(hub.window()->last.adding(1)));
    }
};

DAYBROOK_GUILESS_TEST(DenseCalendarTest)
#include "DenseCalendarTest.moc"
