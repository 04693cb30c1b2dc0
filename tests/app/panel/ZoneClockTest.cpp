/*
 * Checks how the place rows, the zone clock and the copied texts follow from a focus day, a minute
 * of that day and a base zone. The base zone turns the day and minute into one instant, and the
 * rows read that instant in each listed place. The awkward cases are the days when Berlin's clocks
 * change, where a wall time may stand for no instant or for two. The device zone and the default
 * locale are shared by the tests, so they are set before and after each one, and a test that needs
 * another zone sets it before building its model.
 */
#include <QtTest>

#include <ctime>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "model/AppModel.h"
#include "model/ZoneSupport.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::startTestModel;
using daybrook::testing::useZone;
using daybrook::testing::utc;

namespace {

// A Berlin model whose focus day is the given day, with Tokyo and New York listed.
std::unique_ptr<AppModel> berlinModel(const Scratch& scratch, const QString& day, int minute) {
    // Has to come before the model starts, because the rows put the device's zone first and read
    // it as the base until another is chosen.
    useZone("Europe/Berlin");
    // The clock stands at 18 June 2025, 10:00 UTC for each caller; the "demoToday" default is what
    // moves the focus day to the date asked for.
    auto model = startTestModel(scratch, utc(2025, 6, 18, 10), [&](Defaults& defaults) {
        defaults.setText("demoToday", day);
        defaults.setTextList("timeZones", {"Asia/Tokyo", "America/New_York"});
    });
    // Minutes count from midnight on the base zone's clock: 150 is 02:30, 600 is 10:00 and 1425 is
    // 23:45.
    model->places()->setFocusMinute(minute);
    return model;
}

// Marks the base row with a star, so that one comparison covers the rows, their order and which of
// them is the base.
QStringList ids(const std::vector<ZoneRowContent>& rows) {
    QStringList identifiers;
    for (const ZoneRowContent& row : rows) {
        identifiers.push_back(QString::fromStdString(row.id) + (row.isBase ? "*" : ""));
    }
    return identifiers;
}

}  // namespace

class ZoneClockTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QLocale::setDefault(QLocale("en_US"));
        useZone("UTC");
    }
    // Runs after each test and data row, failed ones included, so a zone set by useZone() does not
    // stay in force for what runs next.
    void cleanup() { init(); }

    void rowsPutTheDeviceFirstAndMarkOneBase() {
        Scratch scratch;
        auto model = berlinModel(scratch, "2025-06-18", 600);
        QCOMPARE(ids(model->places()->zoneRows()),
                 (QStringList{"Europe/Berlin*", "Asia/Tokyo", "America/New_York"}));
        // Changing the base moves only the mark, not the rows. The focus minute stays 600 but is
        // now read as 10:00 in Tokyo, so the instant behind the rows changes.
        model->places()->setBaseZoneID("Asia/Tokyo");
        QCOMPARE(ids(model->places()->zoneRows()),
                 (QStringList{"Europe/Berlin", "Asia/Tokyo*", "America/New_York"}));
        // 10:00 in Tokyo is 03:00 in Berlin and 21:00 of the day before in New York.
        const std::vector<ZoneRowContent> rows = model->places()->zoneRows();
        // 10:00 in Tokyo (GMT+9) is 01:00 UTC. Berlin is at GMT+2 in June and reads 03:00, which
        // is minute 180; New York at GMT-4 reads 21:00 on 17 June, hence the shift of -1.
        QCOMPARE(rows[0].reading->minute(), 180);
        QCOMPARE(rows[2].reading->dayShift(), -1);
        QCOMPARE(rows[1].city, QStringLiteral("Tokyo"));
        // A base place that is no longer listed reads the calendar's own zone.
        model->places()->removeZone("Asia/Tokyo");
        QVERIFY(!model->places()->baseZoneID());
        QCOMPARE(ids(model->places()->zoneRows()),
                 (QStringList{"Europe/Berlin*", "America/New_York"}));
    }

    // 02:30 does not exist in Berlin on 2025-03-30: no readings and nothing to copy, while
    // the day pieces and the clock change stay, and a format's sample writes the focus day.
    void aSkippedWallTime() {
        Scratch scratch;
        auto model = berlinModel(scratch, "2025-03-30", 150);
        QVERIFY(model->places()->zoneClockMoment().isMissing());
        // Berlin's clocks jump from 02:00 to 03:00 that night, so minute 150 stands for no
        // instant. The optional stays empty instead of being moved to a nearby time.
        QVERIFY(!model->places()->zoneClockInstant());
        QCOMPARE(model->places()->zoneClockState(), QStringLiteral("missing"));
        for (const ZoneRowContent& row : model->places()->zoneRows()) {
            QVERIFY(!row.reading);
            QVERIFY(!row.boundaries.segments().empty());
        }
        QCOMPARE(model->places()->zoneRows()[0].changes.size(), 1u);
        QVERIFY(!model->places()->zonesCopyText());
        // Tokyo has no clock change, but its text is empty too: its reading is derived from the
        // instant in the base zone, and there is none.
        QVERIFY(!model->places()->placeCopyText(*Zone::named("Asia/Tokyo")));
        const CopyFormat format = *model->places()->zoneCopyFormat();
        // Builds the expected sample from the start of the focus day in the base zone, an instant
        // that exists even though the chosen minute does not.
        const std::optional<std::string> focusLine = model->copyTexts()->makeCopyComposer().line(
            format, model->navigation()->focusDateStart(), model->places()->baseZone(),
            model->texts()->modelLocaleID());
        QCOMPARE(model->places()->zoneCopyLine(format), QString::fromStdString(*focusLine));
    }

    // 02:30 happens twice in Berlin on 2025-10-26: the choice picks the instant, and every
    // place line carries its offset so the two read differently.
    void aRepeatedWallTime() {
        Scratch scratch;
        auto model = berlinModel(scratch, "2025-10-26", 150);
        QVERIFY(model->places()->zoneClockMoment().isRepeated());
        QCOMPARE(model->preferences()->zoneLabelStyle(), CopyComposer::PlaceLabel::city);
        // Before the change Berlin is at GMT+2, so the first 02:30 is 00:30 UTC. The second comes
        // after the change to GMT+1 and is 01:30 UTC, one hour later.
        QCOMPARE(*model->places()->zoneClockInstant(), utc(2025, 10, 26, 0, 30));
        const QString first = *model->places()->zonesCopyText();
        // The label style is city, as checked above, so the offset is there because the time is
        // repeated. Tokyo carries one as well, although its own time is not in doubt.
        QVERIFY2(first.contains("Berlin, GMT+2)"), qPrintable(first));
        QVERIFY2(first.contains("Tokyo, GMT+9)"), qPrintable(first));
        model->places()->setReadsSecondOccurrence(true);
        QCOMPARE(*model->places()->zoneClockInstant(), utc(2025, 10, 26, 1, 30));
        const QString second = *model->places()->zonesCopyText();
        QVERIFY2(second.contains("Berlin, GMT+1)"), qPrintable(second));
        QVERIFY(*model->places()->placeCopyText(*Zone::named("Asia/Tokyo")) != first);
        // Moving the clock returns to the first occurrence.
        model->places()->shiftZoneClock(15);
        QVERIFY(!model->places()->readsSecondOccurrence());
    }

    // Set values are rounded to half hours and then kept between 0 and 1410: 44 / 30 is just under
    // 1.5 and gives 30, while 45 / 30 is exactly 1.5 and gives 60.
    void settingTheClock_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<double>("set");
        QTest::addColumn<int>("minute");
        QTest::newRow("44 rounds down") << 600 << 44.0 << 30;
        QTest::newRow("45 rounds up") << 600 << 45.0 << 60;
        QTest::newRow("the slider's end") << 600 << 1440.0 << 1410;
        QTest::newRow("below zero") << 600 << -5.0 << 0;
        // Steps can reach 23:45 but setting the clock ends at 23:30, so a clock at 1425 set to the
        // end goes back to 1410.
        QTest::newRow("after steps past 23:30") << 1425 << 1440.0 << 1410;
    }

    void settingTheClock() {
        QFETCH(int, start);
        QFETCH(double, set);
        QFETCH(int, minute);
        Scratch scratch;
        auto model = berlinModel(scratch, "2025-10-26", start);
        // Switched on first so that the last check can see it being dropped: setting the clock
        // returns to the first occurrence.
        model->places()->setReadsSecondOccurrence(true);
        model->places()->setZoneClock(set);
        QCOMPARE(model->places()->focusMinute(), minute);
        QVERIFY(!model->places()->readsSecondOccurrence());
    }

    // A step that would leave the day changes nothing, the chosen occurrence included: 1425 + 15 =
    // 1440 is already the next day, so the clock stays at 1425. A step that does move, such as
    // 1410 to 1425, drops the choice.
    void steppingStopsAtTheDayEnds_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("by");
        QTest::addColumn<int>("minute");
        QTest::addColumn<bool>("keepsChoice");
        QTest::newRow("past 23:45") << 1425 << 15 << 1425 << true;
        QTest::newRow("before 00:00") << 0 << -15 << 0 << true;
        QTest::newRow("to 23:45") << 1410 << 15 << 1425 << false;
    }

    void steppingStopsAtTheDayEnds() {
        QFETCH(int, start);
        QFETCH(int, by);
        QFETCH(int, minute);
        QFETCH(bool, keepsChoice);
        Scratch scratch;
        auto model = berlinModel(scratch, "2025-06-18", start);
        // 18 June has no repeated time in Berlin, yet the choice is stored all the same, which is
        // enough to see whether a step keeps or clears it.
        model->places()->setReadsSecondOccurrence(true);
        model->places()->shiftZoneClock(by);
        QCOMPARE(model->places()->focusMinute(), minute);
        QCOMPARE(model->places()->readsSecondOccurrence(), keepsChoice);
    }

    // Days and clock labels belong to no zone: far east or west of GMT they name the same
    // day and time.
    void fixedDayAndClockTexts_data() {
        // The zone is kept as a QByteArray because useZone() is handed a C string; constData()
        // stays valid while the fetched value is in scope.
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Kiritimati") << QByteArray("Pacific/Kiritimati");
        QTest::newRow("New York") << QByteArray("America/New_York");
        QTest::newRow("Berlin") << QByteArray("Europe/Berlin");
    }

    void fixedDayAndClockTexts() {
        QFETCH(QByteArray, zone);
        useZone(zone.constData());
        Scratch scratch;
        // At this instant, 01:00 UTC on 30 March, it is still the 29th in New York and already
        // afternoon on the 30th in Kiritimati. A day text that passed through the device's zone
        // could slip by a day.
        auto model = startTestModel(scratch, utc(2025, 3, 30, 1));
        QCOMPARE(model->places()->shortDayText(DayKey(2025, 3, 30)), QStringLiteral("30 Sun"));
        QCOMPARE(model->places()->longDayText(DayKey(2025, 3, 30)),
                 QStringLiteral("Sunday, Mar 30"));
        // The space before AM is U+202F, the narrow no-break space, so an ordinary space in the
        // expected text would not match.
        QCOMPARE(model->places()->clockText(0), QStringLiteral("12:00\u202FAM"));
        QCOMPARE(model->places()->clockText(570), QStringLiteral("9:30\u202FAM"));
        // In the Berlin row 02:30 is skipped on this very day. The label still reads 2:30, as it
        // is made from the minute alone.
        QCOMPARE(model->places()->clockText(150), QStringLiteral("2:30\u202FAM"));
    }

    void clockChangeTexts() {
        Scratch scratch;
        auto model = berlinModel(scratch, "2025-10-26", 600);
        // Row 0 is Berlin, the device's zone, and its list of changes holds the one on the focus
        // day.
        const OffsetChange change = model->places()->zoneRows()[0].changes.at(0);
        // The three texts are the date of the change, the offset before it and the offset after
        // it, as read in the given zone.
        const std::array<QString, 3> texts =
            model->places()->clockChangeTexts(change.instant, model->places()->baseZone());
        QCOMPARE(texts[0], QStringLiteral("Sun, Oct 26"));
        QCOMPARE(texts[1], QStringLiteral("GMT+2"));
        QCOMPARE(texts[2], QStringLiteral("GMT+1"));
    }

    void zoneCopyFormatFallsBackToTheFirstTimedFormat() {
        Scratch scratch;
        auto model = berlinModel(scratch, "2025-06-18", 600);
        QCOMPARE(model->places()->zoneCopyFormat()->id(), std::string("preset.shortTime"));
        model->places()->setZoneCopyFormatID(std::string("preset.isoTime"));
        QCOMPARE(model->places()->zoneCopyFormat()->id(), std::string("preset.isoTime"));
        // This id does not come back from zoneCopyFormat(); the result is the same format as with
        // no choice made. Code that needs the format in use has to read it there and not rely on
        // the id it set.
        model->places()->setZoneCopyFormatID(std::string("preset.short"));
        QCOMPARE(model->places()->zoneCopyFormat()->id(), std::string("preset.shortTime"));
    }

    void zoneTimeTextReadsThePlace() {
        Scratch scratch;
        auto model = berlinModel(scratch, "2025-06-18", 600);
        const std::vector<ZoneRowContent> rows = model->places()->zoneRows();
        // 10:00 in Berlin at GMT+2 is 08:00 UTC, so Tokyo reads 17:00. New York reads 04:00 on the
        // same day, which is why its line still names 18 June. The readings may be dereferenced
        // because 10:00 exists in Berlin on this day.
        QCOMPARE(model->places()->zoneTimeText(*rows[1].reading), QStringLiteral("5:00\u202FPM"));
        QCOMPARE(model->places()->copyLine(*rows[2].reading), QStringLiteral("Wed, Jun 18"));
    }
};

// As the class with Q_OBJECT is defined in this .cpp file, moc's output is included below it,
// where the full class is known.
DAYBROOK_TEST(ZoneClockTest)
#include "ZoneClockTest.moc"
