#pragma once

#include <string>

#include <QString>
#include <QTemporaryDir>

#include "AppPlatform.h"
#include "days/DayKey.h"
#include "days/Instant.h"

namespace daybrook::bench {

// The day and the moment the application's benchmarks take for today and now.
inline const DayKey kToday{2025, 6, 18};
constexpr Instant kNow = 1750240800000.0;  // 2025-06-18 10:00 UTC

// The data a heavy user starts with: ten application calendars of a thousand events each,
// one in ten of them weekly, spread over two years around today; and a device root of two
// thousand event files in two calendars. Written once into a temporary folder.
class StartUpData {
public:
    static constexpr int kAppCalendars = 10;
    static constexpr int kEventsPerCalendar = 1000;
    static constexpr int kDeviceEvents = 2000;
    static constexpr int kLoadedEvents = kAppCalendars * kEventsPerCalendar + kDeviceEvents;

    StartUpData();

    QString dataFolder() const { return folder_.filePath("data"); }
    QString deviceRoot() const { return folder_.filePath("device"); }
    // Empty folders, for an empty start measured the same way.
    QString emptyDataFolder() const { return folder_.filePath("empty-data"); }
    QString emptyDeviceRoot() const { return folder_.filePath("empty-device"); }

    QString defaultsFile() const { return folder_.filePath("defaults.ini"); }

    // Fresh preferences in the file that use the device calendars, a clock at kNow and the
    // given device root.
    static AppPlatform platform(const QString& defaultsFile, const QString& deviceRoot);

private:
    QTemporaryDir folder_;
};

// A platform over a folder: preferences in its "defaults.ini", a clock at `now` and the
// device's calendars in its "device" folder.
AppPlatform platformIn(const QString& folder, Instant now);

// One device event file, device-<index>, on a day within half a year of kToday, in the "work"
// or "home" calendar folder under the root; notes, when given, become its description.
void writeDeviceEvent(const QString& root, int index, const std::string& notes);

}  // namespace daybrook::bench
