/*
 * Checks how DaybrookApp gives its AppModel to QML: made by the factory on first need, shared by
 * all engines, and taken from the app that registered last. The views are played by tiny QML
 * objects that import Daybrook.Model and store AppModel in a property; comparing that pointer with
 * app.model() tells whose model they see. A last case checks which view modes have options.
 */
#include <QtTest>

#include <QQmlComponent>
#include <QQmlEngine>

#include "model/AppModel.h"
#include "shell/DaybrookApp.h"
#include "TestSupport.h"
#include "TestRegistration.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

class DaybrookAppTest : public QObject {
    Q_OBJECT

    static QObject* modelSeenByANewEngine() {
        // Each call needs an engine of its own, because an engine keeps the singleton it has once
        // resolved and would not notice a later registration.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            "import QtQml\nimport Daybrook.Model\nQtObject { property var model: AppModel }", QUrl());
        std::unique_ptr<QObject> object(component.create());
        // A component that fails to load also ends in nullptr, the very value expected once no app
        // is left. The warning tells the two apart in the log.
        if (!object) {
            qWarning() << component.errorString();
            return nullptr;
        }
        // Callers only compare the address, so it does not matter that the engine and the object
        // are gone when this returns.
        return object->property("model").value<QObject*>();
    }

private Q_SLOTS:
    // The model is made on first need, once, and every engine's views see the same object.
    void theModelIsMadeOnceOnFirstNeed() {
        Scratch scratch;
        int made = 0;
        DaybrookApp app([&] {
            ++made;
            return std::make_unique<AppModel>(makePlatform(scratch, utc(2025, 6, 18)).platform,
                                              scratch.dataFolder());
        });
        app.registerModelType();
        // Registering the type must not run the factory; the first view that reads AppModel does.
        QCOMPARE(made, 0);
        QVERIFY(!app.hasModel());

        QObject* seen[2] = {};
        // Two separate engines, since a second component in the same engine would only show that
        // engine's own cached object.
        QQmlEngine engines[2];
        for (int index = 0; index < 2; ++index) {
            QQmlComponent component(&engines[index]);
            component.setData(
                "import QtQml\nimport Daybrook.Model\nQtObject { property var model: "
                "AppModel }",
                QUrl());
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
            seen[index] = object->property("model").value<QObject*>();
        }
        QCOMPARE(made, 1);
        QCOMPARE(seen[0], static_cast<QObject*>(&app.model()));
        QCOMPARE(seen[1], seen[0]);
        // Counted again because app.model() was called in between, and asking the app directly
        // must not make a second model.
        QCOMPARE(made, 1);
    }

    // Views made by a new engine see the model of the app that registered last; once that
    // app is gone they see none, and an earlier app going takes nothing from a later one.
    void theViewsSeeTheModelOfTheAppThatRegisteredLast() {
        Scratch scratch;
        const auto maker = [&] {
            return std::make_unique<AppModel>(makePlatform(scratch, utc(2025, 6, 18)).platform,
                                              scratch.dataFolder());
        };
        // Both apps use the same maker, but each call builds a new AppModel, so the two models can
        // be told apart by address.
        auto earlier = std::make_unique<DaybrookApp>(maker);
        earlier->registerModelType();
        QCOMPARE(modelSeenByANewEngine(), static_cast<QObject*>(&earlier->model()));

        auto later = std::make_unique<DaybrookApp>(maker);
        later->registerModelType();
        // The order matters: the earlier app goes after the later one has registered, so its
        // destructor runs while the registration belongs to the other.
        earlier.reset();
        QCOMPARE(modelSeenByANewEngine(), static_cast<QObject*>(&later->model()));

        later.reset();
        QCOMPARE(modelSeenByANewEngine(), nullptr);
    }

    void viewOptionsBelongToTheDayWeekAndMonthViews() {
        QVERIFY(hasViewOptions(ViewMode::day));
        QVERIFY(hasViewOptions(ViewMode::week));
        QVERIFY(hasViewOptions(ViewMode::month));
        QVERIFY(!hasViewOptions(ViewMode::year));
        QVERIFY(!hasViewOptions(ViewMode::list));
    }
};

DAYBROOK_TEST(DaybrookAppTest)
#include "DaybrookAppTest.moc"
