#include <benchmark/benchmark.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "Defaults.h"
#include "FolderCalendarStore.h"
#include "StartUpData.h"
#include "events/EventHub.h"
#include "ics/EventCalendarStore.h"

using namespace daybrook;
using daybrook::bench::writeDeviceEvent;

namespace {

// Ten application calendars of a thousand events each, one in ten of them weekly, spread
// over two years around today, and two thousand device events in two calendar folders:
// the data the search and a save work on.
class EventHubFixture {
public:
    EventHubFixture() {
        EventCalendarStore store(dataFolder().toStdString());
        for (int calendarIndex = 0; calendarIndex < 10; ++calendarIndex) {
            EventCalendar calendar("Calendar " + std::to_string(calendarIndex),
                                   EventColor::palette()[calendarIndex % 8]);
            for (int index = 0; index < 1000; ++index) {
                calendar.upsert(item(index), bench::kNow);
            }
            if (!store.save(calendar)) {
                qFatal("could not write a calendar");
            }
        }
        for (int index = 0; index < 2000; ++index) {
            writeDeviceEvent(deviceRoot(), index, "Device notes");
        }
        QDir().mkpath(deviceRoot() + "/imports");
    }

    QString dataFolder() const { return folder_.filePath("data"); }
    QString deviceRoot() const { return folder_.filePath("device"); }
    QString importFolder() const { return deviceRoot() + "/imports"; }

    struct Service {
        std::unique_ptr<Defaults> defaults;
        std::unique_ptr<FolderCalendarStore> device;
        std::unique_ptr<EventHub> hub;
    };

    Service start() const {
        Service made = service();
        made.hub->loadAppCalendars();
        made.hub->ensureWindow(bench::kToday);
        return made;
    }

    // The same with the files read on worker threads, as start-up reads them, and held
    // there until the reading is handed over.
    Service startReading() const {
        Service made = service();
        made.hub->startLoadingAppCalendars();
        made.hub->holdLoading(true);
        made.hub->ensureWindow(bench::kToday);
        return made;
    }

private:
    Service service() const {
        QFile::remove(folder_.filePath("defaults.ini"));
        Service made;
        made.defaults = std::make_unique<Defaults>(folder_.filePath("defaults.ini"));
        made.defaults->setBool("usesDeviceCalendars", true);
        made.defaults->setBool("deviceCalendarAccessGranted", true);
        made.device = std::make_unique<FolderCalendarStore>(deviceRoot(), *made.defaults);
        made.hub =
            std::make_unique<EventHub>(*made.defaults, dataFolder(), Calendar(), *made.device);
        return made;
    }

    static CalendarItem item(int index) {
        const DayKey day = bench::kToday.adding(index % 730 - 365);
        const int64_t minute = 480 + (index % 20) * 30;
        CalendarItem made(
            "Event " + std::to_string(index),
            ItemTime::timed(LocalDateTime(day, minute, 0), LocalDateTime(day, minute + 45, 0),
                            ItemZone::named("Europe/Paris")),
            "Room " + std::to_string(index % 7), "Notes of event " + std::to_string(index),
            std::nullopt, bench::kNow);
        if (index % 10 == 0) {
            made.setRepeat(RepeatSetting::rule(RepeatSpec(RepeatSpec::Unit::week, 1, {}, {}, {},
                                                          RepeatSpec::End::afterCount(20), 2)));
        }
        return made;
    }

    QTemporaryDir folder_;
};

const EventHubFixture& eventHubFixture() {
    static const EventHubFixture made;
    return made;
}

// One query as the search panel makes it, over every calendar: a title, a location, a word
// in the notes of every application event, and a device event's title.
void BM_SearchOneQuery(benchmark::State& state) {
    static const char* const queries[] = {"event 42", "room 3", "notes", "device 1"};
    const EventHubFixture::Service service = eventHubFixture().start();
    const char* query = queries[state.range(0)];
    std::size_t found = 0;
    for (auto _ : state) {
        const EventHub::SearchResult result =
            service.hub->search(query, bench::kToday, EventHub::kSearchLimit);
        found = result.upcoming.size() + result.past.size();
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(query);
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_SearchOneQuery)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The same without the device calendars, to tell the two parts apart.
void BM_SearchApplicationCalendarsOnly(benchmark::State& state) {
    const EventHubFixture::Service service = eventHubFixture().start();
    service.hub->stopUsingDeviceCalendars();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            service.hub->search("event 42", bench::kToday, EventHub::kSearchLimit));
    }
}
BENCHMARK(BM_SearchApplicationCalendarsOnly)->Unit(benchmark::kMillisecond);

// One saved edit of an application event: its calendar of a thousand events written and the
// window reloaded.
void BM_SaveWithReload(benchmark::State& state) {
    const EventHubFixture::Service service = eventHubFixture().start();
    EventHub& hub = *service.hub;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Occurrence edited;
        for (const Occurrence& occurrence : hub.occurrences(bench::kToday.adding(1))) {
            if (!occurrence.isRecurring) {
                edited = occurrence;
                break;
            }
        }
        EventDraft draft = hub.draft(edited);
        draft.title = "Edited " + std::to_string(step++);
        state.ResumeTiming();
        if (!hub.save(draft, edited, true)) {
            state.SkipWithError("the save failed");
        }
    }
}
BENCHMARK(BM_SaveWithReload)->Unit(benchmark::kMillisecond);

// The window rebuilt with nothing changed, to tell the reload from the writing in a save.
void BM_ReloadOnly(benchmark::State& state) {
    const EventHubFixture::Service service = eventHubFixture().start();
    for (auto _ : state) {
        service.hub->reload();
    }
}
BENCHMARK(BM_ReloadOnly)->Unit(benchmark::kMillisecond);

// What the GUI thread does when the calendars read at start-up are handed over: the window's
// day lists built from the workers' expansions and the device's events.
void BM_HandOverOfReadCalendars(benchmark::State& state) {
    const EventHubFixture& data = eventHubFixture();
    for (auto _ : state) {
        state.PauseTiming();
        const EventHubFixture::Service service = data.startReading();
        // Long enough for the workers to finish reading: only the hand-over is timed.
        QThread::msleep(1500);
        state.ResumeTiming();
        service.hub->finishLoading();
        state.PauseTiming();
        if (service.hub->byDay().empty()) {
            state.SkipWithError("nothing was handed over");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HandOverOfReadCalendars)->Unit(benchmark::kMillisecond)->Iterations(5);

// A file of a thousand events imported into a device calendar folder with one commit.
void BM_DeviceImportOfAThousand(benchmark::State& state) {
    const EventHubFixture& data = eventHubFixture();
    const EventHubFixture::Service service = data.start();
    std::string file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n";
    for (int index = 0; index < 1000; ++index) {
        const DayKey day = bench::kToday.adding(index % 300);
        const std::string date = day.description();
        const std::string compact = date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
        file += "BEGIN:VEVENT\r\nUID:import-" + std::to_string(index) +
                "\r\nSUMMARY:Imported\r\nDTSTART;TZID=Europe/Paris:" + compact +
                "T090000\r\nDTEND;TZID=Europe/Paris:" + compact + "T100000\r\nEND:VEVENT\r\n";
    }
    file += "END:VCALENDAR\r\n";
    for (auto _ : state) {
        state.PauseTiming();
        QDir(data.importFolder()).removeRecursively();
        QDir().mkpath(data.importFolder());
        service.hub->preparseImport("import.ics", file);
        state.ResumeTiming();
        const EventResult<int> taken =
            service.hub->performImport(ImportDestination::deviceCalendar("ek:imports"));
        if (!taken || *taken != 1000) {
            state.SkipWithError("the import did not take every event");
        }
    }
}
BENCHMARK(BM_DeviceImportOfAThousand)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
