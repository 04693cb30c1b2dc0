/*
 * Checks the rules for the agenda's height and the list model behind the pane. The model tests run
 * on an AppModel with demo events and today set to 18 June 2025: they bind an AgendaListModel to
 * the model's parts, act on navigation, events or preferences, and read the rows back. The
 * AppModel is declared before the agenda in each of them, so the parts outlive the list that
 * points to them.
 */
#include <QtTest>

#include <QAbstractItemModelTester>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "agenda/AgendaHeight.h"
#include "agenda/AgendaListModel.h"
#include "events/EventHub.h"
#include "model/AppModel.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

namespace {

std::unique_ptr<AppModel> startModel(const Scratch& scratch) {
    auto test = makePlatform(scratch, utc(2025, 6, 18, 8));
    // The demo settings go in before the AppModel is built from the platform; the titles expected
    // below are those of the demo events.
    test.defaults->setText("demoToday", "2025-06-18");
    test.defaults->setText("demoEvents", "1");
    return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
}

// The agenda takes its parts one by one, not the whole model. A test that leaves one unset would
// see an agenda that is only partly connected.
void bindParts(AgendaListModel& agenda, AppModel& model) {
    agenda.setDays(model.days());
    agenda.setNavigation(model.navigation());
    agenda.setSelection(model.selection());
    agenda.setPreferences(model.preferences());
    agenda.setTexts(model.texts());
    agenda.setEvents(model.events());
    agenda.setPanel(model.panel());
}

// Reads the rows through data() and the row role, as a delegate does, so the order and the role's
// contents are checked together.
QStringList titles(const AgendaListModel& list) {
    QStringList found;
    for (int row = 0; row < list.rowCount(); ++row) {
        found.append(
            list.data(list.index(row), AgendaListModel::RowRole).toMap()["title"].toString());
    }
    return found;
}

}  // namespace

class AgendaPaneTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    // Heights with a limit of 300 unless the row says otherwise.
    void heightRules_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<double>("maxHeight");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("result");
        QTest::newRow("shown: stored 30") << "shown" << 300.0 << 30.0 << 56.0;
        QTest::newRow("shown: stored over the limit") << "shown" << 300.0 << 500.0 << 300.0;
        // When the limit of 20 lies under the minimum of 56, the minimum wins.
        QTest::newRow("shown: a limit under the minimum") << "shown" << 20.0 << 500.0 << 56.0;
        // A double tap switches between 56 and 220. Heights up to 57 count as collapsed, so a
        // height a little off 56 still opens; 57.5 counts as open and collapses.
        QTest::newRow("double tap at 57") << "doubleTap" << 300.0 << 57.0 << 220.0;
        QTest::newRow("double tap at 57.5") << "doubleTap" << 300.0 << 57.5 << 56.0;
        QTest::newRow("double tap ignores the limit") << "doubleTap" << 100.0 << 56.0 << 220.0;
        // A step is 60 and the result stays within 56 and the limit: 90 - 60 = 30 is raised to 56,
        // and 290 + 60 = 350 is cut to 300.
        QTest::newRow("decrement at 90") << "decrement" << 300.0 << 90.0 << 56.0;
        QTest::newRow("increment at the limit less 10") << "increment" << 300.0 << 290.0 << 300.0;
        // Steps go from the height shown, so the first one is seen.
        QTest::newRow("decrement over the limit") << "decrement" << 300.0 << 900.0 << 240.0;
        // The stored 10 is shown as 56, and the step goes from there: 56 + 60 = 116.
        QTest::newRow("increment under the minimum") << "increment" << 300.0 << 10.0 << 116.0;
    }

    void heightRules() {
        QFETCH(QString, action);
        QFETCH(double, maxHeight);
        QFETCH(double, stored);
        QFETCH(double, result);
        const double height = action == "shown"       ? AgendaHeight::shown(maxHeight, stored)
                              : action == "doubleTap" ? AgendaHeight::doubleTapped(stored)
                              : action == "increment"
                                  ? AgendaHeight::incremented(maxHeight, stored)
                                  : AgendaHeight::decremented(maxHeight, stored);
        QCOMPARE(height, result);
    }

    void aStoredHeightStaysUntilTheUserActs() {
        Scratch scratch;
        auto model = startModel(scratch);
        model->preferences()->setAgendaHeight(900);
        AgendaListModel agenda;
        bindParts(agenda, *model);
        agenda.setMaxHeight(300);
        QCOMPARE(agenda.shownHeight(), 300.0);
        // The limit narrows what is shown but does not write to the preference, so the 900 comes
        // back into use when there is room again.
        QCOMPARE(model->preferences()->agendaHeight(), 900.0);
        QCOMPARE(agenda.heightText(), QString("900 points"));

        // The first movement of a drag starts from the height shown: no jump.
        agenda.drag(-1);
        QCOMPARE(model->preferences()->agendaHeight(), 300.0);
        agenda.drag(40);
        // A positive movement makes the pane smaller: 300 - 40 = 260. A movement of 400 would go
        // below zero and stops at 56.
        QCOMPARE(model->preferences()->agendaHeight(), 260.0);
        agenda.drag(400);
        QCOMPARE(model->preferences()->agendaHeight(), 56.0);
        agenda.endDrag();
        agenda.drag(-30);
        // The next drag starts from the 56 the last one left: 56 + 30 = 86.
        QCOMPARE(model->preferences()->agendaHeight(), 86.0);
    }

    void theFocusDaysEventsAreListed() {
        Scratch scratch;
        auto model = startModel(scratch);
        AgendaListModel agenda;
        // Attached before the parts are bound, so the tester also checks the signals of the first
        // filling.
        QAbstractItemModelTester tester(&agenda);
        bindParts(agenda, *model);
        QCOMPARE(titles(agenda), (QStringList{"Weekly Sync", "Meeting with Acme"}));
        QCOMPARE(agenda.dayTitle(), QString("Wednesday, Jun 18"));

        model->navigation()->selectDay("2025-06-20");
        QCOMPARE(titles(agenda), (QStringList{"Interview", "Lunch", "1:1", "Retro"}));
        QList<bool> dividers;
        for (int row = 0; row < agenda.rowCount(); ++row) {
            dividers.append(
                agenda.data(agenda.index(row), AgendaListModel::HasDividerRole).toBool());
        }
        // A divider separates a row from the one below it, so the last row has none; a day with
        // one event has no divider at all.
        QCOMPARE(dividers, (QList<bool>{true, true, true, false}));

        model->navigation()->selectDay("2025-06-21");
        QCOMPARE(titles(agenda), QStringList{"Dentist"});
        QVERIFY(!agenda.data(agenda.index(0), AgendaListModel::HasDividerRole).toBool());
    }

    // Changes that leave the day's rows as they are (a reload, the calendars listed again)
    // keep the delegates; a change of the rows makes them again.
    void rowsAreMadeAgainOnlyWhenTheyChange() {
        Scratch scratch;
        auto model = startModel(scratch);
        AgendaListModel agenda;
        bindParts(agenda, *model);
        // The spy comes after bindParts, so resets from the first filling are not counted.
        QSignalSpy resets(&agenda, &QAbstractItemModel::modelReset);
        model->events()->reload();
        // The signal is sent by hand, without any change behind it, to show that the agenda
        // compares rows before it resets.
        Q_EMIT model->events()->calendarsChanged();
        QCOMPARE(resets.count(), 0);
        QCOMPARE(titles(agenda), (QStringList{"Weekly Sync", "Meeting with Acme"}));

        model->events()->setConcealed(true);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(agenda.count(), 0);
    }

    void anEmptyDaySaysWhy() {
        Scratch scratch;
        auto model = startModel(scratch);
        AgendaListModel agenda;
        bindParts(agenda, *model);
        model->navigation()->selectDay("2025-07-20");
        QCOMPARE(agenda.count(), 0);
        QCOMPARE(agenda.emptyText(), QString("No Events"));

        model->navigation()->selectDay("2025-06-18");
        // The 18th has two events, so the empty list can only come from concealing them, and the
        // text has to say so instead of "No Events".
        model->events()->setConcealed(true);
        QCOMPARE(agenda.count(), 0);
        QCOMPARE(agenda.emptyText(), QString("Events Are Hidden"));
        model->events()->setConcealed(false);
        QCOMPARE(agenda.count(), 2);
    }

    void headerButtonsActOnTheFocusDay() {
        Scratch scratch;
        auto model = startModel(scratch);
        AgendaListModel agenda;
        bindParts(agenda, *model);
        // Picks a day other than today, so a button that acted on today would be caught.
        model->navigation()->selectDay("2025-06-19");
        QVERIFY(!agenda.isFlagged());
        agenda.toggleFlag();
        QVERIFY(agenda.isFlagged());
        QCOMPARE(model->selection()->flaggedDayKeys(), QStringList{"2025-06-19"});
        agenda.newEvent();
        // The editor page has to carry the focus date, 19 June, as the day of the new event.
        QCOMPARE(*model->panel()->content().asEditor(),
                 EditorPage::eventEditor(
                     EventEditorTarget::newEvent(model->navigation()->focusDate())));
    }
};

DAYBROOK_TEST(AgendaPaneTest)
#include "AgendaPaneTest.moc"
