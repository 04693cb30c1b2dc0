#include "AppPlatform.h"

#include "EdsCalendarStore.h"
#include "FolderCalendarStore.h"

namespace daybrook {

namespace {

// Long enough for the bus to start the registry, short enough not to hold up the window.
constexpr std::chrono::milliseconds kServiceWait(1500);

bool usesCalendarService() {
    const QString forced = qEnvironmentVariable("DAYBROOK_DEVICE_STORE");
    if (forced == QLatin1String("eds")) {
        return true;
    }
    if (forced == QLatin1String("folders") ||
        qEnvironmentVariableIsSet("DAYBROOK_DEVICE_CALENDARS")) {
        return false;
    }
    return EdsCalendarStore::serviceAnswers(kServiceWait);
}

}  // namespace

std::unique_ptr<DeviceCalendarStore> makeDeviceStore(Defaults& defaults) {
    if (usesCalendarService()) {
        return std::make_unique<EdsCalendarStore>();
    }
    return std::make_unique<FolderCalendarStore>(FolderCalendarStore::defaultRoot(), defaults);
}

AppPlatform AppPlatform::standard() {
    AppPlatform platform;
    platform.defaults = std::make_unique<Defaults>();
    platform.clock = std::make_unique<SystemClock>();
    platform.deviceStore = makeDeviceStore(*platform.defaults);
    // The location service knows the program by its desktop entry, daybrook.desktop.
    platform.location = std::make_unique<GeoclueLocationSource>(QStringLiteral("daybrook"));
    platform.forecast =
        std::make_unique<ForecastClient>(ForecastService::fromDefaults(*platform.defaults));
    return platform;
}

}  // namespace daybrook
