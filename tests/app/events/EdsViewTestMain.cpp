#include <algorithm>
#include <memory>
#include <optional>

#include <QtQml/qqmlextensionplugin.h>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include "AppPlatform.h"
#include "EdsCalendarStore.h"
#include "EdsTestService.h"
#include "TestSupport.h"
#include "ViewWarningGuard.h"
#include "WindowSystemInput.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "shell/DaybrookApp.h"
#include "shell/ViewModules.h"

DAYBROOK_IMPORT_VIEW_MODULES()

namespace {

using daybrook::testing::EdsTestService;

// The calendar the views show: a single event on the model's day and a weekly series
// around it.
const QByteArray kSingleEvent =
    "BEGIN:VEVENT\r\nUID:dentist@example.org\r\nSUMMARY:Dentist\r\n"
    "DTSTART:20250618T090000Z\r\nDTEND:20250618T100000Z\r\nEND:VEVENT\r\n";
const QByteArray kWeeklySeries =
    "BEGIN:VEVENT\r\nUID:standup@example.org\r\nSUMMARY:Standup\r\n"
    "DTSTART:20250603T080000Z\r\nDTEND:20250603T081500Z\r\n"
    "RRULE:FREQ=WEEKLY;COUNT=5\r\nEND:VEVENT\r\n";

}  // namespace

// What the view test asks of the calendar service behind the views, each answer read by a
// store of its own, as another program would see the calendar.
class EdsCalendarProbe : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString missing READ missing CONSTANT)

public:
    EdsCalendarProbe(QString missing, EdsTestService* service, std::string calendar,
                     daybrook::DaybrookApp* app)
        : missing_(std::move(missing)),
          service_(service),
          calendar_(std::move(calendar)),
          app_(app) {}

    // Why the service cannot run here; empty when it runs.
    QString missing() const { return missing_; }

    // The titles of the calendar's events that start on the day (UTC), sorted.
    Q_INVOKABLE QStringList titlesOn(const QString& dayKey) const {
        const std::optional<daybrook::DayKey> day = daybrook::DayKey::parse(dayKey.toStdString());
        const std::optional<daybrook::Instant> start =
            day ? day->date(daybrook::Calendar()) : std::nullopt;
        if (!start) {
            return {};
        }
        const daybrook::EdsCalendarStore store;
        QStringList titles;
        for (const daybrook::DeviceEvent& event :
             store.events(*start, *start + 24 * 3600 * 1000.0, {calendar_})) {
            titles << QString::fromStdString(event.title.value_or(""));
        }
        titles.sort();
        return titles;
    }

    // Puts a VEVENT into the calendar as another program would.
    Q_INVOKABLE bool putEvent(const QString& component) const {
        return service_ && service_->putEvent(calendar_, component.toUtf8());
    }

    // Writes the event's VEVENT anew, and removes the event, as another client would.
    Q_INVOKABLE bool changeEvent(const QString& component) const {
        return service_ && service_->changeEvent(calendar_, component.toUtf8());
    }
    Q_INVOKABLE bool removeEvent(const QString& uid) const {
        return service_ && service_->removeEvent(calendar_, uid.toStdString());
    }

    // The components the service keeps for the UID, as it writes them; for no UID, the
    // whole calendar.
    Q_INVOKABLE QString storedText(const QString& uid) const {
        if (!service_) {
            return {};
        }
        if (uid.isEmpty()) {
            return QString::fromStdString(service_->calendarText(calendar_).value_or(""));
        }
        return QString::fromUtf8(service_->storedText(calendar_, uid.toStdString()));
    }

    // Gives the calendar another name and colour ("#rrggbb") in the service, as the
    // desktop's settings would.
    Q_INVOKABLE bool changeCalendar(const QString& title, const QString& color) const {
        return service_ && service_->changeCalendar(calendar_, title, color);
    }

    // Stops the calendar factory as a process that hangs, and lets it go on.
    Q_INVOKABLE bool stopFactory() const { return service_ && service_->stopCalendarFactory(); }
    Q_INVOKABLE bool continueFactory() const {
        return service_ && service_->continueCalendarFactory();
    }

    // True when the model reads the device calendars from the desktop's calendar service.
    Q_INVOKABLE bool modelUsesTheService() const {
        return app_ && app_->hasModel() &&
               app_->model().events()->deviceStoreKind() ==
                   daybrook::DeviceStoreKind::desktopService;
    }

private:
    QString missing_;
    EdsTestService* service_;
    std::string calendar_;
    daybrook::DaybrookApp* app_;
};

// Starts the calendar service on a private bus with one calendar, then the application's
// model as the program starts it, its device store chosen by asking the bus.
class EdsViewTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    // Before anything opens a session bus: the process keeps the first one it opens.
    void applicationAvailable() {
        if (const std::optional<QString> missing = EdsTestService::missingPrograms()) {
            missing_ = *missing;
            return;
        }
        // Where the service is installed, a bus or a calendar that does not start is a
        // failure, never a skip.
        service_ = std::make_unique<EdsTestService>();
        if (!service_->isRunning()) {
            qFatal("The private session bus did not start");
        }
        calendar_ = service_->addCalendar(QStringLiteral("Home"));
        if (calendar_.empty() || !service_->putEvent(calendar_, kSingleEvent) ||
            !service_->putEvent(calendar_, kWeeklySeries)) {
            qFatal("The calendar service did not take the test's calendar and events");
        }
    }

    void qmlEngineAvailable(QQmlEngine* engine) {
        if (!guarded_) {
            daybrook::testing::ViewWarningGuard::installForQuickTests(*engine);
            guarded_ = true;
        }
        if (!app_ && service_) {
            app_ = std::make_unique<daybrook::DaybrookApp>([this] { return makeModel(); });
            app_->registerModelType();
        }
        probe_ =
            std::make_unique<EdsCalendarProbe>(missing_, service_.get(), calendar_, app_.get());
        daybrook::DaybrookApp::prepareEngine(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("mainWindowUrl"),
                                                  daybrook::DaybrookApp::mainWindowUrl());
        engine->rootContext()->setContextProperty(QStringLiteral("edsCalendar"), probe_.get());
        engine->rootContext()->setContextProperty(QStringLiteral("systemInput"), &systemInput_);
    }

    // The model goes while the application still runs, and the service after the model
    // that reaches it.
    void cleanupTestCase() {
        probe_.reset();
        app_.reset();
        service_.reset();
    }

private:
    std::unique_ptr<daybrook::AppModel> makeModel() {
        using namespace daybrook;
        auto test = testing::makePlatform(scratch_, testing::utc(2025, 6, 18, 8));
        test.defaults->setText(QStringLiteral("demoToday"), QStringLiteral("2025-06-18"));
        test.defaults->setBool(QStringLiteral("usesDeviceCalendars"), true);
        // The choice the program makes at start, with nothing forcing it.
        qunsetenv("DAYBROOK_DEVICE_STORE");
        qunsetenv("DAYBROOK_DEVICE_CALENDARS");
        test.platform.deviceStore = makeDeviceStore(*test.defaults);
        return std::make_unique<AppModel>(std::move(test.platform), scratch_.dataFolder());
    }

    QString missing_;
    std::unique_ptr<EdsTestService> service_;
    std::string calendar_;
    daybrook::testing::Scratch scratch_;
    bool guarded_ = false;
    daybrook::testing::WindowSystemInput systemInput_;
    std::unique_ptr<daybrook::DaybrookApp> app_;
    std::unique_ptr<EdsCalendarProbe> probe_;
};

// QUICK_TEST_MAIN_WITH_SETUP, and the faults printed outside any test function fail the run
// too.
int main(int argc, char** argv) {
    QTEST_SET_MAIN_SOURCE_PATH
    EdsViewTestSetup setup;
    const int failures =
        quick_test_main_with_setup(argc, argv, "DaybrookEdsViews", nullptr, &setup);
    return failures +
           daybrook::testing::ViewWarningGuard::reportFaultsOutsideTests("DaybrookEdsViews");
}
#include "EdsViewTestMain.moc"
