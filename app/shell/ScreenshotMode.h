#pragma once

#include <memory>

#include <QPalette>

#include "shell/ViewWarnings.h"

class QQmlApplicationEngine;

namespace daybrook {

// A review aid for scripts/screenshots, off unless its environment variables are set:
// DAYBROOK_DARK=1 gives the dark palette; DAYBROOK_SCREENSHOT=<file.png> grabs the main window
// (or, with DAYBROOK_SCREENSHOT_WINDOW=settings, the settings window) once the views have
// settled, writes the file and quits; DAYBROOK_SCREENSHOT_DAY_MENU=<day> opens the month's
// menu of that day first; DAYBROOK_SCREENSHOT_SIZE=<width>x<height> sizes the main window.
void applyLooksFromEnvironment();
// The palette of the dark look, which the views follow wherever the application's palette is.
QPalette darkPalette();
void scheduleScreenshotFromEnvironment(QQmlApplicationEngine& engine);
// A screen made while a view fails is not the screen to review: with DAYBROOK_SCREENSHOT set,
// the faults the views print from now on are watched (null otherwise), and a run that printed
// any lists them on stderr and ends with kScreenshotViewFaultStatus.
std::unique_ptr<ViewWarningWatch> watchScreenshotRun();
int screenshotRunStatus(int status, const ViewWarningWatch* watch);
constexpr int kScreenshotViewFaultStatus = 3;

}  // namespace daybrook
