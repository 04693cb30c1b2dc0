/*
 * Times three day views, an hour grid, a list of days and a list of flagged days, over one
 * calendar that is written once to a temporary folder. Each benchmark starts its own AppModel on
 * that folder before its timed loop and binds the view's model to the parts of that AppModel. The
 * grid and the list of days are bound once and then changed in the loop, while the flag list is
 * built anew in each pass.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "StartUpData.h"
#include "day/DayListModel.h"
#include "day/FlagListModel.h"
#include "day/HourGridModel.h"
#include "days/ZoneList.h"
#include "events/EventHub.h"
#include "ics/CalendarItem.h"
#include "ics/EventCalendarStore.h"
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

// An application calendar with 40 timed events on every day of the weeks around today, many
// of them overlapping, and a model started over it.
class DayViewsFixture {
public:
    DayViewsFixture() {
        EventCalendarStore store(dataFolder().toStdString());
        EventCalendar calendar("Busy", EventColor::palette()[2]);
        // Both ends count, so this makes 29 days and 1,160 events. A week that holds today reaches
        // at most six days to either side, so it is full wherever the week begins.
        for (int dayOffset = -14; dayOffset <= 14; ++dayOffset) {
            for (int index = 0; index < 40; ++index) {
                calendar.upsert(item(bench::kToday.adding(dayOffset), index), bench::kNow);
            }
        }
        if (!store.save(calendar)) {
            qFatal("could not write a calendar");
        }
    }

    QString path(const QString& name) const { return folder_.filePath(name); }
    QString dataFolder() const { return folder_.filePath("data"); }

    std::unique_ptr<AppModel> startModel() const {
        // The folder is shared by all the benchmarks here, so settings left in this file by an
        // earlier model would otherwise be there for the next one.
        QFile::remove(path("defaults.ini"));
        AppPlatform platform = bench::platformIn(folder_.path(), bench::kNow);
        return std::make_unique<AppModel>(std::move(platform), dataFolder());
    }

private:
    static CalendarItem item(const DayKey& day, int index) {
        // Starts step by 30 minutes from 07:00 and, after 24 events, begin again ten minutes
        // later: index 23 starts at 1110 (18:30), index 24 at 430 (07:10). With 50 minutes each,
        // neighbours overlap by 20, and the latest end is 1160 (19:20), so no event crosses
        // midnight.
        const int64_t minute = 420 + (index % 24) * 30 + (index / 24) * 10;
        return CalendarItem(
            "Event " + std::to_string(index),
            ItemTime::timed(LocalDateTime(day, minute, 0), LocalDateTime(day, minute + 50, 0),
                            ItemZone::named("UTC")),
            "Room " + std::to_string(index % 7), "", std::nullopt, bench::kNow);
    }

    QTemporaryDir folder_;
};

DayViewsFixture& dayViewsFixture() {
    // Built on the first call, which each benchmark makes before its loop, so writing the calendar
    // is not timed.
    static DayViewsFixture made;
    return made;
}

// Callers declare the model before the rows, so the rows are destroyed first and their parts
// outlive them.
void bindParts(DayRowsModel& rows, AppModel& model) {
    rows.setDays(model.days());
    rows.setNavigation(model.navigation());
    rows.setSelection(model.selection());
    rows.setPanel(model.panel());
    rows.setTexts(model.texts());
    rows.setDaysOff(model.daysOff());
    rows.setEvents(model.events());
}

void bindParts(HourGridModel& grid, AppModel& model) {
    grid.setDayContext(model.days());
    grid.setPreferences(model.preferences());
    grid.setNavigation(model.navigation());
    grid.setSelection(model.selection());
    grid.setPanel(model.panel());
    grid.setTexts(model.texts());
    grid.setEvents(model.events());
}

QStringList week(const AppModel& model) {
    QStringList keys;
    for (Instant day : model.grid().days(model.grid().row(model.navigation()->focusDateStart()))) {
        keys << QString::fromStdString(DayKey(day, model.calendar()).description());
    }
    return keys;
}

// The hour grid of a week of 40 timed events a day: boxes, chips, texts.
void BM_HourGridWeek(benchmark::State& state) {
    auto model = dayViewsFixture().startModel();
    HourGridModel grid;
    bindParts(grid, *model);
    grid.setDays(week(*model));
    double width = 900;
    // Seven days of 40 events need at least 280 boxes; with fewer, the timing would describe a
    // partly empty grid.
    if (grid.boxes().size() < 7 * 40) {
        state.SkipWithError("the week's events did not load");
        return;
    }
    for (auto _ : state) {
        // The first pass sets 901, the next 900, so each call brings a width that differs from the
        // last.
        width = width == 900 ? 901 : 900;
        grid.setWidth(width);
        benchmark::DoNotOptimize(grid.boxes());
    }
}
BENCHMARK(BM_HourGridWeek)->Unit(benchmark::kMillisecond);

// Re-centring the list of days on a far focus: the window, its sections and the rows of the
// first screen.
void BM_DayListRecentre(benchmark::State& state) {
    auto model = dayViewsFixture().startModel();
    DayListModel list;
    bindParts(list, *model);
    list.appear();
    bool far = false;
    for (auto _ : state) {
        far = !far;
        model->navigation()->selectDay(far ? "2025-12-01" : "2025-06-18", true);
        // Looked up after every jump, because the focused day's row can change when the window
        // moves.
        const int first = list.indexOf(model->navigation()->focusKey());
        for (int row = first; row < first + 15; ++row) {
            benchmark::DoNotOptimize(list.data(list.index(row), DayRowsModel::rowRole));
        }
    }
}
BENCHMARK(BM_DayListRecentre)->Unit(benchmark::kMillisecond);

// The flag list over 5,000 flagged days: the days, their month headers and the first screen.
void BM_FlagList(benchmark::State& state) {
    auto model = dayViewsFixture().startModel();
    QStringList flags;
    for (int index = 0; index < 5000; ++index) {
        // Every third day from 7,500 days before today to 7,497 after it; index 2500 is today, so
        // half of the flags lie in the past.
        flags << QString::fromStdString(bench::kToday.adding(index * 3 - 7500).description());
    }
    model->selection()->flagDays(flags);
    for (auto _ : state) {
        // Made inside the loop, so binding and building the list are part of the measured time.
        FlagListModel list;
        bindParts(list, *model);
        const int first = list.firstUpcomingIndex();
        for (int row = first; row < first + 15; ++row) {
            benchmark::DoNotOptimize(list.data(list.index(row), DayRowsModel::rowRole));
        }
    }
}
BENCHMARK(BM_FlagList)->Unit(benchmark::kMillisecond);

}  // namespace
