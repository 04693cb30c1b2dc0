#pragma once

#include <memory>

#include <QObject>
#include <QString>
#include <QtTest>

class QQmlEngine;

namespace daybrook::testing {

// Fails the test function that is running when a fault of the views is printed (a script
// error, a binding loop, a misused layout: see ViewWarnings), which the engine would only
// print. The failure goes through QTest's own failOnWarning, so a test that expects a
// message (QTest::ignoreMessage, TestCase.ignoreWarning) still passes and QTest names the
// function. A fault printed outside any test function (while a QML file loads, or as the
// test object or an engine is destroyed) is kept and reported when the program ends.
class ViewWarningGuard {
public:
    // Puts the guard in front of the message handler QTest logs with: call it once QTest has
    // begun logging, since QTest's handler passes nothing on to the one it replaced.
    static void install();
    // For a Qt Quick Test program, from its setup's first qmlEngineAvailable: QTest begins
    // logging (and replaces the message handler) only when the first test case runs, with no
    // call back, so a test result of our own begins it now and the guard goes in front of
    // QTest's handler from the first function on.
    static void installForQuickTests(QQmlEngine& engine);
    // Prints each fault printed outside any test function as a failure of `program`; returns
    // their number, for the exit status.
    static int reportFaultsOutsideTests(const char* program);
};

// Runs the test object's functions as QTest::qExec does, with the guard in force; the test
// object is destroyed while QTest still logs, so a fault at its teardown is reported too.
// Every registered test class runs this way (TestRegistration.h).
int runGuardedTests(std::unique_ptr<QObject> test, int argc, char** argv);

}  // namespace daybrook::testing
