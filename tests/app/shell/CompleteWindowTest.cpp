#include <QtTest>

#include <QAbstractItemModel>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "days/Zone.h"
#include "events/DemoCalendars.h"
#include "events/EventHub.h"
#include "ics/EventCalendarStore.h"
#include "model/AppModel.h"
#include "shell/DaybrookApp.h"

using namespace daybrook;
using daybrook::testing::kToday;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

namespace {

// What the window shows at a moment, read from its items and their models.
struct Shown {
    bool eventsTaken = false;
    int monthBars = 0;
    int agendaRows = -1;
    bool panelMade = false;
};

QObject* child(QObject* parent, const char* name) {
    return parent ? parent->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
}

// The event bars the month's row model lays out over its weeks.
int monthBars(QObject* window) {
    QObject* view = child(window, "calendarView");
    auto* month = view ? view->property("item").value<QObject*>() : nullptr;
    QObject* state = month ? month->property("state").value<QObject*>() : nullptr;
    auto* rows = state
                     ? qobject_cast<QAbstractItemModel*>(state->property("rows").value<QObject*>())
                     : nullptr;
    if (!rows) {
        return 0;
    }
    const int chips = rows->roleNames().key("chips", -1);
    int bars = 0;
    for (int row = 0; row < rows->rowCount(); ++row) {
        bars += static_cast<int>(rows->data(rows->index(row, 0), chips).toList().size());
    }
    return bars;
}

Shown shownBy(QObject* window, AppModel& model) {
    Shown shown;
    shown.eventsTaken = !model.events()->isLoading();
    shown.monthBars = monthBars(window);
    if (QObject* agenda = child(window, "agendaList")) {
        shown.agendaRows = agenda->property("count").toInt();
    }
    shown.panelMade = child(window, "detailPanel") != nullptr;
    return shown;
}

}  // namespace

// The main window says when it shows its content in full, which is what a start is timed to:
// the month with the calendars' events, the agenda of the day and the scheduling panel. It says
// so once all three are there, and not before.
class CompleteWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theWindowIsCompleteOnceTheMonthAgendaAndPanelShowTheEvents() {
        Scratch scratch;
        const Instant now = utc(2025, 6, 18, 10);
        const EventCalendarStore store(scratch.dataFolder().toStdString());
        for (const EventCalendar& calendar : demoCalendars("en", kToday, Zone::gmt(), now)) {
            QVERIFY(store.save(calendar).ok());
        }
        DaybrookApp app([&] {
            return std::make_unique<AppModel>(makePlatform(scratch, now).platform,
                                              scratch.dataFolder(), nullptr,
                                              AppModel::EventLoading::inBackground);
        });
        app.registerModelType();
        QQmlApplicationEngine engine;
        QVERIFY(app.open(engine));
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        QVERIFY(window);
        QVERIFY(!window->property("isComplete").toBool());

        // Read the moment the window says so, before anything else runs.
        QList<Shown> whenComplete;
        const QMetaObject* type = window->metaObject();
        const QMetaMethod notifier =
            type->property(type->indexOfProperty("isComplete")).notifySignal();
        QTimer relay;
        connect(window, notifier, &relay, QMetaMethod::fromSignal(&QTimer::timeout));
        connect(&relay, &QTimer::timeout, this, [&] {
            if (window->property("isComplete").toBool()) {
                whenComplete.append(shownBy(window, app.model()));
            }
        });
        QTRY_COMPARE_WITH_TIMEOUT(whenComplete.size(), 1, 30000);

        const Shown shown = whenComplete.constFirst();
        QVERIFY(shown.eventsTaken);
        QVERIFY2(shown.monthBars > 0, "the month shows no event");
        QVERIFY2(shown.agendaRows > 0, "the agenda shows no event of the day");
        QVERIFY(shown.panelMade);
        // Nothing the window does afterwards on its own takes it back.
        QTest::qWait(200);
        QVERIFY(window->property("isComplete").toBool());
        QCOMPARE(whenComplete.size(), 1);
    }
};

DAYBROOK_TEST(CompleteWindowTest)
#include "CompleteWindowTest.moc"
