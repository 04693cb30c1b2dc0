#include "ExerciseStage.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>

#include "events/DemoCalendars.h"
#include "ics/EventCalendarStore.h"
#include "model/AppModel.h"
#include "shell/DaybrookApp.h"

namespace daybrook::exercise {

namespace {

const DayKey kToday(2025, 6, 18);

Instant startInstant() {
    return testing::utc(2025, 6, 18, 10, 20);
}

}  // namespace

ExerciseStage::ExerciseStage() = default;

ExerciseStage::~ExerciseStage() {
    // The window goes before the model it binds to.
    engine_.reset();
    app_.reset();
}

AppModel& ExerciseStage::model() const {
    return app_->model();
}

bool ExerciseStage::open() {
    QDir().mkpath(filesFolder());
    if (!writeSampleCalendars()) {
        return false;
    }
    app_ = std::make_unique<DaybrookApp>([this] {
        auto test = testing::makePlatform(scratch_, startInstant());
        test.defaults->setText(QStringLiteral("demoToday"), QStringLiteral("2025-06-18"));
        test.defaults->setBool(QStringLiteral("demoWeather"), true);
        return std::make_unique<AppModel>(std::move(test.platform), scratch_.dataFolder());
    });
    app_->registerModelType();
    engine_ = std::make_unique<QQmlApplicationEngine>();
    if (!app_->open(*engine_)) {
        return false;
    }
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().constFirst());
    if (!window_ || !QTest::qWaitForWindowExposed(window_)) {
        return false;
    }
    // A couple of seconds on an idle machine; many more on a busy one.
    return QTest::qWaitFor([this] { return window_->property("isFilled").toBool(); }, 30000);
}

// The sample calendars as files of the data folder: the run reads them as a user's own and
// writes back every change.
bool ExerciseStage::writeSampleCalendars() const {
    const EventCalendarStore store(scratch_.dataFolder().toStdString());
    const Zone zone = Zone::gmt();
    for (const EventCalendar& calendar : demoCalendars("en", kToday, zone, startInstant())) {
        if (!store.save(calendar).ok()) {
            return false;
        }
    }
    return true;
}

}  // namespace daybrook::exercise
