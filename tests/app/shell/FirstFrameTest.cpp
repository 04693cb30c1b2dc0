#include <QtTest>

#include <QQuickWindow>

#include "shell/FirstFrame.h"
#include "TestRegistration.h"

using namespace daybrook;

class FirstFrameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What runs before passing starts ahead of everything that listens to the pass (the
    // views made after the first frame), once.
    void theActionRunsOnceBeforeTheListeners() {
        QQuickWindow window;
        window.resize(200, 100);
        FirstFrame firstFrame;
        QStringList order;
        firstFrame.runBeforePassing([&] { order.append("action"); });
        connect(&firstFrame, &FirstFrame::passedChanged, this, [&] { order.append("listener"); });
        firstFrame.setWindow(&window);
        window.show();
        QTRY_VERIFY(firstFrame.passed());
        window.update();
        QTest::qWait(50);
        QCOMPARE(order, (QStringList{"action", "listener"}));
    }
};

DAYBROOK_TEST(FirstFrameTest)
#include "FirstFrameTest.moc"
