#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include "DaybrookApp.h"

Q_IMPORT_QML_PLUGIN(DaybrookPlugin)

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Daybrook"));
    QGuiApplication::setApplicationName(QStringLiteral("Daybrook"));
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
    QIcon::setThemeName(QStringLiteral("Adwaita"));

    daybrook::DaybrookApp app;
    app.registerModelType();
    QQmlApplicationEngine engine;
    if (!app.open(engine)) {
        return 1;
    }
    return application.exec();
}
