#pragma once

#include <memory>

#include <QString>

#include "TestSupport.h"

class QQmlApplicationEngine;
class QQuickWindow;

namespace daybrook {

class AppModel;
class DaybrookApp;

namespace exercise {

// The world of one exercise run: temporary preferences and a data folder holding the sample
// calendars as the application's own files (so that every change the run makes is written),
// a clock that stands still, and the main window opened as the program opens it.
class ExerciseStage {
public:
    ExerciseStage();
    ~ExerciseStage();

    // Writes the sample calendars and opens the main window; false when it could not be made.
    bool open();

    QQuickWindow& window() const { return *window_; }
    AppModel& model() const;
    QString dataFolder() const { return scratch_.dataFolder(); }
    QString defaultsFile() const { return scratch_.defaultsFile(); }
    QString filesFolder() const { return scratch_.path(QStringLiteral("files")); }

private:
    bool writeSampleCalendars() const;

    testing::Scratch scratch_;
    std::unique_ptr<DaybrookApp> app_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow* window_ = nullptr;
};

}  // namespace exercise
}  // namespace daybrook
