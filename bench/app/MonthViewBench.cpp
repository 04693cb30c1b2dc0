/*
 * Times opening the month view and scrolling it by rows, without a window. BenchSource stands in
 * for the model: it generates its events once, then answers the view from memory, and the visible
 * month is the one thing the view can change in it. openMonth plays the part of the screen by
 * applying the scroll offsets the view model requests and by reading row data at first and after
 * changes. The source is passed by reference and has to outlive the view made from it.
 */
#include <benchmark/benchmark.h>

#include <map>
#include <random>

#include "days/WeekGrid.h"
#include "model/DaySource.h"
#include "month/DayCell.h"
#include "month/MonthRows.h"
#include "month/MonthViewModel.h"

using namespace daybrook;

namespace {

// Five years of events, some 20,000 occurrences: four a day on average, a fifth of them
// all-day or over several days; day texts formatted as the model formats them.
class BenchSource : public DaySource {
public:
    // Both the grid and the format are built from calendar_, which is initialized first because it
    // is declared first; keep that member order.
    BenchSource() : grid_(calendar_, 1900, 2199), format_(calendar_) {
        // A fixed seed, with plain remainders in place of a library distribution, gives the same
        // events on every run and platform.
        std::mt19937 random(7);
        const DayKey first(2024, 1, 1);
        for (int index = 0; index < 20000; ++index) {
            Occurrence occurrence;
            occurrence.id = "app:bench|" + std::to_string(index);
            occurrence.title = "Event " + std::to_string(index);
            occurrence.calendarID = "app:bench";
            // Start days cover 1,825 days from 1 January 2024, so about eleven of the 20,000
            // events start on each day.
            const DayKey day = first.adding(static_cast<int64_t>(random() % (5 * 365)));
            // Every fifth event is long and every tenth is all-day too: index 10 is long and
            // all-day, index 5 is long but timed. A long event adds 0 to 4 days to its first, so
            // some still cover a single day.
            const bool long_ = index % 5 == 0;
            occurrence.isAllDay = long_ && index % 10 == 0;
            occurrence.days = {day, long_ ? day.adding(static_cast<int64_t>(random() % 5)) : day};
            for (DayKey d = occurrence.days.first; d <= occurrence.days.last; d = d.adding(1)) {
                // The event is copied into the list of each day it touches: one over three days
                // stands in three lists with the same id. Lists are in order of index, not of
                // time.
                byDay_[d].push_back(occurrence);
            }
        }
        for (int year = 2024; year <= 2028; ++year) {
            labels_[DayKey(year, 1, 1)] = {QStringLiteral("New Year's Day")};
            labels_[DayKey(year, 5, 3)] = {QStringLiteral("Constitution Day")};
        }
    }

    const Calendar& calendar() const override { return calendar_; }
    const WeekGrid& grid() const override { return grid_; }
    DayKey today() const override { return today_; }
    DayKey focusDate() const override { return today_; }
    std::optional<DayKey> rangeAnchor() const override { return std::nullopt; }
    std::optional<std::pair<DayKey, DayKey>> selectedRange() const override { return {}; }
    std::optional<int> panelWeekday() const override { return std::nullopt; }
    bool isFlagged(const DayKey& day) const override { return day.day() == 13; }
    // Only the weekend counts here, so a labelled holiday on a weekday is still a workday.
    bool isWorkday(const DayKey& day) const override { return !calendar_.isWeekend(dateOf(day)); }
    bool monthContinuous() const override { return false; }
    int monthRowLevel() const override { return 2; }
    AdjacentMonthStyle adjacentMonthStyle() const override { return AdjacentMonthStyle::dimmed; }
    bool showsWeekNumbers() const override { return true; }
    bool hasVisibleCalendars() const override { return true; }
    const std::vector<Occurrence>& occurrences(const DayKey& day) const override {
        // The method returns a reference, so a day without events needs an empty list that lives
        // on after the call. The stored lists do not change once the constructor is done.
        static const std::vector<Occurrence> none;
        const auto found = byDay_.find(day);
        return found == byDay_.end() ? none : found->second;
    }
    EventColor color(const Occurrence&) const override { return EventColor("tomato"); }
    std::vector<QString> dayLabelLines(const DayKey& day) const override {
        const auto found = labels_.find(day);
        return found == labels_.end() ? std::vector<QString>{} : found->second;
    }
    // Marks and forecast symbols are empty for every day, so the cells are measured without them.
    QString dayMark(const DayKey&) const override { return {}; }
    QString forecastSymbol(const DayKey&) const override { return {}; }
    // This and the date texts below go to format_ on each call; nothing is kept here between
    // calls, so the formatting is part of the measured work.
    QString weekdayName(const DayKey& day) const override {
        return format_.weekdayName(day);
    }
    QString dayMonthText(const DayKey& day) const override {
        return format_.monthAndDay(day);
    }
    QString relativeDayText(const DayKey& day) const override {
        return format_.monthAndDay(day);
    }
    QString fullDateText(const DayKey& day) const override {
        return format_.weekdayName(day) + format_.monthAndDay(day);
    }
    std::pair<int64_t, int64_t> dayCounts(const DayKey&, const DayKey&) const override {
        return {0, 0};
    }
    QString daysText(int64_t days) const override { return QString::number(days); }
    Month visibleMonth() const override { return visibleMonth_; }
    void setVisibleMonth(const Month& month) override { visibleMonth_ = month; }

private:
    // As the model does: a day's texts are formatted from its first instant.
    Instant dateOf(const DayKey& day) const { return day.date(calendar_).value_or(0); }

    Calendar calendar_;
    WeekGrid grid_;
    DayCellFormat format_;
    std::map<DayKey, std::vector<Occurrence>> byDay_;
    std::map<DayKey, std::vector<QString>> labels_;
    // Lies near the middle of the generated years, so the view opens among days with events on
    // both sides.
    DayKey today_{2026, 6, 18};
    Month visibleMonth_{2026, 6};
};

// What the view reads of a row each time it changes.
void readRow(const MonthRows& rows, int slot) {
    const QModelIndex index = rows.index(slot);
    benchmark::DoNotOptimize(rows.data(index, MonthRows::CellsRole));
    benchmark::DoNotOptimize(rows.data(index, MonthRows::ChipsRole));
    benchmark::DoNotOptimize(rows.data(index, MonthRows::OverflowsRole));
}

// A paged viewport of six 100-point rows, its window of nine rows built and read.
std::unique_ptr<MonthViewModel> openMonth(BenchSource& source) {
    auto view = std::make_unique<MonthViewModel>(source);
    MonthViewModel* raw = view.get();
    // Both handlers are connected before the viewport is set and the view appears, so that signals
    // sent during those calls are not missed. They capture the raw pointer because the view itself
    // is handed to the caller; the connections end with it.
    QObject::connect(raw, &MonthViewModel::scrollRequested,
                     [raw](double y, bool, double) { raw->setScrollOffset(y); });
    QObject::connect(
        &raw->rows(), &QAbstractItemModel::dataChanged,
        [raw](const QModelIndex& from, const QModelIndex&) { readRow(raw->rows(), from.row()); });
    view->setViewportWidth(730);
    view->setViewportHeight(600);
    view->appear();
    // The first read of the whole window; later reads come from the dataChanged handler.
    for (int slot = 0; slot < view->rows().rowCount(); ++slot) {
        readRow(view->rows(), slot);
    }
    return view;
}

void BM_OpenMonthView(benchmark::State& state) {
    BenchSource source;
    for (auto _ : state) {
        // The returned view is a temporary, so destroying it is timed along with opening it. The
        // source is made once, outside the loop.
        benchmark::DoNotOptimize(openMonth(source));
    }
}
BENCHMARK(BM_OpenMonthView)->Unit(benchmark::kMillisecond);

// One row of scrolling: the window moves by a row, its new row is laid out with its cells
// and event layer, and every few rows the focused month changes and all nine rows follow.
void BM_ScrollOneRow(benchmark::State& state) {
    BenchSource source;
    // Declared after source, so it is destroyed before the source it refers to.
    std::unique_ptr<MonthViewModel> view = openMonth(source);
    const double start = view->scrollOffset();
    int step = 0;
    for (auto _ : state) {
        // Steps run from 1 to 199 and then return to 0, which bounds the scrolling; one iteration
        // in 200 therefore jumps back 199 rows instead of moving by one.
        step = (step + 1) % 200;
        // The offset is worked out from the start each time, so rounding does not add up: with
        // rows of 100 points, step 3 is start + 300.
        view->setScrollOffset(start + view->rowHeight() * step);
    }
}
BENCHMARK(BM_ScrollOneRow)->Unit(benchmark::kMicrosecond);

}  // namespace
