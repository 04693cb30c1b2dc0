#include <benchmark/benchmark.h>

#include <QString>

#include "editors/LanguageSearchModel.h"
#include "editors/SearchListModel.h"
#include "editors/ZoneSearchModel.h"

using namespace daybrook;

namespace {

const Instant kMoment = 1750240800000.0;  // 2025-06-18 10:00 UTC

// The search pages build their items once per opening, after their first frame.
void BM_BuildLanguageItems(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(languageItems("en_US"));
    }
}
BENCHMARK(BM_BuildLanguageItems)->Unit(benchmark::kMillisecond);

void BM_BuildPlaceItems(benchmark::State& state) {
    const std::vector<std::string> ids = placeZoneIDs();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zoneItems(ids, "en_US", kMoment));
    }
}
BENCHMARK(BM_BuildPlaceItems)->Unit(benchmark::kMillisecond);

// A source over a full list, as a page hands it to its search list.
class FullSource : public SearchSource {
public:
    explicit FullSource(std::vector<SearchItem> items) : items_(std::move(items)) {}
    const std::vector<SearchItem>& all() const override { return items_; }
    std::vector<SearchItem> suggested() const override { return {}; }
    std::set<QString> added() const override { return {items_.front().id}; }
    QString limitNote() const override { return {}; }
    bool isBuilt() const override { return true; }
    void build() override {}
    void pick(const QString&) override {}

private:
    std::vector<SearchItem> items_;
};

// One keystroke: the query grows by a letter and the rows follow, over the whole list.
void filterPerKeystroke(benchmark::State& state, std::vector<SearchItem> items,
                        const QString& typed) {
    FullSource source(std::move(items));
    SearchListModel list;
    list.setSource(&source);
    qsizetype length = 0;
    for (auto _ : state) {
        length = length % typed.size() + 1;
        list.setQuery(typed.left(length));
        benchmark::DoNotOptimize(list.count());
    }
}

void BM_FilterLanguagesPerKeystroke(benchmark::State& state) {
    filterPerKeystroke(state, languageItems("en_US"), QStringLiteral("german"));
}
BENCHMARK(BM_FilterLanguagesPerKeystroke)->Unit(benchmark::kMicrosecond);

void BM_FilterPlacesPerKeystroke(benchmark::State& state) {
    filterPerKeystroke(state, zoneItems(placeZoneIDs(), "en_US", kMoment),
                       QStringLiteral("new york"));
}
BENCHMARK(BM_FilterPlacesPerKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
