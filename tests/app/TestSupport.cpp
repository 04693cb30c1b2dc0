/*
 * Lays out the folders and files that tests work on; the device root exists from the start, other
 * folders when a file needs them.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace daybrook::testing {

Scratch::Scratch() {
    QDir(folder_.path()).mkpath(QStringLiteral("device"));
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    // A short write counts as a failure.
    return file.write(bytes) == bytes.size();
}

}  // namespace daybrook::testing
