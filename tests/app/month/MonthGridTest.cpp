/*
 * Runs the month view in a real window over a fixed set of demonstration data and checks that the
 * month it opens on fills with bars. The fixture builds the settings, the model, the engine and
 * the window in that order, and the test then polls the item tree, because items may appear some
 * time after the window does. The dark pass checks no colours; it only changes the palette and
 * takes a second picture.
 */
#include <QtTest>

#include <QPalette>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "FolderCalendarStore.h"
#include "TestRegistration.h"
#include "TestSupport.h"
#include "model/AppModel.h"
#include "shell/DaybrookApp.h"
#include "shell/ViewModules.h"

DAYBROOK_IMPORT_VIEW_MODULES()

using namespace daybrook;
using daybrook::testing::Scratch;

namespace {

// The month view in a window over the demonstration events, days off and flags of
// 18 June 2025, with a range selected.
class DemoMonth {
public:
    DemoMonth()
        : app_([this] {
              // This runs while app_ is being constructed, so it may use scratch_ but not engine_
              // or view_, which do not exist yet. The demo keys are written before the model is
              // made, and the store gets a reference to the same Defaults object, which stays at
              // its address when the platform is moved into the model.
              AppPlatform platform;
              platform.defaults = std::make_unique<Defaults>(scratch_.defaultsFile());
              for (const auto& [key, value] :
                   std::initializer_list<std::pair<const char*, const char*>>{
                       {"demoToday", "2025-06-18"},
                       {"demoEvents", "1"},
                       {"demoFlags", "2025-06-24,2025-07-04"},
                       {"demoDaysOff", "Studio closed:2025-06-27"},
                       {"demoRangeFrom", "2025-06-09"},
                       {"demoFocus", "2025-06-12"}}) {
                  platform.defaults->setText(key, QString::fromUtf8(value));
              }
              platform.clock = std::make_unique<SystemClock>();
              platform.deviceStore =
                  std::make_unique<FolderCalendarStore>(scratch_.deviceRoot(), *platform.defaults);
              return std::make_unique<AppModel>(std::move(platform), scratch_.dataFolder());
          }) {
        app_.registerModelType();
        DaybrookApp::prepareEngine(engine_);
        view_ = std::make_unique<QQuickView>(&engine_, nullptr);
        view_->setResizeMode(QQuickView::SizeRootObjectToView);
        view_->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Daybrook/Month/MonthView.qml")));
        view_->resize(820, 640);
        view_->show();
    }

    QQuickView& view() { return *view_; }
    AppModel& model() { return app_.model(); }

    // Saves the window under the folder the environment names, for a look at it.
    void shoot(const QString& name) {
        const QString folder = qEnvironmentVariable("DAYBROOK_SHOTS");
        if (!folder.isEmpty()) {
            view_->grabWindow().save(folder + "/" + name + ".png");
        }
    }

private:
    // The order matters: scratch_ must exist before app_ is initialised from it, and view_ comes
    // last so that it is destroyed before the engine it runs on.
    Scratch scratch_;
    DaybrookApp app_;
    QQmlEngine engine_;
    std::unique_ptr<QQuickView> view_;
};

// Matches by prefix because QML adds a generated suffix to the class name of a type, so longer
// names with the same beginning count too. An item under a hidden parent is not visible and is
// left out.
int countItems(QQuickItem* item, const char* typeName) {
    int count =
        QString::fromUtf8(item->metaObject()->className()).startsWith(typeName) && item->isVisible()
            ? 1
            : 0;
    for (QQuickItem* child : item->childItems()) {
        count += countItems(child, typeName);
    }
    return count;
}

// Searches depth first, the starting item included, and returns the first match or null.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (item->objectName() == name) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

class MonthGridTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawsTheDemoMonthLightAndDark() {
        DemoMonth month;
        QVERIFY(QTest::qWaitForWindowExposed(&month.view()));
        QVERIFY(month.view().rootObject() != nullptr);
        QTRY_VERIFY(findItem(month.view().rootObject(), "day-2025-06-18"));
        QTest::qWait(900);
        QCOMPARE(month.model().navigation()->visibleMonthKey(), QStringLiteral("2025-06-01"));
        // The rows out of sight are made after the first frame.
        QTRY_VERIFY_WITH_TIMEOUT(countItems(month.view().rootObject(), "MonthBar") > 10, 20000);
        month.shoot("month-light");

        // The palette belongs to the whole application, so it is put back at the end; no check
        // stands between that could return early and leave it dark.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
        dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
        dark.setColor(QPalette::Base, QColor(0x28, 0x28, 0x28));
        dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
        QGuiApplication::setPalette(dark);
        // The window's background colour does not follow the palette and is set separately.
        month.view().setColor(QColor(0x1e, 0x1e, 0x1e));
        QTest::qWait(300);
        month.shoot("month-dark");
        QGuiApplication::setPalette(QPalette());
    }
};

DAYBROOK_TEST(MonthGridTest)
#include "MonthGridTest.moc"
