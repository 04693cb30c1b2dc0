/*
 * Sets up what a test needs to run the application's model away from the user's own data. Paths
 * come from a scratch folder, `makePlatform` builds the services on them, and `startTestModel`
 * lets the test change preferences before it moves the platform into a model. The remaining
 * helpers write files, set the time zone and reach the clock, or pick out values to compare.
 */
#include "TestSupport.h"

#include <ctime>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QVariant>

#include "days/Calendar.h"
#include "FolderCalendarStore.h"

namespace daybrook::testing {

Scratch::Scratch() {
    QDir(folder_.path()).mkpath(QStringLiteral("device"));
}

TestPlatform makePlatform(const Scratch& scratch, Instant now, const QUrl& forecastEndpoint) {
    TestPlatform test;
    auto defaults = std::make_unique<Defaults>(scratch.defaultsFile());
    auto clock = std::make_unique<SettableClock>(now);
    // These pointers stay good after the moves below, which hand over ownership but leave the
    // objects where they are.
    test.defaults = defaults.get();
    test.clock = clock.get();
    // Must come before `defaults` is moved, which leaves it null.
    test.platform.deviceStore =
        std::make_unique<FolderCalendarStore>(scratch.deviceRoot(), *defaults);
    auto location = StandInLocationSource::answering(GeoPoint{35.6895, 139.6917});
    test.location = location.get();
    test.platform.location = std::move(location);
    ForecastService forecast = ForecastService::openMeteo();
    forecast.endpoint = forecastEndpoint.isEmpty()
                            ? QUrl(QStringLiteral("http://127.0.0.1:1/v1/forecast"))
                            : forecastEndpoint;
    test.platform.forecast = std::make_unique<ForecastClient>(forecast);
    test.platform.defaults = std::move(defaults);
    test.platform.clock = std::move(clock);
    return test;
}

Instant utc(int year, int month, int day, int hour, int minute, int second) {
    // The result is dereferenced unchecked, so the parts must form a real date and time.
    return *Calendar().date(year, month, day, hour, minute, second);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    // A short write counts as a failure too.
    return file.write(bytes) == bytes.size();
}

std::unique_ptr<AppModel> startTestModel(const Scratch& scratch, Instant now,
                                         const std::function<void(Defaults&)>& prepare) {
    auto test = makePlatform(scratch, now);
    // An empty function, the default, would throw if called.
    if (prepare) {
        prepare(*test.defaults);
    }
    return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
}

void useZone(const char* zone) {
    // Changes the whole process, so the zone stays in force for later tests until it is set again.
    qputenv("TZ", zone);
    tzset();
}

SettableClock& clockOf(AppModel& model) {
    // Throws `std::bad_cast` if the model runs on another kind of clock.
    return const_cast<SettableClock&>(dynamic_cast<const SettableClock&>(model.clock()));
}

void writeCalendar(const Scratch& scratch, const QString& fileName, const AppCalendar& calendar) {
    const std::optional<std::string> bytes = calendar.encoded();
    // On failure this returns from the helper only, before the empty optional is dereferenced; the
    // calling test goes on.
    QVERIFY(bytes);
    QVERIFY(writeFile(scratch.dataFolder() + "/" + fileName, QByteArray::fromStdString(*bytes)));
}

QStringList field(const QVariantList& rows, const char* name) {
    QStringList values;
    for (const QVariant& row : rows) {
        // A row without the field gives an empty string, so the result has as many entries as
        // there are rows.
        values << row.toMap().value(QString::fromLatin1(name)).toString();
    }
    return values;
}

std::vector<std::string> titles(const std::vector<Occurrence>& occurrences) {
    std::vector<std::string> result;
    for (const Occurrence& occurrence : occurrences) {
        result.push_back(occurrence.title);
    }
    return result;
}

}  // namespace daybrook::testing
