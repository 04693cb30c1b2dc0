#include "OpenedMainWindow.h"

#include <QQuickWindow>

#include "StartUpData.h"
#include "WindowTiming.h"
#include "model/AppModel.h"
#include "shell/DaybrookApp.h"

namespace daybrook::bench {

OpenedMainWindow::OpenedMainWindow() = default;

OpenedMainWindow::~OpenedMainWindow() = default;

bool OpenedMainWindow::open(const QString& defaultsFile, const QString& dataFolder,
                            const QString& deviceRoot) {
    app_ = std::make_unique<DaybrookApp>([=] {
        return std::make_unique<AppModel>(StartUpData::platform(defaultsFile, deviceRoot),
                                          dataFolder, nullptr,
                                          AppModel::EventLoading::inBackground);
    });
    app_->registerModelType();
    if (!app_->open(engine_)) {
        return false;
    }
    window_ = qobject_cast<QQuickWindow*>(engine_.rootObjects().constFirst());
    if (!window_ || !waitForFrame(*window_)) {
        return false;
    }
    // The window's content is made after its first frame, and the panel after a frame with
    // the calendars: the window is asked for frames meanwhile.
    constexpr int kLoaderReady = 1;
    return waitUntil([this] {
        window_->update();
        const QObject* slot = window_->findChild<QObject*>(QStringLiteral("detailPanelSlot"));
        return slot && slot->property("status").toInt() == kLoaderReady;
    });
}

AppModel& OpenedMainWindow::model() const {
    return app_->model();
}

}  // namespace daybrook::bench
