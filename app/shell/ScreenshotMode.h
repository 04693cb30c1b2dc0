#pragma once

#include <QPalette>

class QQmlApplicationEngine;

namespace daybrook {

// A review aid for scripts/screenshots, off unless its environment variables are set:
// DAYBROOK_DARK=1 gives the dark palette; DAYBROOK_SCREENSHOT=<file.png> grabs the main window
// (or, with DAYBROOK_SCREENSHOT_WINDOW=settings, the settings window) once the views have
// settled, writes the file and quits.
void applyLooksFromEnvironment();
// The palette of the dark look, which the views follow wherever the application's palette is.
QPalette darkPalette();
void scheduleScreenshotFromEnvironment(QQmlApplicationEngine& engine);

}  // namespace daybrook
