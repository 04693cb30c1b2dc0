#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace daybrook::testing {

// A scratch folder holding a preferences file, a data folder and a device-calendar root,
// removed when the test ends.
class Scratch {
public:
    Scratch();
    bool isValid() const { return folder_.isValid(); }
    QString defaultsFile() const { return folder_.filePath(QStringLiteral("defaults.ini")); }
    QString dataFolder() const { return folder_.filePath(QStringLiteral("data")); }
    QString deviceRoot() const { return folder_.filePath(QStringLiteral("device")); }
    QString path(const QString& relative) const { return folder_.filePath(relative); }

private:
    QTemporaryDir folder_;
};

// Writes a file, creating its folders; false when that fails.
bool writeFile(const QString& path, const QByteArray& bytes);

}  // namespace daybrook::testing
