/*
 * Times one keystroke in the query field of the page that duplicates an event to other dates. The
 * fixture starts a model from demonstration settings, flags days, chooses target days and binds
 * the page to the model's parts. The benchmark then sets one query after another and reads back
 * the page's results, lists and titles, so both the parsing and the reading are in the measured
 * time.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include <QTemporaryDir>

#include "StartUpData.h"
#include "days/ZoneList.h"
#include "editors/DuplicateDatesModel.h"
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

// The demonstration calendars with the duplicate page open on the first event of today,
// ten chosen days and ten flagged ones.
class DuplicateDatesFixture {
public:
    DuplicateDatesFixture() {
        AppPlatform platform = bench::platformIn(folder_.path(), bench::kNow);
        // The settings go in before the platform is moved into the model, which starts with them.
        platform.defaults->setText("demoToday", "2025-06-18");
        platform.defaults->setText("demoEvents", "1");
        platform.defaults->setText("demoEditor", "duplicate");
        model_ = std::make_unique<AppModel>(std::move(platform), folder_.filePath("data"));
        QStringList days;
        for (int day = 1; day <= 10; ++day) {
            days << QStringLiteral("2025-07-%1").arg(day, 2, 10, QLatin1Char('0'));
        }
        model_->selection()->flagDays(days);
        for (const QString& day : days) {
            // Keeps the year and the day and swaps the month: 2025-07-03 becomes "2025-" + "08" +
            // "-03". The chosen days therefore never coincide with the flagged ones.
            model_->panel()->toggleDuplicateTargetDay(day.left(5) + QStringLiteral("08") +
                                                      day.mid(7));
        }
        page_.setDays(model_->days());
        page_.setTexts(model_->texts());
        page_.setEvents(model_->events());
        page_.setPanel(model_->panel());
        page_.setSelection(model_->selection());
        // If the panel holds no duplicate page, the occurrence is left unset, and the benchmark
        // relies on found() to stop before timing.
        if (const EditorPage* page = model_->panel()->content().asEditor()) {
            if (const auto* duplicate = std::get_if<EditorPage::DuplicateDates>(&page->value)) {
                page_.setOccurrenceID(QString::fromStdString(duplicate->occurrenceID));
            }
        }
    }

    DuplicateDatesModel& page() { return page_; }

private:
    // Members are destroyed in reverse order: the page first, then the model it is bound to, and
    // last the folder the model works in.
    QTemporaryDir folder_;
    std::unique_ptr<AppModel> model_;
    DuplicateDatesModel page_;
};

// Everything the page reads again after one keystroke.
void readPage(const DuplicateDatesModel& page) {
    benchmark::DoNotOptimize(page.results());
    benchmark::DoNotOptimize(page.targets());
    benchmark::DoNotOptimize(page.flagged());
    benchmark::DoNotOptimize(page.stepsTitle());
    benchmark::DoNotOptimize(page.countText());
    benchmark::DoNotOptimize(page.addAllTitle());
}

void BM_DuplicatePageKeystroke(benchmark::State& state) {
    DuplicateDatesFixture fixture;
    DuplicateDatesModel& page = fixture.page();
    if (!page.found()) {
        state.SkipWithError("no event to duplicate");
        return;
    }
    // Unfinished input, a weekday, a numeric date, a word without a date and a sentence with
    // several dates. The reported time is an average over this mix, not the cost of one kind of
    // query.
    const QStringList typed{
        QStringLiteral("+"),
        QStringLiteral("+1"),
        QStringLiteral("+1w"),
        QStringLiteral("next fri"),
        QStringLiteral("12/3"),
        QStringLiteral("qwerty"),
        QStringLiteral("Could we do 7/3 (Thu), 7/8 (Tue) or 7/15 (Tue) instead of 6/30 (Mon)?")};
    qsizetype next = 0;
    for (auto _ : state) {
        page.setQuery(typed[next]);
        readPage(page);
        next = (next + 1) % typed.size();
    }
}
BENCHMARK(BM_DuplicatePageKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
