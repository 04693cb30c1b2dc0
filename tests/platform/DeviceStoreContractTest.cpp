/*
 * Runs one set of checks on three set-ups: the folder store, the desktop service's store made
 * directly, and the same store through its plugin. The global data row picks the set-up; init
 * builds it with one empty calendar, and cleanup destroys it after the test. Tests put calendars
 * and events into the medium through test_, then read and change them through store(), which makes
 * the store on its first call. The private desktop service is shared by the whole run, so its
 * set-up has to remove its calendars when it goes. Expected values are written as UTC instants.
 */
#include <unistd.h>

#include <QtTest>

#include "Defaults.h"
#include "DeviceEventTexts.h"
#include "EdsCalendarStore.h"
#include "EdsTestService.h"
#include "FolderCalendarStore.h"
#include "PluginCalendarStore.h"
#include "TestRegistration.h"
#include "TestSupport.h"

using namespace daybrook;
using daybrook::testing::EdsTestService;
using daybrook::testing::eventText;
using daybrook::testing::findEvent;
using daybrook::testing::Scratch;
using daybrook::testing::startingFrom;
using daybrook::testing::utc;
using daybrook::testing::writeFile;

// What every device store does, run on each store: the calendar folders and the desktop's
// calendar service. A test sets up its calendars and events through the store's own medium,
// as another program would, then makes the store.

namespace {

// A zone definition of one fixed offset, as calendar programs write them beside their events.
QByteArray fixedZoneDefinition(const QByteArray& tzid, const QByteArray& offset) {
    // The offsets before and after are equal and there is no repeat rule, so the zone has one
    // offset throughout. With "+1200", 09:00 on 10 June is 21:00 UTC on 9 June.
    return "BEGIN:VTIMEZONE\r\nTZID:" + tzid +
           "\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nTZOFFSETFROM:" + offset +
           "\r\nTZOFFSETTO:" + offset + "\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
}

// Eastern time as mail programs define it under a name of their own.
QByteArray easternRules(const QByteArray& tzid) {
    // Daylight time runs from the second Sunday of March to the first Sunday of November, and the
    // onsets of 1601 lie before the dates used here. 09:00 on 10 June therefore takes -0400 and is
    // 13:00 UTC.
    return "BEGIN:VTIMEZONE\r\nTZID:" + tzid +
           "\r\nBEGIN:STANDARD\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:-0400\r\n"
           "TZOFFSETTO:-0500\r\nRRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11\r\nEND:STANDARD\r\n"
           "BEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:-0500\r\n"
           "TZOFFSETTO:-0400\r\nRRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3\r\nEND:DAYLIGHT\r\n"
           "END:VTIMEZONE\r\n";
}

// 2 June 2025 is a Monday, so the occurrences are 2, 9, 16, 23 and 30 June, 7, 14, 21 and 28 July
// and 4 August, at 08:00 UTC for 15 minutes. Tests pick them by index: 2 is 16 June, 3 is 23 June.
// WKST moves none of them, since the series repeats every single week.
const QByteArray kTenMondays =
    eventText("series@example.org", "Standup", "20250602T080000Z", "20250602T081500Z",
              "RRULE:FREQ=WEEKLY;COUNT=10;WKST=SU\r\n");

// One store with the means to change its calendars from outside the program.
class StoreUnderTest {
public:
    // The set-ups are destroyed through a pointer to this class, and their destructors do real
    // work: they restore folder permissions or remove calendars from the shared service.
    virtual ~StoreUnderTest() = default;
    // The calendar's identifier; empty when it could not be made.
    virtual std::string addCalendar(const QString& title,
                                    const std::optional<QString>& account = std::nullopt,
                                    const QString& color = QString()) = 0;
    // A calendar the program may read but not change, or none with the reason.
    virtual std::string addReadOnlyCalendar(const QString& title, QString& whyNot) = 0;
    // Takes the components without the VCALENDAR around them. One call may carry a zone definition
    // with its event, or a series with its changed occurrences. False means that the medium did
    // not take them.
    virtual bool putEvent(const std::string& calendar, const QByteArray& components) = 0;
    // The event's components as the medium keeps them.
    virtual QByteArray storedText(const std::string& calendar, const std::string& uid) = 0;
    // Made on the first call and the same object afterwards, so a test decides by its first call
    // what is already in the medium when the store starts.
    virtual DeviceCalendarStore& store() = 0;
    // A store of its own over the same calendars, as the program's next start makes it.
    virtual std::unique_ptr<DeviceCalendarStore> anotherStore() = 0;
};

// Keeps each calendar as a folder under the scratch device root, and each putEvent as an .ics file
// of its own in that folder.
class FolderStoreUnderTest final : public StoreUnderTest {
public:
    FolderStoreUnderTest() : defaults_(scratch_.defaultsFile()) {
        // Set before a store exists, because store() and anotherStore() both hand this same
        // Defaults to the stores they make.
        defaults_.setBool("deviceCalendarAccessGranted", true);
    }
    std::string addCalendar(const QString& title, const std::optional<QString>& account,
                            const QString& color) override {
        // The identifier is the folder's path below the device root: "Team" in the account "Work"
        // becomes "Work/Team", while "Home" without an account stays "Home".
        const QString identifier = account ? *account + "/" + title : title;
        const QString folder = scratch_.deviceRoot() + "/" + identifier;
        // mkpath makes the account's folder as well when it is not there yet. The color file is
        // written just when a colour was given, and a failure of any step returns the empty
        // identifier that the callers check for.
        if (!QDir().mkpath(folder) || !writeFile(folder + "/displayname", title.toUtf8()) ||
            (!color.isEmpty() && !writeFile(folder + "/color", color.toUtf8()))) {
            return {};
        }
        return identifier.toStdString();
    }
    std::string addReadOnlyCalendar(const QString& title, QString& whyNot) override {
        // Permission bits do not stop root from writing, so the folder would still accept events;
        // the caller gets the reason and skips the test.
        if (::geteuid() == 0) {
            whyNot = "permissions do not bind the superuser";
            return {};
        }
        // The default arguments are declared on the base class alone, so a call from within this
        // class has to pass all three. The calendar is made before the permissions change, as its
        // displayname file could not be created afterwards.
        const std::string identifier = addCalendar(title, std::nullopt, QString());
        QFile::setPermissions(scratch_.deviceRoot() + "/" + title,
                              QFile::ReadOwner | QFile::ExeOwner);
        // Noted so that the destructor can give the write permission back.
        readOnly_.push_back(scratch_.deviceRoot() + "/" + title);
        return identifier;
    }
    bool putEvent(const std::string& calendar, const QByteArray& components) override {
        // A fresh name for each call means that a later put does not overwrite an earlier one.
        const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + ".ics";
        return writeFile(
            scratch_.deviceRoot() + "/" + QString::fromStdString(calendar) + "/" + name,
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Sync//EN\r\n" + components +
                "END:VCALENDAR\r\n");
    }
    // Returns the whole file, its VCALENDAR lines included, of the first .ics in the folder whose
    // text contains the UID line. Files that cannot be opened are passed over, and no match gives
    // an empty array.
    QByteArray storedText(const std::string& calendar, const std::string& uid) override {
        const QDir folder(scratch_.deviceRoot() + "/" + QString::fromStdString(calendar));
        for (const QString& name : folder.entryList({"*.ics"}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray text = file.readAll();
                if (text.contains("UID:" + QByteArray::fromStdString(uid))) {
                    return text;
                }
            }
        }
        return {};
    }
    DeviceCalendarStore& store() override {
        if (!store_) {
            store_ = std::make_unique<FolderCalendarStore>(scratch_.deviceRoot(), defaults_);
        }
        return *store_;
    }
    std::unique_ptr<DeviceCalendarStore> anotherStore() override {
        // Shares the device root and the Defaults but none of the first store's memory, so event
        // changes that reached the files are what it can show.
        return std::make_unique<FolderCalendarStore>(scratch_.deviceRoot(), defaults_);
    }
    // This body runs before the members are destroyed, so the folders are writable again by the
    // time scratch_ goes.
    ~FolderStoreUnderTest() override {
        for (const QString& folder : readOnly_) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

private:
    // The order of these members matters: defaults_ is built from a path that scratch_ gives, and
    // destruction runs backwards, so store_ goes first, then defaults_, and scratch_ last.
    Scratch scratch_;
    Defaults defaults_;
    std::vector<QString> readOnly_;
    std::unique_ptr<FolderCalendarStore> store_;
};

// The service's store made directly, or through its plugin as the program makes it.
std::unique_ptr<DeviceCalendarStore> makeEdsStore(bool throughPlugin) {
    if (!throughPlugin) {
        return std::make_unique<EdsCalendarStore>();
    }
    // The plugin store is told its kind and its authorization when it is made, while the direct
    // store takes no arguments.
    return std::make_unique<PluginCalendarStore>(PluginCalendarStore::locate("daybrook-eds-store"),
                                                 DeviceStoreKind::desktopService,
                                                 DeviceAuthorization::fullAccess);
}

// Forwards to the shared EdsTestService, which does the writing as another program would. It keeps
// a reference to the service, so the service must outlive it.
class EdsStoreUnderTest final : public StoreUnderTest {
public:
    EdsStoreUnderTest(EdsTestService& service, bool throughPlugin)
        : service_(service), throughPlugin_(throughPlugin) {}
    ~EdsStoreUnderTest() override {
        // Without this reset the store would live until after the body and would still be open
        // while its calendars are removed. The removal itself keeps one test's calendars out of
        // the next.
        store_.reset();
        service_.removeCalendars();
    }
    std::string addCalendar(const QString& title, const std::optional<QString>& account,
                            const QString& color) override {
        return service_.addCalendar(title, account, color);
    }
    std::string addReadOnlyCalendar(const QString& title, QString&) override {
        // The birthdays of the address books: the service writes them, never a program.
        return service_.addCalendar(title, std::nullopt, QString(), "contacts");
    }
    bool putEvent(const std::string& calendar, const QByteArray& components) override {
        return service_.putEvent(calendar, components);
    }
    QByteArray storedText(const std::string& calendar, const std::string& uid) override {
        return service_.storedText(calendar, uid);
    }
    DeviceCalendarStore& store() override {
        if (!store_) {
            store_ = makeEdsStore(throughPlugin_);
        }
        return *store_;
    }
    std::unique_ptr<DeviceCalendarStore> anotherStore() override {
        return makeEdsStore(throughPlugin_);
    }

private:
    EdsTestService& service_;
    bool throughPlugin_;
    std::unique_ptr<DeviceCalendarStore> store_;
};

// Takes its own copy, so the caller's list keeps its order. Tests index the result, such as
// read[2] for the third occurrence; events with the same start keep the order the store gave them.
std::vector<DeviceEvent> sortedByStart(std::vector<DeviceEvent> events) {
    std::stable_sort(events.begin(), events.end(), [](const DeviceEvent& a, const DeviceEvent& b) {
        return a.startDate < b.startDate;
    });
    return events;
}

}  // namespace

class DeviceStoreContractTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EdsTestService> service_;
    // Declared after service_ and so destroyed before it, since a service set-up refers to the
    // service.
    std::unique_ptr<StoreUnderTest> test_;
    // The identifier of the "Home" calendar that init makes anew for each test.
    std::string home_;

    DeviceCalendarStore& store() { return test_->store(); }

    // Every event of the calendar over two years, by start.
    std::vector<DeviceEvent> events(const std::string& calendar, Instant from = utc(2025, 1, 1),
                                    Instant to = utc(2026, 12, 31)) {
        // The default window reaches the end of 2026 because one test uses a series in December
        // 2026; an event dated outside the window would look as if it were missing.
        return sortedByStart(store().events(from, to, {calendar}));
    }

    DeviceEvent newEvent(const std::string& calendar, const char* title, Instant start,
                         Instant end) {
        // Starts from the store's own blank event and fills it in, without saving. The zone is
        // UTC, so a test about another zone has to set it afterwards.
        DeviceEvent event = store().newEvent();
        event.calendarIdentifier = calendar;
        event.title = title;
        event.startDate = start;
        event.endDate = end;
        event.timeZone = "UTC";
        return event;
    }

private Q_SLOTS:
    void initTestCase_data() {
        // Global data: QtTest runs each test function once for each of these rows, and init reads
        // the row to choose the set-up.
        QTest::addColumn<QString>("kind");
        QTest::newRow("folders") << "folders";
        QTest::newRow("desktop service") << "eds";
        QTest::newRow("desktop service plugin") << "eds plugin";
    }

    void initTestCase() {
        // The private bus goes first: the process keeps the first session bus it opens.
        if (!EdsTestService::missingPrograms()) {
            // When programs are missing, service_ stays null. The folder rows still run, and init
            // skips the other two kinds before it uses the pointer.
            service_ = std::make_unique<EdsTestService>();
        }
    }

    void init() {
        // Fixes the default locale, so that results do not depend on the settings of the machine
        // that runs the tests.
        QLocale::setDefault(QLocale("en_US"));
        QFETCH_GLOBAL(QString, kind);
        if (kind == "folders") {
            test_ = std::make_unique<FolderStoreUnderTest>();
        } else if (const auto missing = EdsTestService::missingPrograms()) {
            // Missing programs skip the row, whereas a service that is installed but did not start
            // fails it in the next branch.
            QSKIP(qPrintable(*missing));
        } else {
            QVERIFY2(service_ && service_->isRunning(), "the private session bus did not start");
            test_ = std::make_unique<EdsStoreUnderTest>(*service_, kind == "eds plugin");
        }
        // Made through the medium before a store exists, so the store finds the calendar already
        // there when it starts.
        home_ = test_->addCalendar("Home");
        QVERIFY(!home_.empty());
    }

    // QtTest calls this after a failed check as well, so permissions are restored and the
    // service's calendars removed either way.
    void cleanup() { test_.reset(); }

    void calendarsWithTheirAccountsAndColours() {
        const std::string team = test_->addCalendar("Team", QString("Work"), "#FF8000");
        const std::string alpha = test_->addCalendar("Alpha", QString("Work"));
        QVERIFY(!team.empty() && !alpha.empty());

        const std::optional<DeviceCalendar> home = store().calendar(home_);
        QVERIFY(home);
        QCOMPARE(home->title, "Home");
        // A calendar made without an account reports no source title, rather than an empty one.
        QVERIFY(!home->sourceTitle);
        QVERIFY(home->allowsContentModifications);
        const std::optional<DeviceCalendar> listed = store().calendar(team);
        QVERIFY(listed);
        QCOMPARE(listed->title, "Team");
        QCOMPARE(listed->sourceTitle, std::optional<std::string>("Work"));
        QVERIFY(listed->color);
        QCOMPARE(listed->color->red, 1.0);
        // The hexadecimal 80 is 128, so the green of #FF8000 is 128 / 255, not exactly one half;
        // FF gives 1.0 and 00 gives 0.0.
        QCOMPARE(listed->color->green, 128 / 255.0);
        QCOMPARE(listed->color->blue, 0.0);
        QCOMPARE(store().calendar(alpha)->sourceTitle, std::optional<std::string>("Work"));

        int found = 0;
        for (const DeviceCalendar& calendar : store().calendars()) {
            if (calendar.identifier == team) {
                QCOMPARE(calendar, *listed);
            }
            found += calendar.identifier == team || calendar.identifier == alpha ||
                     calendar.identifier == home_;
        }
        // Counts the three calendars made here, not the length of the list, so other calendars in
        // the list do no harm. One that is missing or listed twice changes the sum.
        QCOMPARE(found, 3);
        QVERIFY(!store().calendar("no such calendar"));
    }

    void aReadOnlyCalendarRefusesWrites() {
        QString whyNot;
        const std::string feed = test_->addReadOnlyCalendar("Feed", whyNot);
        if (feed.empty()) {
            QSKIP(qPrintable(whyNot));
        }
        const std::optional<DeviceCalendar> listed = store().calendar(feed);
        QVERIFY(listed);
        QVERIFY(!listed->allowsContentModifications);
        DeviceEvent event = newEvent(feed, "Refused", utc(2025, 6, 10, 9), utc(2025, 6, 10, 10));
        // A service under load may still be opening the calendar, and says it doesn't answer
        // until then; a read-only calendar never takes the event, so asking again is safe.
        QTRY_COMPARE_WITH_TIMEOUT(store().saveEvent(event, DeviceSpan::futureEvents, true),
                                  DeviceStoreFailure(DeviceStoreError::Kind::calendarReadOnly),
                                  20000);
        // The refusal must also leave nothing behind: the calendar still reads as empty.
        QVERIFY(store().events(utc(2025, 1, 1), utc(2026, 1, 1), {feed}).empty());
    }

    // A timed event in Paris, an all-day event over three days, a weekly series with one
    // changed and one removed occurrence, and a floating time.
    void eventsOfAWindowWithRepeatsExpanded() {
        const std::string other = test_->addCalendar("Other");
        QVERIFY(test_->putEvent(home_,
                                "BEGIN:VEVENT\r\n"
                                "UID:paris@example.org\r\n"
                                "SUMMARY:Meeting\r\n"
                                "LOCATION:Office\r\n"
                                "DESCRIPTION:Bring slides\r\n"
                                "ATTENDEE:mailto:a@example.org\r\n"
                                "DTSTART;TZID=Europe/Paris:20250610T090000\r\n"
                                "DTEND;TZID=Europe/Paris:20250610T100000\r\n"
                                "END:VEVENT\r\n"));
        QVERIFY(test_->putEvent(home_,
                                "BEGIN:VEVENT\r\n"
                                "UID:trip@example.org\r\n"
                                "SUMMARY:Trip\r\n"
                                "DTSTART;VALUE=DATE:20250612\r\n"
                                "DTEND;VALUE=DATE:20250615\r\n"
                                "END:VEVENT\r\n"));
        QVERIFY(test_->putEvent(home_,
                                "BEGIN:VEVENT\r\n"
                                "UID:weekly@example.org\r\n"
                                "SUMMARY:Standup\r\n"
                                "DTSTART:20250602T080000Z\r\n"
                                "DTEND:20250602T081500Z\r\n"
                                "RRULE:FREQ=WEEKLY;BYDAY=MO;COUNT=6\r\n"
                                "EXDATE:20250616T080000Z\r\n"
                                "END:VEVENT\r\n"
                                "BEGIN:VEVENT\r\n"
                                "UID:weekly@example.org\r\n"
                                "RECURRENCE-ID:20250609T080000Z\r\n"
                                "SUMMARY:Standup moved\r\n"
                                "DTSTART:20250609T090000Z\r\n"
                                "DTEND:20250609T091500Z\r\n"
                                "END:VEVENT\r\n"));
        QVERIFY(test_->putEvent(home_,
                                "BEGIN:VEVENT\r\n"
                                "UID:floating@example.org\r\n"
                                "DTSTART:20250611T120000\r\n"
                                "DTEND:20250611T130000\r\n"
                                "END:VEVENT\r\n"));
        // This event lies inside the window but in the other calendar; it would raise the count
        // below if the store ignored the calendar filter.
        QVERIFY(test_->putEvent(
            other, eventText("x", "Elsewhere", "20250611T120000Z", "20250611T130000Z")));
        // An empty set of calendars selects none of them; it does not stand for "all calendars".
        QVERIFY(store().events(utc(2025, 6, 1), utc(2025, 7, 1), {}).empty());

        const std::vector<DeviceEvent> events =
            store().events(utc(2025, 6, 1), utc(2025, 7, 1), {home_});
        // Floating, Paris, the trip, and the standups of 2, 9 (moved), 23 and 30 June.
        QCOMPARE(events.size(), 7u);
        for (const DeviceEvent& event : events) {
            QCOMPARE(event.calendarIdentifier, home_);
        }

        // 09:00 in Paris is 07:00 UTC in summer. The event keeps the name of its zone although its
        // times are instants.
        const DeviceEvent* paris = findEvent(events, utc(2025, 6, 10, 7));
        QVERIFY(paris);
        QCOMPARE(paris->endDate, utc(2025, 6, 10, 8));
        QCOMPARE(paris->timeZone, std::optional<std::string>("Europe/Paris"));
        QCOMPARE(paris->title, std::optional<std::string>("Meeting"));
        QCOMPARE(paris->location, std::optional<std::string>("Office"));
        QCOMPARE(paris->notes, std::optional<std::string>("Bring slides"));
        QCOMPARE(paris->calendarItemExternalIdentifier,
                 std::optional<std::string>("paris@example.org"));
        QVERIFY(paris->hasAttendees);
        QVERIFY(!paris->hasRecurrenceRules);
        // An event outside a series has no occurrence date; the standups below have one.
        QVERIFY(!paris->occurrenceDate);

        // An all-day event starts at local midnight, and the floating one below at local noon.
        // Both are looked up here as UTC instants, so these checks expect the local zone to be
        // UTC.
        const DeviceEvent* trip = findEvent(events, utc(2025, 6, 12));
        QVERIFY(trip);
        QVERIFY(trip->isAllDay);
        // The exclusive DTEND of 15 June becomes the last second of 14 June, the form in which the
        // store gives the end of all-day events.
        QCOMPARE(trip->endDate, utc(2025, 6, 14, 23, 59, 59));
        QVERIFY(!trip->timeZone);

        const DeviceEvent* floating = findEvent(events, utc(2025, 6, 11, 12));
        QVERIFY(floating);
        QVERIFY(!floating->timeZone);
        QVERIFY(!floating->title);

        const DeviceEvent* first = findEvent(events, utc(2025, 6, 2, 8));
        const DeviceEvent* moved = findEvent(events, utc(2025, 6, 9, 9));
        QVERIFY(first && moved);
        QVERIFY(!findEvent(events, utc(2025, 6, 16, 8)));
        QVERIFY(first->hasRecurrenceRules);
        QVERIFY(!first->isDetached);
        // An occurrence that was not moved has its own start as its occurrence date; compare the
        // moved one below.
        QCOMPARE(first->occurrenceDate, std::optional<Instant>(utc(2025, 6, 2, 8)));
        QCOMPARE(first->recurrenceRules.size(), 1u);
        const DeviceRecurrenceRule& rule = first->recurrenceRules[0];
        QCOMPARE(rule.frequency, DeviceRecurrenceRule::Frequency::weekly);
        // Days count from Sunday as 1, so Monday is 2; the 0 means that no week of the month is
        // named.
        QCOMPARE(rule.daysOfTheWeek, (std::vector<DeviceRecurrenceDay>{{2, 0}}));
        QVERIFY(rule.recurrenceEnd);
        // The rule's count stays 6 although the excluded date leaves five standups to be seen.
        QCOMPARE(rule.recurrenceEnd->occurrenceCount, 6);
        QVERIFY(moved->isDetached);
        QCOMPARE(moved->title, std::optional<std::string>("Standup moved"));
        // The moved occurrence starts at 09:00 but keeps 08:00, its place in the series, as its
        // occurrence date. That is how it can still be told which repeat it replaces.
        QCOMPARE(moved->occurrenceDate, std::optional<Instant>(utc(2025, 6, 9, 8)));
        QCOMPARE(moved->calendarItemIdentifier, first->calendarItemIdentifier);
        QVERIFY(paris->calendarItemIdentifier != first->calendarItemIdentifier);

        // Only occurrences overlapping the span count.
        const auto cut = store().events(utc(2025, 6, 9, 8, 30), utc(2025, 6, 12), {home_});
        // The moved standup counts by its new time: its old place, 08:00 to 08:15, ended before
        // this window opens at 08:30. The trip starts exactly where the window ends and is left
        // out.
        QCOMPARE(cut.size(), 3u);
        QVERIFY(findEvent(cut, utc(2025, 6, 9, 9)));
        QVERIFY(findEvent(cut, utc(2025, 6, 10, 7)));
        QVERIFY(findEvent(cut, utc(2025, 6, 11, 12)));
    }

    void aNewEventIsSavedWithItsIdentifiers() {
        DeviceEvent event = store().newEvent();
        event.calendarIdentifier = home_;
        event.title = "Trip";
        event.isAllDay = true;
        event.startDate = utc(2025, 6, 3);
        // One second before midnight of 6 June, so the event covers 3, 4 and 5 June and has the
        // same form of end that all-day events are read back with.
        event.endDate = utc(2025, 6, 6) - 1000;
        // saveEvent returns a failure, and an empty one means success, hence the negation. The
        // last argument commits at once; with false the change waits for commit().
        QVERIFY(!store().saveEvent(event, DeviceSpan::futureEvents, true));
        // saveEvent fills the identifiers into the event passed to it, so the caller can look it
        // up again without searching a window.
        QVERIFY(!event.calendarItemIdentifier.empty());
        QVERIFY(event.calendarItemExternalIdentifier);

        const std::vector<DeviceEvent> read = events(home_);
        QCOMPARE(read.size(), 1u);
        QCOMPARE(read[0].title, std::optional<std::string>("Trip"));
        QVERIFY(read[0].isAllDay);
        QCOMPARE(read[0].startDate, event.startDate);
        QCOMPARE(read[0].endDate, event.endDate);
        QCOMPARE(read[0].calendarItemIdentifier, event.calendarItemIdentifier);
        QCOMPARE(read[0].calendarItemExternalIdentifier, event.calendarItemExternalIdentifier);
        QVERIFY(store().event(event.calendarItemIdentifier, event.startDate));
    }

    // The rule form read from a series, and a series written from the rule form.
    void repeatRulesBothWays() {
        // 31 January 2025 is the last Friday of its month, so the start agrees with the rule below
        // and counts as the first occurrence.
        DeviceEvent event = newEvent(home_, "Review", utc(2025, 1, 31, 9), utc(2025, 1, 31, 10));
        DeviceRecurrenceRule rule;
        rule.frequency = DeviceRecurrenceRule::Frequency::monthly;
        rule.daysOfTheWeek = {{6, -1}};  // the last Friday
        // An end is a date or a count. The date is left empty here, so the series stops after
        // three occurrences.
        rule.recurrenceEnd = DeviceRecurrenceEnd{std::nullopt, 3};
        event.recurrenceRules = {rule};
        // The flag stands apart from the list of rules, so the test sets both to keep them in
        // agreement.
        event.hasRecurrenceRules = true;
        QVERIFY(!store().saveEvent(event, DeviceSpan::futureEvents, true));

        const std::vector<DeviceEvent> read = events(home_);
        QCOMPARE(read.size(), 3u);
        QCOMPARE(read[0].startDate, utc(2025, 1, 31, 9));
        // The last Fridays after 31 January are 28 February and 28 March. Repeating by the day of
        // the month would have looked for a 31st instead.
        QCOMPARE(read[1].startDate, utc(2025, 2, 28, 9));
        QCOMPARE(read[2].startDate, utc(2025, 3, 28, 9));
        QCOMPARE(read[1].recurrenceRules.size(), 1u);
        const DeviceRecurrenceRule& readRule = read[1].recurrenceRules[0];
        QCOMPARE(readRule.frequency, rule.frequency);
        QCOMPARE(readRule.daysOfTheWeek, rule.daysOfTheWeek);
        QCOMPARE(readRule.recurrenceEnd, rule.recurrenceEnd);
        QCOMPARE(read[2].seriesStartDate, std::optional<Instant>(utc(2025, 1, 31, 9)));
    }

    // Calendar programs built on libical name a zone by a path whose tail is the zone
    // database's name, and define it beside the event; the zone database knows only the tail.
    // Mail programs and calendar servers name a zone by a display name and define it beside
    // the event; a name the zone database knows keeps the database's zone.
    void zonesAnEventNames_data() {
        QTest::addColumn<QByteArray>("tzid");
        QTest::addColumn<QByteArray>("definition");
        QTest::addColumn<Instant>("start");
        QTest::addColumn<QString>("zone");
        // A zone defined by one fixed offset, or by the rules given.
        const auto row = [](const char* name, const QByteArray& tzid, const QByteArray& offset,
                            Instant start, const QString& identifier,
                            const QByteArray& rules = {}) {
            QTest::newRow(name) << tzid
                                << (rules.isEmpty() ? fixedZoneDefinition(tzid, offset) : rules)
                                << start << identifier;
        };
        // 09:00 in Tokyo is midnight UTC. The reported zone is the tail of the path, the part that
        // the zone database knows.
        row("a vendor path", "/freeassociation.sourceforge.net/Asia/Tokyo", "+0900",
            utc(2025, 6, 10, 0), "Asia/Tokyo");
        row("a vendor path with its zone file folder",
            "/freeassociation.sourceforge.net/Tzfile/Asia/Tokyo", "+0900", utc(2025, 6, 10, 0),
            "Asia/Tokyo");
        // Taking the last two parts of the path would give "Argentina/Buenos_Aires", so the tail
        // has to be tried at more than one length. At -0300, 09:00 is 12:00 UTC.
        row("a three-part zone name",
            "/freeassociation.sourceforge.net/America/Argentina/Buenos_Aires", "-0300",
            utc(2025, 6, 10, 12), "America/Argentina/Buenos_Aires");
        row("a one-part zone name", "/freeassociation.sourceforge.net/Japan", "+0900",
            utc(2025, 6, 10, 0), "Japan");
        // The zone database has no such name, so the offset comes from the definition and the
        // event keeps the display name as its zone.
        row("a fixed offset under a display name", "Fiji custom", "+1200", utc(2025, 6, 9, 21),
            "Fiji custom");
        const QByteArray eastern = "(UTC-05:00) Eastern Time (US & Canada)";
        // The offset is left empty because the rules are given instead. The name says UTC-05:00,
        // but the rules put June at -0400: the start is 13:00 UTC, where the name's offset would
        // give 14:00.
        row("summer time rules under a display name", eastern, {}, utc(2025, 6, 10, 13),
            QString(eastern), easternRules(eastern));
        // The definition deliberately contradicts the database: at +0100 the start would be 08:00
        // UTC, while the database's +0900 gives midnight.
        row("a zone database name over the event's definition", "Asia/Tokyo", "+0100",
            utc(2025, 6, 10, 0), "Asia/Tokyo");
    }

    void zonesAnEventNames() {
        QFETCH(QByteArray, tzid);
        QFETCH(QByteArray, definition);
        QFETCH(Instant, start);
        QFETCH(QString, zone);
        // A TZID with a colon in it is written between double quotes.
        const QByteArray parameter = tzid.contains(':') ? '"' + tzid + '"' : tzid;
        // ZONE is a placeholder that replace fills in both lines, DTSTART and DTEND; the match is
        // case-sensitive, so the UID "zoned@x" is untouched.
        const QByteArray event = QByteArray(
                                     "BEGIN:VEVENT\r\nUID:zoned@x\r\nSUMMARY:Call\r\n"
                                     "DTSTART;TZID=ZONE:20250610T090000\r\n"
                                     "DTEND;TZID=ZONE:20250610T100000\r\n"
                                     "END:VEVENT\r\n")
                                     .replace("ZONE", parameter);
        QVERIFY(test_->putEvent(home_, definition + event));
        std::vector<DeviceEvent> read = events(home_);
        QCOMPARE(read.size(), 1u);
        QCOMPARE(read[0].startDate, start);
        QCOMPARE(read[0].endDate, start + 3600 * 1000);
        QCOMPARE(read[0].timeZone, std::optional<std::string>(zone.toStdString()));

        // Edited by the program, it stays where it was, for this store and the next.
        DeviceEvent edited = read[0];
        edited.title = "Call, edited";
        QVERIFY(!store().saveEvent(edited, DeviceSpan::futureEvents, true));
        read =
            sortedByStart(test_->anotherStore()->events(utc(2025, 1, 1), utc(2026, 1, 1), {home_}));
        // Still one event: the edit replaced the stored one and did not add a second beside it.
        QCOMPARE(read.size(), 1u);
        QCOMPARE(read[0].title, std::optional<std::string>("Call, edited"));
        QCOMPARE(read[0].startDate, start);
        QCOMPARE(read[0].timeZone, std::optional<std::string>(zone.toStdString()));
    }

    // One occurrence of a zoned series removed: the day is excluded in the series' zone.
    void anOccurrenceRemovedIsExcludedInTheSeriesZone() {
        QVERIFY(test_->putEvent(home_,
                                "BEGIN:VEVENT\r\nUID:tokyo@x\r\nSUMMARY:Call\r\n"
                                "DTSTART;TZID=Asia/Tokyo:20261207T093000\r\n"
                                "DTEND;TZID=Asia/Tokyo:20261207T100000\r\n"
                                "RRULE:FREQ=WEEKLY;COUNT=3\r\nEND:VEVENT\r\n"));
        const std::vector<DeviceEvent> read = events(home_);
        QCOMPARE(read.size(), 3u);
        // read[0] is also the start of the series, so removing it must exclude that date and leave
        // the other two occurrences in place.
        QVERIFY(!store().removeEvent(read[0], DeviceSpan::thisEvent, true));
        QCOMPARE(events(home_).size(), 2u);
        const QByteArray stored = test_->storedText(home_, "tokyo@x");
        // Looks into the stored text itself: the excluded date has to be written as 09:30 in Tokyo
        // time with its TZID, not as the equal UTC instant 00:30.
        QVERIFY2(stored.contains("EXDATE;TZID=Asia/Tokyo:20261207T093000"), stored.constData());
    }

    // A series the program writes in a zone with summer time keeps its wall-clock time
    // across the change, read back by a store of its own.
    void aZonedSeriesWrittenReadsBackAtItsInstants() {
        DeviceEvent event = newEvent(home_, "Call", utc(2025, 10, 20, 13), utc(2025, 10, 20, 14));
        // Replaces the UTC that newEvent sets. Left in UTC, the third occurrence would start at
        // 13:00 UTC instead of 14:00.
        event.timeZone = "America/New_York";
        DeviceRecurrenceRule weekly;
        weekly.frequency = DeviceRecurrenceRule::Frequency::weekly;
        weekly.recurrenceEnd = DeviceRecurrenceEnd{std::nullopt, 3};
        event.recurrenceRules = {weekly};
        event.hasRecurrenceRules = true;
        QVERIFY(!store().saveEvent(event, DeviceSpan::futureEvents, true));

        const std::vector<DeviceEvent> read =
            sortedByStart(test_->anotherStore()->events(utc(2025, 1, 1), utc(2026, 1, 1), {home_}));
        QCOMPARE(read.size(), 3u);
        // 9 a.m. in New York: summer time on 20 and 27 October, winter time on 3 November.
        QCOMPARE(read[0].startDate, utc(2025, 10, 20, 13));
        QCOMPARE(read[1].startDate, utc(2025, 10, 27, 13));
        QCOMPARE(read[2].startDate, utc(2025, 11, 3, 14));
        QCOMPARE(read[2].endDate, utc(2025, 11, 3, 15));
        QCOMPARE(read[2].timeZone, std::optional<std::string>("America/New_York"));
    }

    void oneOccurrenceOfASeries() {
        QVERIFY(test_->putEvent(home_, kTenMondays));
        std::vector<DeviceEvent> read = events(home_);
        QCOMPARE(read.size(), 10u);
        DeviceEvent third = read[2];
        third.title = "Standup, later";
        // Instants count milliseconds, so this is one hour. Start and end move together to keep
        // the length of 15 minutes.
        third.startDate += 3600 * 1000;
        third.endDate += 3600 * 1000;
        QVERIFY(!store().saveEvent(third, DeviceSpan::thisEvent, true));
        read = events(home_);
        // Still ten: the changed occurrence takes the place of the original one instead of
        // standing beside it.
        QCOMPARE(read.size(), 10u);
        QVERIFY(read[2].isDetached);
        QCOMPARE(read[2].startDate, utc(2025, 6, 16, 9));
        QCOMPARE(read[2].title, std::optional<std::string>("Standup, later"));
        QCOMPARE(read[3].title, std::optional<std::string>("Standup"));
        // A detached occurrence stays part of its series and shares its identifier, so an
        // identifier alone does not name one occurrence; the start is needed too.
        QCOMPARE(read[2].calendarItemIdentifier, read[3].calendarItemIdentifier);
    }

    // From the fourth occurrence on: three stay as they were and seven change, ten in all;
    // from the first, the whole series changes.
    void theRestOfASeriesAndTheWholeSeries() {
        QVERIFY(test_->putEvent(home_, kTenMondays));
        // Index 3 is 23 June, which leaves 2, 9 and 16 June before the change.
        DeviceEvent fourth = events(home_)[3];
        fourth.title = "New standup";
        QVERIFY(!store().saveEvent(fourth, DeviceSpan::futureEvents, true));
        std::vector<DeviceEvent> read = events(home_);
        QCOMPARE(read.size(), 10u);
        const std::vector<DeviceEvent> later = startingFrom(read, utc(2025, 6, 23));
        QCOMPARE(later.size(), 7u);
        for (const DeviceEvent& event : later) {
            QCOMPARE(event.title, std::optional<std::string>("New standup"));
        }
        QCOMPARE(read[2].title, std::optional<std::string>("Standup"));
        // After the save, the passed event carries the identifier under which the changed
        // occurrences are now found, so the caller can go on working with it.
        QCOMPARE(fourth.calendarItemIdentifier, later.front().calendarItemIdentifier);

        DeviceEvent first = read[0];
        first.location = "Room 1";
        QVERIFY(!store().saveEvent(first, DeviceSpan::futureEvents, true));
        read = events(home_);
        QCOMPARE(read.size(), 10u);
        QCOMPARE(read[2].location, std::optional<std::string>("Room 1"));
        // The earlier change cut the series at 23 June, so "the whole series" from its first
        // occurrence now means the first three. read[5], on 7 July, belongs to the later part and
        // gets no location.
        QVERIFY(!read[5].location);
    }

    void deletingWithEachSpan_data() {
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<bool>("future");
        QTest::addColumn<int>("left");
        // The columns are the index of the occurrence, whether later ones go as well, and how many
        // remain. Index 3 with the later ones leaves 0, 1 and 2, so three.
        QTest::newRow("one occurrence") << 2 << false << 9;
        QTest::newRow("the first occurrence alone") << 0 << false << 9;
        QTest::newRow("this and the later ones") << 3 << true << 3;
        QTest::newRow("the whole series") << 0 << true << 0;
    }

    void deletingWithEachSpan() {
        QFETCH(int, occurrence);
        QFETCH(bool, future);
        QFETCH(int, left);
        QVERIFY(test_->putEvent(home_, kTenMondays));
        const DeviceEvent removed = events(home_).at(occurrence);
        QVERIFY(!store().removeEvent(
            removed, future ? DeviceSpan::futureEvents : DeviceSpan::thisEvent, true));
        const std::vector<DeviceEvent> read = events(home_);
        QCOMPARE(int(read.size()), left);
        QVERIFY(!findEvent(read, removed.startDate));
        if (left > 0) {
            // The lookup must agree with the window: although the rest of the series remains, its
            // identifier with the removed start finds nothing.
            QVERIFY(!store().event(removed.calendarItemIdentifier, removed.startDate));
        }
    }

    void deletingASingleEvent() {
        QVERIFY(test_->putEvent(home_,
                                eventText("one@x", "One", "20250610T090000Z", "20250610T100000Z")));
        const DeviceEvent one = events(home_).at(0);
        QVERIFY(!store().removeEvent(one, DeviceSpan::thisEvent, true));
        QVERIFY(events(home_).empty());
        // `one` is now a stale copy of an event that no longer exists; removing it again is
        // reported as eventGone and does not pass as a success.
        QCOMPARE(store().removeEvent(one, DeviceSpan::thisEvent, true),
                 DeviceStoreFailure(DeviceStoreError::Kind::eventGone));
    }

    // The store moves no event itself: the program saves a copy in the other calendar and
    // removes the original.
    void movingToAnotherCalendar() {
        const std::string work = test_->addCalendar("Work");
        QVERIFY(test_->putEvent(home_,
                                eventText("one@x", "One", "20250610T090000Z", "20250610T100000Z")));
        DeviceEvent moved = events(home_).at(0);
        moved.calendarIdentifier = work;
        // Changing the calendar of an existing event is refused with an error of its own, which
        // tells the caller to copy and remove instead.
        QCOMPARE(store().saveEvent(moved, DeviceSpan::futureEvents, true),
                 DeviceStoreFailure(DeviceStoreError::Kind::movedToOtherCalendar));

        // Read again to show that the refused save left the event in its calendar; at(0) throws if
        // the list is empty.
        const DeviceEvent original = events(home_).at(0);
        DeviceEvent copy = newEvent(work, "One", original.startDate, original.endDate);
        // The copy is saved before the original is removed, so a failure between the two steps
        // leaves the event in at least one calendar.
        QVERIFY(!store().saveEvent(copy, DeviceSpan::futureEvents, true));
        QVERIFY(!store().removeEvent(original, DeviceSpan::futureEvents, true));
        QVERIFY(events(home_).empty());
        const std::vector<DeviceEvent> there = events(work);
        QCOMPARE(there.size(), 1u);
        QCOMPARE(there[0].startDate, utc(2025, 6, 10, 9));
        QCOMPARE(there[0].calendarIdentifier, work);
    }

    void waitingChangesAndRollback() {
        DeviceEvent event = newEvent(home_, "Waiting", utc(2025, 6, 10, 9), utc(2025, 6, 10, 10));
        // With false as the last argument the change waits. The event gets its identifier right
        // away, yet reading the calendar does not show it before the commit.
        QVERIFY(!store().saveEvent(event, DeviceSpan::futureEvents, false));
        QVERIFY(!event.calendarItemIdentifier.empty());
        QVERIFY(events(home_).empty());
        store().rollback();
        // After the rollback nothing is waiting, and committing nothing counts as a success.
        QVERIFY(!store().commit());
        QVERIFY(events(home_).empty());

        DeviceEvent again = event;
        // The copy still carries the identifier from the save that was rolled back; clearing it
        // makes the next save create a new event.
        again.calendarItemIdentifier.clear();
        QVERIFY(!store().saveEvent(again, DeviceSpan::futureEvents, false));
        // A change to a waiting event builds on the waiting one.
        again.title = "Waited";
        QVERIFY(!store().saveEvent(again, DeviceSpan::futureEvents, false));
        QVERIFY(!store().commit());
        const std::vector<DeviceEvent> read = events(home_);
        // Two saves before one commit give one event with the later title, not two events.
        QCOMPARE(read.size(), 1u);
        QCOMPARE(read[0].title, std::optional<std::string>("Waited"));
    }

    void anOccurrenceIsFoundOutsideAnyWindow() {
        QVERIFY(test_->putEvent(home_, kTenMondays));
        const std::string series = events(home_).at(0).calendarItemIdentifier;
        // 28 July is the ninth Monday, eight weeks after 2 June. The extra 400 milliseconds must
        // not keep the occurrence from being found, and the start returned is the exact one.
        const std::optional<DeviceEvent> ninth = store().event(series, utc(2025, 7, 28, 8) + 400);
        QVERIFY(ninth);
        QCOMPARE(ninth->startDate, utc(2025, 7, 28, 8));
        QCOMPARE(ninth->seriesStartDate, std::optional<Instant>(utc(2025, 6, 2, 8)));
        // 29 July is a Tuesday without an occurrence: the lookup does not fall back to the nearest
        // one.
        QVERIFY(!store().event(series, utc(2025, 7, 29, 8)));
        QVERIFY(!store().event(home_ + "/none", utc(2025, 7, 28, 8)));
    }

    void aChangeFromOutsideIsTold() {
        // Makes the store and reads the calendar before the outside change, so the event read at
        // the end cannot have been there from the start.
        QVERIFY(events(home_).empty());
        QSignalSpy changes(&store(), &DeviceCalendarStore::changed);
        // The calendars just made may still be told of.
        QTest::qWait(400);
        // Drops the signals that came during the wait, so that what the spy holds from here on
        // comes after this point.
        changes.clear();
        QVERIFY(test_->putEvent(
            home_, eventText("outside@x", "From outside", "20250610T090000Z", "20250610T100000Z")));
        // The signal is not expected inside putEvent; it arrives when the event loop runs, which
        // the waiting check on the next line does.
        QVERIFY(changes.isEmpty());
        QTRY_VERIFY(!changes.isEmpty());
        // Once the signal has come, a plain read must show the new event without the store being
        // made again.
        const std::vector<DeviceEvent> read = events(home_);
        QCOMPARE(read.size(), 1u);
        QCOMPARE(read[0].title, std::optional<std::string>("From outside"));
    }
};

DAYBROOK_GUILESS_TEST(DeviceStoreContractTest)
#include "DeviceStoreContractTest.moc"
