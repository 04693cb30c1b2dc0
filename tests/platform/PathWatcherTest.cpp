#include <QtTest>

#include "PathWatcher.h"
#include "TestSupport.h"
#include "TestRegistration.h"

using namespace daybrook;
using daybrook::testing::Scratch;
using daybrook::testing::writeFile;

namespace {

// More files than one watcher holds, and their folder.
QSet<QString> writeFiles(const QString& folder, int count) {
    QSet<QString> paths{folder};
    for (int index = 0; index < count; ++index) {
        const QString path = folder + QString("/%1.ics").arg(index);
        writeFile(path, "BEGIN:VCALENDAR\r\n");
        paths.insert(path);
    }
    return paths;
}

bool appendTo(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::Append) && file.write("X") == 1;
}

}  // namespace

class PathWatcherTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every path is watched however many there are, and a change to any is told.
    void watchesEveryPathGiven() {
        Scratch scratch;
        const QString folder = scratch.deviceRoot() + "/home";
        const QSet<QString> paths = writeFiles(folder, 3 * PathWatcher::kPathsPerWatcher + 5);
        PathWatcher watcher;
        watcher.watchOnly(paths);
        QCOMPARE(watcher.paths(), paths);

        QSignalSpy changed(&watcher, &PathWatcher::fileChanged);
        const QString last = folder + QString("/%1.ics").arg(3 * PathWatcher::kPathsPerWatcher + 4);
        QVERIFY(appendTo(last));
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(changed.constFirst().constFirst().toString(), last);
    }

    // Paths left out are no longer watched; missing ones are not watched at all.
    void watchesOnlyThePathsGiven() {
        Scratch scratch;
        const QString folder = scratch.deviceRoot() + "/home";
        const QSet<QString> paths = writeFiles(folder, PathWatcher::kPathsPerWatcher + 5);
        PathWatcher watcher;
        watcher.watchOnly(paths);
        const QSet<QString> fewer{folder, folder + "/0.ics", folder + "/missing.ics"};
        watcher.watchOnly(fewer);
        QCOMPARE(watcher.paths(), QSet<QString>({folder, folder + "/0.ics"}));

        QSignalSpy changed(&watcher, &PathWatcher::fileChanged);
        QVERIFY(appendTo(folder + "/1.ics"));
        QVERIFY(appendTo(folder + "/0.ics"));
        QTRY_COMPARE(changed.size(), 1);
        QTest::qWait(100);
        QCOMPARE(changed.size(), 1);
    }

    // A file replaced by another under its name is dropped by the system's watch; the next
    // call watches the new file.
    void aReplacedFileIsWatchedAgain() {
        Scratch scratch;
        const QString folder = scratch.deviceRoot() + "/home";
        const QSet<QString> paths = writeFiles(folder, 2);
        PathWatcher watcher;
        watcher.watchOnly(paths);
        QSignalSpy changed(&watcher, &PathWatcher::fileChanged);
        const QString file = folder + "/0.ics";
        QVERIFY(writeFile(folder + "/new.tmp", "BEGIN:VCALENDAR\r\n"));
        QVERIFY(std::rename(qPrintable(folder + "/new.tmp"), qPrintable(file)) == 0);
        QTRY_VERIFY(!changed.isEmpty());
        QTRY_VERIFY(!watcher.paths().contains(file));

        watcher.watchOnly(paths);
        QVERIFY(watcher.paths().contains(file));
        changed.clear();
        QVERIFY(appendTo(file));
        QTRY_COMPARE(changed.size(), 1);
    }
};

DAYBROOK_GUILESS_TEST(PathWatcherTest)
#include "PathWatcherTest.moc"
