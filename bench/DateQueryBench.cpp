/*
 * Times DateQuery::interpret on short typed phrases and on a long pasted message, against a
 * context fixed at one Monday in Tokyo so that relative phrases resolve the same way in each run.
 * Each benchmark picks its input through state.range(0): an index into the typed list, or a flag
 * for line breaks. Texts and context are built before the timed loop, so the figures cover the
 * interpretation and the freeing of its result.
 */
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "days/DayKey.h"
#include "days/Unicode.h"
#include "text/DateQuery.h"

namespace daybrook {
namespace {

// The registration below runs indices 0 to 17 over these 18 entries. Change the list and that
// range together, as an index past the end is undefined behaviour.
const std::vector<std::string>& typedInputs() {
    static const std::vector<std::string> inputs = {
        "12/3",    "next fri",    "来週の金曜日",  "+1w",      "3日後",     "tomorrow",
        "明後日",  "in 2 weeks",  "2025年12月3日", "Dec 3",    "15日",      "先々週の水",
        "1ヶ月後", "10 days ago", "20251203",      "12/3(水)", "next\tfri", "hello",
    };
    return inputs;
}

DateQuery::Context mondayContext() {
    const Calendar calendar(*Zone::named("Asia/Tokyo"), "ja_JP", 2);
    const Instant today = *DayKey(2025, 12, 15).date(calendar);
    return DateQuery::Context(today, today, calendar);
}

// A pasted message of 4,000 UTF-16 units holding 40 dates in both languages, with
// weekdays right and wrong, relative phrases and plain text between them.
std::string pastedMessage(bool withLineBreaks) {
    const char* datedLines[] = {
        "候補日は12/3(水)、12/10(水)、12月17日(水)、または19日(金)です。",
        "Could we meet on Wed, Dec 17, Friday, December 19th, 2025, Jan 5 or 6 January? ",
        "2025年12月18日(木)は不在のため、12月22日(月曜日)、12/23(火・祝)、1/5(月)でお願いします。",
        "The deadline moved from 2025/12/24 (Wed) to 1/9(金); review 2026-01-13, release 3 "
        "January 2026. ",
    };
    const char* filler[] = {
        "Thanks again for the detailed notes from the last meeting; we went through them with "
        "the whole team and everyone agreed on the open points. ",
        "お世話になっております。先日の資料を拝見しました。いくつか確認したい点がございますので、"
        "お手すきの際にご連絡いただけますと幸いです。",
    };
    std::string message;
    int32_t units = 0;
    for (int block = 0; block < 10; ++block) {  // four dates in each block
        std::string text = datedLines[block % 4];
        // Filler is added until the block holds at least 280 units, so the dated line stays whole
        // at the front and a cut below falls in filler.
        while (units + toUnicode(text).length() < (block + 1) * 400 - 120) {
            text += filler[block % 2];
        }
        icu::UnicodeString padded = toUnicode(text);
        // One unit is kept back for the separator. In block 2, units is 800 and room is 399, so
        // the block ends at exactly 1200 whether it was cut or padded.
        const int32_t room = (block + 1) * 400 - units - 1;
        if (padded.length() > room) {
            padded.truncate(room);
        }
        while (padded.length() < room) {
            padded += u'.';
        }
        // With breaks the message is ten lines of 400 units; with spaces it is a single line of
        // 4,000.
        padded += withLineBreaks ? u'\n' : u' ';
        units += padded.length();
        message += toUtf8(padded);
    }
    return message;
}

void BM_InterpretTyped(benchmark::State& state) {
    const DateQuery::Context context = mondayContext();
    const std::string& text = typedInputs()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DateQuery::interpret(text, context));
    }
}
BENCHMARK(BM_InterpretTyped)
    ->DenseRange(0, 17)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_InterpretPastedMessage(benchmark::State& state) {
    const DateQuery::Context context = mondayContext();
    const std::string text = pastedMessage(state.range(0) != 0);
    // An untimed first pass supplies the mention count. get_if gives null when the outcome holds
    // another alternative, and the counter then reads 0.
    const InputInterpretation outcome = DateQuery::interpret(text, context);
    const auto* checked = std::get_if<Verification>(&outcome.outcome);
    state.counters["units"] = static_cast<double>(toUnicode(text).length());
    state.counters["mentions"] = checked ? static_cast<double>(checked->mentions.size()) : 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DateQuery::interpret(text, context));
    }
}
BENCHMARK(BM_InterpretPastedMessage)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace daybrook
