/*
 * Times the model's text work: the copy rows of a day, the rows of its places, and a day's short
 * date with its label lines. One AppModel, filled with copy locales, formats, zones and days off
 * in a temporary folder, is built on first use and shared by the benchmarks, which then only ask
 * it for results. The filling ends with a check of the counts, since the timings depend on how
 * much the model holds.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include <QTemporaryDir>

#include "StartUpData.h"
#include "days/ZoneList.h"
#include "model/AppModel.h"
#include "model/CopyTexts.h"
#include "model/DayTexts.h"
#include "model/Navigation.h"
#include "model/Places.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"

using namespace daybrook;

namespace {

// A model with eight copy languages, the eight presets and twenty patterns, five places
// besides the device's, holidays shown and a days-off calendar with an entry on the day.
class ModelTextsFixture {
public:
    ModelTextsFixture() {
        AppPlatform platform = bench::platformIn(folder_.path(), bench::kNow);
        // Has to be set before the platform is moved into the model below.
        platform.defaults->setBool("showsHolidays", true);
        model_ = std::make_unique<AppModel>(std::move(platform), folder_.filePath("data"));
        for (const char* locale :
             {"ja_JP", "en_GB", "fr_FR", "de_DE", "es_ES", "it_IT", "ko_KR", "zh_Hans_CN"}) {
            model_->copyTexts()->addCopyLocale(locale);
        }
        const char* patterns[] = {"yyyy/MM/dd", "d MMM y",    "EEEE",    "MM-dd",       "y年M月d日",
                                  "dd.MM.yyyy", "EEE d",      "MMMM y",  "d/M",         "yy-MM-dd",
                                  "QQQ y",      "w 'week' y", "D",       "MMM d, EEEE", "LLLL",
                                  "d MMMM",     "y-'W'ww",    "EEEEE d", "M/d/yy",      "G y"};
        for (const char* pattern : patterns) {
            // No existing format is passed, so each pattern is expected to add one: 20 here and
            // the 8 presets make the 28 checked below.
            model_->copyTexts()->saveCopyFormat(std::nullopt, pattern);
        }
        for (const char* zone : {"Asia/Tokyo", "America/New_York", "Europe/Berlin",
                                 "Australia/Sydney", "Pacific/Kiritimati"}) {
            model_->places()->addZone(zone);
        }
        model_->daysOff()->addDayOff("Family day");
        // The focus moves before the second addDayOff, and the check below reads the labels of the
        // focused day. BM_ShortDateAndLabelsOfADay asks about this same date, so the two must
        // change together.
        model_->navigation()->selectDay("2025-01-13");
        model_->daysOff()->addDayOff("");
        // The counts are exact, so an entry that was refused or merged with another ends the
        // program instead of quietly making the work lighter. Six places are the five zones and
        // the device's own.
        if (model_->copyTexts()->selectedCopyLocales().size() != 8 ||
            model_->copyTexts()->copyFormats().formats().size() != 28 ||
            model_->places()->zoneRows().size() != 6 ||
            model_->daysOff()->dayLabelLines(model_->navigation()->focusDate()).size() != 2) {
            qFatal("the benchmark's model is not as described");
        }
    }

    AppModel& model() { return *model_; }

private:
    // Declared first so that it outlives model_, which has its data folder in here.
    QTemporaryDir folder_;
    std::unique_ptr<AppModel> model_;
};

ModelTextsFixture& modelTextsFixture() {
    static ModelTextsFixture shared;
    return shared;
}

void BM_CopyRowsOfADay(benchmark::State& state) {
    AppModel& model = modelTextsFixture().model();
    for (auto _ : state) {
        // Asks for today, not the January day the fixture focused; looking today up is part of the
        // time.
        benchmark::DoNotOptimize(model.copyTexts()->copyRows(model.days()->today()));
    }
}
BENCHMARK(BM_CopyRowsOfADay)->Unit(benchmark::kMillisecond);

void BM_ZoneRowsOfSixPlaces(benchmark::State& state) {
    AppModel& model = modelTextsFixture().model();
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.places()->zoneRows());
    }
}
BENCHMARK(BM_ZoneRowsOfSixPlaces)->Unit(benchmark::kMicrosecond);

// What a month view asks of each of its 42 days: the short date and the label lines, here
// on Coming of Age Day 2025 with a day off of the user's.
void BM_ShortDateAndLabelsOfADay(benchmark::State& state) {
    AppModel& model = modelTextsFixture().model();
    const DayKey day(2025, 1, 13);
    // One call ahead of the loop keeps whatever only a first call costs out of the timing. The
    // fixture's check has already asked for this day's label lines once.
    model.texts()->shortDateText(day);
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.texts()->shortDateText(day));
        benchmark::DoNotOptimize(model.daysOff()->dayLabelLines(day));
    }
}
BENCHMARK(BM_ShortDateAndLabelsOfADay)->Unit(benchmark::kMicrosecond);

}  // namespace
