#include "DaybrookApp.h"

#include <QQmlApplicationEngine>
#include <QtQml>

#include "AppModel.h"
#include "Symbols.h"

namespace daybrook {

DaybrookApp::DaybrookApp()
    : DaybrookApp([] { return std::make_unique<AppModel>(AppPlatform::standard()); }) {}

DaybrookApp::DaybrookApp(ModelMaker makeModel) : makeModel_(std::move(makeModel)) {}

DaybrookApp::~DaybrookApp() = default;

AppModel& DaybrookApp::model() {
    if (!model_) {
        model_ = makeModel_();
    }
    return *model_;
}

void DaybrookApp::registerModelType() {
    qmlRegisterSingletonType<AppModel>(
        "Daybrook", 1, 0, "AppModel", [this](QQmlEngine*, QJSEngine*) -> QObject* {
            AppModel* shared = &model();
            QJSEngine::setObjectOwnership(shared, QJSEngine::CppOwnership);
            return shared;
        });
}

QUrl DaybrookApp::mainWindowUrl() {
    return QUrl(QStringLiteral("qrc:/qt/qml/Daybrook/qml/Main.qml"));
}

QString DaybrookApp::desktopId() {
    return QStringLiteral("daybrook");
}

void DaybrookApp::prepareEngine(QQmlEngine& engine) {
    prepareIconTheme();
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (!engine.imageProvider(QStringLiteral("symbol"))) {
        engine.addImageProvider(QStringLiteral("symbol"), new SymbolImageProvider);
    }
}

bool DaybrookApp::open(QQmlApplicationEngine& engine) {
    prepareEngine(engine);
    engine.load(mainWindowUrl());
    return !engine.rootObjects().isEmpty();
}

bool hasViewOptions(ViewMode mode) {
    return mode == ViewMode::day || mode == ViewMode::week || mode == ViewMode::month;
}

}  // namespace daybrook
