#pragma once

#include <QStringList>

namespace daybrook {

class AppModel;

namespace exercise {

// What must hold of the model after any action: the focus day is a day of the week grid, the
// panel shows content the model can show, and a selected range runs forward. Each check gives
// the faults it found, empty when everything holds.
QStringList checkModel(const AppModel& model);

// What must hold of the data folder: every file in it reads, and what the run saved is what
// the model holds (the application's calendars, the user's days off, the flags).
QStringList checkSavedData(const AppModel& model, const QString& dataFolder);

}  // namespace exercise
}  // namespace daybrook
