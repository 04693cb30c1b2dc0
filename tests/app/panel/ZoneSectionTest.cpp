/*
 * Checks the state behind the panel's zone section: the base place and its choices, the limits of
 * the time steps, the texts for skipped and repeated local times, and the copy text with its
 * formats. The state is reached in two ways from the same five parts of an AppModel. stateOf
 * computes it once for a fixed moment, while bindParts attaches a ZoneSectionModel whose getters
 * and stateChanged signal follow later edits, for tests that change the base, the occurrence or
 * the format. A section can be bound again to another model, which replaces the parts it had.
 */
#include <QtTest>

#include <memory>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "model/AppModel.h"
#include "panel/ZoneSectionModel.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

namespace {

// A model in the test's UTC on the given focus day, with the listed places and base.
std::unique_ptr<AppModel> utcModelWithBase(const Scratch& scratch, const QString& day,
                                           const QStringList& zones, int minute,
                                           const QString& base = {}) {
    auto test = makePlatform(scratch, utc(2025, 6, 18, 10));
    test.defaults->setText("demoToday", day);
    test.defaults->setTextList("timeZones", zones);
    auto model = std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
    // The minute is read in the base zone, so the two calls together settle the moment under test.
    // An empty base stands for the device's own zone, which is UTC here.
    model->places()->setFocusMinute(minute);
    model->places()->setBaseZoneID(base);
    return model;
}

// Hands over the same five parts that stateOf takes, so the live section and the one-off state
// rest on equal input.
void bindParts(ZoneSectionModel& section, const AppModel& model) {
    section.setPlaces(model.places());
    section.setDays(model.days());
    section.setTexts(model.texts());
    section.setNavigation(model.navigation());
    section.setCopyTexts(model.copyTexts());
}

// Needs no section object and no signals, which suits tests that look at a single moment and
// change nothing afterwards.
ZoneSectionState stateOf(const AppModel& model) {
    return ZoneSectionModel::stateOf(*model.places(), *model.days(), *model.texts(),
                                     *model.navigation(), *model.copyTexts());
}

}  // namespace

class ZoneSectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected texts use English names and the 12-hour clock, so the locale is fixed before
    // each test function and table row.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void thePlacesDecideBetweenCityAndPicker() {
        Scratch scratch;
        // With no other place listed there is nothing to pick from: the section names the device's
        // zone as the base and offers to add a place.
        auto alone = utcModelWithBase(scratch, "2025-06-18", {}, 600);
        ZoneSectionModel section;
        bindParts(section, *alone);
        QVERIFY(!section.hasPlacePicker());
        QVERIFY(section.showsAddPlace());
        QCOMPARE(section.baseCity(), QStringLiteral("Coordinated Universal Time"));

        Scratch other;
        auto listed =
            utcModelWithBase(other, "2025-06-18", {"Asia/Tokyo", "America/New_York"}, 600);
        // The same section object is bound a second time, so the checks below also show that
        // nothing of the first model's state remains.
        bindParts(section, *listed);
        // The first model's places are followed no longer.
        QSignalSpy stateChanged(&section, &ZoneSectionModel::stateChanged);
        alone->places()->setFocusMinute(700);
        QCOMPARE(stateChanged.count(), 0);
        QVERIFY(section.hasPlacePicker());
        QVERIFY(!section.showsAddPlace());
        // The choices start with the device's own place at index 0; the listed zones follow in
        // order, Tokyo at 1 and New York at 2.
        QCOMPARE(section.placeChoices().at(1).toMap().value("city").toString(),
                 QStringLiteral("Tokyo"));
        QCOMPARE(section.baseIndex(), 0);
        // The argument is an index into the choices, and the pick is written through to the
        // model's places as a zone ID. The note appears because the focus date is now read in a
        // zone other than the device's.
        section.chooseBase(2);
        QCOMPARE(listed->places()->baseZoneIDText(), QStringLiteral("America/New_York"));
        QCOMPARE(section.baseIndex(), 2);
        QVERIFY(section.showsInterpretationNote());
        QCOMPARE(section.interpretationNote(),
                 QStringLiteral("Wed, Jun 18 is read as a date in New York. Today and the day "
                                "counts stay in this device's time zone."));
        // Choosing this device's place again clears the base and the note.
        section.chooseBase(0);
        QVERIFY(listed->places()->baseZoneIDText().isEmpty());
        QVERIFY(!section.showsInterpretationNote());
    }

    // Only the very first minute blocks a step back: from 00:01 one is still allowed although a
    // single minute is left. Forward steps end at 23:45, minute 23 × 60 + 45 = 1425, and 1424 is
    // the last minute that still has one.
    void stepsStopAtTheDayEnds_data() {
        QTest::addColumn<int>("minute");
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<bool>("later");
        QTest::newRow("00:00") << 0 << false << true;
        QTest::newRow("00:01") << 1 << true << true;
        QTest::newRow("23:44") << 1424 << true << true;
        QTest::newRow("23:45") << 1425 << true << false;
    }
    void stepsStopAtTheDayEnds() {
        QFETCH(int, minute);
        QFETCH(bool, earlier);
        QFETCH(bool, later);
        Scratch scratch;
        auto model = utcModelWithBase(scratch, "2025-06-18", {}, minute);
        const ZoneSectionState state = stateOf(*model);
        QCOMPARE(state.canStepEarlier, earlier);
        QCOMPARE(state.canStepLater, later);
    }

    // New York skips 02:00 to 03:00 on 9 March 2025: the note explains it and nothing is
    // offered for copying.
    void aSkippedTimeExplainsItselfAndCopiesNothing() {
        Scratch scratch;
        // Minute 150 is 2:30, in the middle of the skipped hour from 120 to 180. New York has to
        // be the base and not just a listed place, because the focus time is read on the base's
        // clocks.
        auto model =
            utcModelWithBase(scratch, "2025-03-09", {"America/New_York"}, 150, "America/New_York");
        const ZoneSectionState state = stateOf(*model);
        QCOMPARE(state.clockState, QStringLiteral("missing"));
        QCOMPARE(state.missingExplanation,
                 QStringLiteral("In New York, clocks skip past 2:30\u202FAM on Sun, Mar 9. Move "
                                "the slider to another time."));
        // The block, the text and the formats are checked one by one, since each is a separate
        // field that could still hold a value for a time that does not exist.
        QVERIFY(!state.showsCopyBlock);
        QVERIFY(state.copyText.isEmpty());
        QVERIFY(state.formats.isEmpty());
    }

    // New York repeats 01:00 to 02:00 on 2 November 2025.
    void aRepeatedTimeOffersBothOffsets() {
        Scratch scratch;
        // Minute 90 is 1:30, which New York's clocks show twice: at GMT-4, which is 5:30 UTC, and
        // at GMT-5, which is 6:30 UTC. In Tokyo that is 14:30 or 15:30, so the choice changes the
        // other places' times too.
        auto model = utcModelWithBase(scratch, "2025-11-02", {"America/New_York", "Asia/Tokyo"}, 90,
                                      "America/New_York");
        ZoneSectionModel section;
        bindParts(section, *model);
        QCOMPARE(section.clockState(), QStringLiteral("repeated"));
        QCOMPARE(section.firstChoiceText(), QStringLiteral("First (GMT-4)"));
        QCOMPARE(section.secondChoiceText(), QStringLiteral("Second (GMT-5)"));
        // The first occurrence is what the section reads until told otherwise; its text is kept to
        // compare with the second one.
        const QString first = section.copyText();
        QVERIFY2(first.contains("Tokyo, GMT+9)"), qPrintable(first));
        // The change is made on the places, not on the section, so the new copy text also shows
        // that the bound section follows its model.
        model->places()->setReadsSecondOccurrence(true);
        QVERIFY(section.copyText() != first);
        QVERIFY2(section.copyText().contains("(New York, GMT-5)"), qPrintable(section.copyText()));
    }

    void theFormatChoiceNamesATimedFormat() {
        Scratch scratch;
        auto model = utcModelWithBase(scratch, "2025-06-18", {"Asia/Tokyo"}, 600);
        ZoneSectionModel section;
        bindParts(section, *model);
        QCOMPARE(section.formats().size(), 2);
        QCOMPARE(section.formatIndex(), 0);
        // Every entry is a sample line, never a name.
        QCOMPARE(section.formats().at(0).toMap().value("title").toString(),
                 QStringLiteral("Wed, Jun 18, 10:00\u202FAM"));
        const QString firstCopy = section.copyText();
        section.chooseFormat(1);
        QCOMPARE(section.formatIndex(), 1);
        // The chosen format reaches the copy text itself, and the other place must still be named
        // in it.
        QVERIFY(section.copyText() != firstCopy);
        QVERIFY2(section.copyText().contains("Tokyo"), qPrintable(section.copyText()));
        // Only indexes 0 and 1 exist here. An index past the end is ignored and leaves the earlier
        // choice in force.
        section.chooseFormat(7);
        QCOMPARE(section.formatIndex(), 1);
    }
};

DAYBROOK_TEST(ZoneSectionTest)
#include "ZoneSectionTest.moc"
