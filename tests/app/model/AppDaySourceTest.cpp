/*
 * Builds an AppDaySource over the parts of a running AppModel and checks that it gives the same
 * days and texts as those parts. Each row sets the zone, starts the model at one fixed instant and
 * reads today from the source, then moves the focus and the range anchor through the model and
 * reads them back through the source. The zone has to be set before the model starts, and cleanup
 * puts it back for the next row.
 */
#include <QtTest>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "model/AppDaySource.h"
#include "model/AppModel.h"

using namespace daybrook;
using daybrook::testing::Scratch;
using daybrook::testing::startTestModel;
using daybrook::testing::useZone;
using daybrook::testing::utc;

namespace {

// The source reads the model's own parts and keeps no copy of their state: a day selected later
// through the model shows in a source made before. The model therefore has to outlive the source.
AppDaySource::Parts partsOf(const AppModel& model) {
    return {model.days(),      model.preferences(), model.navigation(),
            model.selection(), model.panel(),       model.daysOff(),
            model.texts(),     model.events(),      model.weather()};
}

QString textOf(const DayKey& day) {
    return QString::fromStdString(day.description());
}

}  // namespace

// The views read their days from the parts through the source: each answer must name the
// calendar's day, which lies a day either side of the UTC day far from Greenwich.
class AppDaySourceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }
    void cleanup() {
        QLocale::setDefault(QLocale("en_US"));
        useZone("UTC");
    }

    void daysOfTheCalendarsZone_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("today");
        QTest::newRow("UTC") << "UTC"
                             << "2025-06-18";
        QTest::newRow("a day ahead") << "Pacific/Kiritimati"
                                     << "2025-06-19";
        QTest::newRow("a day behind") << "Pacific/Pago_Pago"
                                      << "2025-06-17";
    }

    void daysOfTheCalendarsZone() {
        QFETCH(QString, zone);
        QFETCH(QString, today);
        // At 10:30 UTC on 18 June it is 00:30 on the 19th in Kiritimati (UTC+14) and 23:30 on the
        // 17th in Pago Pago (UTC-11), so one instant gives three different days.
        useZone(zone.toUtf8().constData());
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 10, 30));
        const AppDaySource source(partsOf(*model));
        const DayKey todayKey = *DayKey::parse(today.toStdString());
        QCOMPARE(source.today(), todayKey);
        QCOMPARE(source.focusDate(), todayKey);
        QVERIFY(!source.rangeAnchor());
        QVERIFY(!source.selectedRange());

        // In the UTC row the anchor is 17 June and the focus 20 June. The first of the day counts
        // is then 3, the steps between the two ends, not the 4 days they enclose.
        const DayKey focus = todayKey.adding(2);
        const DayKey anchor = todayKey.adding(-1);
        model->navigation()->selectDay(textOf(focus));
        model->selection()->setRangeAnchorKey(textOf(anchor));
        QCOMPARE(source.focusDate(), focus);
        QCOMPARE(source.rangeAnchor(), std::optional(anchor));
        QVERIFY((source.selectedRange() == std::pair{anchor, focus}));
        QCOMPARE(source.dayCounts(anchor, focus).first, int64_t{3});

        QCOMPARE(source.relativeDayText(todayKey), model->texts()->relativeDayText(today));
        QCOMPARE(source.fullDateText(focus), model->texts()->fullDateText(textOf(focus)));
        QCOMPARE(source.dayMonthText(focus), model->texts()->dayMonthText(textOf(focus)));
        // Seven days in a row hold each weekday once, so both workdays and weekend days are
        // compared.
        for (int offset = 0; offset < 7; ++offset) {
            const DayKey day = todayKey.adding(offset);
            QCOMPARE(source.isWorkday(day), model->selection()->isWorkdayKey(textOf(day)));
        }
    }
};

DAYBROOK_TEST(AppDaySourceTest)
#include "AppDaySourceTest.moc"
