#include <memory>
#include <optional>

#include <QtQml/qqmlextensionplugin.h>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

#include "FolderCalendarStore.h"
#include "TestSupport.h"
#include "ViewInput.h"
#include "ViewWarningGuard.h"
#include "WindowSystemInput.h"
#include "core/DenseCalendar.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "shell/DaybrookApp.h"
#include "shell/ScreenshotMode.h"
#include "shell/ViewModules.h"

DAYBROOK_IMPORT_VIEW_MODULES()

// Stages the shared model from a view test: the given demonstration keys are written and
// applied as at start-up, then taken out again so that later stagings start from the rest.
class ViewStaging : public QObject {
    Q_OBJECT
public:
    explicit ViewStaging(daybrook::DaybrookApp& app) : app_(app) {}

    Q_INVOKABLE void stage(const QVariantMap& keys) {
        daybrook::AppModel& model = app_.model();
        for (auto key = keys.begin(); key != keys.end(); ++key) {
            model.defaults().setText(key.key(), key.value().toString());
        }
        model.applyDemoSettings();
        for (auto key = keys.begin(); key != keys.end(); ++key) {
            model.defaults().remove(key.key());
        }
    }

    // The dark look, as the desktop's dark palette gives it, or the palette the run began with.
    Q_INVOKABLE void useDarkLook(bool dark) {
        if (!startPalette_) {
            startPalette_ = QGuiApplication::palette();
        }
        QGuiApplication::setPalette(dark ? daybrook::darkPalette() : *startPalette_);
    }

    // Another program changes an application calendar's event behind the views: gives it the
    // title and location, or deletes it when both are empty. False when there is no such event.
    Q_INVOKABLE bool changeEventElsewhere(const QString& occurrenceID, const QString& title,
                                          const QString& location) {
        daybrook::EventHub& events = *app_.model().events();
        const std::optional<daybrook::Occurrence> occurrence =
            events.occurrence(occurrenceID.toStdString());
        const daybrook::AppCalendarEntry* entry =
            occurrence ? events.appCalendar(occurrence->calendarID.str()) : nullptr;
        const daybrook::CalendarItem* item =
            entry ? entry->calendar.item(occurrence->itemID) : nullptr;
        if (!item) {
            return false;
        }
        daybrook::EventCalendar calendar = entry->calendar;
        if (title.isEmpty() && location.isEmpty()) {
            calendar.remove(occurrence->itemID.str());
        } else {
            daybrook::CalendarItem changed = *item;
            changed.setTitle(title.toStdString());
            changed.setLocation(location.toStdString());
            calendar.upsert(std::move(changed), events.clock().now());
        }
        const std::string fileName = entry->fileName;
        if (!events.storeCalendar(calendar, fileName)) {
            return false;
        }
        events.reload();
        return true;
    }

    // Writes a calendar file of single events, `perDay` of them a day from 1 June 2025 on.
    Q_INVOKABLE bool writeDenseCalendar(const QUrl& file, int eventCount, int perDay) {
        const std::string text =
            daybrook::denseCalendarText(eventCount, daybrook::DayKey(2025, 6, 1), perDay);
        return daybrook::testing::writeFile(file.toLocalFile(), QByteArray::fromStdString(text));
    }

private:
    daybrook::DaybrookApp& app_;
    std::optional<QPalette> startPalette_;
};

// Gives every view test the application's model on temporary folders and the address of
// the main window.
class ViewTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine) {
        if (!guarded_) {
            daybrook::testing::ViewWarningGuard::installForQuickTests(*engine);
            guarded_ = true;
        }
        // A module's types register once per process: every test file's engine shares the
        // one application and its model.
        if (!app_) {
            app_ = std::make_unique<daybrook::DaybrookApp>([this] { return makeModel(); });
            app_->registerModelType();
            staging_ = std::make_unique<ViewStaging>(*app_);
        }
        daybrook::DaybrookApp::prepareEngine(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("mainWindowUrl"),
                                                  daybrook::DaybrookApp::mainWindowUrl());
        engine->rootContext()->setContextProperty(QStringLiteral("viewShotsFolder"),
                                                  qEnvironmentVariable("DAYBROOK_VIEW_SHOTS"));
        engine->rootContext()->setContextProperty(QStringLiteral("viewStaging"), staging_.get());
        engine->rootContext()->setContextProperty(QStringLiteral("viewInput"), &input_);
        engine->rootContext()->setContextProperty(QStringLiteral("systemInput"), &systemInput_);
        engine->rootContext()->setContextProperty(QStringLiteral("homeFolderUrl"),
                                                  QUrl::fromLocalFile(QDir::homePath()));
        // A folder of the run's own where a test may write files (an exported calendar).
        QDir().mkpath(scratch_.filePath(QStringLiteral("files")));
        engine->rootContext()->setContextProperty(
            QStringLiteral("scratchFolderUrl"),
            QUrl::fromLocalFile(scratch_.filePath(QStringLiteral("files"))));
    }

private:
    // A model on empty temporary folders, at a fixed morning hour of a fixed day: the views
    // that follow the clock (the hour grid scrolls to the present hour) start the same way
    // at any time the tests run.
    std::unique_ptr<daybrook::AppModel> makeModel() {
        using namespace daybrook;
        AppPlatform platform;
        platform.defaults = std::make_unique<Defaults>(scratch_.filePath("defaults.ini"));
        platform.defaults->setText("demoToday", "2025-06-18");
        platform.defaults->setText("demoEvents", "1");
        platform.clock = std::make_unique<SettableClock>(
            static_cast<Instant>(QDateTime(QDate(2025, 6, 18), QTime(10, 30)).toMSecsSinceEpoch()));
        platform.deviceStore =
            std::make_unique<FolderCalendarStore>(scratch_.filePath("device"), *platform.defaults);
        // The weather views show the demonstration's days; no location and no service is
        // reached (nothing listens on that port).
        platform.defaults->setBool("demoWeather", true);
        platform.location = StandInLocationSource::refusing();
        ForecastService forecast = ForecastService::openMeteo();
        forecast.endpoint = QUrl(QStringLiteral("http://127.0.0.1:1/v1/forecast"));
        platform.forecast = std::make_unique<ForecastClient>(forecast);
        return std::make_unique<AppModel>(std::move(platform), scratch_.filePath("data"));
    }

    QTemporaryDir scratch_;
    bool guarded_ = false;
    daybrook::testing::ViewInput input_;
    daybrook::testing::WindowSystemInput systemInput_;
    std::unique_ptr<daybrook::DaybrookApp> app_;
    std::unique_ptr<ViewStaging> staging_;
};

// QUICK_TEST_MAIN_WITH_SETUP, and the faults printed outside any test function (while a file
// loads or its engine goes) fail the run too.
int main(int argc, char** argv) {
    QTEST_SET_MAIN_SOURCE_PATH
    ViewTestSetup setup;
    const int failures = quick_test_main_with_setup(argc, argv, "DaybrookViews", nullptr, &setup);
    return failures +
           daybrook::testing::ViewWarningGuard::reportFaultsOutsideTests("DaybrookViews");
}
#include "ViewTestMain.moc"
