/*
 * Sets up the application's identity and style, opens the app in a QML engine and runs the event
 * loop.
 */
#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include "shell/DaybrookApp.h"
#include "shell/ScreenshotMode.h"
#include "shell/ViewModules.h"

DAYBROOK_IMPORT_VIEW_MODULES()

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Daybrook"));
    QGuiApplication::setApplicationName(QStringLiteral("Daybrook"));
    QGuiApplication::setDesktopFileName(daybrook::DaybrookApp::desktopId());
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/qt/qml/Daybrook/images/daybrook.svg")));
    // The style has to be chosen before the engine loads any QML that imports Qt Quick Controls.
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    daybrook::applyLooksFromEnvironment();
    const std::unique_ptr<daybrook::ViewWarningWatch> screenshotWatch =
        daybrook::watchScreenshotRun();

    daybrook::DaybrookApp app;
    app.registerModelType();
    // Declared after the app, so it is destroyed first, while the objects its QML may use still
    // exist.
    QQmlApplicationEngine engine;
    if (!app.open(engine)) {
        return 1;
    }
    daybrook::scheduleScreenshotFromEnvironment(engine);
    const int status = application.exec();
    return daybrook::screenshotRunStatus(status, screenshotWatch.get());
}
