#include <algorithm>
#include <random>
#include <vector>

#include <QtTest>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "events/DayCache.h"

using namespace daybrook;
using daybrook::testing::utc;

// The remembered days agree with the calendar's own reckoning at every instant, about clock
// changes too: days of 23 and 25 hours, a day that begins at one in the morning, a day a
// zone skipped.
class DayCacheTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void agreesWithTheCalendar_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<int>("year");
        QTest::newRow("clocks changed at night") << "Europe/Paris" << 2025;
        QTest::newRow("clocks changed at midnight") << "America/Sao_Paulo" << 2017;
        QTest::newRow("a day skipped") << "Pacific/Apia" << 2011;
        QTest::newRow("half an hour from UTC") << "Asia/Kolkata" << 2025;
        QTest::newRow("UTC") << "UTC" << 2025;
    }

    void agreesWithTheCalendar() {
        QFETCH(QString, zone);
        QFETCH(int, year);
        const std::optional<Zone> named = Zone::named(zone.toStdString());
        QVERIFY(named);
        const Calendar calendar(*named);
        const Calendar utcCalendar;
        const unsigned seed = std::random_device()();
        std::mt19937 random(seed);
        // Every hour of the year and a second either side of it, first in their order (as a
        // day's spans are learnt one after the other), then shuffled.
        const Instant first = utc(year, 1, 1) - 86400000.0;
        std::vector<Instant> instants;
        for (int64_t hour = 0; hour < 368 * 24; ++hour) {
            for (const int second : {-1, 0, 1}) {
                instants.push_back(first + static_cast<Instant>(hour) * 3600000.0 +
                                   static_cast<Instant>(second) * 1000.0);
            }
        }
        for (const bool shuffled : {false, true}) {
            if (shuffled) {
                std::shuffle(instants.begin(), instants.end(), random);
            }
            DayCache cache;
            for (std::size_t index = 0; index < instants.size(); ++index) {
                const Calendar& in = index % 4 == 3 ? utcCalendar : calendar;
                const DayKey expected(instants[index], in);
                const DayKey found = cache.dayOf(instants[index], in);
                QVERIFY2(found == expected,
                         qPrintable(QString("seed %1, %2: %3 gave %4, not %5")
                                        .arg(seed)
                                        .arg(shuffled ? "shuffled" : "in order")
                                        .arg(instants[index], 0, 'f', 0)
                                        .arg(QString::fromStdString(found.description()))
                                        .arg(QString::fromStdString(expected.description()))));
            }
        }
    }
};

DAYBROOK_GUILESS_TEST(DayCacheTest)
#include "DayCacheTest.moc"
