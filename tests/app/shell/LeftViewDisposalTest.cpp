#include <QtTest>

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include "TestRegistration.h"
#include "shell/LeftViewDisposal.h"

using namespace daybrook;

// A view let go by its loader (taken off the window, scheduled for deletion) stays until the
// window's next frame and is then deleted, without being found among the loader's children
// meanwhile; a window that draws no frame lets it go after the longest wait.
class LeftViewDisposalTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theViewGoesAfterTheNextFrameAndIsNotFoundMeanwhile() {
        QQuickWindow window;
        window.resize(200, 100);
        QQuickItem loader(window.contentItem());
        QPointer<QQuickItem> view = new QQuickItem(&loader);
        view->setObjectName("leavingView");
        view->setParentItem(&loader);
        LeftViewDisposal disposal;
        disposal.setWindow(&window);

        view->deleteLater();
        disposal.disposeAfterFrame(view);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(view);
        QCOMPARE(loader.findChild<QQuickItem*>("leavingView"), nullptr);

        window.show();
        window.update();
        QTRY_VERIFY(!view);
    }

    void aWindowThatDrawsNothingLetsTheViewGoAfterTheLongestWait() {
        QQuickWindow window;
        QPointer<QQuickItem> view = new QQuickItem(window.contentItem());
        LeftViewDisposal disposal;
        disposal.setWindow(&window);
        view->deleteLater();
        disposal.disposeAfterFrame(view);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(!view, 5 * LeftViewDisposal::kLongestWaitMilliseconds);
    }
};

DAYBROOK_TEST(LeftViewDisposalTest)
#include "LeftViewDisposalTest.moc"
