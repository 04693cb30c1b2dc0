#include "AppPlatform.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDateTime>

#include "FolderCalendarStore.h"
#include "PluginCalendarStore.h"

namespace daybrook {

namespace {

// The plugin that holds the calendar service's store, and so its client libraries.
const char* const kServicePlugin = "daybrook-eds-store";

}  // namespace

// Asks the bus, not the registry: the bus answers even while the registry hangs. The bus's
// own client is one the windowing already loads, unlike the service's.
CalendarServicePresence calendarServicePresence() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        return CalendarServicePresence::noSessionBus;
    }
    const QString registry = QStringLiteral("org.gnome.evolution.dataserver.Sources5");
    QDBusConnectionInterface* daemon = bus.interface();
    const QDBusReply<bool> runs = daemon->isServiceRegistered(registry);
    if (runs.isValid() && runs.value()) {
        return CalendarServicePresence::present;
    }
    const QDBusReply<QStringList> startable = daemon->activatableServiceNames();
    return startable.isValid() && startable.value().contains(registry)
               ? CalendarServicePresence::present
               : CalendarServicePresence::absent;
}

std::unique_ptr<DeviceCalendarStore> makeDeviceStore(Defaults& defaults) {
    const QString forced = qEnvironmentVariable("DAYBROOK_DEVICE_STORE");
    const bool foldersForced =
        forced == QLatin1String("folders") ||
        (forced != QLatin1String("eds") && qEnvironmentVariableIsSet("DAYBROOK_DEVICE_CALENDARS"));
    std::optional<DeviceStoreNote> desktopNote;
    if (!foldersForced) {
        const QString plugin = PluginCalendarStore::locate(QString::fromLatin1(kServicePlugin));
        const CalendarServicePresence presence = calendarServicePresence();
        const bool noBus = presence == CalendarServicePresence::noSessionBus;
        if (forced == QLatin1String("eds") ||
            (presence == CalendarServicePresence::present && !plugin.isEmpty())) {
            // The service asks no permission of its own; its store tells otherwise once made.
            return std::make_unique<PluginCalendarStore>(
                plugin, DeviceStoreKind::desktopService,
                noBus ? DeviceAuthorization::restricted : DeviceAuthorization::fullAccess);
        }
        if (noBus && !plugin.isEmpty()) {
            desktopNote = DeviceStoreNote{DeviceStoreNote::Kind::storeUnavailable,
                                          DeviceStoreError::Kind::noSessionBus,
                                          {},
                                          0};
        }
    }
    auto folders =
        std::make_unique<FolderCalendarStore>(FolderCalendarStore::defaultRoot(), defaults);
    folders->setDesktopNote(std::move(desktopNote));
    return folders;
}

namespace {

// The system's clock, or one standing at the instant DAYBROOK_FIXED_CLOCK gives (ISO 8601, e.g.
// "2025-06-18T10:30:00Z"): screens written for review show the same times on every run.
std::unique_ptr<Clock> makeClock() {
    const QDateTime fixed =
        QDateTime::fromString(qEnvironmentVariable("DAYBROOK_FIXED_CLOCK"), Qt::ISODate);
    if (fixed.isValid()) {
        return std::make_unique<SettableClock>(static_cast<Instant>(fixed.toMSecsSinceEpoch()));
    }
    return std::make_unique<SystemClock>();
}

}  // namespace

AppPlatform AppPlatform::standard() {
    AppPlatform platform;
    platform.defaults = std::make_unique<Defaults>();
    platform.clock = makeClock();
    platform.deviceStore = makeDeviceStore(*platform.defaults);
    // The location service knows the program by its desktop entry, daybrook.desktop.
    platform.location = std::make_unique<GeoclueLocationSource>(QStringLiteral("daybrook"));
    platform.forecast =
        std::make_unique<ForecastClient>(ForecastService::fromDefaults(*platform.defaults));
    return platform;
}

}  // namespace daybrook
