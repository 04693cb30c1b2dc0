/*
 * Names the folder for the calendars by joining a fixed relative path to Qt's generic data
 * location.
 */
#include "DataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace daybrook {

QString defaultDataDirectory() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) {
        base = QDir::tempPath();
    }
    return QDir(base).filePath(QStringLiteral("Daybrook/Calendars"));
}

}  // namespace daybrook
