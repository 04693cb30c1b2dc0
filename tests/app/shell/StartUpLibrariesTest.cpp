#include <QtTest>

#include <functional>

#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include "AppPlatform.h"
#include "PluginCalendarStore.h"
#include "TestRegistration.h"
#include "TestSupport.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "shell/DaybrookApp.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

// The calendar service's client libraries, and those only they bring, stay out of a start that
// does not read the service's calendars, and the file dialogs' module and the image formats'
// plugins out of every start. The cases run in order in one process, since what a process has
// loaded stays loaded.
class StartUpLibrariesTest : public QObject {
    Q_OBJECT

    // Those of the named libraries the process has loaded, by their names' starts.
    static QStringList librariesLoaded(std::initializer_list<const char*> names) {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly)) {
            return {QStringLiteral("(the process's maps can't be read)")};
        }
        const QString mapped = QString::fromUtf8(maps.readAll());
        QStringList loaded;
        for (const char* name : names) {
            if (mapped.contains(QStringLiteral("/") + QLatin1String(name))) {
                loaded.append(QLatin1String(name));
            }
        }
        return loaded;
    }

    static QStringList serviceLibrariesLoaded() {
        return librariesLoaded({"libecal", "libedataserver", "libcamel", "libsoup", "libnss3"});
    }

    // The file dialogs' module: made the first time the user imports or exports.
    static QStringList dialogLibrariesLoaded() {
        return librariesLoaded({"libQt6QuickDialogs2", "libqtquickdialogsplugin"});
    }

    // The image formats' plugins: the image reader loads all of them the first time it reads
    // an image file, which the first screen does not show.
    static QStringList imageFormatPluginsLoaded() { return librariesLoaded({"imageformats/"}); }

    // Opens the main window over a model with that device store, and waits until the window
    // is filled and the calendars are taken.
    static bool startWith(DaybrookApp& app, QQmlApplicationEngine& engine) {
        app.registerModelType();
        if (!app.open(engine)) {
            return false;
        }
        QObject* window = engine.rootObjects().constFirst();
        return QTest::qWaitFor(
            [&] {
                return window->property("isFilled").toBool() && app.hasModel() &&
                       !app.model().events()->isLoading();
            },
            30000);
    }

    using StoreMaker = std::function<std::unique_ptr<DeviceCalendarStore>(Defaults&)>;

    static std::unique_ptr<AppModel> modelOver(const Scratch& scratch, const StoreMaker& store) {
        auto test = makePlatform(scratch, utc(2025, 6, 18, 10));
        test.platform.deviceStore = store(*test.defaults);
        return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder(), nullptr,
                                          AppModel::EventLoading::inBackground);
    }

    PluginCalendarStore* serviceStore_ = nullptr;
    std::unique_ptr<Scratch> serviceScratch_;
    std::unique_ptr<DaybrookApp> serviceApp_;
    std::unique_ptr<QQmlApplicationEngine> serviceEngine_;

private Q_SLOTS:
    void initTestCase() {
        // A bus nobody answers on: a store that does load reaches no real service.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/daybrook-test-bus");
        QVERIFY2(!PluginCalendarStore::locate("daybrook-eds-store").isEmpty(),
                 "the calendar service's plugin was not built");
    }

    void aStartWithTheCalendarFoldersLoadsNone() {
        Scratch scratch;
        qputenv("DAYBROOK_DEVICE_STORE", "folders");
        DaybrookApp app([&] { return modelOver(scratch, makeDeviceStore); });
        QQmlApplicationEngine engine;
        const bool started = startWith(app, engine);
        qunsetenv("DAYBROOK_DEVICE_STORE");
        QVERIFY(started);
        QCOMPARE(app.model().events()->deviceStoreKind(), DeviceStoreKind::folders);
        // The scheduling panel, with its menus, is made after the frame with the events.
        auto* panelSlot = engine.rootObjects().constFirst()->findChild<QObject*>("detailPanelSlot");
        QVERIFY(panelSlot);
        constexpr int kLoaderReady = 1;
        QTRY_COMPARE_WITH_TIMEOUT(panelSlot->property("status").toInt(), kLoaderReady, 30000);
        QCOMPARE(serviceLibrariesLoaded(), QStringList());
        QCOMPARE(dialogLibrariesLoaded(), QStringList());
        QCOMPARE(imageFormatPluginsLoaded(), QStringList());
    }

    // The desktop's service answers, but the device's calendars are not used.
    void aStartWithoutDeviceCalendarsLoadsNone() {
        serviceScratch_ = std::make_unique<Scratch>();
        serviceApp_ = std::make_unique<DaybrookApp>([this] {
            return modelOver(*serviceScratch_, [this](Defaults&) {
                auto store = std::make_unique<PluginCalendarStore>(
                    PluginCalendarStore::locate("daybrook-eds-store"),
                    DeviceStoreKind::desktopService, DeviceAuthorization::fullAccess);
                serviceStore_ = store.get();
                return store;
            });
        });
        serviceEngine_ = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(startWith(*serviceApp_, *serviceEngine_));
        EventHub& events = *serviceApp_->model().events();
        QVERIFY(!events.usesDeviceCalendars());
        QCOMPARE(events.deviceStatus(), DeviceAuthorization::fullAccess);
        QVERIFY(!serviceStore_->isLoaded());
        QCOMPARE(serviceLibrariesLoaded(), QStringList());
    }

    // Asking for the device's calendars loads the plugin, and the check above sees it.
    void usingTheDeviceCalendarsLoadsThem() {
        QVERIFY(serviceApp_);
        EventHub& events = *serviceApp_->model().events();
        events.requestDeviceAccess();
        QVERIFY(serviceStore_->isLoaded());
        QVERIFY2(serviceLibrariesLoaded().contains("libecal"),
                 qPrintable(serviceLibrariesLoaded().join(", ")));
        // Without the service the request is refused, and the store says why.
        QTRY_COMPARE(events.deviceStatus(), DeviceAuthorization::restricted);
        QVERIFY(!events.usesDeviceCalendars());
    }

    void cleanupTestCase() {
        serviceEngine_.reset();
        serviceApp_.reset();
        serviceScratch_.reset();
    }
};

DAYBROOK_TEST(StartUpLibrariesTest)
#include "StartUpLibrariesTest.moc"
