/*
 * Makes a repeatable mix of recurrence rules and counts the days a rule gives in a fixed window.
 * generatedSeries draws from one seeded generator and takes five kinds of rule in turn. A series
 * with UNTIL also carries that day separately, because expandedDayCount hands it to the expansion
 * as a stop test.
 */
#include "GeneratedSeries.h"

#include <cstdint>
#include <random>

namespace daybrook {
namespace {

std::string twoDigits(int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string untilText(const DayKey& day) {
    return std::to_string(day.year()) + twoDigits(day.month()) + twoDigits(day.day()) + "T235959Z";
}

}  // namespace

std::vector<GeneratedSeries> generatedSeries(std::size_t number) {
    static const char* const kWeekdaySets[] = {"MO", "MO,WE,FR", "TU,TH", "SA,SU",
                                               "MO,TU,WE,TH,FR"};
    static const char* const kNth[] = {"1MO", "2TU", "3WE", "4TH", "-1FR", "-1SU"};
    static const char* const kMonthDays[] = {"1", "15", "-1", "1,15", "10,20,30"};
    std::mt19937 random(20250101);
    // Both bounds are inclusive, so for an array the upper one is its last index. Each call
    // advances the shared generator: an added draw changes the series after it.
    const auto pick = [&random](int64_t lowest, int64_t highest) {
        return std::uniform_int_distribution<int64_t>(lowest, highest)(random);
    };
    std::vector<GeneratedSeries> series;
    for (std::size_t i = 0; i < number; ++i) {
        // The latest possible start is 2024-12-29, so each series begins before the window does.
        const DayKey start = DayKey(2015, 1, 1).adding(pick(0, 3650));
        GeneratedSeries one{"", start, std::nullopt};
        switch (i % 5) {
            case 0:
                one.text = "FREQ=WEEKLY;BYDAY=" + std::string(kWeekdaySets[pick(0, 4)]) +
                           ";COUNT=" + std::to_string(pick(10, 800));
                break;
            case 1:
                one.text = "FREQ=MONTHLY;INTERVAL=" + std::to_string(pick(1, 3)) +
                           ";BYDAY=" + kNth[pick(0, 5)];
                break;
            case 2:
                one.text = "FREQ=MONTHLY;BYMONTHDAY=" + std::string(kMonthDays[pick(0, 4)]);
                break;
            case 3:
                // The last day falls between 2024-06-01 and 2027-02-26. A draw below 214 ends the
                // series before 2025, which leaves it no days in the window.
                one.lastDay = DayKey(2024, 6, 1).adding(pick(0, 1000));
                one.text = "FREQ=DAILY;INTERVAL=" + std::to_string(pick(1, 4)) +
                           ";UNTIL=" + untilText(*one.lastDay);
                break;
            default:
                one.text = pick(0, 1) ? "FREQ=YEARLY" : "FREQ=YEARLY;BYMONTH=3,9;BYDAY=-1SU";
                break;
        }
        series.push_back(one);
    }
    return series;
}

RecurrenceRule::Window generatedSeriesWindow() {
    // The end, 360 days after the start, is 27 December 2025.
    return {DayKey(2025, 1, 1), DayKey(2025, 1, 1).adding(360)};
}

// rule must be the one read from series.text, as the start and the end test come from series.
std::size_t expandedDayCount(const RecurrenceRule& rule, const GeneratedSeries& series) {
    const RecurrenceRule::Window window = generatedSeriesWindow();
    if (!series.lastDay) {
        return rule.days(series.start, window, generatedSeriesLimit).size();
    }
    const DayKey last = *series.lastDay;
    // The test is strict, so a start on the last day itself still counts.
    return rule
        .days(series.start, window, generatedSeriesLimit,
              [last](const DayKey& day) { return day > last; })
        .size();
}

}  // namespace daybrook
