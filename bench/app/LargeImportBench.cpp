#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "Defaults.h"
#include "FolderCalendarStore.h"
#include "StartUpData.h"
#include "WindowTiming.h"
#include "editors/CalendarFileImport.h"
#include "events/EventHub.h"
#include "ics/ICSComponent.h"

using namespace daybrook;
using bench::loadAverage;
using bench::residentKibibytes;
using bench::StallWatch;

namespace {

constexpr int kEvents = 107963;
constexpr int kEventsPerDay = 74;

// A calendar file of 107,963 one-hour events, 74 a day over four years around today, each
// with a location and a 300-byte description: just under 50 MiB, as a long-kept busy
// calendar exported by another program.
class LargeImportFixture {
public:
    LargeImportFixture() { written_ = writeFile(); }

    QString file() const { return folder_.filePath("busy.ics"); }
    QString dataFolder() const { return folder_.filePath("data"); }
    bool ready() const { return written_; }

private:
    bool writeFile() const {
        std::ofstream out(file().toStdString(), std::ios::binary);
        out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n";
        const std::string notes = "DESCRIPTION:" + std::string(300, 'n') + "\r\n";
        const DayKey first = bench::kToday.adding(-2 * 365);
        for (int index = 0; index < kEvents; ++index) {
            const DayKey day = first.adding(index / kEventsPerDay);
            const int minute = (index % kEventsPerDay) * 15;
            const std::string date = ICSText::dateText(day);
            const std::string start =
                ICSText::twoDigits(minute / 60) + ICSText::twoDigits(minute % 60) + "00Z";
            out << "BEGIN:VEVENT\r\nUID:busy-" << index
                << "@bench\r\nDTSTAMP:20250601T000000Z\r\nDTSTART:" << date << "T" << start
                << "\r\nDURATION:PT1H\r\nSUMMARY:Meeting " << index << "\r\nLOCATION:Room "
                << index % 40 << "\r\n"
                << notes << "END:VEVENT\r\n";
        }
        out << "END:VCALENDAR\r\n";
        return static_cast<bool>(out);
    }

    QTemporaryDir folder_;
    bool written_ = false;
};

LargeImportFixture& largeImportFixture() {
    static LargeImportFixture made;
    return made;
}

// The highest resident memory of the process since the last reset, in KiB; -1 when unknown.
long peakResidentKibibytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return -1;
}

// Starts the peak of resident memory again from the present.
void resetPeakResident() {
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

// A 50 MB calendar file chosen, read and imported into a new calendar of a service that
// shows its window, as the import page does it: on a worker while the window's thread turns.
// Gives the time from the choice to the staged file and from Import to the events shown,
// the longest pause of the window's thread from the choice until two seconds after the
// events are shown, the peak of resident memory during the two and
// the memory kept afterwards, once the freed memory was given back: with the service still
// holding the calendar, and after the service is gone; beside it the memory of the same
// calendar read from its file by a new service, and the time of a reload after the import.
void BM_LargeImportInTheBackground(benchmark::State& state) {
    LargeImportFixture& fixture = largeImportFixture();
    if (!fixture.ready()) {
        state.SkipWithError("could not write the file");
        return;
    }
    state.counters["bytes"] = static_cast<double>(QFile(fixture.file()).size());
    for (auto _ : state) {
        QDir(fixture.dataFolder()).removeRecursively();
        auto defaults = std::make_unique<Defaults>(fixture.dataFolder() + "-defaults.ini");
        auto device =
            std::make_unique<FolderCalendarStore>(fixture.dataFolder() + "-device", *defaults);
        auto hub = std::make_unique<EventHub>(*defaults, fixture.dataFolder(), Calendar(), *device);
        hub->loadAppCalendars();
        hub->ensureWindow(bench::kToday);
        bench::waitUntil([&] { return !hub->isLoading(); });
        const long before = residentKibibytes();
        resetPeakResident();

        std::optional<bool> read;
        std::optional<bool> imported;
        QObject::connect(hub.get(), &EventHub::importRead, [&](bool ok) { read = ok; });
        QObject::connect(hub.get(), &EventHub::importFinished,
                         [&](int, bool ok) { imported = ok; });
        StallWatch stalls;
        QElapsedTimer timer;
        timer.start();
        hub->readImportFile(fixture.file().toStdString(), CalendarFileImport::kLargestCalendarFile);
        if (!bench::waitUntil([&] { return read.has_value(); }) || !*read) {
            state.SkipWithError("the file was not read");
            return;
        }
        const double readSeconds = static_cast<double>(timer.restart()) / 1000;
        hub->startImport(ImportDestination::newCalendar());
        if (!bench::waitUntil([&] { return imported.has_value(); }) || !*imported) {
            state.SkipWithError("the file was not imported");
            return;
        }
        const double importSeconds = static_cast<double>(timer.elapsed()) / 1000;
        const long peak = peakResidentKibibytes();
        // The freed memory is given back a moment after the import.
        QElapsedTimer settle;
        settle.start();
        bench::waitUntil([&] { return settle.elapsed() > 2000; });
        const long kept = residentKibibytes();
        // The window's pauses until here: the service's end below is the program's end.
        const double longestPause = stalls.longestMilliseconds();
        if (hub->occurrences(bench::kToday).size() < kEventsPerDay) {
            state.SkipWithError("the events are not shown");
            return;
        }
        // Any later change of a calendar makes the day lists again, the imported calendar's
        // from the lists themselves.
        QElapsedTimer reloadTimer;
        reloadTimer.start();
        hub->reload();
        const double reloadMilliseconds = bench::milliseconds(reloadTimer);
        hub.reset();
        malloc_trim(0);
        settle.restart();
        bench::waitUntil([&] { return settle.elapsed() > 2000; });
        const long afterService = residentKibibytes();
        // The same calendar read from its file at start, to hold the kept memory against.
        hub = std::make_unique<EventHub>(*defaults, fixture.dataFolder(), Calendar(), *device);
        hub->loadAppCalendars();
        hub->ensureWindow(bench::kToday);
        bench::waitUntil([&] { return !hub->isLoading(); });
        malloc_trim(0);
        const long loaded = residentKibibytes();
        hub.reset();
        device.reset();
        defaults.reset();

        state.counters["read_s"] = readSeconds;
        state.counters["import_s"] = importSeconds;
        state.counters["longest_pause_ms"] = longestPause;
        state.counters["peak_MiB"] = static_cast<double>(peak - before) / 1024;
        state.counters["kept_with_calendar_MiB"] = static_cast<double>(kept - before) / 1024;
        state.counters["calendar_read_at_start_MiB"] =
            static_cast<double>(loaded - afterService) / 1024;
        state.counters["reload_after_ms"] = reloadMilliseconds;
        state.counters["kept_after_service_MiB"] =
            static_cast<double>(afterService - before) / 1024;
    }
}
BENCHMARK(BM_LargeImportInTheBackground)->Unit(benchmark::kSecond)->Iterations(1);

// The longest pause of the window's thread from the change until the days are complete and
// the event loop has turned for a further half second.
template <typename Change, typename Complete>
double longestPause(Change change, Complete complete) {
    StallWatch stalls;
    change();
    bench::waitUntil(complete);
    QElapsedTimer settle;
    settle.start();
    bench::waitUntil([&] { return settle.elapsed() > 500; });
    return stalls.longestMilliseconds();
}

// The service's identifier of the largest application calendar.
std::string largestCalendarID(const EventHub& hub) {
    const AppCalendarEntry* largest = nullptr;
    for (const AppCalendarEntry& entry : hub.appCalendars()) {
        if (!largest || entry.calendar.items().size() > largest->calendar.items().size()) {
            largest = &entry;
        }
    }
    return largest ? AppEventCalendarStore::calendarID(largest->calendar) : std::string();
}

// Changes made once the 50 MB calendar is imported and shown, each while the window's thread
// turns: an event added to a small calendar beside it, that calendar hidden and shown again,
// the large calendar hidden and shown again, the focus moved a year ahead and back, which
// needs the large calendar's occurrences over another window, and an event of the large
// calendar renamed, which writes its file. Gives the longest pause of the window's thread for
// each, until the service no longer loads and the days are complete; the days must never be
// incomplete once it stops loading.
void BM_LargeCalendarLaterChanges(benchmark::State& state) {
    LargeImportFixture& fixture = largeImportFixture();
    if (!fixture.ready()) {
        state.SkipWithError("could not write the file");
        return;
    }
    for (auto _ : state) {
        QDir(fixture.dataFolder()).removeRecursively();
        auto defaults = std::make_unique<Defaults>(fixture.dataFolder() + "-defaults.ini");
        auto device =
            std::make_unique<FolderCalendarStore>(fixture.dataFolder() + "-device", *defaults);
        auto hub = std::make_unique<EventHub>(*defaults, fixture.dataFolder(), Calendar(), *device);
        hub->loadAppCalendars();
        hub->ensureWindow(bench::kToday);
        const EventResult<std::string> made =
            hub->createAppCalendar("Work", EventColor::palette()[1]);
        const std::string work = made ? *made : std::string();
        std::optional<bool> imported;
        QObject::connect(hub.get(), &EventHub::importFinished,
                         [&](int, bool ok) { imported = ok; });
        std::optional<bool> read;
        QObject::connect(hub.get(), &EventHub::importRead, [&](bool ok) { read = ok; });
        hub->readImportFile(fixture.file().toStdString(), CalendarFileImport::kLargestCalendarFile);
        if (!bench::waitUntil([&] { return read.has_value(); }) || !*read) {
            state.SkipWithError("the file was not read");
            return;
        }
        hub->startImport(ImportDestination::newCalendar());
        if (!bench::waitUntil([&] { return imported.has_value(); }) || !*imported || work.empty()) {
            state.SkipWithError("the file was not imported");
            return;
        }
        const std::string large = largestCalendarID(*hub);
        const DayKey farDay = bench::kToday.adding(365);
        DayKey looked = bench::kToday;
        const auto complete = [&](const DayKey& day) {
            return hub->occurrences(day).size() >= static_cast<std::size_t>(kEventsPerDay);
        };
        bool everIncomplete = false;
        QObject::connect(hub.get(), &EventHub::isLoadingChanged, [&] {
            everIncomplete = everIncomplete || (!hub->isLoading() && !complete(looked));
        });
        const auto shows = [&](const DayKey& day) {
            return [&, day] { return !hub->isLoading() && complete(day); };
        };
        const double load = loadAverage();
        const double added = longestPause(
            [&] {
                EventDraft draft = hub->newDraft(bench::kToday.adding(1), work);
                draft.title = "Added";
                hub->add(draft);
            },
            [&] {
                return hub->occurrences(bench::kToday.adding(1)).size() >
                       static_cast<std::size_t>(kEventsPerDay);
            });
        const double toggled = longestPause(
            [&] {
                hub->setShown(false, QString::fromStdString(work));
                hub->setShown(true, QString::fromStdString(work));
            },
            shows(bench::kToday));
        const double toggledLarge = longestPause(
            [&] {
                hub->setShown(false, QString::fromStdString(large));
                hub->setShown(true, QString::fromStdString(large));
            },
            shows(bench::kToday));
        looked = farDay;
        const double movedFar = longestPause([&] { hub->ensureWindow(farDay); }, shows(farDay));
        const bool farComplete = shows(farDay)();
        looked = bench::kToday;
        const double movedBack =
            longestPause([&] { hub->ensureWindow(bench::kToday); }, shows(bench::kToday));
        std::optional<Occurrence> edited;
        for (const Occurrence& occurrence : hub->occurrences(bench::kToday)) {
            if (occurrence.calendarID == large) {
                edited = occurrence;
                break;
            }
        }
        const auto renamed = [&] {
            for (const Occurrence& occurrence : hub->occurrences(bench::kToday)) {
                if (occurrence.title == "Renamed") {
                    return !hub->isLoading();
                }
            }
            return false;
        };
        bool editSaved = false;
        const double editedLarge = longestPause(
            [&] {
                if (edited) {
                    EventDraft draft = hub->draft(*edited);
                    draft.title = "Renamed";
                    editSaved = static_cast<bool>(hub->save(draft, edited, false));
                }
            },
            renamed);
        if (!farComplete || everIncomplete || !shows(bench::kToday)()) {
            state.SkipWithError("the shown days miss events");
            return;
        }
        if (!editSaved || !renamed()) {
            state.SkipWithError("the edit was not saved");
            return;
        }
        hub.reset();
        device.reset();
        defaults.reset();
        state.counters["load_average"] = load;
        state.counters["added_event_longest_pause_ms"] = added;
        state.counters["toggled_calendar_longest_pause_ms"] = toggled;
        state.counters["toggled_large_calendar_longest_pause_ms"] = toggledLarge;
        state.counters["moved_a_year_longest_pause_ms"] = movedFar;
        state.counters["moved_back_longest_pause_ms"] = movedBack;
        state.counters["edited_large_calendar_longest_pause_ms"] = editedLarge;
    }
}
BENCHMARK(BM_LargeCalendarLaterChanges)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
