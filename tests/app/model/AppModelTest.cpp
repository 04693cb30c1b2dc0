/*
 * Starts a whole AppModel on a scratch folder, at a chosen instant and with chosen stored
 * settings, then checks what its parts hold and which signals they send. A test first prepares
 * what the model reads at start-up (calendar files, stored settings, the default locale), then
 * calls startTestModel, then compares the parts reached through the model: navigation, places,
 * preferences, events, days off, selection and copy texts. Tests of later changes attach signal
 * spies after start-up, so that start-up's own signals are not counted, and then move the clock,
 * change the locale or call a setter. The default locale is state shared by the whole process, so
 * it is set back around every test.
 */
#include <QtTest>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "days/AppCalendar.h"
#include "days/Month.h"
#include "events/EventHub.h"
#include "ics/EventCalendarStore.h"
#include "model/AppModel.h"
#include "model/ModelBinding.h"

using namespace daybrook;
using daybrook::testing::clockOf;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::startTestModel;
using daybrook::testing::utc;

namespace {

// A days-off file written the way the program writes it.
void writeDaysOff(const Scratch& scratch, const QString& fileName, const std::string& id,
                  DayEffect effect, const DayKey& day) {
    // The id serves as the calendar's name too, and the single entry gets the id plus "-entry".
    // daysOffFilesInNameOrder relies on that pattern when it looks for "first-entry" and
    // "second-entry".
    AppCalendar calendar(id, id, effect);
    QVERIFY(calendar.add("Off", day, day, id + "-entry"));
    const std::optional<std::string> bytes = calendar.encoded();
    // The encoding is optional and must be checked before it is dereferenced below. A failed
    // QVERIFY marks the running test as failed but returns from this helper only, so the calling
    // test carries on.
    QVERIFY(bytes);
    QVERIFY(daybrook::testing::writeFile(scratch.dataFolder() + "/" + fileName,
                                         QByteArray::fromStdString(*bytes)));
}

// Writes well-formed JSON in the calendar format whose version, 99, is what makes the model report
// the file as "newer" and not as "unreadable".
void writeNewerDaysOff(const Scratch& scratch, const QString& fileName) {
    QVERIFY(daybrook::testing::writeFile(
        scratch.dataFolder() + "/" + fileName,
        R"({"format":"daybrook.calendar","version":99,"id":"x","name":"x","entries":[]})"));
}

// Writes text that breaks off after an opening brace, so parsing fails before any version can be
// read. On its own such a file gives the problem "unreadable".
void writeUnreadable(const Scratch& scratch, const QString& fileName) {
    QVERIFY(daybrook::testing::writeFile(scratch.dataFolder() + "/" + fileName, "{ not json"));
}

}  // namespace

// Each private slot is a test that Qt Test finds through the meta-object. A slot named like a test
// with "_data" added fills the table for that test, which then runs once for each row.
class AppModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row. US English gives the expectations used below: weeks
    // that start on Sunday, and no holidays shown by default.
    void init() { QLocale::setDefault(QLocale("en_US")); }
    // Runs even when a test stops at a failed check, so a German or Japanese locale set halfway
    // cannot leak into the next test.
    void cleanup() { QLocale::setDefault(QLocale("en_US")); }

    // With no stored settings, the clock alone decides the day, and focus, visible month, visible
    // year and history all start from it.
    void startsOnTheRealDay() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 10, 20));
        QCOMPARE(model->today(), DayKey(2025, 6, 18));
        QCOMPARE(model->navigation()->focusDate(), model->today());
        QCOMPARE(model->navigation()->visibleMonth(), Month(2025, 6));
        QCOMPARE(model->navigation()->visibleYear(), 2025);
        // The history starts with today as its one entry, not empty, so there is a current day
        // from the beginning.
        QCOMPARE(model->navigation()->history().entries(),
                 std::vector<DayKey>{DayKey(2025, 6, 18)});
        QCOMPARE(model->navigation()->history().limit(), 100);
        // The focus minute is the clock time rounded to the nearest half hour: 10:20 is minute
        // 620, which gives 630, or 10:30.
        QCOMPARE(model->places()->focusMinute(), 630);
        QVERIFY(model->grid() == WeekGrid(model->calendar(), 1900, 2199));
        QVERIFY(!model->fixedToday());
        QCOMPARE(model->directory(), scratch.dataFolder());
        // The event window opens around today.
        QVERIFY(model->events()->window());
        // The window reaches 120 days back and 240 days ahead of 18 June 2025. Other tests repeat
        // the date 18 February, so changing the reach means changing them too.
        QCOMPARE(model->events()->window()->first, DayKey(2025, 2, 18));
        QCOMPARE(model->events()->window()->last, DayKey(2026, 2, 13));
    }

    // The application's calendars are read at start-up unless staged events stand in for
    // them, and the window around today holds their events.
    void startUpLoadsTheApplicationCalendars_data() {
        // The column name and type must match the QFETCH in the test exactly, since Qt Test looks
        // the value up by name and aborts on a different type.
        QTest::addColumn<bool>("staged");
        QTest::newRow("normal") << false;
        QTest::newRow("staged events") << true;
    }

    void startUpLoadsTheApplicationCalendars() {
        QFETCH(bool, staged);
        Scratch scratch;
        EventCalendar home("Home", EventColor("tomato"));
        home.upsert(
            CalendarItem("Dentist", ItemTime::allDay(DayKey(2025, 6, 20), DayKey(2025, 6, 20)), "",
                         "", std::nullopt, utc(2025, 1, 1)),
            utc(2025, 1, 1));
        // The calendar has to be on disk before the model starts, because this test checks what
        // start-up reads and asks for no reload afterwards.
        QVERIFY(EventCalendarStore(scratch.dataFolder().toStdString()).save(home));
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9), [&](Defaults& defaults) {
            if (staged) {
                defaults.setText("demoEvents", "");
            }
        });
        // Staged calendars may stand in; the user's own is never among them.
        const auto& calendars = model->events()->appCalendars();
        // Calendars are matched by id and not by name, so a staged calendar that also happened to
        // be called "Home" would not be mistaken for the saved one.
        QCOMPARE(std::any_of(calendars.begin(), calendars.end(),
                             [&](const AppCalendarEntry& entry) {
                                 return entry.calendar.id() == home.id();
                             }),
                 !staged);
        // 20 June lies two days after the model's today and so well inside the window. The event
        // can be missing here only because its calendar was not loaded.
        const auto& onThe20th = model->events()->occurrences(DayKey(2025, 6, 20));
        QCOMPARE(
            std::any_of(onThe20th.begin(), onThe20th.end(),
                        [](const Occurrence& occurrence) { return occurrence.title == "Dentist"; }),
            !staged);
    }

    // Separates two questions about the stored text: whether it is read as a fixed day at all, and
    // whether that day exists in the calendar. Only a day that passes both replaces the real one.
    void demonstrationDay_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("today");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("a day") << "2024-02-29"
                               << "2024-02-29" << true;
        // This row keeps the two apart: the text has the shape of a day, so fixedToday has a
        // value, yet today falls back to the clock's 18 June.
        QTest::newRow("30 February is read but cannot be formed") << "2025-02-30"
                                                                  << "2025-06-18" << true;
        QTest::newRow("not a day") << "tomorrow"
                                   << "2025-06-18" << false;
        QTest::newRow("spaces are not trimmed") << " 2024-01-05"
                                                << "2025-06-18" << false;
    }

    void demonstrationDay() {
        QFETCH(QString, stored);
        QFETCH(QString, today);
        QFETCH(bool, fixed);
        Scratch scratch;
        // The callback puts settings in place before the model reads them. Setting demoToday on a
        // running model is not what this test covers.
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9), [&](Defaults& defaults) {
            defaults.setText("demoToday", stored);
        });
        QCOMPARE(QString::fromStdString(model->today().description()), today);
        QCOMPARE(model->todayKey(), today);
        QCOMPARE(model->fixedToday().has_value(), fixed);
        // The history must start from the demonstration day as well, otherwise going back would
        // lead to a real day the user was never shown.
        QCOMPARE(QString::fromStdString(model->navigation()->history().current().description()),
                 today);
        // The event window follows the day shown, not the clock: for 29 February 2024 it starts on
        // 1 November 2023.
        QCOMPARE(model->events()->window()->first,
                 DayKey::parse(today.toStdString())->adding(-120));
    }

    // A fixed day outlives midnight; one that cannot be formed follows the real day.
    void dayChangeWithAFixedDay_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("afterMidnight");
        QTest::newRow("fixed") << "2024-02-29"
                               << "2024-02-29";
        QTest::newRow("unformable") << "2025-02-30"
                                    << "2025-06-19";
    }

    void dayChangeWithAFixedDay() {
        QFETCH(QString, stored);
        QFETCH(QString, afterMidnight);
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 23, 50), [&](Defaults& defaults) {
            defaults.setText("demoToday", stored);
        });
        // The spy is attached after start-up, so it counts only what the step over midnight
        // causes.
        QSignalSpy todayChanges(model.get(), &AppModel::todayChanged);
        // Moving the test clock changes nothing by itself. The model looks at the new time when
        // refreshToday is called.
        clockOf(*model).set(utc(2025, 6, 19, 0, 1));
        model->refreshToday();
        QCOMPARE(QString::fromStdString(model->today().description()), afterMidnight);
        // In the fixed row both texts are the same, which means today did not move and no signal
        // is due. In the other row today goes from 18 to 19 June, which gives exactly one.
        QCOMPARE(todayChanges.size(), stored == afterMidnight ? 0 : 1);
    }

    // Today and the focus day start out equal but are independent afterwards: when the date
    // changes, the day the user is looking at stays where it is.
    void midnightMovesTodayButNotTheFocus() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 23, 59));
        QSignalSpy todayChanges(model.get(), &AppModel::todayChanged);
        QSignalSpy focusChanges(model.get()->navigation(), &Navigation::focusDateChanged);
        // A refresh within the same day must stay silent, even one minute before midnight.
        // Observers may therefore take todayChanged to mean a different date.
        model->refreshToday();
        QCOMPARE(todayChanges.size(), 0);
        clockOf(*model).set(utc(2025, 6, 19, 0, 0, 1));
        model->refreshToday();
        QCOMPARE(model->today(), DayKey(2025, 6, 19));
        QCOMPARE(model->navigation()->focusDate(), DayKey(2025, 6, 18));
        QCOMPARE(todayChanges.size(), 1);
        QCOMPARE(focusChanges.size(), 0);
    }

    // Minutes of the day are rounded to the nearest half hour, with an exact quarter going up, and
    // never pass 1410, the last half hour of the day.
    void clockMinute_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("expected");
        // 23:50 is minute 1430 and would round to 1440, which belongs to the next day, so it is
        // held at 1410. 23:15 reaches 1410 by plain rounding.
        QTest::newRow("23:50") << 23 << 50 << 1410;
        QTest::newRow("23:15") << 23 << 15 << 1410;
        // These two rows sit on either side of the rounding point: 14 minutes go down to 0, 15 go
        // up to 30.
        QTest::newRow("00:14") << 0 << 14 << 0;
        QTest::newRow("00:15") << 0 << 15 << 30;
        // The same boundary in the middle of the day: minute 764 goes down to 750, minute 765 goes
        // up to 780.
        QTest::newRow("12:44") << 12 << 44 << 750;
        QTest::newRow("12:45") << 12 << 45 << 780;
    }

    void clockMinute() {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, expected);
        QCOMPARE(Places::clockMinute(utc(2025, 3, 3, hour, minute), Zone::gmt()), expected);
        // The minute is read in the zone given, not in UTC.
        const Zone tokyo = *Zone::named("Asia/Tokyo");
        // Tokyo is nine hours ahead of UTC, so an instant nine hours earlier shows the same wall
        // clock there. The 00:14 row becomes 15:14 UTC on the day before and must still give 0.
        QCOMPARE(
            Places::clockMinute(utc(2025, 3, 3, hour, minute) - 9 * kMillisecondsPerHour, tokyo),
            expected);
    }

    // Pins the value each preference takes when its key is absent. A changed default reaches every
    // user who never touched that setting, so it should fail here first.
    void emptyStoreGivesTheDefaults() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18));
        QCOMPARE(model->preferences()->weekStart(), WeekStart::system);
        QCOMPARE(model->preferences()->adjacentMonthStyle(), AdjacentMonthStyle::dimmed);
        QCOMPARE(model->preferences()->mode(), ViewMode::month);
        QCOMPARE(model->preferences()->dayShowsTimeline(), false);
        QCOMPARE(model->preferences()->weekShowsTimeline(), true);
        QCOMPARE(model->preferences()->flagsDuplicateDates(), false);
        QCOMPARE(model->preferences()->dayStyle(), DayStyle::page);
        QCOMPARE(model->preferences()->agendaHeight(), 180.0);
        QCOMPARE(model->preferences()->showsWeather(), false);
        QCOMPARE(model->preferences()->hourHeight(), 52.0);
        QCOMPARE(model->preferences()->monthRowLevel(), 2);
        QCOMPARE(model->preferences()->monthContinuous(), false);
        QCOMPARE(model->preferences()->weekStyle(), WeekStyle::rows);
        QCOMPARE(model->preferences()->listSpacing(), 1.0);
        QCOMPARE(model->preferences()->showsWeekNumbers(), false);
        QCOMPARE(model->preferences()->showsHolidays(), false);
        QCOMPARE(model->preferences()->showsInspector(), true);
        QCOMPARE(model->preferences()->showsTimeZones(), false);
        // Starting from nothing must leave all six of these persistence switches on, so that the
        // user's first changes can be stored.
        QVERIFY(model->selection()->persistsFlags() && model->places()->persistsZones() &&
                model->copyTexts()->persistsCopyLocales() &&
                model->copyTexts()->persistsCopyFormats() && model->daysOff()->persistsDaysOff() &&
                model->preferences()->persistsAgendaHeight());
    }

    // Each row stores one raw value under a key and names the property to read back. Key and
    // property differ in places: "viewMode" feeds mode, "showsTimeline" feeds dayShowsTimeline and
    // "compactMonthRows" feeds monthRowLevel.
    void storedPreferencesAreReadByTheirRules_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        // The hour height is held between 26 and 150. Text that is no number, and "nan", end at
        // the lower limit and not at the default of 52.
        QTest::newRow("hour height above")
            << "hourHeight" << QVariant(300) << "hourHeight" << QVariant(150.0);
        QTest::newRow("hour height below")
            << "hourHeight" << QVariant(10) << "hourHeight" << QVariant(26.0);
        QTest::newRow("hour height not a number")
            << "hourHeight" << QVariant("tall") << "hourHeight" << QVariant(26.0);
        QTest::newRow("hour height nan")
            << "hourHeight" << QVariant("nan") << "hourHeight" << QVariant(26.0);
        QTest::newRow("list spacing below")
            << "listSpacing" << QVariant(0.2) << "listSpacing" << QVariant(0.4);
        QTest::newRow("list spacing above")
            << "listSpacing" << QVariant(5) << "listSpacing" << QVariant(3.0);
        QTest::newRow("row level above")
            << "monthRowLevel" << QVariant(9) << "monthRowLevel" << QVariant(4);
        QTest::newRow("row level below")
            << "monthRowLevel" << QVariant(-1) << "monthRowLevel" << QVariant(0);
        // With no monthRowLevel stored, the older switch still counts: true gives level 0, where
        // an empty store would give 2.
        QTest::newRow("older compact rows")
            << "compactMonthRows" << QVariant(true) << "monthRowLevel" << QVariant(0);
        // Unlike the hour height, the agenda height has no upper limit at reading, so 5000 comes
        // back unchanged. Text that is no number gives 0 and not the default of 180.
        QTest::newRow("agenda unlimited")
            << "agendaHeight" << QVariant(5000) << "agendaHeight" << QVariant(5000.0);
        QTest::newRow("agenda not a number")
            << "agendaHeight" << QVariant("x") << "agendaHeight" << QVariant(0.0);
        // Stored words are matched with their exact case, so "Week" is unknown and the mode falls
        // back to month.
        QTest::newRow("mode in other case")
            << "viewMode" << QVariant("Week") << "mode" << QVariant("month");
        QTest::newRow("mode") << "viewMode" << QVariant("week") << "mode" << QVariant("week");
        QTest::newRow("unknown week style")
            << "weekStyle" << QVariant("grid") << "weekStyle" << QVariant("rows");
        QTest::newRow("holidays stored off")
            << "showsHolidays" << QVariant(false) << "showsHolidays" << QVariant(false);
        QTest::newRow("inspector hidden")
            << "showsInspector" << QVariant(false) << "showsInspector" << QVariant(false);
        QTest::newRow("day timeline")
            << "showsTimeline" << QVariant(true) << "dayShowsTimeline" << QVariant(true);
    }

    void storedPreferencesAreReadByTheirRules() {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        Scratch scratch;
        {
            // The inner block ends this writer's life before the model opens the same settings
            // file.
            Defaults defaults(scratch.defaultsFile());
            defaults.setValue(key, stored);
        }
        auto model = startTestModel(scratch, utc(2025, 6, 18));
        // Reading through the property system lets one test body serve every field. A misspelt
        // property name gives an invalid QVariant, which fails the comparison.
        QCOMPARE(model->preferences()->property(field.toUtf8()), expected);
    }

    void placesAndCopyListsAreReadFromTheirKeys() {
        Scratch scratch;
        CopyLocaleList locales;
        QVERIFY(locales.add("ja_JP", "en_US"));
        CopyFormatStore formats;
        QVERIFY(formats.add("yyyy/MM/dd", "mine"));
        auto model = startTestModel(scratch, utc(2025, 6, 18), [&](Defaults& defaults) {
            // Reading the zones drops unknown names and repeats but keeps the order of first
            // appearance, so four stored names become Tokyo and Paris.
            defaults.setTextList("timeZones",
                                 {"Asia/Tokyo", "Nowhere/Else", "Asia/Tokyo", "Europe/Paris"});
            defaults.setData("copyLocales", QByteArray::fromStdString(locales.encoded()));
            defaults.setData("copyFormats", QByteArray::fromStdString(formats.encoded()));
            defaults.setText("zoneLabelStyle", "cityAndOffset");
            defaults.setBool("showsTimeZones", true);
        });
        QCOMPARE(model->places()->zoneList().identifiers(),
                 (std::vector<std::string>{"Asia/Tokyo", "Europe/Paris"}));
        QVERIFY(model->copyTexts()->copyLocales() == locales);
        QVERIFY(model->copyTexts()->copyFormats() == formats);
        QCOMPARE(model->preferences()->zoneLabelStyle(), CopyComposer::PlaceLabel::cityAndOffset);
        QVERIFY(model->preferences()->showsTimeZones());
    }

    // Missing or unreadable lists give the empty list or the preset formats.
    void placesAndCopyListsWithoutUsableData() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18), [&](Defaults& defaults) {
            // The value is a valid zone name but stored as plain text, not as a list, so it does
            // not count as a list of one.
            defaults.setText("timeZones", "Asia/Tokyo");
            defaults.setData("copyLocales", "not json");
            defaults.setData("copyFormats", "[]]");
            // "offset" is not a known label style here, and the style falls back to city.
            defaults.setText("zoneLabelStyle", "offset");
        });
        QVERIFY(model->places()->zoneList().identifiers().empty());
        QVERIFY(model->copyTexts()->copyLocales().entries().empty());
        QVERIFY(model->copyTexts()->copyFormats() == CopyFormatStore());
        QCOMPARE(model->preferences()->zoneLabelStyle(), CopyComposer::PlaceLabel::city);
    }

    void emptyDataFolderHasNoDaysOff() {
        Scratch scratch;
        // The locale must be set before the model starts, because the holiday table is chosen from
        // the region at that point.
        QLocale::setDefault(QLocale("ja_JP"));
        auto model = startTestModel(scratch, utc(2025, 6, 18));
        DaysOff& daysOff = *model->daysOff();
        QVERIFY(!daysOff.daysOffCalendar());
        QVERIFY(!daysOff.daysOffProblem());
        QVERIFY(daysOff.dayOffLookup().table());
        QVERIFY(!daysOff.dayOffLookup().hasEntries());
        // 5 May 2025 is a Monday and no file has entries, so only the Japanese holiday table can
        // make this day off.
        QVERIFY(daysOff.dayOffLookup().isOff(DayKey(2025, 5, 5)));
        QVERIFY(daysOff.calendarStore().directory() == scratch.dataFolder().toStdString());

        QLocale::setDefault(QLocale("en_US"));
        auto withoutHolidays = startTestModel(scratch, utc(2025, 6, 18));
        QVERIFY(!withoutHolidays->daysOff()->dayOffLookup().table());
        QVERIFY(!withoutHolidays->daysOff()->dayOffLookup().isOff(DayKey(2025, 5, 5)));
    }

    // The file whose name sorts first is the user's; others with the effect off still count,
    // after it; a calendar that only labels days takes no part.
    void daysOffFilesInNameOrder() {
        Scratch scratch;
        // The files are written out of order so that the result can come only from sorting the
        // names, not from the order of creation.
        writeDaysOff(scratch, "b.json", "second", DayEffect::off(), DayKey(2025, 7, 1));
        writeDaysOff(scratch, "a.json", "first", DayEffect::off(), DayKey(2025, 7, 1));
        // This name sorts before "a.json", so the test also shows that the effect is looked at
        // first: a labels file cannot take the place of the user's calendar.
        writeDaysOff(scratch, "0-labels.json", "labels", DayEffect::none(), DayKey(2025, 7, 2));
        auto model = startTestModel(scratch, utc(2025, 6, 18));
        DaysOff& daysOff = *model->daysOff();
        QVERIFY(daysOff.daysOffCalendar());
        QCOMPARE(daysOff.daysOffCalendar()->id, "first");
        QCOMPARE(daysOff.daysOffFileName(), std::optional<std::string>("a.json"));
        QVERIFY(!daysOff.daysOffUpgradedFrom());
        QCOMPARE(daysOff.otherDayOffCalendars().size(), 1u);
        QCOMPARE(daysOff.otherDayOffCalendars()[0].id, "second");
        const std::vector<DayEntry> entries = daysOff.dayOffLookup().entries(DayKey(2025, 7, 1));
        QCOMPARE(entries.size(), 2u);
        // Both calendars mark 1 July. The lookup keeps both entries and does not merge them, with
        // the user's own first.
        QCOMPARE(entries[0].id, "first-entry");
        QCOMPARE(entries[1].id, "second-entry");
        QVERIFY(!daysOff.dayOffLookup().isOff(DayKey(2025, 7, 2)));
        QVERIFY(!daysOff.daysOffProblem());
    }

    // Each file is given as "name:kind". The rows try newer and unreadable files in both orders,
    // since the outcome must not depend on which name sorts first.
    void daysOffProblems_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("hasCalendar");
        QTest::newRow("usable and newer") << QStringList{"a:off", "b:newer"} << "" << true;
        QTest::newRow("newer first and usable") << QStringList{"a:newer", "b:off"} << "" << true;
        QTest::newRow("unreadable then newer")
            << QStringList{"a:bad", "b:newer"} << "newer" << false;
        QTest::newRow("newer then unreadable")
            << QStringList{"a:newer", "b:bad"} << "newer" << false;
        QTest::newRow("unreadable alone") << QStringList{"a:bad"} << "unreadable" << false;
        // A labels file was read without trouble, so there is no days-off calendar and yet nothing
        // to report.
        QTest::newRow("only labels") << QStringList{"a:none"} << "" << false;
    }

    // A problem is reported only when no usable days-off calendar was found, and a newer
    // file outweighs an unreadable one.
    void daysOffProblems() {
        QFETCH(QStringList, files);
        QFETCH(QString, problem);
        QFETCH(bool, hasCalendar);
        Scratch scratch;
        for (const QString& file : files) {
            // "a:off" is split at the colon into the file name "a.json" and the kind "off". The
            // part before the colon also becomes the calendar's id.
            const QString name = file.section(':', 0, 0) + ".json";
            const QString kind = file.section(':', 1);
            if (kind == "off" || kind == "none") {
                writeDaysOff(scratch, name, file.section(QLatin1Char(':'), 0, 0).toStdString(),
                             kind == "off" ? DayEffect::off() : DayEffect::none(),
                             DayKey(2025, 7, 1));
            } else if (kind == "newer") {
                writeNewerDaysOff(scratch, name);
            } else {
                writeUnreadable(scratch, name);
            }
        }
        auto model = startTestModel(scratch, utc(2025, 6, 18));
        QCOMPARE(model->daysOff()->daysOffProblemName(), problem);
        QCOMPARE(model->daysOff()->daysOffCalendar().has_value(), hasCalendar);
    }

    void stagedDaysOffSkipTheUsersFile_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("staged days off") << "demoDaysOff"
                                         << "" << false;
        QTest::newRow("staged newer file") << "demoDaysOffProblem"
                                           << "newer" << false;
        QTest::newRow("staged unreadable file") << "demoDaysOffProblem"
                                                << "unreadable" << false;
        // Any other word stages nothing, so the user's file is read as usual.
        QTest::newRow("unknown problem word") << "demoDaysOffProblem"
                                              << "broken" << true;
        // Problem words are matched with their exact case, as the view mode is.
        QTest::newRow("problem word in capitals") << "demoDaysOffProblem"
                                                  << "Newer" << true;
    }

    void stagedDaysOffSkipTheUsersFile() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, loaded);
        Scratch scratch;
        writeDaysOff(scratch, "mine.json", "mine", DayEffect::off(), DayKey(2025, 7, 1));
        auto model = startTestModel(scratch, utc(2025, 6, 18),
                                    [&](Defaults& defaults) { defaults.setText(key, value); });
        DaysOff& daysOff = *model->daysOff();
        // Staged days off may stand in; the user's file is read only without them.
        QCOMPARE(daysOff.daysOffCalendar().has_value() && daysOff.daysOffCalendar()->id == "mine",
                 loaded);
        QCOMPARE(daysOff.daysOffFileName() == std::optional<std::string>("mine.json"), loaded);
    }

    // The same calendar again tells nobody of the calendar, but the lookup is always new.
    void daysOffAssignmentFollowsTheObservationRule() {
        Scratch scratch;
        writeDaysOff(scratch, "mine.json", "mine", DayEffect::off(), DayKey(2025, 7, 1));
        auto model = startTestModel(scratch, utc(2025, 6, 18));
        DaysOff& daysOff = *model->daysOff();
        QSignalSpy calendarChanges(&daysOff, &DaysOff::daysOffCalendarChanged);
        QSignalSpy lookupChanges(&daysOff, &DaysOff::dayOffLookupChanged);
        // Assigns the value already held. The calendar's signal depends on a real change, while
        // the lookup is rebuilt and announced at each assignment.
        daysOff.setDaysOffCalendar(daysOff.daysOffCalendar());
        QCOMPARE(calendarChanges.size(), 0);
        QCOMPARE(lookupChanges.size(), 1);
        daysOff.setDaysOffCalendar(std::nullopt);
        QCOMPARE(calendarChanges.size(), 1);
        QCOMPARE(lookupChanges.size(), 2);
        // With the calendar gone, 1 July, a Tuesday, is an ordinary day again, which shows that
        // the lookup was rebuilt and not merely announced.
        QVERIFY(!daysOff.dayOffLookup().isOff(DayKey(2025, 7, 1)));
    }

    void flagsAreReadFromTheirKey() {
        Scratch scratch;
        const FlagStore flags(std::set<DayKey>{DayKey(2025, 6, 20), DayKey(2025, 7, 4)});
        auto model = startTestModel(scratch, utc(2025, 6, 18), [&](Defaults& defaults) {
            defaults.setData("flaggedDays", QByteArray::fromStdString(*flags.encoded()));
        });
        QVERIFY(model->selection()->flags() == flags);
        Scratch other;
        auto unreadable = startTestModel(other, utc(2025, 6, 18), [&](Defaults& defaults) {
            // The JSON itself is well formed, but month 13 makes the day impossible, and the model
            // starts with no flags instead of failing.
            defaults.setData("flaggedDays", "{\"days\":[\"2025-13-01\"]}");
        });
        QCOMPARE(unreadable->selection()->flags().count(), 0u);
    }

    // When both keys are stored the newer one decides: compact rows alone would give level 0, but
    // the stored 3 is used.
    void rowLevelWinsOverTheOlderKey() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18), [](Defaults& defaults) {
            defaults.setBool("compactMonthRows", true);
            defaults.setInteger("monthRowLevel", 3);
        });
        QCOMPARE(model->preferences()->monthRowLevel(), 3);
    }

    void holidaysDefaultFollowsTheRegion() {
        Scratch scratch;
        QLocale::setDefault(QLocale("ja_JP"));
        // The model is a temporary and is gone before the locale changes. Both starts share one
        // settings file, so the second check also needs the first start not to have stored its
        // regional default.
        QVERIFY(startTestModel(scratch, utc(2025, 6, 18))->preferences()->showsHolidays());
        QLocale::setDefault(QLocale("en_GB"));
        QVERIFY(!startTestModel(scratch, utc(2025, 6, 18))->preferences()->showsHolidays());
    }

    // Weekdays are numbered from 1 for Sunday. A fixed choice ignores the locale, while the system
    // choice follows it: 1 for the US, 2 for Germany.
    void weekStartPicksTheFirstWeekday() {
        QCOMPARE(AppModel::makeCalendar(WeekStart::sunday).firstWeekday(), 1);
        QCOMPARE(AppModel::makeCalendar(WeekStart::monday).firstWeekday(), 2);
        QCOMPARE(AppModel::makeCalendar(WeekStart::system).firstWeekday(), 1);
        QLocale::setDefault(QLocale("de_DE"));
        QCOMPARE(AppModel::makeCalendar(WeekStart::system).firstWeekday(), 2);
        QCOMPARE(AppModel::makeCalendar(WeekStart::system).minimumDaysInFirstWeek(), 4);
        QCOMPARE(AppModel::makeCalendar(WeekStart::sunday).firstWeekday(), 1);
    }

    // A locale change rebuilds the calendar, reloads the events around the unchanged focus
    // day and asks the views to reveal their month again; the history stays.
    void localeChangeRebuildsTheCalendar() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 8));
        QCOMPARE(model->calendar().firstWeekday(), 1);
        QSignalSpy calendarChanges(model.get(), &AppModel::calendarChanged);
        QSignalSpy reveals(model.get()->navigation(), &Navigation::revealRequested);
        // Takes a copy, so that the comparison at the end is against the state before the locale
        // change.
        const SelectionHistory history = model->navigation()->history();

        QLocale::setDefault(QLocale("de_DE"));
        QEvent change(QEvent::LocaleChange);
        // sendEvent delivers the event before it returns, so the checks can follow at once without
        // running an event loop.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);

        QCOMPARE(model->calendar().firstWeekday(), 2);
        QCOMPARE(model->calendar().localeID(), "de_DE");
        // The grid and the event hub each give out a calendar of their own. Both must be replaced
        // along with the model's, or weeks would start on different days in different views.
        QCOMPARE(model->grid().calendar().firstWeekday(), 2);
        QCOMPARE(calendarChanges.size(), 1);
        QCOMPARE(reveals.size(), 1);
        QCOMPARE(model->events()->calendar().firstWeekday(), 2);
        QCOMPARE(model->events()->window()->first, DayKey(2025, 2, 18));
        QVERIFY(model->navigation()->history() == history);
        QCOMPARE(model->navigation()->focusDate(), DayKey(2025, 6, 18));
    }

    // The same week start again rebuilds all the same, and still asks for a reveal.
    void applyingTheSameWeekStartStillReveals() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 8));
        QSignalSpy calendarChanges(model.get(), &AppModel::calendarChanged);
        QSignalSpy windowChanges(model->events(), &EventHub::windowChanged);
        QSignalSpy reveals(model.get()->navigation(), &Navigation::revealRequested);
        model->applyWeekStart();
        // The rebuilt calendar equals the old one, so nobody is told of a change. The reveal is
        // requested regardless.
        QCOMPARE(calendarChanges.size(), 0);
        QCOMPARE(reveals.size(), 1);
        // The window was dropped and opened again around the focus day.
        QCOMPARE(windowChanges.size(), 2);
        QCOMPARE(model->events()->window()->first, DayKey(2025, 2, 18));
    }

    // Passes by reaching its end without a crash. Once the model is destroyed, a locale change
    // sent to the application must not call back into it.
    void theModelGoesWithItsObservers() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 8));
        model.reset();
        QLocale::setDefault(QLocale("de_DE"));
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }

    // A view model moved to another model's preferences hears no more of the first one's.
    void rebindingDropsTheOldModelsPreferences() {
        Scratch firstScratch;
        Scratch secondScratch;
        auto first = startTestModel(firstScratch, utc(2025, 6, 18, 8));
        auto second = startTestModel(secondScratch, utc(2025, 6, 18, 8));
        QObject receiver;
        QPointer<Preferences> current;
        // rebindPart returns true when it moved to a different part and false when the same one is
        // passed again. It also updates the tracked pointer, which QPointer clears if the object
        // is deleted.
        QVERIFY(rebindPart(&receiver, current, first->preferences()));
        int heard = 0;
        // The receiver is the context object of this connection, so the lambda goes silent once
        // the links between the first preferences and the receiver are cut.
        connect(first->preferences(), &Preferences::modeChanged, &receiver, [&] { ++heard; });

        QVERIFY(!rebindPart(&receiver, current, first->preferences()));
        QVERIFY(rebindPart(&receiver, current, second->preferences()));
        // Changes the mode on the old preferences, away from the default month, so the signal
        // really is due and a leftover connection would be counted.
        first->preferences()->setMode(ViewMode::week);

        QCOMPARE(heard, 0);
        QCOMPARE(current.data(), second->preferences());
    }
};

// The class with Q_OBJECT is defined in this source file, so its meta-object code is included
// below, after the class is complete. Without it the test would not link.
DAYBROOK_TEST(AppModelTest)
#include "AppModelTest.moc"
