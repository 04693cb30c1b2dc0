/*
 * Turns view faults into test failures from a Qt message handler placed in front of the one
 * already installed. Each message enters at handle, which has failOnFault act on a fault and then
 * forwards the message, so the usual log still gets it. Faults that no running function can answer
 * for gather in one shared state until reportFaultsOutsideTests prints them. QTest must be logging
 * before install runs, which is why runGuardedTests calls qInit first.
 */
#include "ViewWarningGuard.h"

#include <cstdio>
#include <mutex>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include "shell/ViewWarnings.h"

namespace daybrook::testing {
namespace {

// Messages can come from any thread, so the two fields below are read and written with the mutex
// held.
struct GuardState {
    std::mutex mutex;
    QtMessageHandler previous = nullptr;
    QStringList outsideTests;
};

GuardState& state() {
    static GuardState guard;
    return guard;
}

// The test function running on the GUI thread, or null between functions and on other
// threads (a fault printed there cannot fail a function safely).
const char* runningTestFunction() {
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        return nullptr;
    }
    return QTest::currentTestFunction();
}

// Matches the whole message and nothing longer; escaping makes the dots and brackets of a QML
// message stand for themselves.
QRegularExpression exactly(const QString& message) {
    return QRegularExpression(QStringLiteral("\\A") + QRegularExpression::escape(message) +
                              QStringLiteral("\\z"));
}

void failOnFault(QtMsgType type, const QString& message) {
    if (!runningTestFunction()) {
        const std::lock_guard lock(state().mutex);
        state().outsideTests.append(message);
    } else if (type == QtWarningMsg) {
        // Registered just before QTest's handler sees the message: QTest fails the running
        // function on it, unless the test said it expects it.
        QTest::failOnWarning(exactly(message));
    } else {
        // failOnWarning acts on warnings alone, so a fault of another type fails the function
        // directly.
        QTest::qFail(qPrintable(QStringLiteral("A view fault was printed: ") + message), __FILE__,
                     __LINE__);
    }
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (ViewWarnings::isFault(type, context.category, message)) {
        failOnFault(type, message);
    }
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard lock(state().mutex);
        previous = state().previous;
    }
    if (previous) {
        previous(type, context, message);
    }
}

}  // namespace

void ViewWarningGuard::install() {
    const QtMessageHandler previous = qInstallMessageHandler(&handle);
    const std::lock_guard lock(state().mutex);
    // A second call gets handle itself back; keeping that as the previous handler would make
    // handle call itself without end.
    if (previous != &handle) {
        state().previous = previous;
    }
}

void ViewWarningGuard::installForQuickTests(QQmlEngine& engine) {
    QQmlComponent component(&engine);
    component.setData("import QtTest\nTestResult {}", QUrl());
    const std::unique_ptr<QObject> result(component.create());
    if (!result || !QMetaObject::invokeMethod(result.get(), "startLogging")) {
        qFatal("The view tests cannot guard against view faults: %s",
               qPrintable(component.errorString()));
    }
    install();
}

int ViewWarningGuard::reportFaultsOutsideTests(const char* program) {
    QStringList faults;
    {
        const std::lock_guard lock(state().mutex);
        // Swapping empties the kept list, so a later call reports just what was printed since.
        faults.swap(state().outsideTests);
    }
    for (const QString& fault : faults) {
        std::fprintf(stdout,
                     "FAIL!  : %s a view fault was printed outside any test function:\n%s\n",
                     program, qPrintable(fault));
    }
    std::fflush(stdout);
    return int(faults.size());
}

int runGuardedTests(std::unique_ptr<QObject> test, int argc, char** argv) {
    // Copied while the test object exists, because the name is needed after test.reset().
    const QByteArray program = test->metaObject()->className();
    QTest::qInit(test.get(), argc, argv);
    ViewWarningGuard::install();
    const int failures = QTest::qRun();
    test.reset();
    QTest::qCleanup();
    return failures + ViewWarningGuard::reportFaultsOutsideTests(program.constData());
}

}  // namespace daybrook::testing
