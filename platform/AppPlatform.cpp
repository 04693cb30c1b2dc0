#include "AppPlatform.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QDBusMessage>

#include "FolderCalendarStore.h"
#include "PluginCalendarStore.h"

namespace daybrook {

namespace {

// Long enough for the bus to start the registry, short enough not to hold up the window.
constexpr std::chrono::milliseconds kServiceWait(1500);

// The plugin that holds the calendar service's store, and so its client libraries.
const char* const kServicePlugin = "daybrook-eds-store";

}  // namespace

// The bus's own client is one the windowing already loads, unlike the service's.
bool calendarServiceAnswers(std::chrono::milliseconds within) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.evolution.dataserver.Sources5"),
        QStringLiteral("/org/gnome/evolution/dataserver/SourceManager"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    return bus.call(ping, QDBus::Block, static_cast<int>(within.count())).type() ==
           QDBusMessage::ReplyMessage;
}

std::unique_ptr<DeviceCalendarStore> makeDeviceStore(Defaults& defaults) {
    const QString forced = qEnvironmentVariable("DAYBROOK_DEVICE_STORE");
    const bool foldersForced =
        forced == QLatin1String("folders") ||
        (forced != QLatin1String("eds") && qEnvironmentVariableIsSet("DAYBROOK_DEVICE_CALENDARS"));
    if (!foldersForced) {
        const QString plugin = PluginCalendarStore::locate(QString::fromLatin1(kServicePlugin));
        const bool answers = calendarServiceAnswers(kServiceWait);
        if (forced == QLatin1String("eds") || (answers && !plugin.isEmpty())) {
            return std::make_unique<PluginCalendarStore>(
                plugin, DeviceStoreKind::desktopService,
                answers ? DeviceAuthorization::fullAccess : DeviceAuthorization::restricted);
        }
    }
    return std::make_unique<FolderCalendarStore>(FolderCalendarStore::defaultRoot(), defaults);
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
