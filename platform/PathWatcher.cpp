/*
 * Keeps a wanted set of paths watched by spreading them over several QFileSystemWatchers. Each
 * update compares the wanted set with what the watchers hold at that moment, removes the surplus,
 * then adds what is missing, and the watchers' signals are passed on as this object's own.
 */
#include "PathWatcher.h"

namespace daybrook {

namespace {

qsizetype pathCount(const QFileSystemWatcher& watcher) {
    return watcher.files().size() + watcher.directories().size();
}

}  // namespace

PathWatcher::PathWatcher(QObject* parent) : QObject(parent) {}

PathWatcher::~PathWatcher() = default;

void PathWatcher::watchOnly(const QSet<QString>& paths) {
    // A file its watcher has dropped is absent here, so asking for the same set again adds it
    // back.
    const QHash<QString, QFileSystemWatcher*> held = holders();
    QHash<QFileSystemWatcher*, QStringList> gone;
    for (auto path = held.cbegin(); path != held.cend(); ++path) {
        if (!paths.contains(path.key())) {
            gone[path.value()].append(path.key());
        }
    }
    // Removal comes first, so the freed room is filled before another watcher is made.
    for (auto removed = gone.cbegin(); removed != gone.cend(); ++removed) {
        removed.key()->removePaths(removed.value());
    }
    QStringList added;
    for (const QString& path : paths) {
        if (!held.contains(path)) {
            added.append(path);
        }
    }
    for (qsizetype first = 0; first < added.size();) {
        QFileSystemWatcher& watcher = watcherWithRoom();
        // With no watchers yet, 600 paths go in batches of 256, 256 and 88. The index advances by
        // paths offered, not accepted, so an unwatchable path cannot stall the loop.
        const QStringList batch = added.mid(first, kPathsPerWatcher - pathCount(watcher));
        first += batch.size();
        watcher.addPaths(batch);
    }
}

QSet<QString> PathWatcher::paths() const {
    const QHash<QString, QFileSystemWatcher*> held = holders();
    return QSet<QString>(held.keyBegin(), held.keyEnd());
}

QHash<QString, QFileSystemWatcher*> PathWatcher::holders() const {
    QHash<QString, QFileSystemWatcher*> held;
    for (const std::unique_ptr<QFileSystemWatcher>& watcher : watchers_) {
        for (const QStringList& list : {watcher->files(), watcher->directories()}) {
            for (const QString& path : list) {
                held.insert(path, watcher.get());
            }
        }
    }
    return held;
}

QFileSystemWatcher& PathWatcher::watcherWithRoom() {
    for (const std::unique_ptr<QFileSystemWatcher>& watcher : watchers_) {
        if (pathCount(*watcher) < kPathsPerWatcher) {
            return *watcher;
        }
    }
    auto& made = watchers_.emplace_back(std::make_unique<QFileSystemWatcher>());
    connect(made.get(), &QFileSystemWatcher::directoryChanged, this,
            &PathWatcher::directoryChanged);
    connect(made.get(), &QFileSystemWatcher::fileChanged, this, &PathWatcher::fileChanged);
    // Refers to the watcher itself, which stays put when the vector grows.
    return *made;
}

}  // namespace daybrook
