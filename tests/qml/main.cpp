/*
 * Runs the QML view tests as one program. Qt Quick Test calls the setup slot before it loads a
 * test file's QML, so the model type, import path and main window address are ready when that QML
 * is evaluated.
 */
#include <memory>

#include <QtQml/qqmlextensionplugin.h>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

#include "AppModel.h"
#include "DaybrookApp.h"

// A statically linked QML plugin has to be imported by name, or its types are not found.
Q_IMPORT_QML_PLUGIN(DaybrookPlugin)

// Gives every view test the application's model on temporary folders and the address of
// the main window.
class ViewTestSetup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        app_ = std::make_unique<daybrook::DaybrookApp>(
            [] { return std::make_unique<daybrook::AppModel>(); });
        app_->registerModelType();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("mainWindowUrl"),
                                                  daybrook::DaybrookApp::mainWindowUrl());
    }

private:
    QTemporaryDir scratch_;
    std::unique_ptr<daybrook::DaybrookApp> app_;
};

QUICK_TEST_MAIN_WITH_SETUP(DaybrookViews, ViewTestSetup)
#include "main.moc"
