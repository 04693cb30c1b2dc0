#include "shell/DaybrookApp.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml>

#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/AppModelType.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "shell/FirstFrame.h"
#include "shell/RootController.h"
#include "shell/Symbols.h"

namespace daybrook {

namespace {

constexpr int kLongestHoldMilliseconds = 1000;

// The scene graph packs small images into one atlas texture, by default as large as the window
// rounded up to powers of two: 2048 × 1024 for the main window, 8 MiB held from the first symbol
// on, which the window's few small symbols never fill. A smaller atlas takes them all; an image
// too large for it gets a texture of its own. Set before the first window renders, and only when
// nobody chose a size.
void limitTextureAtlas() {
    constexpr const char* kAtlasSide = "512";
    for (const char* name : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"}) {
        if (!qEnvironmentVariableIsSet(name)) {
            qputenv(name, kAtlasSide);
        }
    }
}

}  // namespace

DaybrookApp::DaybrookApp()
    : DaybrookApp([] {
          return std::make_unique<AppModel>(AppPlatform::standard(), std::nullopt, nullptr,
                                            AppModel::EventLoading::inBackground);
      }) {}

DaybrookApp::DaybrookApp(ModelMaker makeModel) : makeModel_(std::move(makeModel)) {}

DaybrookApp::~DaybrookApp() {
    AppModelType::withdraw(this);
}

AppModel& DaybrookApp::model() {
    if (!model_) {
        model_ = makeModel_();
        holdEventsIfFirstFramePending();
    }
    return *model_;
}

void DaybrookApp::registerModelType() {
    AppModelType::provide(this, [this] { return &model(); });
}

QUrl DaybrookApp::mainWindowUrl() {
    return QUrl(QStringLiteral("qrc:/qt/qml/Daybrook/Shell/Main.qml"));
}

QUrl DaybrookApp::contentUrl() {
    return QUrl(QStringLiteral("qrc:/qt/qml/Daybrook/Shell/MainWindowContent.qml"));
}

QString DaybrookApp::desktopId() {
    return QStringLiteral("daybrook");
}

void DaybrookApp::prepareEngine(QQmlEngine& engine) {
    limitTextureAtlas();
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
        holdEventsUntilFirstFrame(*window);
        // The calendars are read, and the types of the content and of its calendar view, while
        // the views are made after the first frame.
        if (auto* firstFrame = window->findChild<FirstFrame*>()) {
            firstFrame->runBeforePassing(
                [this, &engine, firstFrame] { readTypesAhead(engine, *firstFrame); });
        }
    }
    return true;
}

// The content is made after the first frame, and the engine reads the types of a file only when
// it is first made, the GUI thread waiting for the engine's loading thread meanwhile. Asked for
// the content's and its calendar view's files here, that thread reads them while the GUI thread
// makes the model and then the content, which finds them read or on their way. The requests go
// once the content is made.
void DaybrookApp::readTypesAhead(QQmlEngine& engine, FirstFrame& firstFrame) {
    auto* requests = new QObject(&firstFrame);
    QObject::connect(&firstFrame, &FirstFrame::passedChanged, requests, &QObject::deleteLater);
    const auto readAhead = [&](const QUrl& url) {
        new QQmlComponent(&engine, url, QQmlComponent::Asynchronous, requests);
    };
    readAhead(contentUrl());
    const AppModel& made = model();
    readAhead(viewUrlOf(calendarViewKindOf(*made.preferences(), made.panel()->isFlagFilterOn())));
}

// The calendars read at start-up go to the views only after the window's first frame, so that
// it shows at once; a window never drawn takes them after a while. The window makes the model
// after that frame itself, but a model made sooner (by a command, a test) waits for it too.
void DaybrookApp::holdEventsUntilFirstFrame(QQuickWindow& window) {
    firstFramePending_ = true;
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [this] { firstFrameDrawn(); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(kLongestHoldMilliseconds, &window, [this] { firstFrameDrawn(); });
    holdEventsIfFirstFramePending();
}

void DaybrookApp::holdEventsIfFirstFramePending() {
    if (firstFramePending_ && model_ && model_->events()->isLoading()) {
        model_->events()->holdLoading(true);
    }
}

void DaybrookApp::firstFrameDrawn() {
    if (!firstFramePending_) {
        return;
    }
    firstFramePending_ = false;
    if (model_) {
        model_->events()->holdLoading(false);
    }
}

bool hasViewOptions(ViewMode mode) {
    return mode == ViewMode::day || mode == ViewMode::week || mode == ViewMode::month;
}

}  // namespace daybrook
