/*
 * Checks how a chosen calendar file becomes a pending import or is turned away with a note. The
 * import tests start an AppModel over a scratch folder, hand its event hub and panel to
 * CalendarFileImport::importFile, and then read the result in several places: the returned
 * outcome, the hub's pending import and last error, and the page open in the panel. A file that
 * parses is staged and opens the import page, while one that can't be read leaves a note and the
 * earlier staged import. The remaining tests cover closing the file dialog and the name filters.
 */
#include <QtTest>

#include <sys/stat.h>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "editors/CalendarFileImport.h"
#include "events/EventHub.h"
#include "model/AppModel.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;
using daybrook::testing::writeFile;

namespace {

// Two complete events with CRLF line ends, as iCalendar asks. The tests use it wherever a file has
// to parse, so a refusal must come from something other than the text.
const QByteArray kTwoEvents =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n"
    "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20250618T090000Z\r\nDTEND:20250618T100000Z\r\n"
    "SUMMARY:One\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:b\r\nDTSTART:20250619T090000Z\r\nDTEND:20250619T100000Z\r\n"
    "SUMMARY:Two\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
const QByteArray kNoEvents = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n";
const QString kNote = QStringLiteral("This file can’t be read as a calendar.");

// The platform is moved into the model, so each call builds a fresh one with the clock set to
// 09:00 UTC on 18 June 2025.
std::unique_ptr<AppModel> startImportModel(const Scratch& scratch) {
    auto test = makePlatform(scratch, utc(2025, 6, 18, 9));
    return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
}

// Gives an empty string when the panel shows something other than an editor page, so a comparison
// fails cleanly instead of following a null pointer. The length is passed along because the name
// is read as data plus size, not up to a terminator.
QString pageKind(const AppModel& model) {
    const EditorPage* page = model.panel()->content().asEditor();
    return page ? QString::fromUtf8(page->kindName().data(),
                                    static_cast<qsizetype>(page->kindName().size()))
                : QString();
}

}  // namespace

class CalendarFileImportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void aChosenFileIsStagedUnderItsOwnName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("events");
        QTest::newRow("two events") << "trip.ics" << kTwoEvents << 2;
        QTest::newRow("no events is still staged") << "empty.ics" << kNoEvents << 0;
        QTest::newRow("upper-case name kept") << "TEAM.ICS" << kTwoEvents << 2;
    }
    void aChosenFileIsStagedUnderItsOwnName() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, events);
        Scratch scratch;
        auto model = startImportModel(scratch);
        QVERIFY(writeFile(scratch.path(name), bytes));
        // The name handed over is a full path, yet the pending import is expected to carry only
        // the last part, with its case unchanged.
        QCOMPARE(
            CalendarFileImport::importFile(*model->events(), *model->panel(), scratch.path(name)),
            CalendarFileImport::Outcome::staged);
        const auto& pending = model->events()->pendingImport();
        QVERIFY(pending);
        QCOMPARE(QString::fromStdString(pending->fileName), name);
        QCOMPARE(static_cast<int>(pending->parsed.items.size()), events);
        QCOMPARE(pageKind(*model), "importCalendar");
    }

    // Whatever cannot be read leaves the note on the calendars page and keeps what was staged.
    void unreadableChoicesKeepTheEarlierImport_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("bad bytes") << "bytes";
        QTest::newRow("over the size cap") << "large";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("missing") << "missing";
    }
    void unreadableChoicesKeepTheEarlierImport() {
        QFETCH(QString, kind);
        Scratch scratch;
        auto model = startImportModel(scratch);
        QVERIFY(writeFile(scratch.path("first.ics"), kTwoEvents));
        // Stages a good file first, so that the last check can tell "kept" from "never had one".
        CalendarFileImport::importFile(*model->events(), *model->panel(),
                                       scratch.path("first.ics"));

        const QString path = scratch.path("second.ics");
        if (kind == "bytes") {
            QVERIFY(writeFile(path, QByteArray("\xff\xfe not a calendar")));
        } else if (kind == "large") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(kTwoEvents) > 0);
            // The file begins with a valid calendar and is then grown to one byte over the cap, so
            // its size is the reason for the refusal.
            QVERIFY(file.resize(qint64(CalendarFileImport::kLargestCalendarFile) + 1));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "pipe") {
            // Nothing ever writes to this pipe. A plain blocking open for reading would wait for a
            // writer and hang the test, so the import has to turn the path down without waiting on
            // it. The "missing" kind has no branch, as its path simply isn't created.
            QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        }
        QCOMPARE(CalendarFileImport::importFile(*model->events(), *model->panel(), path),
                 CalendarFileImport::Outcome::unreadable);
        QCOMPARE(model->events()->lastErrorText(), kNote);
        QCOMPARE(pageKind(*model), "calendars");
        QCOMPARE(model->events()->pendingImportFileName(), "first.ics");
    }

    void aFileThatReadsClearsTheEarlierNote() {
        Scratch scratch;
        auto model = startImportModel(scratch);
        // These bytes can be opened and read but are no calendar, which gives the same note as the
        // choices above.
        QVERIFY(writeFile(scratch.path("bad.ics"), "nothing"));
        CalendarFileImport::importFile(*model->events(), *model->panel(), scratch.path("bad.ics"));
        QCOMPARE(model->events()->lastErrorText(), kNote);
        QVERIFY(writeFile(scratch.path("good.ics"), kTwoEvents));
        CalendarFileImport::importFile(*model->events(), *model->panel(), scratch.path("good.ics"));
        QCOMPARE(model->events()->lastErrorText(), QString());

        const EventFailure diskFull =
            EventFailure::calendarFile(EventCalendarStoreError::writeFailed, "home.ics");
        // A successful import clears only the note left by an earlier unreadable choice. A failure
        // from elsewhere, here a calendar that couldn't be saved, has to outlast it.
        model->events()->setLastFailure(diskFull);
        CalendarFileImport::importFile(*model->events(), *model->panel(), scratch.path("good.ics"));
        QCOMPARE(model->events()->lastFailure(), diskFull);
    }

    void closingTheDialogClearsOnlyTheFlag() {
        Scratch scratch;
        auto model = startImportModel(scratch);
        CalendarFileImport importer;
        importer.setEvents(model->events());
        importer.setPanel(model->panel());
        // The flag is raised by hand, as no dialog runs here. Closing without a choice must lower
        // it and neither stage a file nor open an editor page.
        model->panel()->setShowsImporter(true);
        importer.dialogClosed();
        QVERIFY(!model->panel()->showsImporter());
        QVERIFY(!model->events()->hasPendingImport());
        QVERIFY(!model->panel()->content().asEditor());
    }

    void theFiltersOfferCalendarFilesFirstInBothCases() {
        const QStringList filters = CalendarFileImport::nameFilters();
        QCOMPARE(filters.size(), 2);
        QCOMPARE(filters[0], "Calendar files (*.ics *.ICS)");
        QCOMPARE(filters[1],
                 "Calendar event files (*.ics *.ifb *.icalendar *.vcs *.ICS *.IFB "
                 "*.ICALENDAR *.VCS)");
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below it for the
// Q_OBJECT parts to be defined.
DAYBROOK_TEST(CalendarFileImportTest)
#include "CalendarFileImportTest.moc"
