/*
 * Checks the calendar editor against calendars stored in a scratch folder, along with the file
 * names and documents used for export. A test writes its calendars first, then calls start() on
 * the fixture, and then opens the editor on the running model. Edits stay in the editor until
 * save() passes them to the event hub, so the tests compare three places: the editor, the hub's
 * stored calendar and the page the panel shows. Export reads from the hub and not from the edited
 * fields.
 */
#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include "CalendarPagesFixture.h"
#include "TestRegistration.h"
#include "editors/CalendarEditorModel.h"
#include "events/ICSDocument.h"

using namespace daybrook;
using namespace daybrook::testing;

namespace {

// Saves an empty calendar straight to the data folder and returns its id with the "app:" prefix,
// the form the hub looks calendars up by. The tests call it before start(), so the file is there
// when the model comes up.
std::string writeColoredCalendar(const Scratch& scratch, const std::string& name,
                                 const std::string& color) {
    EventCalendar calendar(name, EventColor(color));
    EventCalendarStore(scratch.dataFolder().toStdString()).save(calendar);
    return "app:" + calendar.id();
}

// Opens the panel page and an editor bound to the same model, which must already be started. An
// empty id stands for a new calendar: the page then gets no id at all, while the editor gets an
// empty string.
std::unique_ptr<CalendarEditorModel> openEditor(const CalendarPagesFixture& test,
                                                const std::string& id = {}) {
    test.model->panel()->openEditor(
        EditorPage::calendarEditor(id.empty() ? std::nullopt : std::optional<std::string>(id)));
    auto editor = std::make_unique<CalendarEditorModel>();
    editor->setEvents(test.model->events());
    editor->setPanel(test.model->panel());
    editor->setCalendarID(QString::fromStdString(id));
    return editor;
}

// Returns a list instead of a single name, so a test can tell no selection from one and would
// notice two.
QStringList selectedSwatches(const CalendarEditorModel& editor) {
    QStringList selected;
    for (const QVariant& swatch : editor.swatches()) {
        if (swatch.toMap().value("selected").toBool()) {
            selected << swatch.toMap().value("choice").toString();
        }
    }
    return selected;
}

}  // namespace

class CalendarEditorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anExistingCalendarLoadsItsNameAndColor() {
        CalendarPagesFixture test;
        const std::string id = writeColoredCalendar(test.scratch, "Garden", "orchid");
        test.start();
        auto editor = openEditor(test, id);
        QCOMPARE(editor->name(), QStringLiteral("Garden"));
        QCOMPARE(editor->colorName(), QStringLiteral("orchid"));
        QCOMPARE(selectedSwatches(*editor), QStringList{"orchid"});
        QCOMPARE(editor->swatches().size(), 8);
        QVERIFY(editor->isExisting());
        QVERIFY(editor->isHeld());
    }

    // The colour is picked by the number of existing calendars, wrapping after eight: count 3
    // gives gray, and count 8 starts again at dodgerblue. The list runs two entries past the
    // palette to cover the wrap.
    void aNewCalendarTakesTheNextPaletteColor_data() {
        QTest::addColumn<int>("existing");
        QTest::addColumn<QString>("color");
        const QStringList cycle{"dodgerblue", "slateblue",  "orchid", "gray",
                                "tomato",     "darkorange", "gold",   "mediumseagreen",
                                "dodgerblue", "slateblue"};
        for (int existing = 0; existing < cycle.size(); ++existing) {
            QTest::addRow("%d calendars", existing) << existing << cycle[existing];
        }
    }
    void aNewCalendarTakesTheNextPaletteColor() {
        QFETCH(int, existing);
        const EventColor color =
            CalendarEditorModel::newCalendarColor(static_cast<std::size_t>(existing));
        // QTEST compares with the named column of the current row, so that column needs no QFETCH.
        QTEST(QString::fromStdString(color.name()), "color");
    }

    // The same rule through the whole editor: three stored calendars lead to entry 3, gray,
    // counted from zero.
    void withThreeCalendarsANewOneIsGray() {
        CalendarPagesFixture test;
        for (const char* name : {"A", "B", "C"}) {
            writeAppCalendar(test.scratch, name, {});
        }
        test.start();
        auto editor = openEditor(test);
        QVERIFY(editor->name().isEmpty());
        QCOMPARE(editor->colorName(), QStringLiteral("gray"));
        QVERIFY(!editor->isExisting());
    }

    void savingANewCalendarTrimsItsName() {
        CalendarPagesFixture test;
        test.start();
        // Puts the list of calendars in the panel before the editor, the page that saving is
        // expected to come back to.
        test.model->panel()->openEditor(EditorPage::plain(EditorPage::Plain::calendars));
        auto editor = openEditor(test);
        // Spaces and the line break at both ends are dropped on saving, leaving "Team".
        editor->setName(QStringLiteral("  Team \n"));
        editor->chooseColor(QStringLiteral("gold"));
        editor->save();
        QCOMPARE(test.hub().appCalendars().size(), 1u);
        QCOMPARE(test.hub().appCalendars().front().calendar.name(), std::string("Team"));
        QCOMPARE(test.hub().appCalendars().front().calendar.color().name(), std::string("gold"));
        QCOMPARE(test.panelKind(), std::string("calendars"));
    }

    void aBlankNameSavesNothing() {
        CalendarPagesFixture test;
        const std::string id = writeColoredCalendar(test.scratch, "Garden", "orchid");
        test.start();
        auto editor = openEditor(test, id);
        editor->setName(QStringLiteral(" \t "));
        QVERIFY(!editor->canSave());
        // save() is called although canSave() is false: it must refuse by itself and not rely on a
        // disabled button. The stored name and the open page both stay as they were.
        editor->save();
        QCOMPARE(test.hub().appCalendar(id)->calendar.name(), std::string("Garden"));
        QCOMPARE(test.panelKind(), std::string("calendarEditor"));
    }

    void savingRenamesThenRecolours() {
        CalendarPagesFixture test;
        const std::string id = writeColoredCalendar(test.scratch, "Garden", "orchid");
        test.start();
        auto editor = openEditor(test, id);
        editor->setName(QStringLiteral(" Allotment "));
        editor->chooseColor(QStringLiteral("mediumseagreen"));
        editor->save();
        // Looked up after save(), so it reads what saving left in the hub. Both changes must have
        // arrived from the one call.
        const EventCalendar& stored = test.hub().appCalendar(id)->calendar;
        QCOMPARE(stored.name(), std::string("Allotment"));
        QCOMPARE(stored.color().name(), std::string("mediumseagreen"));
        QCOMPARE(test.panelKind(), std::string("calendars"));
        // Stored on disk, not only in memory.
        const QByteArray file =
            readAll(test.scratch.dataFolder() + "/" +
                    QString::fromStdString(test.hub().appCalendar(id)->fileName));
        QVERIFY(file.contains("Allotment"));
    }

    // A colour the palette lacks selects no swatch. Saving a new name must then keep the stored
    // colour and not fall back to a palette entry.
    void aColorOutsideThePaletteStaysUnlessOneIsPicked() {
        CalendarPagesFixture test;
        const std::string id = writeColoredCalendar(test.scratch, "Imported", "#123456");
        test.start();
        auto editor = openEditor(test, id);
        QVERIFY(selectedSwatches(*editor).isEmpty());
        editor->setName(QStringLiteral("Imported 2"));
        editor->save();
        QCOMPARE(test.hub().appCalendar(id)->calendar.color().name(), std::string("#123456"));
    }

    void deletionCountsStoredEventsAndReturnsToTheCalendars() {
        CalendarPagesFixture test;
        std::vector<CalendarItem> items;
        for (int index = 0; index < 12; ++index) {
            CalendarItem item =
                timedItem("Event " + std::to_string(index), DayKey(2025, 6, 2 + index), 600, 660);
            // Items 0, 3, 6 and 9 repeat. The message must still say 12, because it counts stored
            // items and not the days they occur on.
            if (index % 3 == 0) {
                item.setRepeat(RepeatSetting::rule(weeklyFor(4)));
            }
            items.push_back(std::move(item));
        }
        const std::string id = writeAppCalendar(test.scratch, "Busy", std::move(items));
        test.start();
        auto editor = openEditor(test, id);
        QCOMPARE(editor->deletionMessage(),
                 QStringLiteral("Its 12 events are deleted from this device. This can’t be "
                                "undone."));
        editor->deleteCalendar();
        // Deleting removes the calendar from the hub, returns the panel to the list and leaves the
        // editor object alive but no longer holding a calendar.
        QVERIFY(!test.hub().appCalendar(id));
        QCOMPARE(test.panelKind(), std::string("calendars"));
        QVERIFY(!editor->isHeld());
    }

    // Slashes, backslashes and control characters each become a hyphen. Surrounding spaces and
    // leading dots go, and if nothing is left, as with "...", the name is "Calendar". An existing
    // extension is kept in its own capitals and not added twice.
    void proposedFileNamesAreCleaned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("slash") << "Work/Home"
                               << "Work-Home.ics";
        QTest::newRow("backslash") << "A\\B"
                                   << "A-B.ics";
        // The zero character is appended on its own, so the name really holds one between B and C.
        QTest::newRow("control characters") << QStringLiteral("A\tB") + QChar(0) + "C"
                                            << "A-B-C.ics";
        QTest::newRow("empty") << ""
                               << "Calendar.ics";
        QTest::newRow("blank") << "   "
                               << "Calendar.ics";
        QTest::newRow("spaces around") << "  Team  "
                                       << "Team.ics";
        QTest::newRow("extension in capitals kept") << "notes.ICS"
                                                    << "notes.ICS";
        QTest::newRow("hidden") << ".hidden"
                                << "hidden.ics";
        QTest::newRow("only dots") << "..."
                                   << "Calendar.ics";
    }
    void proposedFileNamesAreCleaned() {
        QFETCH(QString, name);
        QTEST(ICSDocument::proposedFileName(name), "file");
    }

    // The limit is 200 bytes of UTF-8 for the name, with ".ics" added on top.
    void longNamesAreCutAtACharacterBoundary() {
        // 150 two-byte letters: 300 bytes, cut to 100 letters.
        const QString name = QString(150, QChar(0x00e9));
        const QString file = ICSDocument::proposedFileName(name);
        QCOMPARE(file, QString(100, QChar(0x00e9)) + ".ics");
        // A four-byte character at the limit is dropped whole, never split.
        const QString emoji = QString(199, QLatin1Char('a')) + QStringLiteral("😀");
        QCOMPARE(ICSDocument::proposedFileName(emoji), QString(199, QLatin1Char('a')) + ".ics");
    }

    void theDocumentHoldsTheEncodedCalendar() {
        CalendarPagesFixture test;
        const std::string id = writeAppCalendar(
            test.scratch, "Work", {timedItem("Review", DayKey(2025, 6, 18), 600, 660)});
        test.start();
        const ICSDocument document = ICSDocument::ofCalendar(test.hub(), id);
        const std::string encoded = test.hub().appCalendar(id)->calendar.encoded();
        QCOMPARE(document.data, QByteArray::fromStdString(encoded));
        // An unknown id gives a document without data, not an error.
        QVERIFY(ICSDocument::ofCalendar(test.hub(), "app:missing").data.isEmpty());

        const QString path = test.scratch.path("out.ics");
        // The result of write() tests false on success, hence the negation; reading the file back
        // confirms that it was written.
        QVERIFY(!document.write(path));
        QCOMPARE(ICSDocument::read(path), document);
        // A missing file also reads as a document without data.
        QVERIFY(ICSDocument::read(test.scratch.path("none.ics")).data.isEmpty());
    }

    // The edited but unsaved name decides the file name, while the content comes from the stored
    // calendar.
    void exportWritesTheStoredCalendarNotTheEditedName() {
        CalendarPagesFixture test;
        const std::string id = writeColoredCalendar(test.scratch, "Work", "gold");
        test.start();
        auto editor = openEditor(test, id);
        editor->setName(QStringLiteral("Renamed"));
        QCOMPARE(editor->exportFileName(), QStringLiteral("Renamed.ics"));
        const QUrl file = editor->exportFileUrl(QUrl::fromLocalFile(test.scratch.path("")));
        QCOMPARE(file.fileName(), QStringLiteral("Renamed.ics"));
        // isTaken() follows the disk: false before the export and true after it, for the same URL.
        QVERIFY(!editor->isTaken(file));

        QVERIFY(editor->exportTo(file));
        const QByteArray written = readAll(file.toLocalFile());
        QCOMPARE(written,
                 QByteArray::fromStdString(test.hub().appCalendar(id)->calendar.encoded()));
        QVERIFY(written.contains("Work"));
        QVERIFY(!written.contains("Renamed"));
        QVERIFY(editor->isTaken(file));
        QVERIFY(editor->exportProblem().isEmpty());
    }

    void aFailedExportShowsItsReason() {
        CalendarPagesFixture test;
        const std::string id = writeColoredCalendar(test.scratch, "Work", "gold");
        test.start();
        auto editor = openEditor(test, id);
        // A folder stands where the file would go, so the write cannot replace it.
        QVERIFY(QDir().mkpath(test.scratch.path("Work.ics")));
        // Attached after the editor is open, so it counts just the signal from the failed export.
        QSignalSpy problems(editor.get(), &CalendarEditorModel::exportProblemChanged);
        QVERIFY(!editor->exportTo(QUrl::fromLocalFile(test.scratch.path("Work.ics"))));
        QCOMPARE(problems.size(), 1);
        QVERIFY(editor->exportProblem().contains(QStringLiteral("Work.ics")));
        // The folder must survive the failed write, and no partly written file may stay beside it.
        // QDir::Files leaves the folder itself out of the listing.
        QVERIFY(QFileInfo(test.scratch.path("Work.ics")).isDir());
        const QStringList left = QDir(test.scratch.path("")).entryList(QDir::Files);
        QVERIFY2(!left.join(' ').contains(QStringLiteral("tmp")), qPrintable(left.join(' ')));
    }

    // Once the hub has dropped the calendar, an export has nothing to write: it fails, creates no
    // file and gives a reason.
    void exportWaitsForACalendarTheServiceStillHolds() {
        CalendarPagesFixture test;
        const std::string id = writeColoredCalendar(test.scratch, "Work", "gold");
        test.start();
        auto editor = openEditor(test, id);
        QSignalSpy held(editor.get(), &CalendarEditorModel::heldChanged);
        // Deletes through the hub and not through the editor, so the editor has to learn of it
        // from the hub's change. More than one heldChanged signal is accepted.
        test.hub().deleteAppCalendar(QString::fromStdString(id));
        QVERIFY(held.size() >= 1);
        QVERIFY(!editor->isHeld());
        const QUrl file = QUrl::fromLocalFile(test.scratch.path("Work.ics"));
        QVERIFY(!editor->exportTo(file));
        QVERIFY(!QFileInfo::exists(file.toLocalFile()));
        QVERIFY(!editor->exportProblem().isEmpty());
    }
};

// As Q_OBJECT is used in a .cpp file, the .moc include must come after the class.
DAYBROOK_TEST(CalendarEditorTest)
#include "CalendarEditorTest.moc"
