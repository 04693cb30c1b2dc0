#include <memory>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include "TestRegistration.h"

// Not a test of the suite: ViewWarningGuardTest runs it and reads what the guard made of each
// function (the throwing view and the script's warning fail, the others pass, and the fault at
// the object's destruction fails the run).
class ViewWarningGuardProbe : public QObject {
    Q_OBJECT

public:
    ~ViewWarningGuardProbe() override { lastingView_.reset(); }

private Q_SLOTS:
    void initTestCase() {
        lastingView_.reset(load("Item { Component.onDestruction: console.warn(\"going\") }"));
        QVERIFY(lastingView_);
    }

    void aViewThatThrows() {
        const std::unique_ptr<QObject> view(load("Item { property var cell; width: cell.width }"));
        QVERIFY(view);
    }

    void aScriptThatWarns() {
        const std::unique_ptr<QObject> view(
            load("Item { Component.onCompleted: console.warn(\"odd\") }"));
        QVERIFY(view);
    }

    void aWarningTheTestExpects() {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("TypeError"));
        const std::unique_ptr<QObject> view(load("Item { property var cell; width: cell.width }"));
        QVERIFY(view);
    }

    void aModelsOwnWarning() { qWarning("A calendar file could not be read"); }

    void aViewThatHoldsTogether() {
        const std::unique_ptr<QObject> view(load("Item { width: 10 }"));
        QCOMPARE(view->property("width").toInt(), 10);
    }

private:
    QObject* load(const QByteArray& body) {
        QQmlComponent component(&engine_);
        component.setData("import QtQuick\n" + body, QUrl("file:///probe/View.qml"));
        return component.create();
    }

    QQmlEngine engine_;
    std::unique_ptr<QObject> lastingView_;
};

DAYBROOK_TEST(ViewWarningGuardProbe)
#include "ViewWarningGuardProbe.moc"
