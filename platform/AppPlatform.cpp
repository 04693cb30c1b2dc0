#include "AppPlatform.h"

#include "FolderCalendarStore.h"

namespace daybrook {

AppPlatform AppPlatform::standard() {
    AppPlatform platform;
    platform.defaults = std::make_unique<Defaults>();
    platform.clock = std::make_unique<SystemClock>();
    platform.deviceStore = std::make_unique<FolderCalendarStore>(FolderCalendarStore::defaultRoot(),
                                                                 *platform.defaults);
    // The location service knows the program by its desktop entry, daybrook.desktop.
    platform.location = std::make_unique<GeoclueLocationSource>(QStringLiteral("daybrook"));
    platform.forecast =
        std::make_unique<ForecastClient>(ForecastService::fromDefaults(*platform.defaults));
    return platform;
}

}  // namespace daybrook
