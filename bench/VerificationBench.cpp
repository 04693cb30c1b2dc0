#include <benchmark/benchmark.h>

#include "text/TextVerifier.h"

namespace daybrook {
namespace {

// A checked message naming 40,000 distinct dates, each twice: the resolved dates (sorted,
// each once) beside the corrected ones (one pass in mention order) of the same message.
Verification manyDates() {
    Verification checked;
    for (int round = 0; round < 2; ++round) {
        for (int day = 40'000 - 1; day >= 0; --day) {
            VerifiedMention mention;
            mention.date = day * kMillisecondsPerDay;
            mention.verdict = VerifiedMention::Match{};
            checked.mentions.push_back(std::move(mention));
        }
    }
    return checked;
}

void BM_ResolvedDatesOf40000(benchmark::State& state) {
    const Verification checked = manyDates();
    for (auto _ : state) {
        benchmark::DoNotOptimize(checked.resolvedDates());
    }
}
BENCHMARK(BM_ResolvedDatesOf40000)->Unit(benchmark::kMillisecond);

void BM_CorrectedDatesOf40000(benchmark::State& state) {
    const Verification checked = manyDates();
    for (auto _ : state) {
        benchmark::DoNotOptimize(checked.correctedDates());
    }
}
BENCHMARK(BM_CorrectedDatesOf40000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daybrook
