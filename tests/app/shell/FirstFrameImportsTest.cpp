#include <QtTest>

#include <atomic>

#include <QMutex>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "model/AppModel.h"
#include "shell/DaybrookApp.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

namespace {

// The engine's trace of its imports, kept as it comes from any thread.
QMutex traceMutex;
QStringList importTrace;
QtMessageHandler passOn = nullptr;

void keepImportTrace(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && qstrcmp(context.category, "qt.qml.import") == 0) {
        const QMutexLocker locker(&traceMutex);
        importTrace.append(message);
        return;
    }
    passOn(type, context, message);
}

int tracedSoFar() {
    const QMutexLocker locker(&traceMutex);
    return static_cast<int>(importTrace.size());
}

// The views whose imports the first lines of the trace resolve, by file name.
QStringList viewsImporting(int lines) {
    // "addImplicitImport: qrc:/…/Main.qml", "resolveType: qrc:/…/Main.qml "Loader" => …"
    static const QRegularExpression importer(QStringLiteral("^\\w+: (\\S+\\.qml)\\b"));
    const QMutexLocker locker(&traceMutex);
    QStringList views;
    for (const QString& line : importTrace.mid(0, lines)) {
        const QString view = importer.match(line).captured(1).section(QLatin1Char('/'), -1);
        if (!view.isEmpty() && !views.contains(view)) {
            views.append(view);
        }
    }
    return views;
}

}  // namespace

// The main window's first frame is the bare window: the engine has read none of the content
// made after it. The check reads the engine's trace of its imports, which must be on before the
// first engine of the process, so the class is a test of its own.
class FirstFrameImportsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        qputenv("QML_IMPORT_TRACE", "1");
        passOn = qInstallMessageHandler(keepImportTrace);
    }

    void cleanupTestCase() { qInstallMessageHandler(passOn); }

    void theFirstFrameReadsOnlyTheBareWindow() {
        Scratch scratch;
        DaybrookApp app([&] {
            return std::make_unique<AppModel>(makePlatform(scratch, utc(2025, 6, 18, 10)).platform,
                                              scratch.dataFolder(), nullptr,
                                              AppModel::EventLoading::inBackground);
        });
        app.registerModelType();
        QQmlApplicationEngine engine;
        QVERIFY(app.open(engine));
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        QVERIFY(window);
        // Noted on whichever thread renders, as the frame is swapped.
        std::atomic<int> tracedAtFrame{-1};
        connect(
            window, &QQuickWindow::frameSwapped, this, [&] { tracedAtFrame = tracedSoFar(); },
            Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
        QTRY_VERIFY_WITH_TIMEOUT(window->property("isFilled").toBool(), 30000);

        QVERIFY(tracedAtFrame > 0);
        const QStringList views = viewsImporting(tracedAtFrame);
        const QStringList bareWindow = {QStringLiteral("Main.qml"), QStringLiteral("Theme.qml")};
        for (const QString& view : views) {
            QVERIFY2(bareWindow.contains(view),
                     qPrintable(QStringLiteral("%1 import lines before the first frame, of: %2")
                                    .arg(tracedAtFrame)
                                    .arg(views.join(QStringLiteral(", ")))));
        }
        // The content's views are traced too, after the frame.
        QVERIFY(viewsImporting(tracedSoFar()).contains(QStringLiteral("MainWindowContent.qml")));
    }
};

DAYBROOK_TEST(FirstFrameImportsTest)
#include "FirstFrameImportsTest.moc"
