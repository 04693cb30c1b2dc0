#include <QtTest>

#include "EventHubTestSupport.h"
#include "TestRegistration.h"

using namespace daybrook;
using namespace daybrook::testing;

// An edit saved while another program changed the event on disk, in the application's
// calendars and in the calendar folders: the save keeps what the other program did, asks
// when both changed the same part or the event is gone, and never writes over the other
// program's change without the user's word.

namespace {

const DayKey kReviewDay(2025, 6, 18);
constexpr const char* kUnknownLines = "CATEGORIES:Work\r\nX-SYNC-TAG:abc\r\n";

// The event "Review" on 18 June, 10:00 to 11:00 UTC, in "Room 1", with a category and a
// property the program does not know, in the application calendar "Home" or in the device
// folder "home"; its file.
QString writeReview(const Scratch& scratch, const SavingHub& test, bool onDevice) {
    if (onDevice) {
        const QString path = test.deviceHome + "/review.ics";
        writeFile(path, deviceFile("BEGIN:VEVENT\r\nUID:review@example.org\r\nSUMMARY:Review\r\n"
                                   "DTSTART:20250618T100000Z\r\nDTEND:20250618T110000Z\r\n"
                                   "LOCATION:Room 1\r\n" +
                                   QByteArray(kUnknownLines) + "END:VEVENT\r\n"));
        return path;
    }
    CalendarItem item = timedItem("Review", kReviewDay, 600, 660);
    item.setLocation("Room 1");
    const std::string id = writeAppCalendar(scratch, "Home", {item});
    const QString path = scratch.dataFolder() + "/" + QString::fromStdString(id.substr(4)) + ".ics";
    QByteArray bytes = readAll(path);
    bytes.replace("BEGIN:VEVENT\r\n", "BEGIN:VEVENT\r\n" + QByteArray(kUnknownLines));
    writeFile(path, bytes);
    return path;
}

// Another program (a sync tool) rewrites the file: it writes a new one and renames it over.
void rewriteElsewhere(const QString& path, const std::function<void(QByteArray&)>& change) {
    QByteArray bytes = readAll(path);
    change(bytes);
    const QString temporary = path + ".sync-tmp";
    QVERIFY(writeFile(temporary, bytes));
    QVERIFY(std::rename(temporary.toLocal8Bit().constData(), path.toLocal8Bit().constData()) == 0);
}

void removeFirstEvent(QByteArray& bytes) {
    const qsizetype begin = bytes.indexOf("BEGIN:VEVENT");
    const QByteArray end = "END:VEVENT\r\n";
    bytes.remove(begin, bytes.indexOf(end, begin) + end.size() - begin);
}

// The text of every file in the folder, one after the other.
QByteArray eventFilesText(const QString& folder) {
    QByteArray text;
    for (const QString& name : QDir(folder).entryList({"*.ics"}, QDir::Files)) {
        text += readAll(folder + "/" + name);
    }
    return text;
}

struct OpenedReview {
    Occurrence occurrence;
    EventEdit edit;
};

// The edit of a shown occurrence as the editor opens it.
EventEdit editOf(const SavingHub& test, const Occurrence& shown) {
    EventEdit edit;
    edit.base = test.hub->draft(shown);
    edit.mine = edit.base;
    edit.occurrence = shown;
    edit.snapshot = test.hub->snapshot(shown);
    return edit;
}

OpenedReview openReview(SavingHub& test) {
    const Occurrence shown = test.find(kReviewDay, "Review");
    return {shown, editOf(test, shown)};
}

}  // namespace

class EventEditMergeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void stores_data() {
        QTest::addColumn<bool>("onDevice");
        QTest::newRow("application calendar") << false;
        QTest::newRow("calendar folder") << true;
    }

    // The other program sets the location and a description; the user changes the title.
    void aSaveKeepsWhatAnotherProgramChanged_data() { stores_data(); }

    void aSaveKeepsWhatAnotherProgramChanged() {
        QFETCH(bool, onDevice);
        Scratch scratch;
        SavingHub test(scratch);
        const QString path = writeReview(scratch, test, onDevice);
        test.load();
        OpenedReview opened = openReview(test);

        rewriteElsewhere(path, [](QByteArray& bytes) {
            bytes.replace("LOCATION:Room 1", "LOCATION:Room 9\r\nDESCRIPTION:Bring slides");
        });
        opened.edit.mine.title = "Quarterly review";
        const EditOutcome outcome = test.hub->saveEdit(opened.edit, EditChoice::merge);

        QVERIFY(outcome.ok());
        const QByteArray written = readAll(path);
        QVERIFY2(written.contains("SUMMARY:Quarterly review"), written.constData());
        QVERIFY2(written.contains("LOCATION:Room 9"), written.constData());
        QVERIFY2(written.contains("DESCRIPTION:Bring slides"), written.constData());
        QVERIFY2(written.contains(kUnknownLines), written.constData());
        QCOMPARE(written.count("BEGIN:VEVENT"), 1);
        const Occurrence shown = test.find(kReviewDay, "Quarterly review");
        QCOMPARE(shown.location, "Room 9");
        QCOMPARE(test.hub->notes(shown), "Bring slides");
    }

    // Another program leaves the file in a form this program does not read (a later format, or
    // no calendar at all): a save writes nothing over it and says why, before and after the
    // store has noticed the change.
    void aFileChangedIntoOneNotReadIsNeverWrittenOver_data() {
        QTest::addColumn<QByteArray>("foreign");
        QTest::addColumn<bool>("noticedFirst");
        const QByteArray garbage = "this is no calendar\r\n";
        QTest::newRow("unreadable, at once") << garbage << false;
        QTest::newRow("unreadable, once noticed") << garbage << true;
    }

    void aFileChangedIntoOneNotReadIsNeverWrittenOver() {
        QFETCH(QByteArray, foreign);
        QFETCH(bool, noticedFirst);
        Scratch scratch;
        SavingHub test(scratch);
        const QString path = writeReview(scratch, test, false);
        test.load();
        OpenedReview opened = openReview(test);

        rewriteElsewhere(path, [&](QByteArray& bytes) { bytes = foreign; });
        if (noticedFirst) {
            QTest::qWait(400);
        }
        opened.edit.mine.title = "Quarterly review";
        const EditOutcome outcome = test.hub->saveEdit(opened.edit, EditChoice::merge);

        QVERIFY(!outcome.ok());
        QCOMPARE(readAll(path), foreign);
        QVERIFY2(test.hub->lastErrorText().contains("another program changed it"),
                 qPrintable(test.hub->lastErrorText()));
    }

    // Both changed the title: nothing is written until the user chooses, and each answer
    // takes its side's title while the user's other change and the other program's are kept.
    void aConflictAsksAndEachAnswerTakesItsSide_data() {
        QTest::addColumn<bool>("onDevice");
        QTest::addColumn<bool>("keepMine");
        QTest::newRow("application calendar, Keep Mine") << false << true;
        QTest::newRow("application calendar, Keep Theirs") << false << false;
        QTest::newRow("calendar folder, Keep Mine") << true << true;
        QTest::newRow("calendar folder, Keep Theirs") << true << false;
    }

    void aConflictAsksAndEachAnswerTakesItsSide() {
        QFETCH(bool, onDevice);
        QFETCH(bool, keepMine);
        Scratch scratch;
        SavingHub test(scratch);
        const QString path = writeReview(scratch, test, onDevice);
        test.load();
        OpenedReview opened = openReview(test);

        rewriteElsewhere(path, [](QByteArray& bytes) {
            bytes.replace("SUMMARY:Review", "SUMMARY:Board review");
            bytes.replace("LOCATION:Room 1", "LOCATION:Room 9");
        });
        const QByteArray theirs = readAll(path);
        opened.edit.mine.title = "Quarterly review";
        opened.edit.mine.notes = "Mine";

        QCOMPARE(test.hub->saveEdit(opened.edit, EditChoice::merge).kind,
                 EditOutcome::Kind::changedElsewhere);
        QCOMPARE(readAll(path), theirs);

        const EditChoice choice = keepMine ? EditChoice::keepMine : EditChoice::keepTheirs;
        QVERIFY(test.hub->saveEdit(opened.edit, choice).ok());
        const QByteArray written = readAll(path);
        QVERIFY2(written.contains(keepMine ? "SUMMARY:Quarterly review" : "SUMMARY:Board review"),
                 written.constData());
        QVERIFY2(written.contains("LOCATION:Room 9"), written.constData());
        QVERIFY2(written.contains("DESCRIPTION:Mine"), written.constData());
        QVERIFY2(written.contains(kUnknownLines), written.constData());
    }

    // Deleted elsewhere: nothing comes back unasked; Save as New makes a new event of the
    // user's version under a new UID, with what the event had (its category and unknown
    // property).
    void anEventDeletedElsewhereAsks_data() { stores_data(); }

    void anEventDeletedElsewhereAsks() {
        QFETCH(bool, onDevice);
        Scratch scratch;
        SavingHub test(scratch);
        const QString path = writeReview(scratch, test, onDevice);
        test.load();
        OpenedReview opened = openReview(test);
        const std::string uid = opened.occurrence.itemID.str();

        if (onDevice) {
            QVERIFY(QFile::remove(path));
        } else {
            rewriteElsewhere(path, removeFirstEvent);
        }
        opened.edit.mine.title = "Quarterly review";
        QCOMPARE(test.hub->saveEdit(opened.edit, EditChoice::merge).kind,
                 EditOutcome::Kind::deletedElsewhere);
        const QString folder = QFileInfo(path).absolutePath();
        QVERIFY(!eventFilesText(folder).contains("BEGIN:VEVENT"));

        QVERIFY(test.hub->saveEdit(opened.edit, EditChoice::saveAsNew).ok());
        const QByteArray written = eventFilesText(folder);
        QCOMPARE(written.count("BEGIN:VEVENT"), 1);
        QVERIFY2(written.contains("SUMMARY:Quarterly review"), written.constData());
        QVERIFY2(written.contains("LOCATION:Room 1"), written.constData());
        QVERIFY2(!written.contains(QByteArray::fromStdString(uid.substr(uid.rfind('/') + 1))),
                 written.constData());
        QVERIFY2(written.contains(kUnknownLines), written.constData());
        QCOMPARE(test.count("Quarterly review"), 1);
    }

    // A weekly series of five (18 June to 16 July) without 9 July, its 16 July retitled, is
    // deleted elsewhere while "this and all future events" from 2 July is open: Save as New
    // brings back what was left from that day and no more, the deleted day and the retitled
    // one included, in every store.
    void saveAsNewOfLaterEventsBringsBackWhatWasLeft_data() { stores_data(); }

    void saveAsNewOfLaterEventsBringsBackWhatWasLeft() {
        QFETCH(bool, onDevice);
        Scratch scratch;
        SavingHub test(scratch);
        const QString path = writeReview(scratch, test, onDevice);
        rewriteElsewhere(path, [](QByteArray& bytes) {
            bytes.replace("END:VEVENT",
                          "RRULE:FREQ=WEEKLY;COUNT=5\r\n"
                          "EXDATE:20250709T100000Z\r\nEND:VEVENT");
            const qsizetype uidAt = bytes.indexOf("UID:");
            const QByteArray uidLine = bytes.mid(uidAt, bytes.indexOf("\r\n", uidAt) + 2 - uidAt);
            bytes.replace("END:VCALENDAR",
                          "BEGIN:VEVENT\r\n" + uidLine +
                              "RECURRENCE-ID:20250716T100000Z\r\nSUMMARY:Last review\r\n"
                              "DTSTART:20250716T100000Z\r\nDTEND:20250716T110000Z\r\n"
                              "END:VEVENT\r\nEND:VCALENDAR");
        });
        test.load();
        const DayKey from(2025, 7, 2);
        test.hub->ensureWindow(from);
        EventEdit edit = editOf(test, test.find(from, "Review"));
        edit.span = true;

        if (onDevice) {
            QVERIFY(QFile::remove(path));
        } else {
            rewriteElsewhere(path, removeFirstEvent);
            rewriteElsewhere(path, removeFirstEvent);
        }
        edit.mine.title = "Quarterly review";
        QCOMPARE(test.hub->saveEdit(edit, EditChoice::merge).kind,
                 EditOutcome::Kind::deletedElsewhere);
        QVERIFY(test.hub->saveEdit(edit, EditChoice::saveAsNew).ok());

        QCOMPARE(test.count("Review"), 0);
        QCOMPARE(test.count("Quarterly review"), 1);
        QCOMPARE(test.find(from, "Quarterly review").location, "Room 1");
        QCOMPARE(test.find(DayKey(2025, 7, 16), "Last review").title, "Last review");
        QCOMPARE(test.count("Last review"), 1);
        const QByteArray written =
            onDevice ? eventFilesText(QFileInfo(path).absolutePath()) : readAll(path);
        QVERIFY2(written.contains(kUnknownLines), written.constData());
    }

    // Another program moved the event, or one occurrence of a weekly series, 90 days on and
    // set its location: the save finds it there by its identity, keeps the move and the
    // location with the user's title, and asks nothing.
    void anEventMovedFarElsewhereIsFoundThere_data() {
        QTest::addColumn<bool>("onDevice");
        QTest::addColumn<bool>("ofASeries");
        QTest::newRow("application calendar, single event") << false << false;
        QTest::newRow("application calendar, occurrence") << false << true;
        QTest::newRow("calendar folder, single event") << true << false;
        QTest::newRow("calendar folder, occurrence") << true << true;
    }

    void anEventMovedFarElsewhereIsFoundThere() {
        QFETCH(bool, onDevice);
        QFETCH(bool, ofASeries);
        Scratch scratch;
        SavingHub test(scratch);
        const QString path = writeReview(scratch, test, onDevice);
        if (ofASeries) {
            rewriteElsewhere(path, [](QByteArray& bytes) {
                bytes.replace("END:VEVENT", "RRULE:FREQ=WEEKLY;COUNT=5\r\nEND:VEVENT");
            });
        }
        test.load();
        const DayKey opened = ofASeries ? DayKey(2025, 6, 25) : kReviewDay;
        test.hub->ensureWindow(opened);
        EventEdit edit = editOf(test, test.find(opened, "Review"));
        edit.span = !ofASeries;

        rewriteElsewhere(path, [&](QByteArray& bytes) {
            if (!ofASeries) {
                bytes.replace("20250618T", "20250916T");
                bytes.replace("LOCATION:Room 1", "LOCATION:Room 9");
                return;
            }
            const qsizetype uidAt = bytes.indexOf("UID:");
            const QByteArray uidLine = bytes.mid(uidAt, bytes.indexOf("\r\n", uidAt) + 2 - uidAt);
            bytes.replace("END:VCALENDAR",
                          "BEGIN:VEVENT\r\n" + uidLine +
                              "RECURRENCE-ID:20250625T100000Z\r\nSUMMARY:Review\r\n"
                              "DTSTART:20250923T100000Z\r\nDTEND:20250923T110000Z\r\n"
                              "LOCATION:Room 9\r\nEND:VEVENT\r\nEND:VCALENDAR");
        });
        edit.mine.title = "Quarterly review";
        const EditOutcome outcome = test.hub->saveEdit(edit, EditChoice::merge);

        QCOMPARE(outcome.kind, EditOutcome::Kind::saved);
        const QByteArray written = readAll(path);
        QCOMPARE(written.count("BEGIN:VEVENT"), ofASeries ? 2 : 1);
        QVERIFY2(written.contains("SUMMARY:Quarterly review"), written.constData());
        QVERIFY2(written.contains("LOCATION:Room 9"), written.constData());
        QVERIFY2(
            written.contains(ofASeries ? "DTSTART:20250923T100000Z" : "DTSTART:20250916T100000Z"),
            written.constData());
        QVERIFY2(written.contains(kUnknownLines), written.constData());
        const DayKey movedTo = ofASeries ? DayKey(2025, 9, 23) : DayKey(2025, 9, 16);
        test.hub->ensureWindow(movedTo);
        QCOMPARE(test.find(movedTo, "Quarterly review").location, "Room 9");
    }

    // A series edited as a whole while another program set its location: its deleted day,
    // its moved occurrence and its unknown properties stay.
    void aSeriesKeepsItsExceptionsAndTheOtherProgramsChange() {
        Scratch scratch;
        SavingHub test(scratch);
        CalendarItem series = timedItem("Review", DayKey(2025, 6, 16), 600, 660);
        series.setLocation("Room 1");
        series.setRepeat(RepeatSetting::rule(weeklyFor(5)));
        const std::string id = writeAppCalendar(scratch, "Home", {series});
        test.load(DayKey(2025, 6, 16));
        const Occurrence first = test.find(DayKey(2025, 6, 16), "Review");
        EventCalendar calendar = test.hub->appCalendar(id)->calendar;
        calendar.removeOccurrence(first.itemID.str(), DayKey(2025, 6, 23), utc(2025, 1, 2));
        CalendarItem moved = timedItem("Review, moved", DayKey(2025, 7, 1), 720, 780);
        calendar.updateOccurrence(first.itemID.str(), DayKey(2025, 6, 30), moved, utc(2025, 1, 2));
        QVERIFY(test.hub->storeCalendar(calendar, test.hub->appCalendar(id)->fileName));
        const QString path =
            scratch.dataFolder() + "/" + QString::fromStdString(id.substr(4)) + ".ics";
        rewriteElsewhere(path, [](QByteArray& bytes) {
            bytes.replace("BEGIN:VEVENT\r\n", "BEGIN:VEVENT\r\n" + QByteArray(kUnknownLines));
        });
        test.load(DayKey(2025, 6, 16));

        EventEdit edit;
        edit.occurrence = test.find(DayKey(2025, 6, 16), "Review");
        edit.base = test.hub->draft(edit.occurrence);
        edit.snapshot = test.hub->snapshot(edit.occurrence);
        edit.mine = edit.base;
        edit.mine.title = "Weekly review";
        rewriteElsewhere(
            path, [](QByteArray& bytes) { bytes.replace("LOCATION:Room 1", "LOCATION:Room 9"); });
        QVERIFY(test.hub->saveEdit(edit, EditChoice::merge).ok());

        const QByteArray written = readAll(path);
        QVERIFY2(written.contains("EXDATE"), written.constData());
        QVERIFY2(written.contains("RECURRENCE-ID"), written.constData());
        QVERIFY2(written.contains("SUMMARY:Review\\, moved"), written.constData());
        QVERIFY2(written.contains(kUnknownLines), written.constData());
        QCOMPARE(test.count("Weekly review"), 3);
        QCOMPARE(test.count("Review, moved"), 1);
        QCOMPARE(test.find(DayKey(2025, 7, 7), "Weekly review").location, "Room 9");
    }

    // The views follow a calendar file another program rewrote, without a save.
    void anApplicationCalendarFollowsItsFile() {
        Scratch scratch;
        SavingHub test(scratch);
        const QString path = writeReview(scratch, test, false);
        test.load();
        rewriteElsewhere(
            path, [](QByteArray& bytes) { bytes.replace("LOCATION:Room 1", "LOCATION:Room 9"); });
        QTRY_COMPARE(test.find(kReviewDay, "Review").location, "Room 9");
    }
};

DAYBROOK_GUILESS_TEST(EventEditMergeTest)
#include "EventEditMergeTest.moc"
