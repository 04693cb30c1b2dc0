/*
 * Checks the panel's place rows at three depths: plain functions that turn a day shift into text
 * and band segments into measured pieces, the row items computed from a model, and the list model
 * that tells views about changes. The row cases build an AppModel through utcModel and read it
 * through rowsOf, where row 0 is the base and the listed zones follow in their order. Table-driven
 * cases come as a _data slot that fills the table and a slot of the same name that Qt Test runs
 * once per table row.
 */
#include <QtTest>

#include <ctime>
#include <memory>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "model/AppModel.h"
#include "panel/DayBandLayout.h"
#include "panel/ZoneRowList.h"
#include "panel/ZoneSectionModel.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

namespace {

// A model in the test's UTC on the given focus day, with the listed places.
std::unique_ptr<AppModel> utcModel(const Scratch& scratch, const QString& day,
                                   const QStringList& zones, int minute) {
    // The focus day and the zones go into the defaults before the model is built from the
    // platform, while the focus minute is set on the finished model.
    auto test = makePlatform(scratch, utc(2025, 6, 18, 10));
    test.defaults->setText("demoToday", day);
    test.defaults->setTextList("timeZones", zones);
    auto model = std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
    model->places()->setFocusMinute(minute);
    return model;
}

// Computes the items afresh on each call and returns them by value, so a test that changes the
// model has to call this again to see the effect.
std::vector<ZoneRowItem> rowsOf(const AppModel& model) {
    ListJoiner lists;
    return zoneRowItems(*model.places(), *model.texts(), model.places()->zoneRows(), lists);
}

}  // namespace

// Test tables hold their cells as QVariant, so both vector types have to be known to the meta type
// system for addColumn and QFETCH.
Q_DECLARE_METATYPE(std::vector<DayBandSegment>)
Q_DECLARE_METATYPE(std::vector<DayBandPiece>)

class ZoneRowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and table row. The expected texts, such as
    // "Wednesday, Jun 18", are English and would differ under the machine's own locale.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    // One day either way has wording of its own; from two days on the count is shown without its
    // sign, so -3 reads "3 days before". A shift of 0 is covered by the tags table, where it gives
    // an empty tag.
    void dayShiftTexts_data() {
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "Day after";
        QTest::newRow("-1") << -1 << "Day before";
        QTest::newRow("2") << 2 << "2 days after";
        QTest::newRow("-3") << -3 << "3 days before";
    }
    void dayShiftTexts() {
        QFETCH(int, shift);
        QFETCH(QString, text);
        QCOMPARE(ZoneRow::dayShiftText(shift), text);
    }

    // The base outranks the shift: with isBase set, a shift of 1 still gives a plain "Base". Only
    // a shifted place that is not the base gets a strong tag.
    void tags_data() {
        QTest::addColumn<bool>("isBase");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isStrong");
        QTest::newRow("base on its day") << true << 0 << "Base" << false;
        QTest::newRow("base never shows a shift") << true << 1 << "Base" << false;
        QTest::newRow("a shifted place") << false << -1 << "Day before" << true;
        QTest::newRow("same date, no tag") << false << 0 << "" << false;
    }
    void tags() {
        QFETCH(bool, isBase);
        QFETCH(int, shift);
        QFETCH(QString, text);
        QFETCH(bool, isStrong);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro argument at the comma inside the braces.
        QCOMPARE(ZoneRow::tag(isBase, shift), (ZoneTag{text, isStrong}));
    }

    // Minutes count from midnight, so 419 is 6 × 60 + 59 and 1320 is 22 × 60. Each limit is tested
    // on both sides: 420 is the first minute of day and 1320 the first of night.
    void nightIsBeforeSevenAndFromTen_data() {
        QTest::addColumn<int>("minute");
        QTest::addColumn<bool>("isNight");
        QTest::newRow("06:59") << 419 << true;
        QTest::newRow("07:00") << 420 << false;
        QTest::newRow("21:59") << 1319 << false;
        QTest::newRow("22:00") << 1320 << true;
    }
    void nightIsBeforeSevenAndFromTen() {
        QFETCH(int, minute);
        QFETCH(bool, isNight);
        Scratch scratch;
        // With no zones listed the base in UTC is row 0, so its local minute is the focus minute
        // itself and no offset enters the check.
        auto model = utcModel(scratch, "2025-06-18", {}, minute);
        QCOMPARE(rowsOf(*model).at(0).isNight, isNight);
    }

    // A minute lands at minute / 1440 × width, so at 288 points minute 900 lies at 180. Every
    // piece but the last gives up one point for the gap, which makes the first 179 wide, and the
    // last runs from 180 to 288, 108 wide. A segment's third value is its day shift; anything but
    // 0 makes the piece belong to another day.
    void bandGeometry_data() {
        QTest::addColumn<std::vector<DayBandSegment>>("segments");
        QTest::addColumn<double>("width");
        QTest::addColumn<std::vector<DayBandPiece>>("pieces");
        QTest::newRow("same offset: one full segment with its label")
            << std::vector<DayBandSegment>{{0, 1440, 0}} << 288.0
            << std::vector<DayBandPiece>{{0, 288, true, false}};
        // The gap after the first segment keeps the two dates apart.
        QTest::newRow("nine hours ahead")
            << std::vector<DayBandSegment>{{0, 900, 0}, {900, 1440, 1}} << 288.0
            << std::vector<DayBandPiece>{{0, 179, true, false}, {180, 108, true, true}};
        // At 100 points minute 540 lies at 37.5; less the gap, 36.5 is left, too narrow for a
        // label, while the remaining 62.5 keeps its own.
        QTest::newRow("a segment under 44 points has no label")
            << std::vector<DayBandSegment>{{0, 540, -1}, {540, 1440, 0}} << 100.0
            << std::vector<DayBandPiece>{{0, 36.5, false, true}, {37.5, 62.5, true, false}};
        // One minute at 144 points is 0.1 wide, and taking off the gap would give -0.9, so the
        // width stops at 0. The next piece still starts at 0.1.
        QTest::newRow("a sliver never gets a negative width")
            << std::vector<DayBandSegment>{{0, 1, 0}, {1, 1440, 1}} << 144.0
            << std::vector<DayBandPiece>{{0, 0, false, false}, {0.1, 143.9, true, true}};
    }
    void bandGeometry() {
        QFETCH(std::vector<DayBandSegment>, segments);
        QFETCH(double, width);
        QFETCH(std::vector<DayBandPiece>, pieces);
        const std::vector<DayBandPiece> laid = layDayBand(segments, width);
        // A failed QCOMPARE leaves the test function, so the loop below cannot index past the
        // expected pieces.
        QCOMPARE(laid.size(), pieces.size());
        for (std::size_t index = 0; index < laid.size(); ++index) {
            // qFuzzyCompare works relative to the size of its operands and is of no use against 0,
            // which the first piece's x is; adding 1 to both sides avoids that.
            QVERIFY(qFuzzyCompare(1 + laid[index].x, 1 + pieces[index].x));
            QVERIFY(qFuzzyCompare(1 + laid[index].width, 1 + pieces[index].width));
            QCOMPARE(laid[index].showsLabel, pieces[index].showsLabel);
            QCOMPARE(laid[index].isOtherDay, pieces[index].isOtherDay);
        }
    }

    // Noon at 288 points is 144, less 0.75, half of a marker 1.5 points wide. At midnight the
    // marker therefore starts at -0.75, to the left of the band, and is not pushed back in.
    void markerIsCentredOnTheMinute() {
        QCOMPARE(dayBandMarkerX(720, 288), 143.25);
        QCOMPARE(dayBandMarkerX(0, 288), -0.75);
    }

    // Tokyo seen from UTC at 16:00: 01:00 of the next day, at night, with two dated segments.
    void aPlaceNineHoursAhead() {
        Scratch scratch;
        auto model = utcModel(scratch, "2025-06-18", {"Asia/Tokyo"}, 960);
        const ZoneRowItem tokyo = rowsOf(*model).at(1);
        QCOMPARE(tokyo.tag, (ZoneTag{"Day after", true}));
        QVERIFY(tokyo.isShifted);
        QVERIFY(tokyo.isNight);
        QCOMPARE(tokyo.segments.size(), 2);
        // Tokyo's midnight falls at 15:00 UTC: 1440 less the 540 minutes it is ahead is 900, where
        // the first date ends.
        QCOMPARE(tokyo.segments[0].toMap().value("end").toInt(), 900);
        QCOMPARE(tokyo.segments[1].toMap().value("label").toString(), QStringLiteral("19 Thu"));
        QCOMPARE(tokyo.bandLabel, QStringLiteral("Wednesday, Jun 18 and Thursday, Jun 19"));
        const ZoneRowItem home = rowsOf(*model).at(0);
        QCOMPARE(home.tag, (ZoneTag{"Base", false}));
        QCOMPARE(home.bandLabel, QStringLiteral("Wednesday, Jun 18"));
    }

    // New York sets its clocks back on 2 November 2025.
    void clockChangesWithinTwoWeeks_data() {
        // From 23 October to 2 November is 10 days, inside the two weeks; from 13 October it is 20
        // days, so no line is expected.
        QTest::addColumn<QString>("day");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("10 days before")
            << "2025-10-23" << QStringList{"Clocks change on Sun, Nov 2 (GMT-4 → GMT-5)"};
        QTest::newRow("20 days before") << "2025-10-13" << QStringList{};
    }
    void clockChangesWithinTwoWeeks() {
        QFETCH(QString, day);
        QFETCH(QStringList, lines);
        Scratch scratch;
        auto model = utcModel(scratch, day, {"America/New_York"}, 600);
        QCOMPARE(rowsOf(*model).at(1).changeLines, lines);
        // The line belongs to the place whose clocks change; the UTC base has no such change and
        // stays empty on both days.
        QVERIFY(rowsOf(*model).at(0).changeLines.isEmpty());
    }

    void theListSignalsOnlyRowsThatChanged() {
        Scratch scratch;
        auto model = utcModel(scratch, "2025-06-18", {"Asia/Tokyo", "America/New_York"}, 600);
        ZoneRowList list;
        // The tester checks the item model's contract at each signal. It is attached before the
        // places are set, so filling the list is checked as well.
        QAbstractItemModelTester tester(&list);
        list.setPlaces(model->places());
        list.setTexts(model->texts());
        QCOMPARE(list.count(), 3);
        // Both spies start after the list is filled, so they count only what the two edits below
        // cause.
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
        // Half an hour later all three rows show another time, the base included, and each sends
        // its own dataChanged without a reset.
        model->places()->setFocusMinute(630);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(reset.count(), 0);
        // Taking a place away changes the number of rows, which the list reports as one reset. New
        // York then moves up from row 2 to row 1.
        model->places()->removeZone("Asia/Tokyo");
        QCOMPARE(reset.count(), 1);
        QCOMPARE(list.data(list.index(1), ZoneRowList::CityRole).toString(),
                 QStringLiteral("New York"));
    }
};

DAYBROOK_TEST(ZoneRowsTest)
#include "ZoneRowsTest.moc"
