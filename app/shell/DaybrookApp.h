#pragma once

#include <functional>
#include <memory>

#include <QUrl>

#include "days/ViewMode.h"

class QQmlApplicationEngine;
class QQmlEngine;
class QQuickWindow;

namespace daybrook {

class AppModel;
class FirstFrame;

// The application: it owns the one model, made the first time a window or command needs it,
// and opens the main window, whose settings window shares the same model.
class DaybrookApp {
public:
    using ModelMaker = std::function<std::unique_ptr<AppModel>()>;

    // The model from the user's preferences and the default data folder.
    DaybrookApp();
    // The model from the given maker; tests use it to give temporary folders.
    explicit DaybrookApp(ModelMaker makeModel);
    ~DaybrookApp();

    AppModel& model();
    bool hasModel() const { return model_ != nullptr; }

    // Makes the model reachable from the views as the singleton AppModel of "Daybrook".
    void registerModelType();
    static QUrl mainWindowUrl();
    // What fills the main window after its first frame.
    static QUrl contentUrl();
    // The desktop entry's name, which the launcher and the location service know us by.
    static QString desktopId();
    // What every engine that shows our views needs: the module's path and the symbol images.
    static void prepareEngine(QQmlEngine& engine);
    // Loads the main window into the engine; false when it could not be built.
    bool open(QQmlApplicationEngine& engine);

private:
    void readTypesAhead(QQmlEngine& engine, FirstFrame& firstFrame);
    void holdEventsUntilFirstFrame(QQuickWindow& window);
    void holdEventsIfFirstFramePending();
    void firstFrameDrawn();

    ModelMaker makeModel_;
    std::unique_ptr<AppModel> model_;
    bool firstFramePending_ = false;
};

// The day, week and month views have view options; the year view and the list have none.
bool hasViewOptions(ViewMode mode);

}  // namespace daybrook
