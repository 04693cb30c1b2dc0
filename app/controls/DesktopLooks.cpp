#include "controls/DesktopLooks.h"

#include <algorithm>

#include <QFont>
#include <QGuiApplication>

namespace daybrook {

DesktopLooks::DesktopLooks(QObject* parent) : QObject(parent) {}

bool DesktopLooks::reduceMotion() const {
    return qEnvironmentVariableIntValue("DAYBROOK_REDUCE_MOTION") == 1;
}

double DesktopLooks::bodyPointSize() const {
    const QFont font = QGuiApplication::font();
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    // A desktop font far from the usual sizes would break the layouts' proportions.
    return std::clamp(pixels, 11.0, 18.0);
}

}  // namespace daybrook
