/*
 * Checks how EventHub keeps its calendars: which are hidden, the named sets of hidden calendars,
 * access to the device's calendars, and the making, renaming and deleting of calendar files. Each
 * test takes a Scratch folder, writes the files and stored keys it needs, and builds a
 * CalendarsHub over that folder, a Defaults and a fake device store. Tests that need calendars
 * then call load(), or installDemo for a demonstration. Many results are read from both sides, the
 * hub's accessors and the keys in Defaults, so that what the hub holds and what it stores are held
 * to agree.
 */
#include <QtTest>

#include <cerrno>
#include <map>
#include <optional>

#include "Defaults.h"
#include "DiskFault.h"
#include "FakeDeviceStore.h"
#include "TestRegistration.h"
#include "TestSupport.h"
#include "events/EventHub.h"
#include "ics/EventCalendarStore.h"

using namespace daybrook;
using daybrook::testing::fakeCalendar;
using daybrook::testing::FakeDeviceStore;
using daybrook::testing::Scratch;

namespace {

// A service over a fake device store with three device calendars (one subscribed, one of
// birthdays) and the application calendars written before it loads.
struct CalendarsHub {
    // The prepare function runs after usesDeviceCalendars is set to true and before the hub
    // exists. It can therefore overrule that key, or plant stored text that the hub finds when it
    // starts.
    explicit CalendarsHub(const Scratch& scratch,
                          const std::function<void(Defaults&)>& prepare = {})
        : defaults(scratch.defaultsFile()) {
        defaults.setBool("usesDeviceCalendars", true);
        if (prepare) {
            prepare(defaults);
        }
        // The hub puts "ek:" before these identifiers, so "work" is hidden or shown as "ek:work";
        // application calendars carry "app:" instead. The types matter too: a grant of access
        // hides the subscription and the birthdays but leaves the plain calendar shown.
        device.calendarList = {
            fakeCalendar("work", "Work"),
            fakeCalendar("holidays", "Holidays", DeviceCalendarType::subscription),
            fakeCalendar("birthdays", "Birthdays", DeviceCalendarType::birthday)};
        hub = std::make_unique<EventHub>(defaults, scratch.dataFolder(), Calendar(), device);
    }
    // Kept apart from the constructor so that a test can first change the device's status, or
    // install a demonstration instead. Stored sets can be read without it. The fixed day makes the
    // window the same whatever today's date is.
    void load() {
        hub->loadAppCalendars();
        hub->ensureWindow(DayKey(2025, 6, 18));
    }
    // A missing key reads as an empty list here. A test that must tell the two apart asks
    // defaults.contains.
    QStringList stored(const QString& key) {
        return defaults.textList(key).value_or(QStringList());
    }

    // Members are destroyed in reverse order, so the hub goes first and the defaults and device it
    // was given outlive it. Keep it declared last.
    Defaults defaults;
    FakeDeviceStore device;
    std::unique_ptr<EventHub> hub;
};

// Saves an empty calendar straight through the store, with no hub involved, and returns the id the
// hub lists it under: "app:" and the calendar's own id. Call it before load(), which is when the
// hub reads the folder.
std::string writeNamedCalendar(const Scratch& scratch, const std::string& name) {
    const EventCalendar calendar(name, EventColor("tomato"));
    EventCalendarStore(scratch.dataFolder().toStdString()).save(calendar);
    return "app:" + calendar.id();
}

// Keeps the order given, and that order counts when the result is compared with a stored list. The
// hub holds its hidden choice as a std::set of strings, so write the expected ids sorted by text,
// "app:" before "ek:".
QStringList texts(std::initializer_list<std::string> values) {
    QStringList list;
    for (const std::string& value : values) {
        list.append(QString::fromStdString(value));
    }
    return list;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the rows for the
// test it is named after, and init runs before each test and each row.
class EventHubCalendarsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fixed so that whatever follows the default locale, such as the order of names, doesn't
    // depend on the machine.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    // The shape wanted is an array of objects, each with a text id, a text name and a list of
    // texts under hidden. Each row breaks it somewhere. The last row starts with a sound entry, to
    // show that one bad entry costs the whole list and not just itself.
    void storedSetsOfAnyOtherShapeGiveNone_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("not JSON") << QByteArray("[{");
        QTest::newRow("an object") << QByteArray(R"({"id":"A","name":"N","hidden":[]})");
        QTest::newRow("a missing key") << QByteArray(R"([{"id":"A","name":"N"}])");
        QTest::newRow("a number for a name") << QByteArray(R"([{"id":"A","name":1,"hidden":[]}])");
        QTest::newRow("a number among the hidden")
            << QByteArray(R"([{"id":"A","name":"N","hidden":["app:x",2]}])");
        QTest::newRow("one good, one bad")
            << QByteArray(R"([{"id":"A","name":"N","hidden":[]},{"id":3}])");
    }

    void storedSetsOfAnyOtherShapeGiveNone() {
        QFETCH(QByteArray, data);
        Scratch scratch;
        // The bytes are planted before the hub is made. There is no load(), since reading the sets
        // doesn't depend on it.
        CalendarsHub test(scratch,
                          [&](Defaults& defaults) { defaults.setData("calendarSets", data); });
        QVERIFY(test.hub->calendarSets().empty());
        // Left as it was until a set is saved.
        QCOMPARE(*test.defaults.data("calendarSets"), data);
    }

    void storedSetsAreReadWithTheirExtraKeysIgnored() {
        Scratch scratch;
        CalendarsHub test(scratch, [&](Defaults& defaults) {
            defaults.setData("calendarSets",
                             R"([{"id":"A","name":"Work","hidden":["ek:b","app:a"],"x":1}])");
        });
        QCOMPARE(test.hub->calendarSets().size(), 1u);
        // A set's hidden list is a vector and keeps its stored order. Sorting it would put "app:a"
        // ahead of "ek:b" and fail here.
        QCOMPARE(test.hub->calendarSets()[0].hidden, (std::vector<std::string>{"ek:b", "app:a"}));
    }

    // Hiding a calendar that is hidden already is no shortcut: the hub still writes the key, sends
    // its signal and reloads once.
    void switchingACalendarAlwaysWritesAndReloads() {
        Scratch scratch;
        const std::string home = writeNamedCalendar(scratch, "Home");
        CalendarsHub test(scratch);
        test.load();
        test.hub->setShown(false, "ek:work");
        test.hub->setShown(false, QString::fromStdString(home));
        // The device calendar was hidden first, yet home leads the list, because the choice is
        // written in the order of the set and "app:" sorts before "ek:".
        QCOMPARE(test.stored("hiddenCalendars"), texts({home, "ek:work"}));
        // Taking the key away leaves the hub's own choice as it was. The list found at the end
        // must then come from a new write, and it holds both ids although the call below names
        // only one.
        test.defaults.remove("hiddenCalendars");
        const int reloads = test.hub->reloadCount();
        QSignalSpy hiddenChanges(test.hub.get(), &EventHub::hiddenCalendarsChanged);
        test.hub->setShown(false, "ek:work");
        QCOMPARE(hiddenChanges.size(), 1);
        QCOMPARE(test.hub->reloadCount(), reloads + 1);
        QCOMPARE(test.stored("hiddenCalendars"), texts({home, "ek:work"}));
    }

    // Set A hides X, set B hides X and a calendar that no longer exists: both match, A wins.
    void theEarlierMatchingSetIsShown() {
        Scratch scratch;
        CalendarsHub test(scratch);
        test.load();
        const std::string a = test.hub->saveSet(std::nullopt, "A", {"ek:work"});
        test.hub->saveSet(std::nullopt, "B", {"ek:work", "ek:gone"});
        // Nothing is hidden yet, while both sets hide a calendar that exists, so neither matches.
        QCOMPARE(test.hub->activeSetID(), std::nullopt);
        test.hub->setShown(false, "ek:work");
        QCOMPARE(test.hub->activeSetID(), a);
        QCOMPARE(test.hub->activeSetIDText(), QString::fromStdString(a));
        // The choice still equals A, but while concealed the hub reports neither a set nor the
        // standard arrangement as shown.
        test.hub->setConcealed(true);
        QCOMPARE(test.hub->activeSetID(), std::nullopt);
        QVERIFY(!test.hub->showsStandardCalendars());
    }

    // The standard arrangement is what was hidden before a set was applied. applySet stores it
    // when the present choice matches no set, and leaves the stored one alone when moving from one
    // set to another.
    void theStandardArrangementIsKeptWhileSetsAreShown() {
        Scratch scratch;
        CalendarsHub test(scratch);
        test.load();
        const std::string a = test.hub->saveSet(std::nullopt, "A", {"ek:work"});
        const std::string b = test.hub->saveSet(std::nullopt, "B", {"ek:birthdays"});
        test.hub->setShown(false, "ek:holidays");
        // The choice {ek:holidays} matches neither A nor B, so it is stored as the standard
        // arrangement before A replaces it.
        test.hub->applySet(QString::fromStdString(a));
        QCOMPARE(test.stored("standardHiddenCalendars"), QStringList{"ek:holidays"});
        test.hub->setShown(false, "ek:holidays");  // now matches no set
        test.hub->setShown(true, "ek:holidays");   // matches A again
        // The choice is {ek:work} again, which is A's, so the key isn't written. Storing on each
        // applySet would put "ek:work" there and lose the user's own arrangement.
        test.hub->applySet(QString::fromStdString(b));
        QCOMPARE(test.stored("standardHiddenCalendars"), QStringList{"ek:holidays"});
        QCOMPARE(test.hub->hiddenCalendars(), std::set<std::string>{"ek:birthdays"});
        // The present choice is B's, so there is a stored arrangement to go back to. The result
        // {ek:holidays} matches no set and counts as standard.
        test.hub->showStandardCalendars();
        QCOMPARE(test.hub->hiddenCalendars(), std::set<std::string>{"ek:holidays"});
        QVERIFY(test.hub->showsStandardCalendars());
    }

    // A demonstration writes no preferences, so it keeps the arrangement it leaves itself,
    // and never restores one the user's own runs stored.
    void aDemonstrationRestoresItsOwnStandardArrangement() {
        Scratch scratch;
        CalendarsHub test(scratch, [](Defaults& defaults) {
            // Plays the part of a key left by an ordinary run. It names a calendar the
            // demonstration doesn't have, so a restore from it would show in the hidden set, and a
            // write over it would show in the key.
            defaults.setTextList("standardHiddenCalendars", {"app:users-own"});
        });
        const EventCalendar home("Home", EventColor("tomato"));
        const EventCalendar work("Work", EventColor("teal"));
        // Takes the place of loadAppCalendars, which is why load() isn't used and the window is
        // set separately on the next line.
        test.hub->installDemo({home, work});
        test.hub->ensureWindow(DayKey(2025, 6, 18));
        const std::string homeID = "app:" + home.id();
        const std::string workID = "app:" + work.id();
        const std::string set = test.hub->saveSet(std::nullopt, "Work only", {homeID});
        // Leaves {workID} hidden. That doesn't match the set, which hides {homeID}, so it is the
        // arrangement applySet has to remember.
        test.hub->setShown(false, QString::fromStdString(workID));
        test.hub->applySet(QString::fromStdString(set));
        QCOMPARE(test.hub->hiddenCalendars(), std::set<std::string>{homeID});
        test.hub->showStandardCalendars();
        QCOMPARE(test.hub->hiddenCalendars(), std::set<std::string>{workID});
        QVERIFY(test.hub->showsStandardCalendars());
        // The stored key is untouched, so the {workID} restored above came from what the hub
        // remembered during the run.
        QCOMPARE(test.stored("standardHiddenCalendars"), QStringList{"app:users-own"});
    }

    // Applying A gives {ek:work}, and hiding the birthdays makes it {ek:birthdays, ek:work}. That
    // matches no set, so it already counts as the standard arrangement and must stay. Bringing
    // back the earlier one, with nothing hidden, would throw away the user's latest change.
    void standardRestoresNothingOnceTheChoiceMatchesNoSet() {
        Scratch scratch;
        CalendarsHub test(scratch);
        test.load();
        const std::string a = test.hub->saveSet(std::nullopt, "A", {"ek:work"});
        test.hub->applySet(QString::fromStdString(a));
        test.hub->setShown(false, "ek:birthdays");
        test.hub->showStandardCalendars();
        QCOMPARE(test.hub->hiddenCalendars(), (std::set<std::string>{"ek:birthdays", "ek:work"}));
    }

    void applyingWhileConcealedKeepsThePresentChoiceAsStandard() {
        Scratch scratch;
        CalendarsHub test(scratch);
        test.load();
        const std::string a = test.hub->saveSet(std::nullopt, "A", {"ek:work"});
        test.hub->setShown(false, "ek:work");  // equal to A, but concealed counts as no set
        test.hub->setConcealed(true);
        // Without concealment this would be a move from A to A and would store nothing. While
        // concealed no set counts as shown, so {ek:work} is stored first; applying the set also
        // ends the concealment.
        test.hub->applySet(QString::fromStdString(a));
        QVERIFY(!test.hub->isConcealed());
        QCOMPARE(test.stored("standardHiddenCalendars"), QStringList{"ek:work"});
        // Choosing the standard arrangement while concealed ends concealment and, the choice
        // being equal to A, restores the stored arrangement.
        test.defaults.setTextList("standardHiddenCalendars", {});
        // The empty list just planted differs from the present choice {ek:work}. Finding nothing
        // hidden afterwards shows that the arrangement was restored, and that it was read from the
        // key at that moment.
        test.hub->setConcealed(true);
        test.hub->showStandardCalendars();
        QVERIFY(!test.hub->isConcealed());
        QVERIFY(test.hub->hiddenCalendars().empty());
    }

    void savingAndDeletingSets() {
        Scratch scratch;
        CalendarsHub test(scratch);
        test.load();
        const std::string first = test.hub->saveSet(std::nullopt, "First", {"ek:work", "app:z"});
        // A new id is text of 36 characters, the length of a UUID with its hyphens, and its
        // letters are capitals.
        QCOMPARE(first.size(), 36u);
        QCOMPARE(QString::fromStdString(first), QString::fromStdString(first).toUpper());
        // An id that no set has is not adopted. The hub adds a set under a new id, so callers must
        // go on with the id returned.
        const std::string second = test.hub->saveSet(std::string("unknown"), "Second", {});
        QVERIFY(second != "unknown");
        // A known id changes the set where it stands: the id and the place in the list stay, the
        // name and the hidden list are replaced whole. The place matters, because the earlier of
        // two matching sets wins.
        QCOMPARE(test.hub->saveSet(first, "Renamed", {"ek:birthdays"}), first);
        QCOMPARE(test.hub->calendarSets()[0], (CalendarSet{first, "Renamed", {"ek:birthdays"}}));
        QCOMPARE(test.hub->calendarSets()[1].name, "Second");
        // An empty set is shown whenever no existing calendar is hidden.
        QCOMPARE(test.hub->activeSetID(), second);
        // Three device calendars less the one this set hides: 3 - 1 = 2.
        QCOMPARE(test.hub->shownCount(test.hub->calendarSets()[0]), 2);

        test.hub->deleteSet(QString::fromStdString(second));
        // Deleting an id that no set has does nothing, so one set is left after the two calls.
        test.hub->deleteSet("nothing");
        QCOMPARE(test.hub->calendarSets().size(), 1u);
        // Decodes the stored bytes again to hold them against the hub's list, which shows that the
        // deletion reached the key as well.
        const auto stored = decodeCalendarSets(*test.defaults.data("calendarSets"));
        QVERIFY(stored && *stored == test.hub->calendarSets());
        // The hidden list keeps its order in the stored text.
        QVERIFY(test.defaults.data("calendarSets")->contains(R"("hidden":["ek:birthdays"])"));
    }

    // A grant turns the usesDeviceCalendars key on and adds the subscribed and birthday calendars
    // to the hidden choice. It does so on each grant, even if the user has shown them since.
    void aGrantHidesSubscribedCalendarsAgain() {
        Scratch scratch;
        const std::string home = writeNamedCalendar(scratch, "Home");
        CalendarsHub test(
            scratch, [](Defaults& defaults) { defaults.setBool("usesDeviceCalendars", false); });
        // Set before load(), so that the hub meets a device that hasn't been asked yet.
        test.device.status = DeviceAuthorization::notDetermined;
        test.load();
        // Something hidden beforehand, to show that the grant adds to the choice and doesn't
        // replace it.
        test.hub->setShown(false, QString::fromStdString(home));
        test.hub->requestDeviceAccess();
        // The answer may come after the request has returned, so the test polls and lets the event
        // loop run. The checks after this line rely on it.
        QTRY_VERIFY(test.hub->usesDeviceCalendars());
        QVERIFY(test.defaults.boolValue("usesDeviceCalendars"));
        QCOMPARE(test.stored("hiddenCalendars"), texts({home, "ek:birthdays", "ek:holidays"}));
        QCOMPARE(test.hub->deviceCalendars().size(), 3u);
        QCOMPARE(test.hub->deviceStatus(), DeviceAuthorization::fullAccess);

        // Shown again by the user, hidden again by the next grant.
        test.hub->setShown(true, "ek:holidays");
        test.hub->requestDeviceAccess();
        // Polls the list itself, since usesDeviceCalendars has been true since the first grant and
        // couldn't tell that the second answer has come.
        QTRY_COMPARE(test.stored("hiddenCalendars"), texts({home, "ek:birthdays", "ek:holidays"}));
    }

    void aRefusalChangesNothing() {
        Scratch scratch;
        CalendarsHub test(scratch);
        test.device.status = DeviceAuthorization::denied;
        test.device.grants = false;
        test.load();
        // A refusal alters none of the values checked below, so the growing reload count is what
        // tells that the answer has come. It has to be read before the request.
        const int reloads = test.hub->reloadCount();
        test.hub->requestDeviceAccess();
        QTRY_VERIFY(test.hub->reloadCount() > reloads);
        // The preference stays on although access is denied. The two are separate: the list of
        // device calendars is empty, but the user's wish to use them isn't withdrawn, and a
        // refusal isn't reported as a failure.
        QVERIFY(test.hub->usesDeviceCalendars());
        QVERIFY(!test.defaults.contains("hiddenCalendars"));
        QVERIFY(test.hub->deviceCalendars().empty());
        QVERIFY(!test.hub->lastFailure());
    }

    void stoppingDeviceCalendars() {
        Scratch scratch;
        CalendarsHub test(scratch);
        test.load();
        QCOMPARE(test.hub->calendars().size(), 3u);
        test.hub->setShown(false, "ek:work");
        test.hub->stopUsingDeviceCalendars();
        QVERIFY(!test.defaults.boolValue("usesDeviceCalendars"));
        // The key is kept with the value false, not removed, so that the user's refusal can be
        // told from a key never set.
        QVERIFY(test.defaults.contains("usesDeviceCalendars"));
        QVERIFY(test.hub->calendars().empty());
        // The hidden id outlives its calendar: the list is empty, but the choice still holds
        // "ek:work".
        QVERIFY(test.hub->hiddenCalendars().contains("ek:work"));
    }

    void creatingAndRenamingCalendars() {
        Scratch scratch;
        CalendarsHub test(scratch);
        test.load();
        const std::string first = *test.hub->createAppCalendar("Trips", EventColor("gold"));
        const std::string second = *test.hub->createAppCalendar("Trips", EventColor("gold"));
        // Equal names are allowed, since calendars are told apart by id.
        QVERIFY(first != second);
        QCOMPARE(test.hub->appCalendars().size(), 2u);
        QVERIFY(test.hub->appCalendar(second));
        // Dropping the four characters of "app:" leaves the calendar's own id, which is also the
        // name of its file before ".ics".
        QVERIFY(QFile::exists(scratch.dataFolder() + "/" +
                              QString::fromStdString(second.substr(4)) + ".ics"));

        // A name of nothing but white space, line breaks included, is ignored and the old one
        // stays.
        test.hub->renameAppCalendar(QString::fromStdString(first), " \n ");
        QCOMPARE(test.hub->appCalendar(first)->calendar.name(), "Trips");
        // 75 characters, one of them a flag of two code points, after surrounding spaces.
        const QString longName = "  🇯🇵" + QString(74, 'x') + "  ";
        // Trimmed, the name is the flag and 74 letters, 75 characters as a reader counts them, and
        // it is cut to 60: the flag and 59 letters. Counting code points would leave 58 letters
        // and counting UTF-16 units 56, and a careless cut could split a flag.
        test.hub->renameAppCalendar(QString::fromStdString(first), longName);
        QCOMPARE(QString::fromStdString(test.hub->appCalendar(first)->calendar.name()),
                 "🇯🇵" + QString(59, 'x'));
        // A new store reads the folder afresh. Finding two calendars shows that renaming wrote
        // over the file and didn't add a third.
        const auto reloaded = EventCalendarStore(scratch.dataFolder().toStdString()).loadAll();
        QCOMPARE(reloaded.size(), 2u);
        // Only application calendars can be renamed this way. An "ek:" id gives the failure
        // "gone", and the device calendar keeps its name.
        QCOMPARE(test.hub->renameAppCalendar(std::string_view("ek:work"), "Other").error(),
                 EventFailure::gone());
        QCOMPARE(test.hub->calendarInfo("ek:work")->name, "Work");
    }

    // Calendars made, renamed and imported during a run are listed where the next start
    // lists them: by name, equal names by their files.
    void theCalendarListReadsTheSameAfterAStart() {
        Scratch scratch;
        std::vector<std::string> listed;
        {
            // The inner scope ends the first hub before the second one starts on the same folder.
            CalendarsHub test(scratch);
            test.load();
            // The names come unsorted, in mixed case and with "Trips" twice. By plain character
            // codes "Zulu" would precede "alpha", yet "alpha" has to come first.
            for (const char* name : {"Zulu", "alpha", "Trips", "Mike", "Trips", "Item 10"}) {
                QVERIFY(test.hub->createAppCalendar(name, EventColor("gold")));
            }
            const std::string nine = *test.hub->createAppCalendar("Item 9", EventColor("gold"));
            // Where digits are compared as numbers, "Item 9" stands before "Item 10" and "Item 11"
            // after it, so a rename has to move the entry and not just change its text.
            test.hub->renameAppCalendar(QString::fromStdString(nine), "Item 11");
            for (const AppCalendarEntry& entry : test.hub->appCalendars()) {
                // The file name is added because the two calendars called "Trips" would otherwise
                // look alike, and a swap between them would go unseen.
                listed.push_back(entry.calendar.name() + " " + entry.fileName);
            }
        }
        CalendarsHub restarted(scratch);
        restarted.load();
        std::vector<std::string> relisted;
        for (const AppCalendarEntry& entry : restarted.hub->appCalendars()) {
            relisted.push_back(entry.calendar.name() + " " + entry.fileName);
        }
        QCOMPARE(relisted, listed);
        QCOMPARE(listed.front().substr(0, 6), "alpha ");
        QCOMPARE(listed[1].substr(0, 7), "Item 10");
        QCOMPARE(listed[2].substr(0, 7), "Item 11");
    }

    // A calendar file that can't be written or removed is named to the user, with what went
    // wrong with it.
    void aCalendarFileThatFailsIsNamed_data() {
        // The trouble column picks the obstacle the test sets up, error is the expected store
        // error as an int, cast back in the test, and shown is the exact text for the user.
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a name outside the folder")
            << "name" << int(EventCalendarStoreError::invalidFileName)
            << "“../trips.ics” is not a valid file name.";
        QTest::newRow("a file where the folder goes")
            << "folder" << int(EventCalendarStoreError::folderNotCreated)
            << "The folder for “trips.ics” couldn’t be created.";
        QTest::newRow("a folder where the file goes")
            << "file" << int(EventCalendarStoreError::writeFailed)
            << "The file “trips.ics” couldn’t be saved.";
        QTest::newRow("a full disk") << "disk full" << int(EventCalendarStoreError::diskFull)
                                     << "The file “trips.ics” couldn’t be saved: the disk is full.";
        QTest::newRow("a folder the user may not write")
            << "no permission" << int(EventCalendarStoreError::noPermission)
            << "The file “trips.ics” couldn’t be saved: permission denied.";
        QTest::newRow("a read-only file system")
            << "read-only" << int(EventCalendarStoreError::readOnlyFolder)
            << "The file “trips.ics” couldn’t be saved: the folder is read-only.";
    }

    void aCalendarFileThatFailsIsNamed() {
        QFETCH(QString, trouble);
        QFETCH(int, error);
        Scratch scratch;
        CalendarsHub test(scratch);
        test.load();
        std::string fileName = "trips.ics";
        if (trouble == "name") {
            fileName = "../trips.ics";
        } else if (trouble == "folder") {
            // With a plain file on its path, the folder can be neither used nor made again.
            QVERIFY(QDir(scratch.dataFolder()).removeRecursively());
            QVERIFY(writeFile(scratch.dataFolder(), "in the way"));
        } else if (trouble == "file") {
            QVERIFY(QDir().mkpath(scratch.dataFolder() + "/trips.ics"));
        }
        // These three obstacles are made by a DiskFault holding an errno value; the other rows use
        // a bad name or something in the way on the disk.
        const std::map<QString, int> refusals{
            {"disk full", ENOSPC}, {"no permission", EACCES}, {"read-only", EROFS}};
        // Optional, so that a fault exists just for the rows that need one and can be ended before
        // the test does.
        std::optional<faults::DiskFault> fault;
        if (refusals.contains(trouble)) {
            fault.emplace(refusals.at(trouble));
        }
        const EventCalendar trips("Trips", EventColor("gold"));
        const EventResult<> stored = test.hub->storeCalendar(trips, fileName);
        // Ended here so that the fault spans the attempt to store and not the checks or the
        // clearing up of the scratch folder.
        fault.reset();
        // The failure carries the file name exactly as it was given, "../" included, and the
        // message quotes it.
        QCOMPARE(stored.error(),
                 EventFailure::calendarFile(EventCalendarStoreError(error), fileName));
        QTEST(test.hub->lastErrorText(), "shown");
        QVERIFY(test.hub->appCalendars().empty());
    }

    void aFailedDeleteKeepsTheCalendarListed() {
        Scratch scratch;
        const std::string home = writeNamedCalendar(scratch, "Home");
        CalendarsHub test(scratch);
        test.load();
        test.hub->setShown(false, QString::fromStdString(home));
        // Removes the files without telling the hub. The delete below then finds nothing to
        // remove, which counts as a failure and not as work already done.
        for (const QString& name : QDir(scratch.dataFolder()).entryList(QDir::Files)) {
            QFile::remove(scratch.dataFolder() + "/" + name);
        }
        const EventResult<> deleted = test.hub->deleteAppCalendar(home);
        QCOMPARE(deleted.error().kind, EventFailure::Kind::calendarFile);
        QCOMPARE(deleted.error().fileError, EventCalendarStoreError::removeFailed);
        QCOMPARE(test.hub->lastFailure(), deleted.error());
        QVERIFY(test.hub->appCalendar(home));

        const std::string other = *test.hub->createAppCalendar("Other", EventColor("gold"));
        // Clears the failure of the delete above, so that the check after the next delete can see
        // only a new one.
        test.hub->setLastFailure(std::nullopt);
        test.hub->deleteAppCalendar(QString::fromStdString(other));
        QVERIFY(!test.hub->appCalendar(other));
        QVERIFY(!test.hub->lastFailure());
        // The calendar whose delete failed is still listed, and it stays hidden too; deleting the
        // other one doesn't touch its mark.
        QVERIFY(test.hub->hiddenCalendars().contains(home));
    }

    // Goes through calls that store keys in an ordinary run, and expects none of them to be
    // written during a demonstration.
    void aDemonstrationWritesNoKey() {
        Scratch scratch;
        CalendarsHub test(scratch);
        test.hub->installDemo({EventCalendar("Demo", EventColor("gold"))});
        test.hub->setShown(false, "ek:work");
        const std::string set = test.hub->saveSet(std::nullopt, "A", {"ek:work"});
        test.hub->applySet(QString::fromStdString(set));
        test.hub->stopUsingDeviceCalendars();
        QVERIFY(!test.defaults.contains("hiddenCalendars"));
        QVERIFY(!test.defaults.contains("calendarSets"));
        QVERIFY(!test.defaults.contains("standardHiddenCalendars"));
        // CalendarsHub stored true here, and it is still true after stopUsingDeviceCalendars.
        QVERIFY(test.defaults.boolValue("usesDeviceCalendars"));
        // The set is there for the length of the run, though its key was never written.
        QCOMPARE(test.hub->calendarSets().size(), 1u);
    }
};

// The class stands in a source file, so the code moc makes for its Q_OBJECT has to be included
// after it, as the next line does.
DAYBROOK_GUILESS_TEST(EventHubCalendarsTest)
#include "EventHubCalendarsTest.moc"
