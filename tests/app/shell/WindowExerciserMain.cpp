#include <cstdio>

#include <QtQml/qqmlextensionplugin.h>
#include <QDir>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QTemporaryDir>

#include "WindowExerciser.h"
#include "shell/ViewModules.h"

DAYBROOK_IMPORT_VIEW_MODULES()

// WindowExerciser ACTIONS SEED [SECONDS]: a seeded run of random actions over the main window.
// DAYBROOK_EXERCISE_VERBOSE=1 prints each action as it is performed.
int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ACTIONS SEED [SECONDS]\n", argv[0]);
        return 2;
    }
    daybrook::exercise::WindowExerciser::Options options;
    options.actions = QByteArray(argv[1]).toInt();
    options.seed = QByteArray(argv[2]).toULongLong();
    options.seconds = argc > 3 ? QByteArray(argv[3]).toInt() : 0;
    options.reportFolder = QDir::currentPath();
    options.verbose = qEnvironmentVariableIntValue("DAYBROOK_EXERCISE_VERBOSE") == 1;

    // File dialogs and the desktop's folders open in a home of the run's own, never the user's.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(".local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(".cache")));
    QDir::setCurrent(home.path());

    QGuiApplication application(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Daybrook"));
    QGuiApplication::setApplicationName(QStringLiteral("Daybrook"));
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    return daybrook::exercise::WindowExerciser(options).run();
}
