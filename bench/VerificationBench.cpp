#include <benchmark/benchmark.h>

#include "days/DayKey.h"
#include "days/Unicode.h"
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

// A pasted message as long as the check reads, 4,000 characters of Japanese and English with
// a date, a range or an era date every few dozen characters.
std::string longMessage() {
    const std::string pieces[] = {
        "打合せは12/21(月)-12/25(木)の予定です。",
        "Can we do Dec 21 - Dec 25? ",
        "令和10年1月5日(水)に提出、",
        "see you next friday or R10.1.5 ",
        "2026/12/24〜1/5(火)は休み。",
    };
    std::string message;
    for (std::size_t index = 0; toUnicode(message).length() < 4000; ++index) {
        message += pieces[index % std::size(pieces)];
    }
    return message;
}

void BM_VerifyMessageOf4000Characters(benchmark::State& state) {
    const Calendar calendar(Zone::gmt(), "en_US");
    const Instant today = *DayKey(2026, 12, 18).date(calendar);
    const std::string message = longMessage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextVerifier::verify(message, today, calendar));
    }
}
BENCHMARK(BM_VerifyMessageOf4000Characters)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daybrook
