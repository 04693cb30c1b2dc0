#pragma once

#include <memory>

#include <QQmlApplicationEngine>
#include <QString>

class QQuickWindow;

namespace daybrook {
class AppModel;
class DaybrookApp;
}  // namespace daybrook

namespace daybrook::bench {

// The application's main window as a user starts it, over the given folders, with its content
// and its scheduling panel made. The views' types register once per process: one window a
// program.
class OpenedMainWindow {
public:
    OpenedMainWindow();
    ~OpenedMainWindow();

    // Opens the window over the data folder and device root (clock and preferences as the
    // start-up data gives them); false when it does not come up.
    bool open(const QString& defaultsFile, const QString& dataFolder, const QString& deviceRoot);

    AppModel& model() const;
    QQuickWindow& window() const { return *window_; }

private:
    std::unique_ptr<DaybrookApp> app_;
    QQmlApplicationEngine engine_;
    QQuickWindow* window_ = nullptr;
};

}  // namespace daybrook::bench
