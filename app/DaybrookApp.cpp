#include "DaybrookApp.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml>

#include "AppModel.h"
#include "EventHub.h"
#include "Symbols.h"

namespace daybrook {

namespace {

constexpr int kLongestHoldMilliseconds = 1000;

}  // namespace

DaybrookApp::DaybrookApp()
    : DaybrookApp([] {
          return std::make_unique<AppModel>(AppPlatform::standard(), std::nullopt, nullptr,
                                            AppModel::EventLoading::inBackground);
      }) {}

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
    if (engine.rootObjects().isEmpty()) {
        return false;
    }
    if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst())) {
        takeEventsAfterFirstFrame(*window);
    }
    return true;
}

// The calendars read at start-up go to the views right after the window's first frame, so
// that it shows the days at once; a window never drawn takes them after a while.
void DaybrookApp::takeEventsAfterFirstFrame(QQuickWindow& window) {
    if (!model_ || !model_->events()->isLoading()) {
        return;
    }
    EventHub* events = model_->events();
    events->holdLoading(true);
    const auto release = [events] { events->holdLoading(false); };
    QObject::connect(&window, &QQuickWindow::frameSwapped, events, release,
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(kLongestHoldMilliseconds, events, release);
}

bool hasViewOptions(ViewMode mode) {
    return mode == ViewMode::day || mode == ViewMode::week || mode == ViewMode::month;
}

}  // namespace daybrook
