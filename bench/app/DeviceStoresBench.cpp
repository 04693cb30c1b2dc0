#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include "Defaults.h"
#include "EdsCalendarStore.h"
#include "EdsTestService.h"
#include "FolderCalendarStore.h"
#include "StartUpData.h"
#include "WindowTiming.h"
#include "events/EventHub.h"

// The two device stores side by side over the same two thousand events: the calendar folders
// and the desktop's calendar service (on a private session bus of its own, as in the tests).
// Run by hand: build/bench/daybrook_device_stores_bench

using namespace daybrook;
using daybrook::testing::EdsTestService;

namespace {

const DayKey kToday = bench::kToday;
constexpr int kEvents = 2000;

EdsTestService* service = nullptr;

// The event of bench::writeDeviceEvent, without its calendar around it.
QByteArray eventText(int index) {
    const DayKey day = kToday.adding(index % 365 - 180);
    const std::string date = day.description();
    const std::string compact = date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
    return QByteArray::fromStdString("BEGIN:VEVENT\r\nUID:device-" + std::to_string(index) +
                                     "\r\nSUMMARY:Device " + std::to_string(index) +
                                     "\r\nDTSTART:" + compact + "T090000Z\r\nDTEND:" + compact +
                                     "T100000Z\r\nEND:VEVENT\r\n");
}

class Fixture {
public:
    Fixture() {
        std::vector<QByteArray> home;
        std::vector<QByteArray> work;
        for (int index = 0; index < kEvents; ++index) {
            bench::writeDeviceEvent(deviceRoot(), index, "");
            (index % 2 ? work : home).push_back(eventText(index));
        }
        if (!service->putEvents(service->addCalendar("Home"), home) ||
            !service->putEvents(service->addCalendar("Work"), work)) {
            qFatal("could not fill the calendar service");
        }
    }

    QString deviceRoot() const { return folder_.filePath("device"); }
    QString dataFolder() const { return folder_.filePath("data"); }

    struct Hub {
        std::unique_ptr<Defaults> defaults;
        std::unique_ptr<DeviceCalendarStore> device;
        std::unique_ptr<EventHub> hub;
    };

    // A service over the folders (0) or the calendar service (1), nothing read yet.
    Hub make(bool desktopService) const {
        QFile::remove(folder_.filePath("defaults.ini"));
        Hub made;
        made.defaults = std::make_unique<Defaults>(folder_.filePath("defaults.ini"));
        made.defaults->setBool("usesDeviceCalendars", true);
        made.defaults->setBool("deviceCalendarAccessGranted", true);
        if (desktopService) {
            made.device = std::make_unique<EdsCalendarStore>();
        } else {
            made.device = std::make_unique<FolderCalendarStore>(deviceRoot(), *made.defaults);
        }
        made.hub =
            std::make_unique<EventHub>(*made.defaults, dataFolder(), Calendar(), *made.device);
        return made;
    }

private:
    QTemporaryDir folder_;
};

const Fixture& fixture() {
    static const Fixture made;
    return made;
}

const char* storeName(int64_t kind) {
    return kind == 0 ? "folders" : "desktop service";
}

// Start-up's reading: every device event read on the worker threads and handed over, the
// window's day lists built from it.
void BM_StartUpReading(benchmark::State& state) {
    const Fixture& data = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        Fixture::Hub made = data.make(state.range(0) == 1);
        made.hub->ensureWindow(kToday);
        state.ResumeTiming();
        made.hub->startLoadingAppCalendars();
        made.hub->finishLoading();
        state.PauseTiming();
        if (made.hub->byDay().empty()) {
            state.SkipWithError("nothing was read");
        }
        made.hub.reset();
        state.ResumeTiming();
    }
    state.SetLabel(storeName(state.range(0)));
}
BENCHMARK(BM_StartUpReading)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// One edit of a device event saved, and the window reloaded.
void BM_SaveWithReload(benchmark::State& state) {
    Fixture::Hub made = fixture().make(state.range(0) == 1);
    EventHub& hub = *made.hub;
    hub.loadAppCalendars();
    hub.ensureWindow(kToday);
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<Occurrence> day = hub.occurrences(kToday.adding(1));
        if (day.empty()) {
            state.SkipWithError("no event to edit");
            break;
        }
        const Occurrence edited = day.front();
        EventDraft draft = hub.draft(edited);
        draft.title = "Edited " + std::to_string(step++);
        state.ResumeTiming();
        if (!hub.save(draft, edited, true)) {
            state.SkipWithError("the save failed");
        }
    }
    state.SetLabel(storeName(state.range(0)));
}
BENCHMARK(BM_SaveWithReload)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 20,000 events chosen in a file and imported into a new calendar of the calendar service,
// as the import page does it: made on a worker and written in batches while the window's
// thread turns. Gives the time from Import to the end, how long after it the window shows the
// new events, the longest pause of the window's thread until the end and until a second after
// they are shown, and the load average at the start.
void BM_ImportIntoTheService(benchmark::State& state) {
    constexpr int kImported = 20000;
    std::string file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n";
    for (int index = 0; index < kImported; ++index) {
        file += eventText(index).replace("UID:device-", "UID:imported-").toStdString();
    }
    file += "END:VCALENDAR\r\n";
    int round = 0;
    for (auto _ : state) {
        const std::string calendar = service->addCalendar("Imports " + QString::number(round++));
        const Fixture::Hub made = fixture().make(true);
        EventHub& hub = *made.hub;
        hub.loadAppCalendars();
        hub.ensureWindow(kToday);
        if (calendar.empty() || !hub.preparseImport("imports.ics", file)) {
            state.SkipWithError("no calendar to import into");
            return;
        }
        std::optional<std::pair<int, bool>> finished;
        QObject::connect(&hub, &EventHub::importFinished,
                         [&](int taken, bool ok) { finished.emplace(taken, ok); });
        const double load = bench::loadAverage();
        bench::StallWatch stalls;
        QElapsedTimer timer;
        timer.start();
        hub.startImport(ImportDestination::deviceCalendar("ek:" + calendar));
        // Longer than the window benchmarks wait: the service stores a few thousand a second.
        constexpr qint64 kImportTimeoutMilliseconds = 600000;
        while (!finished && timer.elapsed() < kImportTimeoutMilliseconds) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        const double seconds = bench::milliseconds(timer) / 1000;
        const double writingPause = stalls.longestMilliseconds();
        // The calendar is read back away from the window's thread: the window shows the new
        // events a while after the import ends.
        const std::string shownID = "ek:" + calendar;
        const auto shown = [&] {
            for (const Occurrence& occurrence : hub.occurrences(kToday)) {
                if (occurrence.calendarID == shownID) {
                    return true;
                }
            }
            return false;
        };
        QElapsedTimer settle;
        settle.start();
        bench::waitUntil([&] { return shown() || settle.elapsed() > kImportTimeoutMilliseconds; });
        const double shownAfter = bench::milliseconds(settle) / 1000;
        settle.restart();
        bench::waitUntil([&] { return settle.elapsed() > 1000; });
        if (!finished || !finished->second || finished->first != kImported) {
            state.SkipWithError("the events were not imported");
            return;
        }
        if (!shown()) {
            state.SkipWithError("the imported events were not shown");
            return;
        }
        state.counters["import_s"] = seconds;
        state.counters["shown_after_s"] = shownAfter;
        state.counters["longest_pause_ms"] = stalls.longestMilliseconds();
        state.counters["longest_pause_while_writing_ms"] = writingPause;
        state.counters["load_average"] = load;
    }
}
BENCHMARK(BM_ImportIntoTheService)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (const auto missing = EdsTestService::missingPrograms()) {
        std::fprintf(stderr, "%s\n", qPrintable(*missing));
        return 1;
    }
    // First, before anything opens the session bus.
    EdsTestService privateService;
    if (!privateService.isRunning()) {
        std::fprintf(stderr, "the private session bus did not start\n");
        return 1;
    }
    service = &privateService;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
