/*
 * Builds numbered random series, applies the user's edit to each the way its kind demands, and
 * collects faults from two checks on the written texts: what libical reads from them, and whether
 * they read back to the same bytes. Cases depend on their number alone, so a failure message can
 * name the one to run again. Both checks work on encoded text, not on the calendar objects in
 * memory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SeriesCases.h"
#include "core/CoreTestSupport.h"
#include "ics/EventCalendar.h"
#include "ics/SeriesSplit.h"

namespace daybrook {
namespace {

// An empty variable counts as unset. Text that does not start with a number makes std::stoull
// throw, which fails the test.
uint64_t numberFromEnvironment(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::stoull(text) : fallback;
}

// The texts written after the edit: the series split in its own calendar (edited whole from
// its first day, as the stores do), or ended there and continued in another one.
std::vector<std::string> splitInCalendars(const SeriesCase& series) {
    EventCalendarLoad load = EventCalendar::read(series.text);
    EventCalendar& calendar = *load.calendar();
    const CalendarItem edited = series.edited(*calendar.item(series.uid));
    const CalendarItem& stored = *calendar.item(series.uid);
    // A change of calendar goes to the last branch even from the first day, because it has to
    // write two calendars.
    if (series.edit != SeriesCase::Edit::calendar && series.splitDay == series.firstDay) {
        calendar.upsert(SeriesSplit::editedFrom(stored, series.splitDay, edited), kNow);
        return {calendar.encoded()};
    }
    if (series.edit != SeriesCase::Edit::calendar) {
        calendar.splitSeries(series.uid, series.splitDay, edited, kNow);
        return {calendar.encoded()};
    }
    EventCalendar other("Other", EventColor::defaultCalendar());
    // The parts are taken while the stored series is still whole, before endSeries cuts it. Only
    // the later part is used here; the earlier one is what endSeries leaves in the first calendar.
    SeriesSplit parts = SeriesSplit::of(*calendar.item(series.uid), series.splitDay, edited, kNow);
    calendar.endSeries(series.uid, series.splitDay, kNow);
    other.upsert(std::move(parts.later), kNow);
    return {calendar.encoded(), other.encoded()};
}

std::vector<std::string> readBackFaults(const std::vector<std::string>& texts) {
    std::vector<std::string> faults;
    for (const std::string& text : texts) {
        EventCalendarLoad load = EventCalendar::read(text);
        if (!load.calendar() || load.calendar()->encoded() != text) {
            faults.push_back("the written bytes do not read back the same");
        }
    }
    return faults;
}

// Replay one case with DAYBROOK_SERIES_SEED=<its number> DAYBROOK_SERIES_CASES=1.
TEST(SeriesSplitRandom, EverySplitKeepsWhatTheUserDid) {
    const uint64_t seed = numberFromEnvironment("DAYBROOK_SERIES_SEED", 20261217);
    const uint64_t cases = numberFromEnvironment("DAYBROOK_SERIES_CASES", 3000);
    int failed = 0;
    // The default run covers numbers 20261217 to 20264216 and stops early at the fifth failing
    // case, which keeps the output readable.
    for (uint64_t number = seed; number < seed + cases && failed < 5; ++number) {
        const SeriesCase series = SeriesCase::make(number);
        const std::vector<std::string> after = splitInCalendars(series);
        std::vector<std::string> faults = splitFaults(series, after);
        const std::vector<std::string> readBack = readBackFaults(after);
        faults.insert(faults.end(), readBack.begin(), readBack.end());
        if (!faults.empty()) {
            ++failed;
            std::string message = "replay with DAYBROOK_SERIES_SEED=" + std::to_string(number) +
                                  " DAYBROOK_SERIES_CASES=1\n" + series.description() + "\n";
            for (const std::string& fault : faults) {
                message += fault + "\n";
            }
            for (const std::string& text : after) {
                message += "--- written\n" + text;
            }
            ADD_FAILURE() << message;
        }
    }
}

}  // namespace
}  // namespace daybrook
