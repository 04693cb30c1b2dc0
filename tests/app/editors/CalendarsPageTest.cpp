#include <QSignalSpy>
#include <QtTest>

#include "CalendarPagesFixture.h"
#include "TestRegistration.h"
#include "editors/CalendarsPageModel.h"

using namespace daybrook;
using namespace daybrook::testing;

namespace {

// Flattens the rows into text so that one comparison covers both grouping and order. Headings are
// rows of their own, told apart by a non-empty heading and marked "# " here, so they also count in
// row indexes and in rowCount().
QStringList headingsAndNames(const CalendarRowList& rows) {
    QStringList lines;
    for (const CalendarRowItem& row : rows.rows()) {
        lines << (row.heading.isEmpty() ? row.name : QStringLiteral("# ") + row.heading);
    }
    return lines;
}

}  // namespace

class CalendarsPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutApplicationCalendarsOnlyTheButtonsRemain() {
        CalendarPagesFixture test;
        test.start();
        CalendarsPageModel page;
        page.setEvents(test.model->events());
        page.setPanel(test.model->panel());
        QCOMPARE(page.appRows()->rowCount(), 0);
        QVERIFY(page.notes().isEmpty());
        page.newCalendar();
        // An editor page without an ID is the one for a new calendar. In the next test the same
        // page carries the ID of the row that was opened.
        QCOMPARE(test.model->panel()->content(),
                 PanelContent::editor(EditorPage::calendarEditor(std::nullopt)));
        page.importFile();
        QVERIFY(test.model->panel()->showsImporter());
    }

    void applicationCalendarsWithTheirCountsOpenTheirEditor() {
        CalendarPagesFixture test;
        // The calendars are written before start() so that the model finds them when it loads. The
        // returned ID is kept to compare with the page that opens later.
        const std::string home =
            writeAppCalendar(test.scratch, "Home", {timedItem("A", DayKey(2025, 6, 18), 60, 90)});
        writeAppCalendar(test.scratch, "Work",
                         {timedItem("B", DayKey(2025, 6, 18), 60, 90),
                          timedItem("C", DayKey(2025, 6, 19), 60, 90)});
        test.start();
        CalendarsPageModel page;
        page.setEvents(test.model->events());
        page.setPanel(test.model->panel());

        const std::vector<CalendarRowItem>& rows = page.appRows()->rows();
        QCOMPARE(rows.size(), 2u);
        QCOMPARE(rows[0].name, QStringLiteral("Home"));
        // One event and two events are both present to cover the singular and the plural wording.
        QCOMPARE(rows[0].detail, QStringLiteral("1 event"));
        QCOMPARE(rows[1].detail, QStringLiteral("2 events"));
        QVERIFY(rows[0].opens);
        QCOMPARE(rows[0].color, QStringLiteral("#ff6347"));
        page.openCalendar(rows[0].calendarID);
        QCOMPARE(test.model->panel()->content(),
                 PanelContent::editor(EditorPage::calendarEditor(home)));
    }

    // A calendar with a day of more events than a day shows says so beside its count.
    void aCalendarWithACrowdedDaySaysSo() {
        CalendarPagesFixture test;
        std::vector<CalendarItem> busy;
        // All 300 events fall on one day, each a minute long: number 0 runs from minute 0 to 1 and
        // number 299 from 299 to 300. The remainder keeps start times within the 1440 minutes of a
        // day, and only takes effect if the loop is raised past that.
        for (int index = 0; index < 300; ++index) {
            busy.push_back(timedItem("Busy " + std::to_string(index), DayKey(2025, 6, 18),
                                     index % 1440, index % 1440 + 1));
        }
        writeAppCalendar(test.scratch, "Busy", std::move(busy));
        writeAppCalendar(test.scratch, "Calm", {timedItem("A", DayKey(2025, 6, 18), 60, 90)});
        test.start();
        CalendarsPageModel page;
        page.setEvents(test.model->events());
        page.setPanel(test.model->panel());

        const std::vector<CalendarRowItem>& rows = page.appRows()->rows();
        QCOMPARE(rows.size(), 2u);
        // The count covers all 300 events, though the day shows just 250 of them. The calm
        // calendar beside it shows that the extra sentence belongs to a single row and not to the
        // page.
        QCOMPARE(rows[0].detail,
                 QStringLiteral("300 events · Some days show only their first 250 events."));
        QCOMPARE(rows[1].detail, QStringLiteral("1 event"));
    }

    void notesComeInTheirOrder() {
        CalendarPagesFixture test;
        // Two files are no calendars at all and are counted together in one note. The third is
        // well formed but carries a version newer than this application handles, so it gets a note
        // of its own and is not counted as unreadable.
        QVERIFY(writeFile(test.scratch.dataFolder() + "/broken.ics", "not a calendar"));
        QVERIFY(writeFile(test.scratch.dataFolder() + "/a.ics", "not one either"));
        QVERIFY(writeFile(test.scratch.dataFolder() + "/later.ics",
                          "BEGIN:VCALENDAR\r\nX-DAYBROOK-VERSION:7\r\nEND:VCALENDAR\r\n"));
        test.start();
        // Set after start(), so that this failure is the hub's last one when the page reads its
        // notes. It is expected at the end, after the notes about files.
        test.hub().setLastFailure(
            EventFailure::calendarFile(EventCalendarStoreError::writeFailed, "x.ics"));
        CalendarsPageModel page;
        page.setEvents(test.model->events());
        page.setPanel(test.model->panel());

        QCOMPARE(page.notes(),
                 (QStringList{"1 calendar was saved by a newer version of Daybrook. It is left "
                              "untouched.",
                              "2 calendar files couldn’t be read. They are left untouched.",
                              "The file “x.ics” couldn’t be saved."}));
        // Clearing the failure removes only its own note. The two about files describe what was
        // found on loading and remain.
        test.hub().setLastFailure(std::nullopt);
        QCOMPARE(page.notes().size(), 2);
    }

    void deviceCalendarsAreGroupedByAccountInCodePointOrder() {
        // Code point order puts capitals before small letters, so the accounts run "Office",
        // "Personal", "office", and the last is an account apart from the first. The calendar
        // without an account comes before them all and has no heading. The calendars are passed in
        // mixed up, so the expected order can't come from the input.
        CalendarPagesFixture test({accountCalendar("p", "Family", "Personal"),
                                   accountCalendar("lo", "Notes", "office"),
                                   accountCalendar("o2", "Team", "Office"),
                                   accountCalendar("none", "Loose", std::nullopt),
                                   accountCalendar("o1", "Holidays", "Office", false)});
        test.start();
        CalendarsPageModel page;
        page.setEvents(test.model->events());
        page.setPanel(test.model->panel());

        QVERIFY(page.showsDeviceCalendars());
        QCOMPARE(headingsAndNames(*page.deviceRows()),
                 (QStringList{"Loose", "# Office", "Holidays", "Team", "# Personal", "Family",
                              "# office", "Notes"}));
        // Index 2 because headings count too: 0 is "Loose", 1 the "Office" heading, 2 "Holidays"
        // and 3 "Team". "Holidays" was created with false as its last argument, which makes it
        // read-only: it says so and doesn't open an editor.
        const CalendarRowItem& holidays = page.deviceRows()->rows()[2];
        QCOMPARE(holidays.detail, QStringLiteral("Read-only"));
        QVERIFY(!holidays.opens);
        QVERIFY(page.deviceRows()->rows()[3].detail.isEmpty());
    }

    void groupingKeepsTheOrderWithinAnAccount() {
        // The accounts are sorted, "Exchange" before "iCloud", but the calendars inside one are
        // not: "Zeta" stays before "Beta" because it came first. A caller that wants them by name
        // has to sort them before grouping.
        std::vector<CalendarInfo> calendars(3);
        calendars[0].name = "Zeta";
        calendars[0].source = "iCloud";
        calendars[1].name = "Alpha";
        calendars[1].source = "Exchange";
        calendars[2].name = "Beta";
        calendars[2].source = "iCloud";
        const auto groups = CalendarsPageModel::groupedByAccount(calendars);
        QCOMPARE(groups.size(), 2u);
        QCOMPARE(groups[0].source, std::string("Exchange"));
        QCOMPARE(groups[1].calendars.front().name, std::string("Zeta"));
        QCOMPARE(groups[1].calendars.back().name, std::string("Beta"));
    }

    // Access and use together decide the section. Calendars show only with full access and use
    // switched on. Access is offered when it was stopped, not yet determined or write only, and a
    // note takes the place of the offer when access is denied or restricted. The status travels as
    // an int and is cast back in the test.
    void deviceSectionFollowsAccessAndUse_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("usesDevice");
        QTest::addColumn<bool>("showsCalendars");
        QTest::addColumn<bool>("offersAccess");
        QTest::addColumn<bool>("accessOff");
        const auto full = static_cast<int>(DeviceAuthorization::fullAccess);
        QTest::newRow("full access, in use") << full << true << true << false << false;
        QTest::newRow("full access, stopped") << full << false << false << true << false;
        // Two states times two settings make four rows, and %d prints the bool as 0 or 1, as in
        // "write only, use 0". The outcome is the same for both settings, since without full
        // access the wish to use the calendars changes nothing.
        for (const auto& [name, status] :
             {std::pair{"not determined", DeviceAuthorization::notDetermined},
              std::pair{"write only", DeviceAuthorization::writeOnly}}) {
            for (const bool uses : {true, false}) {
                QTest::addRow("%s, use %d", name, uses)
                    << static_cast<int>(status) << uses << false << true << false;
            }
        }
        // Here access is not offered, and the page explains instead that it is off.
        for (const auto& [name, status] :
             {std::pair{"denied", DeviceAuthorization::denied},
              std::pair{"restricted", DeviceAuthorization::restricted}}) {
            for (const bool uses : {true, false}) {
                QTest::addRow("%s, use %d", name, uses)
                    << static_cast<int>(status) << uses << false << false << true;
            }
        }
    }
    void deviceSectionFollowsAccessAndUse() {
        QFETCH(int, status);
        QFETCH(bool, usesDevice);
        CalendarPagesFixture test({accountCalendar("team", "Team", "Office")}, usesDevice,
                                  static_cast<DeviceAuthorization>(status));
        test.start();
        CalendarsPageModel page;
        page.setEvents(test.model->events());
        page.setPanel(test.model->panel());

        // QTEST compares with the column named in its second argument, so the three expected
        // values need no QFETCH of their own.
        QTEST(page.showsDeviceCalendars(), "showsCalendars");
        QTEST(page.offersAccess(), "offersAccess");
        QTEST(!page.accessNote().isEmpty(), "accessOff");
        // One calendar in one account makes two rows, the heading and the calendar. When the
        // section is hidden the list is empty too, not merely out of sight.
        QCOMPARE(page.deviceRows()->rowCount(), page.showsDeviceCalendars() ? 2 : 0);
        QVERIFY(page.deviceNote().contains(QStringLiteral("calendars")));
    }

    // The page says which store it shows, and passes on what the store says is missing
    // while its calendars are in use.
    void theDesktopServiceAndItsNotes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("usesDevice");
        QTest::addColumn<bool>("notesShow");
        QTest::addColumn<bool>("notYet");
        const auto full = static_cast<int>(DeviceAuthorization::fullAccess);
        const auto restricted = static_cast<int>(DeviceAuthorization::restricted);
        QTest::newRow("in use") << full << true << true << false;
        QTest::newRow("not in use") << full << false << false << false;
        // Restricted access with the desktop's service as the store means that the service doesn't
        // answer, so the access note is expected to say that.
        QTest::newRow("service silent") << restricted << true << false << true;
    }

    void theDesktopServiceAndItsNotes() {
        QFETCH(int, status);
        QFETCH(bool, usesDevice);
        CalendarPagesFixture test({accountCalendar("team", "Team", "Office")}, usesDevice,
                                  static_cast<DeviceAuthorization>(status));
        test.start();
        // The store's kind and notes are set on the device after the model has started, so the
        // reload below is needed for the hub to pick them up. The page is connected before it and
        // has to follow the change.
        test.device->storeKind = DeviceStoreKind::desktopService;
        test.device->storeNotes = {DeviceStoreNote{
            DeviceStoreNote::Kind::calendarUnopenable,
            DeviceStoreError(DeviceStoreError::Kind::calendarRefused, "offline"), "Team", 0}};
        CalendarsPageModel page;
        page.setEvents(test.model->events());
        page.setPanel(test.model->panel());
        test.hub().reload();

        QVERIFY(page.deviceNote().contains("calendars of this desktop"));
        QVERIFY(!page.deviceNote().contains("folder"));
        // Both checks turn a comparison into a bool and match it against a column, so each row
        // also proves that the text is absent where it should be. With the calendars not in use,
        // neither text appears.
        QTEST(page.notes().contains(
                  "The calendar “Team” can’t be opened, so its events don’t show: offline"),
              "notesShow");
        QTEST(page.accessNote() ==
                  "The calendars of this desktop are not available yet: the calendar service "
                  "doesn’t answer.",
              "notYet");
    }

    // What keeps the desktop's calendars from showing reads on the page in its own words.
    void eachDeviceNoteReadsInItsWords_data() {
        using Note = DeviceStoreNote;
        using Error = DeviceStoreError;
        QTest::addColumn<int>("note");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        // The test passes "Team" and the count for every row, but the sentences about the whole
        // store use neither. They come from the reason alone, or from the reason and its detail.
        QTest::newRow("silent service")
            << int(Note::Kind::storeUnavailable) << int(Error::Kind::serviceSilent) << QString()
            << 0
            << "The calendars of this desktop are not available yet: the calendar service "
               "doesn’t answer.";
        QTest::newRow("no session bus")
            << int(Note::Kind::storeUnavailable) << int(Error::Kind::noSessionBus) << QString() << 0
            << "The calendars of this desktop are not available here: there is no session bus.";
        QTest::newRow("no plugin") << int(Note::Kind::storeUnavailable)
                                   << int(Error::Kind::pluginMissing) << QString() << 0
                                   << "The calendars of this desktop are unavailable: its plugin "
                                      "is not installed";
        // The detail is repeated word for word after the colon. The row above has no detail, so
        // the reason supplies its own words there.
        QTest::newRow("a plugin that doesn't load")
            << int(Note::Kind::storeUnavailable) << int(Error::Kind::pluginUnloadable)
            << "undefined symbol: e_cal_client_connect_sync" << 0
            << "The calendars of this desktop are unavailable: undefined symbol: "
               "e_cal_client_connect_sync";
        // The same kind of note in two forms: with an empty detail the reason's own sentence
        // follows the colon, and in the next row the detail "offline" does.
        QTest::newRow("a calendar gone from the service")
            << int(Note::Kind::calendarUnopenable) << int(Error::Kind::calendarLeftService)
            << QString() << 0
            << "The calendar “Team” can’t be opened, so its events don’t show: The calendar no "
               "longer exists.";
        QTest::newRow("a calendar the service refuses")
            << int(Note::Kind::calendarUnopenable) << int(Error::Kind::calendarRefused) << "offline"
            << 0 << "The calendar “Team” can’t be opened, so its events don’t show: offline";
        // The only row where the count shows, as the 3 in brackets.
        QTest::newRow("unreadable events")
            << int(Note::Kind::eventsUnreadable) << int(Error::Kind::eventUnreadable) << QString()
            << 3 << "Some events of “Team” couldn’t be read (3). They are left untouched.";
    }

    void eachDeviceNoteReadsInItsWords() {
        QFETCH(int, note);
        QFETCH(int, reason);
        QFETCH(QString, detail);
        QFETCH(int, count);
        CalendarPagesFixture test({accountCalendar("team", "Team", "Office")}, true,
                                  DeviceAuthorization::fullAccess);
        test.start();
        // The note is built from the row's numbers, cast back to their enums. It is placed before
        // the reload, which brings it to the page.
        test.device->storeNotes = {DeviceStoreNote{
            DeviceStoreNote::Kind(note), DeviceStoreError(DeviceStoreError::Kind(reason), detail),
            "Team", count}};
        CalendarsPageModel page;
        page.setEvents(test.model->events());
        page.setPanel(test.model->panel());
        test.hub().reload();
        // Exactly one note is expected, so the text compared next is all the page says, and
        // front() has an element to return.
        QCOMPARE(page.notes().size(), 1);
        QTEST(page.notes().front(), "shown");
    }

    // The folders that stand in for the desktop's calendars say why, whether or not they are
    // in use; the service's own store is not asked while its calendars are not used.
    void theFoldersSayWhyTheDesktopsCalendarsAreMissing_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("shown");
        QTest::newRow("folders") << int(DeviceStoreKind::folders) << true;
        QTest::newRow("desktop service") << int(DeviceStoreKind::desktopService) << false;
    }

    void theFoldersSayWhyTheDesktopsCalendarsAreMissing() {
        QFETCH(int, kind);
        // Use is off in both rows, so the only difference between them is the kind of store. The
        // same note shows for folders and stays away for the desktop service.
        CalendarPagesFixture test({accountCalendar("team", "Team", "Office")}, false,
                                  DeviceAuthorization::notDetermined);
        test.start();
        test.device->storeKind = DeviceStoreKind(kind);
        test.device->storeNotes = {DeviceStoreNote{
            DeviceStoreNote::Kind::storeUnavailable, DeviceStoreError::Kind::noSessionBus, {}, 0}};
        CalendarsPageModel page;
        page.setEvents(test.model->events());
        page.setPanel(test.model->panel());
        test.hub().reload();
        QTEST(page.notes().contains("The calendars of this desktop are not available here: there "
                                    "is no session bus."),
              "shown");
    }

    void requestingAccessAndStoppingSwitchTheDeviceSection() {
        CalendarPagesFixture test({accountCalendar("team", "Team", "Office")}, false,
                                  DeviceAuthorization::notDetermined);
        test.start();
        CalendarsPageModel page;
        page.setEvents(test.model->events());
        page.setPanel(test.model->panel());
        QVERIFY(page.offersAccess());

        page.requestAccess();
        // The answer to the request may arrive later through the event loop, so the check is
        // repeated until it holds or times out. Stopping, further down, takes effect at once and
        // is checked directly.
        QTRY_VERIFY(page.showsDeviceCalendars());
        QCOMPARE(headingsAndNames(*page.deviceRows()), (QStringList{"# Office", "Team"}));

        page.stopUsingDeviceCalendars();
        QVERIFY(!page.showsDeviceCalendars());
        QVERIFY(page.offersAccess());
        QCOMPARE(page.deviceRows()->rowCount(), 0);
    }

    void theToggleShowsAndHidesInPlace() {
        // Gives one read-only device calendar besides the two in the application, so both lists
        // can be tested with the same toggle.
        CalendarPagesFixture test({accountCalendar("ro", "News", "Office", false)});
        writeAppCalendar(test.scratch, "Home", {});
        writeAppCalendar(test.scratch, "Work", {});
        test.start();
        CalendarsPageModel page;
        page.setEvents(test.model->events());
        page.setPanel(test.model->panel());
        // The spies are attached before the first toggle, so they see just what it causes and
        // nothing from filling the list.
        QSignalSpy resets(page.appRows(), &QAbstractItemModel::modelReset);
        QSignalSpy changes(page.appRows(), &QAbstractItemModel::dataChanged);
        // Kept as a copy, because the rows may be replaced while the toggle runs.
        const QString work = page.appRows()->rows()[1].calendarID;

        page.toggle(work);
        QVERIFY(test.hub().hiddenCalendars().contains(work.toStdString()));
        QCOMPARE(page.appRows()->rows()[1].calendarID, work);
        QVERIFY(!page.appRows()->rows()[1].isShown);
        QVERIFY(page.appRows()->rows()[0].isShown);
        // The row must change in place: one dataChanged and no reset. A reset would make an
        // attached view rebuild all its rows and could lose its scroll position and focus.
        QCOMPARE(resets.size(), 0);
        QCOMPARE(changes.size(), 1);
        // Reads the value through the role as a view would, since the checks above look at the
        // stored rows directly.
        QCOMPARE(page.appRows()->data(page.appRows()->index(1), CalendarRowList::IsShownRole),
                 QVariant(false));

        page.toggle(work);
        QVERIFY(!test.hub().hiddenCalendars().contains(work.toStdString()));

        // A read-only device calendar is shown and hidden alike.
        page.toggle(QStringLiteral("ek:ro"));
        // Row 0 is the "Office" heading, so the calendar itself is row 1.
        QVERIFY(!page.deviceRows()->rows()[1].isShown);
    }
};

DAYBROOK_TEST(CalendarsPageTest)
#include "CalendarsPageTest.moc"
