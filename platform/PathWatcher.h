#pragma once

#include <memory>
#include <vector>

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

namespace daybrook {

// Watches a set of files and folders, like one QFileSystemWatcher, at a cost that grows with
// the number of paths rather than its square: a watcher looks up each path it is given in
// lists of all it holds, so two thousand event files in one watcher took the GUI thread
// 20 ms. The paths are spread over watchers of a bounded size instead; not too small, since
// each watcher holds one of the few watch instances the system grants a user.
class PathWatcher : public QObject {
    Q_OBJECT

public:
    static constexpr int kPathsPerWatcher = 256;

    explicit PathWatcher(QObject* parent = nullptr);
    ~PathWatcher() override;

    // Watches exactly these paths from now on; those that cannot be watched are left out.
    void watchOnly(const QSet<QString>& paths);
    QSet<QString> paths() const;

Q_SIGNALS:
    void directoryChanged(const QString& path);
    void fileChanged(const QString& path);

private:
    // Each watched path and its watcher, as the watchers hold them now: a watcher drops a file
    // that was deleted or replaced by itself.
    QHash<QString, QFileSystemWatcher*> holders() const;
    QFileSystemWatcher& watcherWithRoom();

    std::vector<std::unique_ptr<QFileSystemWatcher>> watchers_;
};

}  // namespace daybrook
