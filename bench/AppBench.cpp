#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AppModel.h"
#include "EventCalendarStore.h"
#include "EventHub.h"
#include "FolderCalendarStore.h"
#include "SearchPanel.h"

using namespace daybrook;

namespace {

const DayKey kToday(2025, 6, 18);
const Instant kNow = 1750240800000.0;  // 2025-06-18 10:00 UTC

// Ten application calendars of a thousand events each, one in ten of them weekly, spread
// over two years around today; and a device root of two thousand event files in two
// calendars.
class Fixture {
public:
    Fixture() {
        EventCalendarStore store(dataFolder().toStdString());
        for (int calendarIndex = 0; calendarIndex < 10; ++calendarIndex) {
            EventCalendar calendar("Calendar " + std::to_string(calendarIndex),
                                   EventColor::palette()[calendarIndex % 8]);
            for (int index = 0; index < 1000; ++index) {
                calendar.upsert(item(index), kNow);
            }
            if (!store.save(calendar)) {
                qFatal("could not write a calendar");
            }
        }
        for (int index = 0; index < 2000; ++index) {
            writeDeviceEvent(index);
        }
    }

    QString defaultsFile() const { return folder_.filePath("defaults.ini"); }
    QString dataFolder() const { return folder_.filePath("data"); }
    QString deviceRoot() const { return folder_.filePath("device"); }

    std::unique_ptr<AppModel> startModel() const {
        QFile::remove(defaultsFile());
        AppPlatform platform;
        platform.defaults = std::make_unique<Defaults>(defaultsFile());
        platform.defaults->setBool("usesDeviceCalendars", true);
        platform.defaults->setBool("deviceCalendarAccessGranted", true);
        platform.clock = std::make_unique<SettableClock>(kNow);
        platform.deviceStore =
            std::make_unique<FolderCalendarStore>(deviceRoot(), *platform.defaults);
        return std::make_unique<AppModel>(std::move(platform), dataFolder());
    }

private:
    static CalendarItem item(int index) {
        const DayKey day = kToday.adding(index % 730 - 365);
        const int64_t minute = 480 + (index % 20) * 30;
        CalendarItem made(
            "Event " + std::to_string(index),
            ItemTime::timed(LocalDateTime(day, minute, 0), LocalDateTime(day, minute + 45, 0),
                            ItemZone::named("Europe/Paris")),
            "Room " + std::to_string(index % 7), "", std::nullopt, kNow);
        if (index % 10 == 0) {
            made.setRepeat(RepeatSetting::rule(RepeatSpec(RepeatSpec::Unit::week, 1, {}, {}, {},
                                                          RepeatSpec::End::afterCount(20), 2)));
        }
        return made;
    }

    void writeDeviceEvent(int index) const {
        const DayKey day = kToday.adding(index % 365 - 180);
        const QString folder = deviceRoot() + (index % 2 ? "/work" : "/home");
        QDir().mkpath(folder);
        QFile file(folder + QString("/event-%1.ics").arg(index));
        if (!file.open(QIODevice::WriteOnly)) {
            qFatal("could not write a device event");
        }
        const std::string date = day.description();
        const std::string compact = date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
        const std::string text =
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n"
            "BEGIN:VEVENT\r\nUID:device-" +
            std::to_string(index) + "\r\nSUMMARY:Device " + std::to_string(index) +
            "\r\nDTSTART:" + compact + "T090000Z\r\nDTEND:" + compact +
            "T100000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    QTemporaryDir folder_;
};

const Fixture& fixture() {
    static const Fixture made;
    return made;
}

void BM_StartUpToALoadedWindow(benchmark::State& state) {
    const Fixture& data = fixture();
    std::size_t days = 0;
    for (auto _ : state) {
        std::unique_ptr<AppModel> model = data.startModel();
        days = model->events()->byDay().size();
        benchmark::DoNotOptimize(days);
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["days"] = static_cast<double>(days);
}
BENCHMARK(BM_StartUpToALoadedWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OccurrencesOfADay(benchmark::State& state) {
    const std::unique_ptr<AppModel> model = fixture().startModel();
    const EventHub& events = *model->events();
    DayKey day = kToday;
    int step = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.occurrences(day).size());
        day = kToday.adding(step++ % 300 - 100);
    }
}
BENCHMARK(BM_OccurrencesOfADay);

// One keystroke in the search field: the text stored, the dates read again, the event search
// put off until the typing pauses.
void BM_SearchDateReadingsPerKeystroke(benchmark::State& state) {
    const std::unique_ptr<AppModel> model = fixture().startModel();
    model->beginSearch();
    SearchPanel search;
    search.setModel(model.get());
    const QStringList typed{"n",        "ne", "nex", "next", "next t", "next th",
                            "next thu", "1",  "12",  "12/",  "12/3",   "+1w"};
    qsizetype index = 0;
    std::size_t readings = 0;
    for (auto _ : state) {
        model->setSearchText(typed[index++ % typed.size()]);
        readings += search.readings().size();
    }
    benchmark::DoNotOptimize(readings);
}
BENCHMARK(BM_SearchDateReadingsPerKeystroke)->Unit(benchmark::kMicrosecond);

// The rows of a full result, 80 upcoming and 80 past, on top of the search itself.
void BM_SearchResultRows(benchmark::State& state) {
    const std::unique_ptr<AppModel> model = fixture().startModel();
    model->beginSearch();
    SearchPanel search;
    search.setModel(model.get());
    model->setSearchText(QStringLiteral("event"));
    search.searchNow();
    if (search.upcoming().size() != 80 || search.past().size() != 80) {
        state.SkipWithError("the search did not fill both lists");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.upcomingRows().size() + search.pastRows().size());
    }
}
BENCHMARK(BM_SearchResultRows)->Unit(benchmark::kMicrosecond);
// One keystroke in the scheduling field: the text is read, the panel shown and the days
// marked. The texts take turns, so every keystroke is a new text with dated readings.
void BM_KeystrokeOfATypedDate(benchmark::State& state) {
    const std::unique_ptr<AppModel> model = fixture().startModel();
    const QStringList typed{QStringLiteral("12/3"),          QStringLiteral("next friday"),
                            QStringLiteral("+1w"),           QStringLiteral("Dec 24"),
                            QString::fromUtf8("来週の金曜"), QStringLiteral("2025-07-04")};
    qsizetype index = 0;
    std::size_t marked = 0;
    for (auto _ : state) {
        model->setInputText(typed[index]);
        marked += model->marks().size();
        index = (index + 1) % typed.size();
    }
    state.counters["marks"] =
        benchmark::Counter(static_cast<double>(marked), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeystrokeOfATypedDate)->Unit(benchmark::kMicrosecond);

// A keystroke at the end of a pasted message of 4,000 characters: prose with a date on
// every line (argument 0), or nothing but dates with weekdays (argument 1).
void BM_KeystrokeInALongMessage(benchmark::State& state) {
    const std::unique_ptr<AppModel> model = fixture().startModel();
    const QString line = state.range(0) == 0
                             ? QStringLiteral("Could we meet on %1 or the day after? ")
                             : QStringLiteral("%1 (Mon), ");
    QString message;
    for (int index = 0; message.size() < 3990; ++index) {
        message += line.arg(QString::fromStdString(kToday.adding(index * 3).description()));
    }
    message.truncate(3999);
    const QString endings[] = {QStringLiteral("a"), QStringLiteral("b")};
    int index = 0;
    for (auto _ : state) {
        model->setInputText(message + endings[index]);
        index = 1 - index;
    }
    state.counters["marks"] = static_cast<double>(model->marks().size());
}
BENCHMARK(BM_KeystrokeInALongMessage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A year step in the year view: every step leaves the event window, which is loaded again
// from the application and device calendars.
void BM_StepThatMovesTheEventWindow(benchmark::State& state) {
    const std::unique_ptr<AppModel> model = fixture().startModel();
    model->setMode(ViewMode::year);
    int direction = 1;
    for (auto _ : state) {
        model->step(direction);
        direction = -direction;
    }
    state.counters["days"] = static_cast<double>(model->events()->byDay().size());
}
BENCHMARK(BM_StepThatMovesTheEventWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
