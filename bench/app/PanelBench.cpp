/*
 * Times how long the scheduling panel's readings take to become display text, with no window open.
 * Each benchmark starts a model over a temporary folder at a fixed moment, gives the panel its
 * input once and takes the resulting content; the timed loop then only rebuilds rows, lines or a
 * document from it. Input of the wrong kind ends the benchmark with an error instead of timing
 * nothing.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include <QTemporaryDir>
#include <QTextDocument>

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
#include "panel/CandidateListModel.h"
#include "panel/MentionListModel.h"
#include "panel/VerificationResults.h"

using namespace daybrook;

namespace {

const Instant kMondayMorning = 1765789200000.0;  // 2025-12-15 09:00 UTC, a Monday

// Owns the folder the model is started over. QTemporaryDir deletes it on destruction, so the
// fixture is declared before the model and thus outlives it.
class PanelFixture {
public:
    std::unique_ptr<AppModel> startModel() const {
        AppPlatform platform = bench::platformIn(folder_.path(), kMondayMorning);
        return std::make_unique<AppModel>(std::move(platform), folder_.filePath("data"));
    }

private:
    QTemporaryDir folder_;
};

// A long message of about 4,000 characters naming 40 dates, some with the right weekday,
// some with a wrong one, some without a year.
QString longMessage() {
    QString message;
    const char* const weekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // Days stop at 28, so each date exists in its month whichever it is paired with: index 30
    // gives "7/3 (Wed)".
    for (int index = 0; index < 40; ++index) {
        const int day = 1 + index % 28;
        const int month = 1 + index % 12;
        message += QStringLiteral(
                       "Item %1: could we meet on %2/%3 (%4) to go through the "
                       "notes, the agenda and what is left over? ")
                       .arg(index)
                       .arg(month)
                       .arg(day)
                       .arg(weekdays[index % 7]);
        if (index % 4 == 3) {
            message += QLatin1Char('\n');
        }
    }
    // The 40 sentences stay under 3,900 characters, so this padding runs and the cut below falls
    // within it, keeping all 40 dates.
    while (message.size() < 4000) {
        message += QStringLiteral("Thanks again. ");
    }
    return message.left(4000);
}

void BM_CandidateRowTexts(benchmark::State& state) {
    PanelFixture fixture;
    auto model = fixture.startModel();
    model->panel()->setInputText(QStringLiteral("next fri"));
    // The loop reads through this pointer, so the panel must get no new input there.
    const std::vector<DateCandidate>* candidates = model->panel()->content().asCandidates();
    if (!candidates) {
        state.SkipWithError("no readings");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(candidateRows(*model->days(), *model->texts(), *candidates));
    }
}
BENCHMARK(BM_CandidateRowTexts)->Unit(benchmark::kMicrosecond);

void BM_CheckedMessageRowsLinesAndDocument(benchmark::State& state) {
    PanelFixture fixture;
    auto model = fixture.startModel();
    model->panel()->checkDates(longMessage());
    const Verification* verification = model->panel()->content().asVerification();
    if (!verification) {
        state.SkipWithError("the message was not checked");
        return;
    }
    // Reported beside the time, which depends on how many dates were found.
    state.counters["mentions"] = static_cast<double>(verification->mentions.size());
    // Made outside the loop to keep its construction untimed; each pass writes into the same one.
    QTextDocument document;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mentionRows(*model->days(), *model->texts(), *verification));
        benchmark::DoNotOptimize(inferredYearsText(*model->days(), *model->texts(), *verification));
        writeHighlightedText(document, *verification);
    }
}
BENCHMARK(BM_CheckedMessageRowsLinesAndDocument)->Unit(benchmark::kMicrosecond);

}  // namespace
