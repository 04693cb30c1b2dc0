/*
 * Drives an ImportPageModel against the fixture's hub and checks both what the page shows and what
 * its actions change. A case starts the fixture, stages iCalendar text with preparseImport, then
 * hands the page the model's events, days, texts and panel. From there, page properties reflect
 * the staged file, while importing, cancelling and finishing are checked through the hub and the
 * open panel. Successful imports end after the call returns, so those checks wait with
 * QTRY_COMPARE.
 */
#include <QtTest>

#include "CalendarPagesFixture.h"
#include "TestRegistration.h"
#include "editors/ImportPageModel.h"

using namespace daybrook;
using namespace daybrook::testing;

namespace {

// Builds the expected day text with the same texts object the page is given, so the tests don't
// fix a date format of their own.
QString dayText(const AppModel& model, const DayKey& day) {
    return model.texts()->shortDateText(day);
}

}  // namespace

// Each slot makes its own fixture, so no staged file or calendar carries over between cases or
// data rows. Calendars a case needs beforehand are written to the scratch location before start().
class ImportPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with the slot of the same name without _data. The column names are the
    // keys that QFETCH and QTEST look up, and the streamed types must match the columns: a plain
    // literal becomes a QString, which is why calendar names are wrapped in QByteArray.
    void summaryOfTheStagedFile_data() {
        QTest::addColumn<QByteArray>("calendarName");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QList<QByteArray>>("days");
        QTest::addColumn<int>("repeating");
        QTest::addColumn<bool>("hourly");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("lastDay");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<bool>("unsupported");

        // An empty last day means the span is expected to be a single date with no arrow.
        QTest::newRow("named, one day") << QByteArray("Team") << "team.ics"
                                        << QList<QByteArray>{"20250620"} << 0 << false << "Team"
                                        << "1 event"
                                        << ""
                                        << "" << false;
        // With no calendar name in the file, the title falls back to the whole file name,
        // extension included. One of the two events repeats, which also exercises the singular
        // "repeats".
        QTest::newRow("unnamed keeps the extension")
            << QByteArray() << "Holidays 2025.ics" << QList<QByteArray>{"20250620", "20250704"} << 1
            << false << "Holidays 2025.ics"
            << "2 events"
            << "2025-07-04"
            << "1 of them repeats." << false;
        // The hourly flag accounts for one event beyond the listed days, and that event repeats
        // too: 2 days + 1 gives 3 events, and 2 repeating + 1 gives 3.
        QTest::newRow("a rule that cannot be shown")
            << QByteArray("Ops") << "ops.ics" << QList<QByteArray>{"20250620", "20250621"} << 2
            << true << "Ops"
            << "3 events"
            << "2025-06-21"
            << "3 of them repeat." << true;
    }
    void summaryOfTheStagedFile() {
        QFETCH(QByteArray, calendarName);
        QFETCH(QString, fileName);
        QFETCH(QList<QByteArray>, days);
        QFETCH(int, repeating);
        QFETCH(bool, hourly);
        CalendarPagesFixture test;
        test.start();
        const std::vector<QByteArray> dayList(days.begin(), days.end());
        QVERIFY(test.hub().preparseImport(
            fileName.toStdString(),
            icsFile(calendarName, dayList, repeating, hourly).toStdString()));
        ImportPageModel page;
        page.setEvents(test.model->events());
        page.setDays(test.model->days());
        page.setTexts(test.model->texts());
        page.setPanel(test.model->panel());

        QCOMPARE(page.state(), QStringLiteral("staged"));
        // QTEST compares with the named column of the current row, so these expectations need no
        // QFETCH.
        QTEST(page.title(), "title");
        QTEST(page.countText(), "count");
        QTEST(page.repeatText(), "repeat");
        QFETCH(bool, unsupported);
        // Only the presence of the text is tied to the row; its wording is left open.
        QCOMPARE(page.unsupportedText().isEmpty(), !unsupported);
        QVERIFY(page.notUtf8Text().isEmpty());
        QFETCH(QString, lastDay);
        // Every row has 20 June 2025 as its earliest day, so the start of the span is fixed here
        // and only the end varies.
        const QString first = dayText(*test.model, DayKey(2025, 6, 20));
        // For the second row this expects the text of 2025-06-20, an arrow, then the text of
        // 2025-07-04. The parse result is dereferenced unchecked, so a non-empty lastDay in a row
        // must be a valid day.
        QCOMPARE(page.spanText(),
                 lastDay.isEmpty()
                     ? first
                     : first + QStringLiteral(" → ") +
                           dayText(*test.model, *DayKey::parse(lastDay.toStdString())));
        // Holds for the hourly row as well: a rule that can't be shown doesn't block the import.
        QVERIFY(page.canImport());
    }

    void linesNotUtf8AreNamed() {
        // An older program's Latin-1 bytes: the file is read and the page says how.
        CalendarPagesFixture test;
        test.start();
        // The byte E9 is é in Latin-1 but is not valid UTF-8 before "u" or a carriage return. It
        // occurs in the calendar name and in the summary, hence the count of 2 lines below. The
        // character after such an escape must not be a hex digit, or the compiler would take it as
        // part of the escape.
        QVERIFY(test.hub().preparseImport(
            "old.ics",
            "BEGIN:VCALENDAR\r\nX-WR-CALNAME:R\xE9union\r\nBEGIN:VEVENT\r\nUID:a\r\n"
            "DTSTART;VALUE=DATE:20250620\r\nSUMMARY:Caf\xE9\r\nEND:VEVENT\r\n"
            "END:VCALENDAR\r\n"));
        ImportPageModel page;
        page.setEvents(test.model->events());
        page.setDays(test.model->days());
        page.setTexts(test.model->texts());
        page.setPanel(test.model->panel());
        QCOMPARE(page.state(), QStringLiteral("staged"));
        QCOMPARE(page.title(), QStringLiteral("Réunion"));
        QCOMPARE(page.countText(), QStringLiteral("1 event"));
        QCOMPARE(page.notUtf8Text(),
                 QStringLiteral("2 lines were not UTF-8 and were read as Latin-1."));
        QVERIFY(page.canImport());
    }

    void destinationsOffered_data() {
        QTest::addColumn<bool>("usesDevice");
        QTest::addColumn<QStringList>("titles");
        // News, the one calendar created with false, is expected to be missing. Loose has no
        // account name, so its brackets are empty.
        QTest::newRow("device calendars in use")
            << true << QStringList{"New Calendar", "Home", "Work", "Loose ()", "Team (Office)"};
        QTest::newRow("device calendars not in use")
            << false << QStringList{"New Calendar", "Home", "Work"};
    }
    void destinationsOffered() {
        QFETCH(bool, usesDevice);
        CalendarPagesFixture test({accountCalendar("team", "Team", "Office"),
                                   accountCalendar("news", "News", "Office", false),
                                   accountCalendar("loose", "Loose", std::nullopt)},
                                  usesDevice);
        // Work is written before Home, yet Home is expected first, so the list can't simply follow
        // creation order.
        writeAppCalendar(test.scratch, "Work", {});
        writeAppCalendar(test.scratch, "Home", {});
        test.start();
        QVERIFY(test.hub().preparseImport("a.ics", icsFile("A", {"20250620"}).toStdString()));
        ImportPageModel page;
        page.setEvents(test.model->events());
        page.setDays(test.model->days());
        page.setTexts(test.model->texts());
        page.setPanel(test.model->panel());

        QTEST(page.destinationTitles(), "titles");
        QCOMPARE(page.destinationIndex(), 0);
        QCOMPARE(
            page.destinationNote(),
            QStringLiteral("A new calendar is made in Daybrook. Delete it to undo the import."));
        // Index 1 is Home, an existing calendar, so the note changes from undoing by deletion to
        // replacing events by ID.
        page.setDestinationIndex(1);
        QCOMPARE(page.destinationNote(),
                 QStringLiteral("Events with the same ID are replaced by the newer one."));
    }

    void aFileWithoutEventsCannotBeImported() {
        CalendarPagesFixture test;
        test.start();
        // A calendar with no events still stages successfully; it is the page that refuses to
        // import it.
        QVERIFY(test.hub().preparseImport(
            "empty.ics",
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nEND:VCALENDAR\r\n"));
        ImportPageModel page;
        page.setEvents(test.model->events());
        page.setDays(test.model->days());
        page.setTexts(test.model->texts());
        page.setPanel(test.model->panel());
        QCOMPARE(page.state(), QStringLiteral("staged"));
        QCOMPARE(page.countText(), QStringLiteral("0 events"));
        QVERIFY(page.spanText().isEmpty());
        QVERIFY(!page.canImport());
        // Called despite canImport() being false. The destination is still the default new
        // calendar, so an import that went ahead would show up as an app calendar.
        page.importEvents();
        QCOMPARE(test.hub().appCalendars().size(), 0u);
    }

    void importReportsTheServiceCountThenDoneShowsTheDay() {
        CalendarPagesFixture test;
        const std::string work = writeAppCalendar(test.scratch, "Work", {});
        test.start();
        test.openPage(EditorPage::Plain::calendars);
        QVERIFY(test.hub().preparseImport("team.ics",
                                          icsFile("Team", {"20250620", "20250621"}).toStdString()));
        test.openPage(EditorPage::Plain::importCalendar);
        ImportPageModel page;
        page.setEvents(test.model->events());
        page.setDays(test.model->days());
        page.setTexts(test.model->texts());
        page.setPanel(test.model->panel());
        // Index 0 is the new calendar, so 1 selects Work, the only app calendar here.
        page.setDestinationIndex(1);

        page.importEvents();
        // Read before the event loop runs again, so the intermediate state is still visible.
        // canImport() is false meanwhile, which keeps a second import from being offered.
        QCOMPARE(page.state(), QStringLiteral("importing"));
        QVERIFY(!page.canImport());
        QTRY_COMPARE(page.state(), QStringLiteral("imported"));
        QCOMPARE(page.result(), std::optional<int>(2));
        QCOMPARE(page.resultText(), QStringLiteral("Imported 2 events."));
        // Work began with no items, so both of its items come from this import.
        QCOMPARE(test.hub().appCalendar(work)->calendar.items().size(), 2u);
        QVERIFY(!test.hub().pendingImport());

        // The calendars page was opened before the import page, yet finishing leads to the day
        // panel and not back there.
        page.done();
        QCOMPARE(test.panelKind(), std::string("day"));
    }

    void aFailedImportStaysWithTheServiceNote() {
        CalendarPagesFixture test({accountCalendar("team", "Team", "Office")});
        test.start();
        test.device->failCommit = true;
        QVERIFY(test.hub().preparseImport("a.ics", icsFile("A", {"20250620"}).toStdString()));
        ImportPageModel page;
        page.setEvents(test.model->events());
        page.setDays(test.model->days());
        page.setTexts(test.model->texts());
        page.setPanel(test.model->panel());
        // There are no app calendars in this case, so the device calendar comes right after the
        // new one. Its destination ID is the fixture's "team" with "ek:" in front.
        page.setDestinationIndex(1);
        QCOMPARE(page.destination(), ImportDestination::deviceCalendar("ek:team"));

        page.importEvents();
        // The failure is already visible when importEvents() returns, so no waiting is needed. The
        // page goes back to staged with no result, and the note explains why.
        QCOMPARE(page.state(), QStringLiteral("staged"));
        QVERIFY(!page.result());
        QCOMPARE(page.errorText(), QStringLiteral("The calendar couldn’t be saved."));
    }

    void cancelDropsTheFileAndReturnsToTheCalendars() {
        CalendarPagesFixture test;
        test.start();
        QVERIFY(test.hub().preparseImport("a.ics", icsFile("A", {"20250620"}).toStdString()));
        test.openPage(EditorPage::Plain::importCalendar);
        ImportPageModel page;
        page.setEvents(test.model->events());
        page.setDays(test.model->days());
        page.setTexts(test.model->texts());
        page.setPanel(test.model->panel());

        // Cancelling must both drop the pending file and move the panel to the calendars, even
        // though that page was not opened first here.
        page.cancel();
        QVERIFY(!test.hub().pendingImport());
        QCOMPARE(test.panelKind(), std::string("calendars"));
        QCOMPARE(page.state(), QStringLiteral("empty"));
        page.chooseFile();
        QVERIFY(test.model->panel()->showsImporter());
    }

    void aFileStagedAfterAnImportGetsItsOwnSummary() {
        CalendarPagesFixture test;
        test.start();
        QVERIFY(test.hub().preparseImport("a.ics", icsFile("A", {"20250620"}).toStdString()));
        ImportPageModel page;
        page.setEvents(test.model->events());
        page.setDays(test.model->days());
        page.setTexts(test.model->texts());
        page.setPanel(test.model->panel());
        page.importEvents();
        QTRY_COMPARE(page.resultText(), QStringLiteral("Imported 1 event."));

        // The same page stays connected and its setters are not called again. The earlier result
        // must give way to the new file, or the page would still read as imported.
        QVERIFY(test.hub().preparseImport(
            "b.ics", icsFile("B", {"20250620", "20250622", "20250624"}).toStdString()));
        QCOMPARE(page.state(), QStringLiteral("staged"));
        QCOMPARE(page.title(), QStringLiteral("B"));
        QCOMPARE(page.countText(), QStringLiteral("3 events"));
    }

    void aDestinationThatLeavesTheListFallsBackToANewCalendar() {
        CalendarPagesFixture test;
        const std::string work = writeAppCalendar(test.scratch, "Work", {});
        test.start();
        QVERIFY(test.hub().preparseImport("a.ics", icsFile("A", {"20250620"}).toStdString()));
        ImportPageModel page;
        page.setEvents(test.model->events());
        page.setDays(test.model->days());
        page.setTexts(test.model->texts());
        page.setPanel(test.model->panel());
        page.setDestinationIndex(1);
        QCOMPARE(page.destination(), ImportDestination::appCalendar(work));

        // Deletes the calendar while the page has it selected. The selection must move to a new
        // calendar at once, so the import can't target one that is gone.
        test.hub().deleteAppCalendar(QString::fromStdString(work));
        QCOMPARE(page.destination(), ImportDestination::newCalendar());
        QCOMPARE(page.destinationIndex(), 0);
        page.importEvents();
        QTRY_COMPARE(page.result(), std::optional<int>(1));
        // Work was deleted, so the single calendar left is the one the import made.
        QCOMPARE(test.hub().appCalendars().size(), 1u);
    }
};

// The moc include that follows is needed because a Q_OBJECT class is defined in this source file
// and not in a header.
DAYBROOK_TEST(ImportPageTest)
#include "ImportPageTest.moc"
