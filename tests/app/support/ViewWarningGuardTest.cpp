/*
 * Checks the fault guard from two sides. One test feeds sample messages straight to
 * ViewWarnings::isFault; the other starts whole probe programs as child processes, because the
 * failures the guard causes would otherwise count against this program. The second reads the
 * child's merged output and exit status, and expects the same behaviour from a QtTest program and
 * from the runner of the view tests.
 */
#include <QProcess>
#include <QtTest>

#include "TestRegistration.h"
#include "shell/ViewWarnings.h"

using daybrook::ViewWarnings;

namespace {

struct Run {
    // Stays -1 when the program crashed, a value that no expected count of failures equals.
    int status = -1;
    QString output;
};

Run run(const QString& program, const QStringList& arguments) {
    QProcess process;
    // Standard error joins standard output, so one search covers the QTest log and whatever else
    // the program prints.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(60000);
    Run result;
    if (process.exitStatus() == QProcess::NormalExit) {
        result.status = process.exitCode();
    }
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

}  // namespace

class ViewWarningGuardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a message's category, its text and whether it counts as a fault. Most rows
    // use the default category, where the text has to decide.
    void faultsAreToldFromOtherMessages_data() {
        QTest::addColumn<QByteArray>("category");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("fault");
        const QByteArray plain("default");
        QTest::newRow("script error in a binding")
            << plain
            << "qrc:/qt/qml/Daybrook/Month/MonthWeekRow.qml:40: TypeError: Value is undefined and "
               "could not be converted to an object"
            << true;
        QTest::newRow("property of undefined")
            << plain
            << "file:///x/DragRow.qml:44:9: TypeError: Cannot read property 'y' of undefined"
            << true;
        QTest::newRow("unassignable value")
            << plain
            << "qrc:/qt/qml/Daybrook/Controls/Row.qml:12:5: Unable to assign [undefined] to int"
            << true;
        QTest::newRow("binding loop")
            << plain
            << "qrc:/qt/qml/Daybrook/Panel/Panel.qml:8:5: QML Item: Binding loop detected for "
               "property \"height\""
            << true;
        QTest::newRow("anchors in a layout")
            << plain
            << "qrc:/qt/qml/Daybrook/Controls/Note.qml:20:9: QML Text: Detected anchors on an item "
               "that is managed by a layout. This is undefined behavior; use Layout.alignment "
               "instead."
            << true;
        QTest::newRow("image it cannot open")
            << plain << "QML Image: Cannot open: qrc:/qt/qml/Daybrook/images/none.svg" << true;
        QTest::newRow("popup made from a component without a file")
            << plain << "<Unknown File>:1:26: QML ToolTip: cannot find any window to open popup in."
            << true;
        QTest::newRow("delegate model range")
            << plain << "DelegateModel::cancel: index out range 3 2" << true;
        QTest::newRow("connection dropped on an object that is gone")
            << QByteArray("qt.core.qobject.connect")
            << "QObject::disconnect: Unexpected nullptr parameter" << true;
        QTest::newRow("focus kept by an item that asked to leave the tab chain")
            << plain
            << "QQuickItem: Cannot set activeFocusOnTab to false once item is the active focus "
               "item."
            << true;
        // The text "odd" names no fault, so here the category "qml" has to be enough. The next row
        // is the opposite case: an ordinary warning in the default category, which must not fail a
        // test.
        QTest::newRow("script's own warning") << QByteArray("qml") << "odd" << true;
        QTest::newRow("model's own warning")
            << plain << "A calendar file could not be read" << false;
    }

    void faultsAreToldFromOtherMessages() {
        QFETCH(QByteArray, category);
        QFETCH(QString, message);
        QFETCH(bool, fault);
        QCOMPARE(ViewWarnings::isFault(QtWarningMsg, category.constData(), message), fault);
        // The same category and text printed as information is no fault in any row, so the message
        // type counts too.
        QVERIFY(!ViewWarnings::isFault(QtInfoMsg, category.constData(), message));
    }

    // Each probe has two functions whose views print faults, two that pass (one expects the
    // fault it causes) and a fault at its teardown.
    void aViewThatThrowsFailsItsTestFunction_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<QStringList>("passing");
        // The program, its arguments, and the functions that must fail and pass. The names are
        // written as QTest prints them, with the class and the empty brackets.
        QTest::newRow("QtTest program")
            << QStringLiteral(DAYBROOK_GUARD_PROBE) << QStringList()
            << QStringList{"ViewWarningGuardProbe::aViewThatThrows()",
                           "ViewWarningGuardProbe::aScriptThatWarns()"}
            << QStringList{"ViewWarningGuardProbe::aWarningTheTestExpects()",
                           "ViewWarningGuardProbe::aModelsOwnWarning()",
                           "ViewWarningGuardProbe::aViewThatHoldsTogether()"};
        // The runner is given the probe's QML file as its input, and its functions appear under
        // the test case name GuardProbe.
        QTest::newRow("view tests' runner")
            << QStringLiteral(DAYBROOK_VIEW_TESTS)
            << QStringList{"-input", QStringLiteral(DAYBROOK_GUARD_PROBE_VIEW)}
            << QStringList{"GuardProbe::test_viewThatThrows()",
                           "GuardProbe::test_scriptThatWarns()"}
            << QStringList{"GuardProbe::test_warningTheTestExpects()",
                           "GuardProbe::test_viewThatHoldsTogether()"};
    }

    void aViewThatThrowsFailsItsTestFunction() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, failing);
        QFETCH(QStringList, passing);
        const Run probe = run(program, arguments);
        for (const QString& function : failing) {
            // The \S* allows for a prefix before the function's name, and escape keeps the
            // brackets literal. The rest of the line is QTest's own wording for failOnWarning, so
            // a function that failed for another reason does not match.
            QVERIFY2(probe.output.contains(
                         QRegularExpression("FAIL!  : \\S*" + QRegularExpression::escape(function) +
                                            " Received a warning that resulted in a failure")),
                     qPrintable(probe.output));
        }
        for (const QString& function : passing) {
            QVERIFY2(probe.output.contains(QRegularExpression(
                         "PASS   : \\S*" + QRegularExpression::escape(function))),
                     qPrintable(probe.output));
        }
        // The text of the fault must be in the log as well, so that a failure shows what went
        // wrong.
        QVERIFY2(probe.output.contains("TypeError: Cannot read property 'width' of undefined"),
                 qPrintable(probe.output));
        // "going" is what the probe prints as its lasting view is destroyed, after the last
        // function; \s+ takes in the line break the report puts before the message.
        QVERIFY2(probe.output.contains(
                     QRegularExpression("FAIL!  : \\S+ a view fault was printed outside any test "
                                        "function:\\s+going")),
                 qPrintable(probe.output));
        // The status is the number of failures: two failing functions and one fault at teardown
        // make 3. A further, unexpected failure would show here even though no search above looks
        // for it.
        QCOMPARE(probe.status, failing.size() + 1);
    }
};

DAYBROOK_TEST(ViewWarningGuardTest)
#include "ViewWarningGuardTest.moc"
