/*
 * Checks how the selection of an application model turns a focus day and an anchor into a range,
 * lists its days, counts its workdays and keeps a set of flagged days. Each test has its own
 * Scratch and a model whose clock is set to 2025-06-18 09:00 UTC, so the focus day starts at 18
 * June. The tests move the focus through the navigation, the anchor through the selection and the
 * holiday setting through the preferences. They then compare the results, the number of signals
 * and the JSON text left in the defaults.
 */
#include <QtTest>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "model/AppModel.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

namespace {

// The callback runs on the defaults before the model is constructed, so a test can plant values
// that the model finds at start. It has to come before the platform is moved into the model.
std::unique_ptr<AppModel> startRangeModel(const Scratch& scratch,
                                          const std::function<void(Defaults&)>& prepare = {}) {
    auto test = makePlatform(scratch, utc(2025, 6, 18, 9));
    if (prepare) {
        prepare(*test.defaults);
    }
    return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
}

// Turns days into ISO texts in the order given, without sorting, so a comparison also checks the
// order of the list.
std::vector<std::string> dayTexts(const std::vector<DayKey>& days) {
    std::vector<std::string> texts;
    for (const DayKey& day : days) {
        texts.push_back(day.description());
    }
    return texts;
}

// Reads the raw stored bytes instead of asking the selection, so a test can tell what was written
// from what is merely held in memory. A missing key gives nullopt, which differs from a stored
// empty set.
std::optional<std::string> storedFlags(const AppModel& model) {
    const std::optional<QByteArray> data = model.defaults().data("flaggedDays");
    return data ? std::optional(data->toStdString()) : std::nullopt;
}

}  // namespace

class AppModelRangeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The default locale belongs
    // to the whole process, so it is set again every time.
    void init() { QLocale::setDefault(QLocale("en_US")); }
    void cleanup() { QLocale::setDefault(QLocale("en_US")); }

    // The anchor on the focus day is no range; either order of the ends gives the same one.
    void selectedRange() {
        Scratch scratch;
        // The Scratch is declared before the model here and in the other tests, so it is destroyed
        // after the model that uses its data folder.
        auto model = startRangeModel(scratch);
        QVERIFY(!model->selection()->selectedRange());
        model->selection()->setRangeAnchor(model->navigation()->focusDate());
        QVERIFY(!model->selection()->selectedRange());
        QVERIFY(model->selection()->selectedDays(false).empty());
        model->selection()->setRangeAnchor(DayKey(2025, 6, 20));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // argument.
        QVERIFY((model->selection()->selectedRange() ==
                 Selection::DateRange{DayKey(2025, 6, 18), DayKey(2025, 6, 20)}));
        QSignalSpy range(model.get()->selection(), &Selection::selectedRangeChanged);
        // The focus jumps from 18 to 25 June, past the anchor on 20 June. The anchor was the end
        // of the range and becomes its start, and the swap is announced by a single signal.
        model->navigation()->select(DayKey(2025, 6, 25), true);
        QCOMPARE(range.size(), 1);
        QVERIFY((model->selection()->selectedRange() ==
                 Selection::DateRange{DayKey(2025, 6, 20), DayKey(2025, 6, 25)}));
    }

    // At most 366 days are listed; a longer range lists none, but still counts.
    void longRangesListNothing_data() {
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<int>("listed");
        // Both ends count: from 2025-06-18 to 2026-06-18 is 365 days apart and so 366 days listed.
        // One day more would be 367 and lists none.
        QTest::newRow("365 days apart") << "2026-06-18" << 366;
        QTest::newRow("366 days apart") << "2026-06-19" << 0;
        // An anchor before the focus day meets the same limit: 2024-06-17 is 366 days back, as 29
        // February 2024 lies before it.
        QTest::newRow("366 days before") << "2024-06-17" << 0;
    }

    void longRangesListNothing() {
        QFETCH(QString, anchor);
        QFETCH(int, listed);
        Scratch scratch;
        auto model = startRangeModel(scratch);
        model->selection()->setRangeAnchorKey(anchor);
        QCOMPARE(int(model->selection()->selectedDays(false).size()), listed);
        // The workday list is empty exactly when the full list is, so the limit applies to both
        // forms.
        QCOMPARE(model->selection()->selectedDays(true).empty(), listed == 0);
        // The distance is still computed when nothing is listed. The absolute value is needed
        // because the anchor may lie on either side of the focus day.
        QVERIFY(std::abs(model->selection()
                             ->daySpan(model->navigation()->focusDate(),
                                       *model->selection()->rangeAnchor())
                             .days) >= 365);
    }

    void workingDaysLeaveOutWeekendsAndHolidays() {
        Scratch scratch;
        // Holidays have to be shown for Marine Day to be left out; the end of this test hides them
        // and gets the day back.
        auto model = startRangeModel(
            scratch, [](Defaults& defaults) { defaults.setBool("showsHolidays", true); });
        // 2025-07-19 (Sat) to 2025-07-23 (Wed); 21 July is Marine Day.
        model->navigation()->selectDay("2025-07-19");
        model->selection()->setRangeAnchorKey("2025-07-23");
        QCOMPARE(dayTexts(model->selection()->selectedDays(true)),
                 (std::vector<std::string>{"2025-07-22", "2025-07-23"}));
        // The unfiltered list keeps the weekend and the holiday: 19, 20, 21, 22 and 23 July.
        QCOMPARE(model->selection()->selectedDays(false).size(), 5u);
        QVERIFY(!model->selection()->isWorkdayKey("2025-07-21"));
        QVERIFY(!model->selection()->isWorkdayKey("2025-07-20"));
        QVERIFY(model->selection()->isWorkdayKey("2025-07-22"));
        QCOMPARE(model->selection()->selectedDayKeys(true),
                 QStringList({"2025-07-22", "2025-07-23"}));
        const QVariantMap span = model->selection()->selectedSpan();
        // The span measures the distance between the ends, 23 - 19 = 4, while the list above has 5
        // days because it includes both.
        QCOMPARE(span.value("days").toInt(), 4);
        // Of the five days, 19 and 20 July are a weekend and 21 July is a holiday on a Monday,
        // which leaves 22 and 23 July.
        QCOMPARE(span.value("weekdays").toInt(), 2);
        QCOMPARE(span.value("excludedHolidays").toInt(), 1);
        QSignalSpy spans(model.get()->selection(), &Selection::selectedSpanChanged);
        // Hiding holidays turns 21 July into a workday, so the weekdays go from 2 to 3. The span
        // has to announce this although neither end of the range moved.
        model->preferences()->setShowsHolidays(false);
        QVERIFY(model->selection()->isWorkdayKey("2025-07-21"));
        QCOMPARE(spans.size(), 1);
        QCOMPARE(model->selection()->selectedSpan().value("weekdays").toInt(), 3);
    }

    // The count includes the start day and its sign gives the direction, so 1 and -1 both give
    // just 18 June. With -3 the list still ascends and ends on the start day.
    void consecutiveDaysAscend_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("days");
        QTest::newRow("none") << 0 << QStringList{};
        QTest::newRow("one") << 1 << QStringList{"2025-06-18"};
        QTest::newRow("minus one") << -1 << QStringList{"2025-06-18"};
        QTest::newRow("three") << 3 << QStringList{"2025-06-18", "2025-06-19", "2025-06-20"};
        QTest::newRow("minus three") << -3 << QStringList{"2025-06-16", "2025-06-17", "2025-06-18"};
    }

    void consecutiveDaysAscend() {
        QFETCH(int, count);
        QFETCH(QStringList, days);
        Scratch scratch;
        auto model = startRangeModel(scratch);
        QStringList texts;
        for (const std::string& day :
             dayTexts(model->selection()->days(DayKey(2025, 6, 18), count))) {
            texts << QString::fromStdString(day);
        }
        QCOMPARE(texts, days);
        // The variant taking and returning text keys has to agree with the one using DayKey.
        QCOMPARE(model->selection()->daysFrom("2025-06-18", count), days);
    }

    // The rows sit on both sides of each edge: 1955 and 2027 are the first and last years covered.
    void beyondTheHolidayTable_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("beyond");
        QTest::newRow("1954") << 1954 << true;
        QTest::newRow("1955") << 1955 << false;
        QTest::newRow("2027") << 2027 << false;
        QTest::newRow("2028") << 2028 << true;
    }

    void beyondTheHolidayTable() {
        QFETCH(int, year);
        QFETCH(bool, beyond);
        Scratch scratch;
        auto model = startRangeModel(scratch);
        const DayKey date(year, 12, 31);
        model->preferences()->setShowsHolidays(true);
        QCOMPARE(model->selection()->isBeyondHolidayTable(date), beyond);
        // With holidays hidden no date counts as beyond the table, not even in 1954 or 2028.
        model->preferences()->setShowsHolidays(false);
        QCOMPARE(model->selection()->isBeyondHolidayTable(date), false);
    }

    // Every flag operation is one change and writes the whole set, also when it changed
    // nothing.
    void flagOperationsNotifyOnceAndWrite() {
        Scratch scratch;
        auto model = startRangeModel(scratch);
        QSignalSpy flags(model.get()->selection(), &Selection::flagsChanged);
        // Flagging no days still emits the signal and writes an empty set, where before nothing
        // need have been stored.
        model->selection()->flag({});
        QCOMPARE(flags.size(), 1);
        QCOMPARE(storedFlags(*model), R"({"days":[],"version":1})");

        // The days come unsorted and with 4 July twice; the set keeps two days and lists them in
        // ascending order.
        model->selection()->flag({DayKey(2025, 7, 4), DayKey(2025, 6, 20), DayKey(2025, 7, 4)});
        QCOMPARE(flags.size(), 2);
        QCOMPARE(model->selection()->flags().count(), 2u);
        QCOMPARE(model->selection()->flaggedDayKeys(), QStringList({"2025-06-20", "2025-07-04"}));
        QCOMPARE(dayTexts(model->selection()->flaggedDates()),
                 (std::vector<std::string>{"2025-06-20", "2025-07-04"}));

        // 20 June is flagged, so the toggle removes it. The next call unflags a day that was never
        // in the set, and still brings the signal count from 2 to 4.
        model->selection()->toggleFlagDay("2025-06-20");
        model->selection()->unflag({DayKey(2025, 1, 1)});
        QCOMPARE(flags.size(), 4);
        QCOMPARE(storedFlags(*model), R"({"days":["2025-07-04"],"version":1})");
        model->selection()->clearFlags();
        model->selection()->clearFlags();
        QCOMPARE(flags.size(), 6);
        QCOMPARE(storedFlags(*model), R"({"days":[],"version":1})");
    }

    // Flags staged for a demonstration change on screen but never reach the store.
    void stagedFlagsAreNotWritten() {
        Scratch scratch;
        // Both keys are set before the model starts. The staged day replaces the stored one on
        // screen, so 2025-01-02 is not among the flagged days below.
        auto model = startRangeModel(scratch, [](Defaults& defaults) {
            defaults.setData("flaggedDays", R"({"days":["2025-01-02"],"version":1})");
            defaults.setText("demoFlags", "2025-07-01");
        });
        QVERIFY(!model->selection()->persistsFlags());
        QSignalSpy flags(model.get()->selection(), &Selection::flagsChanged);
        model->selection()->toggleFlagDay("2025-07-02");
        QCOMPARE(flags.size(), 1);
        QCOMPARE(model->selection()->flaggedDayKeys(), QStringList({"2025-07-01", "2025-07-02"}));
        QCOMPARE(storedFlags(*model), R"({"days":["2025-01-02"],"version":1})");
    }

    void flagsStick() {
        Scratch scratch;
        {
            auto model = startRangeModel(scratch);
            model->navigation()->selectDay("2025-06-20");
            model->selection()->setRangeAnchorKey("2025-06-23");
            // The range runs from Friday 20 June to Monday 23 June. Passing true takes workdays
            // only, so the weekend between them stays unflagged.
            model->selection()->flagSelectedDays(true);
            QCOMPARE(model->selection()->flaggedDayKeys(),
                     QStringList({"2025-06-20", "2025-06-23"}));
            // The defaults are synced before the first model goes, so that the second one, built
            // on the same Scratch, can read the flags back.
            model->defaults().sync();
        }
        auto restarted = startRangeModel(scratch);
        QVERIFY(restarted->selection()->isFlagged("2025-06-23"));
        QCOMPARE(restarted->selection()->flags().count(), 2u);
    }
};

DAYBROOK_TEST(AppModelRangeTest)
#include "AppModelRangeTest.moc"
