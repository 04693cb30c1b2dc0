/*
 * Times the staging of one large calendar file into a running application model. The fixture
 * writes the file once into its temporary folder, and the benchmark then checks that this worked,
 * starts a model and imports the same file in every iteration. Writing the file and starting the
 * model stay outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include <QFile>
#include <QTemporaryDir>

#include "StartUpData.h"
#include "days/DayKey.h"
#include "days/ZoneList.h"
#include "editors/CalendarFileImport.h"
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

// A calendar file of 20,000 one-hour events over two years around today, each with a
// 450-byte description: about 12 MB, as a long-kept calendar exported by another program.
class ImporterFixture {
public:
    ImporterFixture() { writeLargeFile(); }

    QString largeFile() const { return folder_.filePath("large.ics"); }
    bool ready() const { return written_; }

    std::unique_ptr<AppModel> startModel() const {
        // Clears what an earlier model may have left in the defaults file; when there is none,
        // remove just returns false.
        QFile::remove(folder_.filePath("defaults.ini"));
        AppPlatform platform = bench::platformIn(folder_.path(), bench::kNow);
        return std::make_unique<AppModel>(std::move(platform), folder_.filePath("data"));
    }

private:
    void writeLargeFile() {
        QFile out(largeFile());
        if (!out.open(QIODevice::WriteOnly)) {
            return;
        }
        out.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n");
        const QByteArray notes = "DESCRIPTION:" + QByteArray(450, 'n') + "\r\n";
        for (int index = 0; index < 20000; ++index) {
            // The offset runs from -350 to 349 and then repeats: index 0 falls 350 days before
            // today, 350 on today, and 700 back on the first day. Each day so gets 28 or 29
            // events.
            const DayKey day = bench::kToday.adding(index % 700 - 350);
            const QByteArray date = QByteArray::fromStdString(day.description()).replace("-", "");
            out.write("BEGIN:VEVENT\r\nUID:event-" + QByteArray::number(index) +
                      "@bench\r\nDTSTAMP:20250601T000000Z\r\nDTSTART:" + date +
                      "T090000Z\r\nDTEND:" + date + "T100000Z\r\nSUMMARY:Event " +
                      QByteArray::number(index) + "\r\nLOCATION:Room 7\r\n" + notes +
                      "END:VEVENT\r\n");
        }
        out.write("END:VCALENDAR\r\n");
        // Stays false if the file could not be opened, which the benchmark reads through ready().
        written_ = out.flush();
    }

    QTemporaryDir folder_;
    // Set before the constructor's body runs, so it cannot overwrite the result of writeLargeFile.
    bool written_ = false;
};

// Built on the first call and kept until the process ends, so repeated runs of the benchmark share
// one file.
ImporterFixture& importerFixture() {
    static ImporterFixture made;
    return made;
}

// Staging a 12 MB calendar file of 20,000 events: reading, parsing and the pending import,
// with the import page opened. Each run replaces the file staged by the one before.
void BM_StageLargeFile(benchmark::State& state) {
    if (!importerFixture().ready()) {
        state.SkipWithError("could not write the file");
        return;
    }
    auto model = importerFixture().startModel();
    const QString file = importerFixture().largeFile();
    state.counters["bytes"] = static_cast<double>(QFile(file).size());
    for (auto _ : state) {
        if (CalendarFileImport::importFile(*model->events(), *model->panel(), file) !=
            CalendarFileImport::Outcome::staged) {
            // SkipWithError only marks the run as failed, so the return is needed to leave the
            // loop.
            state.SkipWithError("the file was not staged");
            return;
        }
    }
}
BENCHMARK(BM_StageLargeFile)->Unit(benchmark::kMillisecond);

}  // namespace
