#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include "AppPlatform.h"
#include "days/AppCalendar.h"
#include "days/DayKey.h"
#include "days/Instant.h"
#include "days/ZoneList.h"
#include "ics/Occurrence.h"
#include "model/AppModel.h"
#include "model/CopyTexts.h"
#include "model/DayTexts.h"
#include "model/Navigation.h"
#include "model/Places.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"

namespace daybrook::testing {

// A scratch folder holding a preferences file, a data folder and a device-calendar root,
// removed when the test ends.
class Scratch {
public:
    Scratch();
    bool isValid() const { return folder_.isValid(); }
    QString defaultsFile() const { return folder_.filePath(QStringLiteral("defaults.ini")); }
    QString dataFolder() const { return folder_.filePath(QStringLiteral("data")); }
    QString deviceRoot() const { return folder_.filePath(QStringLiteral("device")); }
    QString path(const QString& relative) const { return folder_.filePath(relative); }

private:
    QTemporaryDir folder_;
};

// The platform of a test: preferences in the scratch folder, a clock that stands still at the
// given instant, the device calendars under the scratch folder's device root, a user in Tokyo
// and the forecast asked of the given endpoint (by default a local port where nothing listens,
// so that no test reaches the internet).
struct TestPlatform {
    AppPlatform platform;
    SettableClock* clock = nullptr;
    Defaults* defaults = nullptr;
    StandInLocationSource* location = nullptr;
};
TestPlatform makePlatform(const Scratch& scratch, Instant now,
                          const QUrl& forecastEndpoint = QUrl());

// A model started on the scratch folder at the instant; `prepare` may set preferences first.
std::unique_ptr<AppModel> startTestModel(const Scratch& scratch, Instant now,
                                         const std::function<void(Defaults&)>& prepare = {});

// Makes the process read local times in the zone (a TZ value such as "Asia/Tokyo").
void useZone(const char* zone);

// The instant of a UTC wall time.
Instant utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Writes a file, creating its folders; false when that fails.
bool writeFile(const QString& path, const QByteArray& bytes);

// The day most tests take for today.
inline const DayKey kToday{2025, 6, 18};

// The clock a model started by makePlatform reads, to move it.
SettableClock& clockOf(AppModel& model);

// Writes a days-off calendar into the data folder as the program writes it; fails the test
// when that cannot be done.
void writeCalendar(const Scratch& scratch, const QString& fileName, const AppCalendar& calendar);

// The values of one field of each row a view's list gives.
QStringList field(const QVariantList& rows, const char* name);

// The titles of the occurrences, in their order.
std::vector<std::string> titles(const std::vector<Occurrence>& occurrences);

}  // namespace daybrook::testing
