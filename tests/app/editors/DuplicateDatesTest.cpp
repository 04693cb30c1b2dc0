/*
 * Checks the page on which a user picks the days an event is to be duplicated to. A fixture saves
 * two events, starts a model on them and opens the page for one of them by title. Days can be
 * chosen by quick steps, by typed or pasted text and from the flagged days, and all three ways end
 * in one list of targets that the panel holds, not the page. That is why the tests read the chosen
 * days from the panel, and why they outlive the move to the event editor.
 */
#include <QtTest>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "editors/DuplicateDatesModel.h"
#include "events/EventHub.h"
#include "ics/EventCalendarStore.h"
#include "model/AppModel.h"

using namespace daybrook;
using daybrook::testing::field;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

namespace {

// A model on 18 June 2025 with "Lunch" today and "Trip" a week later.
struct DuplicateFixture {
    // The order matters: the events are saved to the data folder, then the test's today is put
    // into the defaults, and only then is the model built and told to load its events.
    explicit DuplicateFixture(const Scratch& scratch) {
        EventCalendar own("Own", EventColor("slateblue"));
        // "Lunch" falls on the model's today and "Trip" does not. Typed offsets count from both
        // the event's day and today, so the two events give one reading and two readings.
        for (const auto& [title, day] :
             {std::pair("Lunch", DayKey(2025, 6, 18)), std::pair("Trip", DayKey(2025, 6, 25))}) {
            own.upsert(CalendarItem(title,
                                    ItemTime::timed(LocalDateTime(day, 720, 0),
                                                    LocalDateTime(day, 780, 0), ItemZone::utc()),
                                    "", "", std::nullopt, utc(2025, 1, 1)),
                       utc(2025, 1, 1));
        }
        EventCalendarStore(scratch.dataFolder().toStdString()).save(own);
        auto test = makePlatform(scratch, utc(2025, 6, 18, 8));
        test.defaults->setText("demoToday", "2025-06-18");
        // The platform moves into the model here, so its settings have to be made before this
        // line.
        model = std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
        // open() looks the event up among the loaded occurrences, so they have to be there before
        // the first page is opened.
        model->events()->reload();
    }

    // The page opened as the event menu opens it: no day chosen yet.
    std::unique_ptr<DuplicateDatesModel> open(const std::string& title) {
        // The tests name events by title while the page works by occurrence id, so the id is
        // searched for on the two days that hold events. A title that matches neither event leaves
        // the id empty.
        std::string id;
        for (DayKey day : {DayKey(2025, 6, 18), DayKey(2025, 6, 25)}) {
            for (const Occurrence& occurrence : model->events()->occurrences(day)) {
                if (occurrence.title == title) {
                    id = occurrence.id;
                }
            }
        }
        // Clears the targets, so a test that wants days chosen beforehand has to choose them after
        // open(). Flagged days and the staged input are not cleared here and may be set earlier.
        model->panel()->setDuplicateTargets({});
        model->panel()->openEditor(EditorPage::duplicateDates(id));
        auto page = std::make_unique<DuplicateDatesModel>();
        // The parts the page's view binds.
        page->setDays(model->days());
        page->setTexts(model->texts());
        page->setEvents(model->events());
        page->setPanel(model->panel());
        page->setSelection(model->selection());
        // Given last, when the page already has the events among which the id is looked up.
        page->setOccurrenceID(QString::fromStdString(id));
        return page;
    }

    // The keys come in date order, whatever the order in which the days were chosen.
    QStringList targets() const { return model->panel()->duplicateTargetKeys(); }

    // Owned by the fixture, which the tests declare before the page, so the page is destroyed
    // before the model it reads.
    std::unique_ptr<AppModel> model;
};

}  // namespace

// Each test builds its own Scratch and fixture, so targets, flags and typed text never pass from
// one test to another.
class DuplicateDatesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The locale is set before the model is built, as texts such as "Wed, Jun 25" are compared
    // word for word.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void opensWithNoDates() {
        Scratch scratch;
        DuplicateFixture fixture(scratch);
        auto page = fixture.open("Trip");
        QVERIFY(page->found());
        QCOMPARE(page->title(), QStringLiteral("Trip"));
        QCOMPARE(page->countText(), QStringLiteral("0 days"));
        QVERIFY(!page->hasTargets());
        QVERIFY(!page->canGoNext());
        // With no day chosen, the quick steps count from the event's own day, and the title above
        // them says so.
        QCOMPARE(page->stepsTitle(), QStringLiteral("After the event’s day (Wed, Jun 25)"));
        // Calling next() without a target has to leave the panel on this page.
        page->next();
        QCOMPARE(
            fixture.model->panel()->content(),
            PanelContent::editor(EditorPage::duplicateDates(page->occurrenceID().toStdString())));
    }

    // Each step starts from the latest chosen day, not from the one added last; a step that
    // lands on a shorter month's end says so until a later step does not.
    void quickStepsStartFromTheLatestDay_data() {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("note");
        // Each step starts where the last one ended: 25 June and a week is 2 July, then 9 July,
        // then 16 July.
        QTest::newRow("three weeks from the event")
            << QStringList{} << QStringList{"+1w", "+1w", "+1w"}
            << QStringList{"2025-07-02", "2025-07-09", "2025-07-16"} << QString();
        // 1 July is added last but 1 August is the latest day, so two weeks lead to 15 August.
        // Counting from the day added last would give 15 July.
        QTest::newRow("an earlier day keeps the base")
            << QStringList{"2025-08-01", "2025-07-01"} << QStringList{"+2w"}
            << QStringList{"2025-07-01", "2025-08-01", "2025-08-15"} << QString();
        // 31 January and a month has no 31 February to land on, so the step falls back to the
        // 28th, the last day of February in 2027.
        QTest::newRow("month end clamps with a note")
            << QStringList{"2027-01-31"} << QStringList{"+1m"}
            << QStringList{"2027-01-31", "2027-02-28"}
            << QStringLiteral(
                   "Sun, Feb 28, 2027: that month has no such day, so this is its "
                   "last day.");
        // The second step counts from 28 February and gives 28 March: the 31st that the chain
        // began with is not remembered. 28 March needs no falling back, so the note goes.
        QTest::newRow("a later step removes the note")
            << QStringList{"2027-01-31"} << QStringList{"+1m", "+1m"}
            << QStringList{"2027-01-31", "2027-02-28", "2027-03-28"} << QString();
        // Text that is not a step adds no day and leaves no note.
        QTest::newRow("an unreadable step changes nothing")
            << QStringList{"2025-07-01"} << QStringList{"soon"} << QStringList{"2025-07-01"}
            << QString();
    }

    void quickStepsStartFromTheLatestDay() {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        QFETCH(QString, note);
        Scratch scratch;
        DuplicateFixture fixture(scratch);
        auto page = fixture.open("Trip");
        // The days go in by toggling, so a row must not name a day twice: the second toggle would
        // take it out again.
        for (const QString& day : chosen) {
            fixture.model->panel()->toggleDuplicateTargetDay(day);
        }
        for (const QString& step : steps) {
            page->applyStep(step);
        }
        QCOMPARE(fixture.targets(), expected);
        QCOMPARE(page->clampNote(), note);
    }

    void typedTextOffersItsDays_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<bool>("pickHint");
        QTest::addColumn<QString>("addAll");
        // Read from the event's day and from today: two readings and the hint.
        QTest::newRow("offset for an event on another day")
            << "Trip"
            << "+1w"
            << "candidates" << QStringList{"2025-07-02", "2025-06-25"} << true << QString();
        // The event's day and today are the same, so both readings fall on 25 June. They are
        // offered as one row, and without a second row there is nothing to hint at.
        QTest::newRow("offset for an event today")
            << "Lunch"
            << "+1w"
            << "candidates" << QStringList{"2025-06-25"} << false << QString();
        // Both mentions mean 3 July, so one row is left. "Add All" needs at least two days, so its
        // title stays empty.
        QTest::newRow("pasted text naming one day twice")
            << "Trip"
            << "Shall we say 7/3 (Thu)? Yes, 7/3 (Thu) works."
            << "dates" << QStringList{"2025-07-03"} << false << QString();
        // Two different days bring the "Add All" title with their number. The pick hint stays off,
        // because these are days to add together and not rival readings of one text.
        QTest::newRow("pasted text naming two days")
            << "Trip"
            << "Either 7/3 (Thu) or 7/8 (Tue) is fine."
            << "dates" << QStringList{"2025-07-03", "2025-07-08"} << false
            << QStringLiteral("Add All 2");
        QTest::newRow("no date") << "Trip"
                                 << "qwerty"
                                 << "nothing" << QStringList{} << false << QString();
        // Text of spaces alone counts as an empty field, not as a search that found nothing.
        QTest::newRow("blank") << "Trip"
                               << "   "
                               << "empty" << QStringList{} << false << QString();
    }

    void typedTextOffersItsDays() {
        QFETCH(QString, event);
        QFETCH(QString, query);
        QFETCH(QString, kind);
        QFETCH(QStringList, days);
        QFETCH(bool, pickHint);
        QFETCH(QString, addAll);
        Scratch scratch;
        DuplicateFixture fixture(scratch);
        auto page = fixture.open(event.toStdString());
        page->setQuery(query);
        QCOMPARE(page->resultKind(), kind);
        // The order is part of the check: for an offset, the reading from the event's day comes
        // before the one from today.
        QCOMPARE(field(page->results(), "day"), days);
        QCOMPARE(page->showsPickHint(), pickHint);
        QCOMPARE(page->addAllTitle(), addAll);
    }

    // A reading counted from the selected day is explained as counted from the event's day.
    void offsetReadingsNameTheEventsDay() {
        Scratch scratch;
        DuplicateFixture fixture(scratch);
        auto page = fixture.open("Trip");
        page->setQuery("+1w");
        // These explain the two days in the same order: 2 July is a week after 25 June, and 25
        // June is a week after 18 June.
        QCOMPARE(field(page->results(), "readingText"),
                 (QStringList{"From the event’s day (Jun 25)", "From today (Jun 18)"}));
    }

    // Picking a chosen row again keeps it chosen; the typed text stays for the next pick.
    void pickingAddsOnlyOnce() {
        Scratch scratch;
        DuplicateFixture fixture(scratch);
        auto page = fixture.open("Trip");
        page->setQuery("Either 7/3 (Thu) or 7/8 (Tue) is fine.");
        // Adding a result twice leaves it chosen. This is not the toggle that flagged days use,
        // where the second call would take the day out.
        page->addResult(0);
        page->addResult(0);
        QCOMPARE(fixture.targets(), QStringList{"2025-07-03"});
        QCOMPARE(field(page->results(), "added"), (QStringList{"true", "false"}));
        // 3 July is chosen already, so this adds only 8 July and does not list the first day
        // again.
        page->addAllResults();
        QCOMPARE(fixture.targets(), (QStringList{"2025-07-03", "2025-07-08"}));
        QCOMPARE(page->query(), QStringLiteral("Either 7/3 (Thu) or 7/8 (Tue) is fine."));
        QCOMPARE(page->countText(), QStringLiteral("2 days"));
        // Once days are chosen, the quick steps count from the latest of them, and their title
        // changes from the event's day to that date.
        QCOMPARE(page->stepsTitle(), QStringLiteral("After the last date (Tue, Jul 8)"));
    }

    void flaggedDaysToggleAndAddAll() {
        Scratch scratch;
        DuplicateFixture fixture(scratch);
        // The flags belong to the selection, so they can be set before the page opens and are
        // there when it first shows.
        fixture.model->selection()->flagDays({"2025-06-20", "2025-06-27"});
        auto page = fixture.open("Trip");
        QCOMPARE(field(page->flagged(), "day"), (QStringList{"2025-06-20", "2025-06-27"}));
        page->toggleFlagged("2025-06-27");
        QCOMPARE(field(page->flagged(), "isTarget"), (QStringList{"false", "true"}));
        page->toggleFlagged("2025-06-27");
        QVERIFY(fixture.targets().isEmpty());
        // The second call has to change nothing. If it toggled the days, the list of targets would
        // be empty again.
        page->addAllFlagged();
        page->addAllFlagged();
        QCOMPARE(fixture.targets(), (QStringList{"2025-06-20", "2025-06-27"}));
        // Removing a target leaves the day flagged: both rows stay and only the mark on the first
        // one goes.
        page->removeTarget("2025-06-20");
        QCOMPARE(field(page->flagged(), "isTarget"), (QStringList{"false", "true"}));
    }

    // "Next" keeps the chosen days for the editor; "Cancel" returns to the event and drops them.
    void nextKeepsTheDaysAndCancelDropsThem() {
        Scratch scratch;
        DuplicateFixture fixture(scratch);
        auto page = fixture.open("Trip");
        const std::string id = page->occurrenceID().toStdString();
        page->applyStep(QStringLiteral("+1w"));
        page->next();
        QCOMPARE(fixture.model->panel()->content(),
                 PanelContent::editor(EditorPage::eventEditor(EventEditorTarget::duplicate(id))));
        QCOMPARE(fixture.targets(), QStringList{"2025-07-02"});
        // Leaving the editor is not a cancel of the whole task, so the chosen days have to survive
        // it. Only cancel() on the dates page drops them.
        fixture.model->panel()->closeEditor();
        QCOMPARE(fixture.targets(), QStringList{"2025-07-02"});
        page->cancel();
        QCOMPARE(fixture.model->panel()->content(), PanelContent::editor(EditorPage::event(id)));
        QVERIFY(fixture.targets().isEmpty());
    }

    void aDeletedEventLeavesOnlyTheNote() {
        Scratch scratch;
        DuplicateFixture fixture(scratch);
        auto page = fixture.open("Trip");
        // The spy is set up before the event is deleted, so it counts the signals that tell the
        // view of the loss.
        QSignalSpy changed(page.get(), &DuplicateDatesModel::changed);
        QVERIFY(fixture.model->events()->deleteOccurrence(
            *fixture.model->events()->occurrence(page->occurrenceID().toStdString()), false));
        // The page keeps its occurrence id, but the id no longer leads to an event. Without an
        // event there is nothing to duplicate, so going on is off as well.
        QVERIFY(!page->found());
        QVERIFY(!page->canGoNext());
        QVERIFY(changed.count() > 0);
        QCOMPARE(page->missingText(), QStringLiteral("This event is no longer in the calendar."));
    }

    void demoInputFillsOnlyAnEmptyField() {
        Scratch scratch;
        DuplicateFixture fixture(scratch);
        // The input waits in the panel from before the page opens until loadDemoInput() asks for
        // it.
        fixture.model->panel()->setStagedDuplicateInput("+1w");
        auto page = fixture.open("Trip");
        page->loadDemoInput();
        QCOMPARE(page->query(), QStringLiteral("+1w"));
        // The text goes through the same search as typed text: for "Trip", a week ahead has one
        // reading from the event's day and one from today.
        QCOMPARE(page->results().size(), 2);
        page->setQuery("7/3");
        // The field now holds text, so a second load must not overwrite it.
        page->loadDemoInput();
        QCOMPARE(page->query(), QStringLiteral("7/3"));
    }
};

DAYBROOK_TEST(DuplicateDatesTest)
#include "DuplicateDatesTest.moc"
