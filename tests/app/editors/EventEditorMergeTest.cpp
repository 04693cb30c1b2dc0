#include <QtTest>

#include "EventHubTestSupport.h"
#include "FakeDeviceStore.h"
#include "TestRegistration.h"
#include "editors/EventEditorModel.h"
#include "model/AppModel.h"

using namespace daybrook;
using namespace daybrook::testing;

// The event editor as the user saves while another program changes the event: the fields
// follow the other program's change where the user typed nothing, a save keeps that change,
// and a conflict or a deletion asks before anything is written.

namespace {

constexpr const char* kKeptLines = "CATEGORIES:Work\r\nX-SYNC-TAG:abc\r\n";

// An application model on 18 June 2025, 09:00, with the application calendar "Home" holding
// "Review" (10:00 to 11:00 UTC in "Room 1", with a category and an unknown property) and the
// device calendar "Work" of a fake store holding "Sync" (14:00 to 15:00 in "Hall").
struct EditingElsewhere {
    EditingElsewhere() {
        CalendarItem review = timedItem("Review", kToday, 600, 660);
        review.setLocation("Room 1");
        const std::string id = writeAppCalendar(scratch, "Home", {review});
        homeFile = scratch.dataFolder() + "/" + QString::fromStdString(id.substr(4)) + ".ics";
        QByteArray bytes = readAll(homeFile);
        bytes.replace("BEGIN:VEVENT\r\n", "BEGIN:VEVENT\r\n" + QByteArray(kKeptLines));
        writeFile(homeFile, bytes);

        auto test = makePlatform(scratch, utc(2025, 6, 18, 9));
        test.defaults->setBool("usesDeviceCalendars", true);
        test.defaults->setBool("deviceCalendarAccessGranted", true);
        auto fake = std::make_unique<FakeDeviceStore>();
        fake->calendarList = {fakeCalendar("work", "Work")};
        DeviceEvent sync;
        sync.calendarItemIdentifier = "sync-item";
        sync.calendarIdentifier = "work";
        sync.title = "Sync";
        sync.location = "Hall";
        sync.startDate = utc(2025, 6, 18, 14);
        sync.endDate = utc(2025, 6, 18, 15);
        fake->stored = {sync};
        device = fake.get();
        test.platform.deviceStore = std::move(fake);
        model = std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
    }

    std::unique_ptr<EventEditorModel> edit(const std::string& title) {
        const EventEditorTarget target = EventEditorTarget::edit(find(title).id);
        model->panel()->openEditor(EditorPage::eventEditor(target));
        auto editor = std::make_unique<EventEditorModel>();
        editor->setEvents(model->events());
        editor->setDays(model->days());
        editor->setTexts(model->texts());
        editor->setPanel(model->panel());
        editor->setNavigation(model->navigation());
        editor->setPreferences(model->preferences());
        editor->setSelection(model->selection());
        editor->prepare();
        return editor;
    }
    Occurrence find(const std::string& title) const {
        for (const Occurrence& occurrence : model->events()->occurrences(kToday)) {
            if (occurrence.title == title) {
                return occurrence;
            }
        }
        qFatal("no occurrence “%s”", title.c_str());
    }
    bool shows(const std::string& title) const {
        const auto& list = model->events()->occurrences(kToday);
        return std::any_of(list.begin(), list.end(),
                           [&](const Occurrence& occurrence) { return occurrence.title == title; });
    }
    bool showsEditor() const { return model->panel()->content().asEditor() != nullptr; }
    // Another program changes the device event and the store tells.
    void changeSync(const std::function<void(DeviceEvent&)>& change) {
        change(device->stored.front());
        Q_EMIT device->changed();
    }
    // A sync tool rewrites the calendar file: a new file renamed over the old one.
    void rewriteHome(const std::function<void(QByteArray&)>& change) const {
        QByteArray bytes = readAll(homeFile);
        change(bytes);
        QVERIFY(writeFile(homeFile + ".tmp", bytes));
        QVERIFY(QFile::remove(homeFile));
        QVERIFY(QFile::rename(homeFile + ".tmp", homeFile));
    }

    Scratch scratch;
    QString homeFile;
    FakeDeviceStore* device = nullptr;
    std::unique_ptr<AppModel> model;
};

}  // namespace

class EventEditorMergeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    // The fields the user has not touched take the other program's values as they come; the
    // save then keeps them, with the user's title and what the file had beside.
    void theEditorFollowsAFileRewrittenElsewhere() {
        EditingElsewhere test;
        auto editor = test.edit("Review");
        editor->setTitle("Quarterly review");
        test.rewriteHome([](QByteArray& bytes) {
            bytes.replace("LOCATION:Room 1", "LOCATION:Room 9\r\nDESCRIPTION:Bring slides");
            bytes.replace("SUMMARY:Review", "SUMMARY:Review (moved)");
        });
        QTRY_COMPARE(editor->location(), "Room 9");
        QCOMPARE(editor->notes(), "Bring slides");
        QCOMPARE(editor->title(), "Quarterly review");

        editor->requestSave();
        QVERIFY(editor->asksChangedElsewhere());
        editor->keepMine();
        QVERIFY(!test.showsEditor());
        const QByteArray written = readAll(test.homeFile);
        QVERIFY2(written.contains("SUMMARY:Quarterly review"), written.constData());
        QVERIFY2(written.contains("LOCATION:Room 9"), written.constData());
        QVERIFY2(written.contains("DESCRIPTION:Bring slides"), written.constData());
        QVERIFY2(written.contains(kKeptLines), written.constData());
    }

    // The same through the device's store, which tells of its change: an untouched location
    // follows, the title both changed asks, and each answer takes its side.
    void aConflictInADeviceCalendarAsks_data() {
        QTest::addColumn<bool>("keepMine");
        QTest::newRow("Keep Mine") << true;
        QTest::newRow("Keep Theirs") << false;
    }

    void aConflictInADeviceCalendarAsks() {
        QFETCH(bool, keepMine);
        EditingElsewhere test;
        auto editor = test.edit("Sync");
        editor->setTitle("Weekly sync");
        editor->setNotes("Agenda first");
        test.changeSync([](DeviceEvent& event) {
            event.title = "Team sync";
            event.location = "Room 4";
        });
        QTRY_COMPARE(editor->location(), "Room 4");

        editor->requestSave();
        QVERIFY(editor->asksChangedElsewhere());
        QVERIFY(test.showsEditor());
        QCOMPARE(test.device->stored.front().title, "Team sync");
        if (keepMine) {
            editor->keepMine();
        } else {
            editor->keepTheirs();
        }
        QVERIFY(!editor->asksChangedElsewhere());
        QVERIFY(!test.showsEditor());
        const DeviceEvent& saved = test.device->stored.front();
        QCOMPARE(*saved.title, keepMine ? "Weekly sync" : "Team sync");
        QCOMPARE(*saved.location, "Room 4");
        QCOMPARE(*saved.notes, "Agenda first");
    }

    // An event deleted elsewhere: Discard leaves it deleted and closes the editor; Save as New
    // makes it again as the user's version, with what the file had beside, under a new UID.
    void anEventDeletedElsewhereAsks_data() {
        QTest::addColumn<bool>("saveAsNew");
        QTest::newRow("Save as New") << true;
        QTest::newRow("Discard") << false;
    }

    void anEventDeletedElsewhereAsks() {
        QFETCH(bool, saveAsNew);
        EditingElsewhere test;
        auto editor = test.edit("Review");
        const QByteArray uidLine =
            "UID:" + QByteArray::fromStdString(test.find("Review").itemID.str());
        editor->setTitle("Quarterly review");
        test.rewriteHome([](QByteArray& bytes) {
            const qsizetype begin = bytes.indexOf("BEGIN:VEVENT");
            const QByteArray end = "END:VEVENT\r\n";
            bytes.remove(begin, bytes.indexOf(end, begin) + end.size() - begin);
        });
        QTRY_VERIFY(!test.shows("Review"));

        editor->requestSave();
        QVERIFY(editor->asksDeletedElsewhere());
        QVERIFY(!readAll(test.homeFile).contains("BEGIN:VEVENT"));
        if (saveAsNew) {
            editor->saveAsNew();
        } else {
            editor->discardEdit();
        }
        QVERIFY(!test.showsEditor());
        const QByteArray written = readAll(test.homeFile);
        QCOMPARE(test.shows("Quarterly review"), saveAsNew);
        QCOMPARE(written.contains("BEGIN:VEVENT"), saveAsNew);
        QVERIFY(!written.contains(uidLine));
        if (saveAsNew) {
            QVERIFY2(written.contains(kKeptLines), written.constData());
            QVERIFY2(written.contains("LOCATION:Room 1"), written.constData());
        }
    }

    // Escape on the question goes back to the editor with nothing written.
    void dismissingTheQuestionSavesNothing() {
        EditingElsewhere test;
        auto editor = test.edit("Sync");
        editor->setTitle("Weekly sync");
        test.changeSync([](DeviceEvent& event) { event.title = "Team sync"; });
        QTRY_VERIFY(test.shows("Team sync"));
        editor->requestSave();
        QVERIFY(editor->asksChangedElsewhere());
        editor->dismissElsewhere();
        QVERIFY(!editor->asksChangedElsewhere());
        QVERIFY(test.showsEditor());
        QCOMPARE(*test.device->stored.front().title, "Team sync");
        QCOMPARE(editor->title(), "Weekly sync");
    }
};

DAYBROOK_TEST(EventEditorMergeTest)
#include "EventEditorMergeTest.moc"
