/*
 * Times how the zone and copy sections follow the application model, once for a slider move and
 * once for a change of day. Both benchmarks share one fixture, made on first use, whose setters
 * tie the section models to the same AppModel. The slider benchmark changes the model and lets its
 * listeners follow, while the copy benchmark sets the date on the rows directly.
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
#include "panel/CopySectionModel.h"
#include "panel/ZoneRowList.h"
#include "panel/ZoneSectionModel.h"

using namespace daybrook;

namespace {

const Instant kDay = 86400000.0;

// Six places (the device's and five listed) and eight copy languages, with the section's
// rows and texts listening to the model as the views do.
class ZoneCopyFixture {
public:
    ZoneCopyFixture() {
        AppPlatform platform = bench::platformIn(folder_.path(), bench::kNow);
        model_ = std::make_unique<AppModel>(std::move(platform), folder_.filePath("data"));
        for (const char* locale :
             {"ja_JP", "en_GB", "fr_FR", "de_DE", "es_ES", "it_IT", "ko_KR", "zh_Hans_CN"}) {
            model_->copyTexts()->addCopyLocale(locale);
        }
        for (const char* zone : {"Asia/Tokyo", "America/New_York", "Europe/Berlin",
                                 "Australia/Sydney", "Pacific/Kiritimati"}) {
            model_->places()->addZone(zone);
        }
        rows_.setPlaces(model_->places());
        rows_.setTexts(model_->texts());
        section_.setPlaces(model_->places());
        section_.setDays(model_->days());
        section_.setTexts(model_->texts());
        section_.setNavigation(model_->navigation());
        section_.setCopyTexts(model_->copyTexts());
        copyRows_.setCopyTexts(model_->copyTexts());
        // Stops the run if a language or zone was not taken up, since a smaller model would give
        // figures that look better and mean something else.
        if (model_->copyTexts()->selectedCopyLocales().size() != 8 || rows_.count() != 6 ||
            section_.copyText().isEmpty()) {
            qFatal("the benchmark's model is not as described");
        }
    }

    AppModel& model() { return *model_; }
    CopySectionModel& copyRows() { return copyRows_; }

private:
    // Members are destroyed in reverse order: the row and section models go before the AppModel
    // they point to, and the folder holding its data goes last.
    QTemporaryDir folder_;
    std::unique_ptr<AppModel> model_;
    ZoneRowList rows_;
    ZoneSectionModel section_;
    CopySectionModel copyRows_;
};

ZoneCopyFixture& zoneCopyFixture() {
    static ZoneCopyFixture made;
    return made;
}

// One move of the slider: the rows, the format samples and the copied text follow it.
void BM_SliderStep(benchmark::State& state) {
    AppModel& model = zoneCopyFixture().model();
    double minute = 600;
    for (auto _ : state) {
        // Switches between 10:30 and 10:00, as minutes of the day, so that each pass is a real
        // move.
        minute = minute == 600 ? 630 : 600;
        model.places()->setZoneClock(minute);
    }
}
BENCHMARK(BM_SliderStep)->Unit(benchmark::kMillisecond);

// The copy rows of a newly focused day.
void BM_CopyRowsOfANewDay(benchmark::State& state) {
    CopySectionModel& rows = zoneCopyFixture().copyRows();
    Instant date = zoneCopyFixture().model().navigation()->focusDateStart();
    for (auto _ : state) {
        // Moves on by 24 hours each pass, so texts made for an earlier date cannot serve again.
        date += kDay;
        rows.setDate(date);
        benchmark::DoNotOptimize(rows.shownRows());
    }
}
BENCHMARK(BM_CopyRowsOfANewDay)->Unit(benchmark::kMillisecond);

}  // namespace
