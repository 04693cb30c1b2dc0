#include <QtTest>

#include <random>

#include "TestRegistration.h"
#include "events/EventHubDayLists.h"
#include "events/EventHubSupport.h"
#include "events/TextOrder.h"

using namespace daybrook;
using namespace daybrook::eventhub;

namespace {

const Occurrence::DayRange kDayListsWindow{DayKey(2025, 6, 1), DayKey(2025, 6, 10)};

// A calendar's occurrences on few days with few starts and titles, so that many compare
// equal and the order they were added in decides.
std::vector<Occurrence> randomDayListOccurrences(std::mt19937& random,
                                                 const std::string& calendar) {
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<Occurrence> occurrences(static_cast<std::size_t>(pick(0, 40)));
    int number = 0;
    for (Occurrence& occurrence : occurrences) {
        occurrence.id = calendar + "|" + std::to_string(number++);
        occurrence.calendarID = calendar;
        occurrence.title = "T" + std::to_string(pick(0, 2));
        occurrence.isAllDay = pick(0, 4) == 0;
        const DayKey first = kDayListsWindow.first.adding(pick(-2, 11));
        occurrence.days = {first, first.adding(pick(0, 3) == 0 ? pick(1, 3) : 0)};
        if (!occurrence.isAllDay) {
            occurrence.start = 1000.0 * pick(0, 3);
        }
    }
    return occurrences;
}

}  // namespace

class EventHubDayListsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Lists made and sorted on a worker and moved in give the same day lists, in the same
    // order, as every calendar's occurrences added one by one and sorted together.
    void sortedListsAddedWholeSortAsTheirOccurrences() {
        const unsigned seed = std::random_device()();
        std::mt19937 random(seed);
        const LocalizedStandardOrder order;
        for (int round = 0; round < 2000; ++round) {
            DayLists plain(kDayListsWindow);
            DayLists mixed(kDayListsWindow);
            const int calendars = std::uniform_int_distribution<int>(1, 4)(random);
            for (int calendar = 0; calendar < calendars; ++calendar) {
                std::vector<Occurrence> occurrences =
                    randomDayListOccurrences(random, "c" + std::to_string(calendar));
                plain.add(occurrences);
                if (std::bernoulli_distribution(0.5)(random)) {
                    mixed.add(DayLists::sortedDays(kDayListsWindow,
                                                   Expanded{occurrences, {}, false}, order));
                } else {
                    mixed.add(std::move(occurrences));
                }
            }
            QVERIFY2(std::move(mixed).sorted(order) == std::move(plain).sorted(order),
                     qPrintable(QString("seed %1, round %2").arg(seed).arg(round)));
        }
    }

    // A reload that keeps some calendars' occurrences where the day lists hold them and adds
    // the others afresh gives the same day lists, in the same order, as all of them sorted
    // together; it says the lists changed exactly when they differ.
    void keptCalendarsMergeAsAllSortedTogether() {
        const unsigned seed = std::random_device()();
        std::mt19937 random(seed);
        const LocalizedStandardOrder order;
        for (int round = 0; round < 2000; ++round) {
            const int calendars = std::uniform_int_distribution<int>(1, 4)(random);
            std::vector<std::vector<Occurrence>> before;
            KeptCalendars kept;
            for (int calendar = 0; calendar < calendars; ++calendar) {
                const std::string id = "c" + std::to_string(calendar);
                before.push_back(randomDayListOccurrences(random, id));
                kept.places.emplace(id, static_cast<std::size_t>(calendar));
            }
            DayLists previousLists(kDayListsWindow);
            for (const auto& occurrences : before) {
                previousLists.add(occurrences);
            }
            std::vector<std::vector<Occurrence>> previous =
                std::move(previousLists).sortedDays(order);
            // Each calendar is kept, changed, or the same again without being kept.
            DayLists expected(kDayListsWindow);
            DayLists fresh(kDayListsWindow);
            for (int calendar = 0; calendar < calendars; ++calendar) {
                const std::string id = "c" + std::to_string(calendar);
                const int fate = std::uniform_int_distribution<int>(0, 2)(random);
                std::vector<Occurrence> after =
                    fate == 1 ? randomDayListOccurrences(random, id) : before[calendar];
                if (fate == 0) {
                    kept.ids.insert(id);
                } else {
                    fresh.add(after);
                }
                expected.add(std::move(after));
            }
            const std::vector<std::vector<Occurrence>> wanted =
                std::move(expected).sortedDays(order);
            std::vector<std::vector<Occurrence>> added = std::move(fresh).sortedDays(order);
            for (std::size_t day = 0; day < wanted.size(); ++day) {
                const std::vector<Occurrence> was = previous[day];
                bool changed = false;
                const std::vector<Occurrence> made =
                    DayLists::merged(previous[day], std::move(added[day]), kept, order, changed);
                const QString where =
                    QString("seed %1, round %2, day %3").arg(seed).arg(round).arg(day);
                QVERIFY2(made == wanted[day], qPrintable(where));
                QVERIFY2(changed == (made != was), qPrintable(where));
            }
        }
    }

    // What the day limit left out is kept by calendar and by day, inside the window only.
    void leftOutAddsUpByCalendar() {
        DayLists lists(kDayListsWindow);
        lists.addLeftOut("a", {{DayKey(2025, 6, 2), 3}, {DayKey(2025, 5, 30), 9}});
        lists.addLeftOut("b", {{DayKey(2025, 6, 2), 4}});
        lists.addLeftOut("a", {{DayKey(2025, 6, 2), 1}});
        lists.addLeftOut("c", {{DayKey(2025, 6, 11), 1}});
        const std::map<std::string, LeftOutDays, std::less<>> expected{
            {"a", {{DayKey(2025, 6, 2), 4}}}, {"b", {{DayKey(2025, 6, 2), 4}}}};
        QCOMPARE(lists.takeLeftOut(), expected);
    }
};

DAYBROOK_GUILESS_TEST(EventHubDayListsTest)
#include "EventHubDayListsTest.moc"
