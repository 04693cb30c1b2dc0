/*
 * Checks the model behind the event deletion dialog against an application model supplied by the
 * fixture. Setting a pending occurrence on the events object is what makes an active dialog
 * present itself, and clearing it is what closes the dialog. A choice runs the deletion, after
 * which the panel either returns to the day or keeps its page, depending on whether that page was
 * about the deleted event. Each test binds events and panel and marks the dialog active before it
 * sets the pending occurrence.
 */
#include <QtTest>

#include "EventViewFixture.h"
#include "TestRegistration.h"
#include "TestSupport.h"
#include "agenda/EventDeletionModel.h"
#include "events/EventHub.h"
#include "model/AppModel.h"

using namespace daybrook;
using daybrook::testing::EventViewFixture;
using daybrook::testing::kDay;
using daybrook::testing::Scratch;

namespace {

enum class Page { details, duplicateDates, editEditor, duplicateEditor, newEditor, daysOff };

// Turns a table row's page into the editor page to open. The new-event editor and the days-off
// page take no id, so for these two the row's same or other id makes no difference to what is
// shown.
EditorPage pageOf(Page page, const std::string& id) {
    switch (page) {
        case Page::details:
            return EditorPage::event(id);
        case Page::duplicateDates:
            return EditorPage::duplicateDates(id);
        case Page::editEditor:
            return EditorPage::eventEditor(EventEditorTarget::edit(id));
        case Page::duplicateEditor:
            return EditorPage::eventEditor(EventEditorTarget::duplicate(id));
        case Page::newEditor:
            return EditorPage::eventEditor(EventEditorTarget::newEvent(DayKey()));
        case Page::daysOff:
            return EditorPage::plain(EditorPage::Plain::daysOff);
    }
    // Reached just for a value outside the enumerators, as each case above returns. The switch has
    // no default, which lets a compiler warn when a new page is added without a case.
    return EditorPage::event(id);
}

// Builds an occurrence by hand, with no event behind it in the fixture. That is enough for tests
// that read the dialog's wording, but a test that goes on to delete needs one from the fixture's
// find().
Occurrence pendingOf(const std::string& title, bool repeats) {
    Occurrence occurrence;
    occurrence.id = "app:x|" + title;
    occurrence.title = title;
    occurrence.isRecurring = repeats;
    return occurrence;
}

}  // namespace

class EventDeletionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test and each data row. The expected titles and messages are
    // English, so the machine's own locale must not reach them.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void theDialogFollowsThePendingOccurrence_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("repeats");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("single") << "Dinner" << false << "Dinner"
                                << "" << QStringList{"Delete Event"};
        QTest::newRow("repeating")
            << "Standup" << true << "Standup"
            << "This is a repeating event."
            << QStringList{"Delete Only This Event", "Delete All Future Events"};
        // An empty title is replaced by the wording for an unnamed event, so the dialog has a
        // heading to show.
        QTest::newRow("untitled") << "" << false << "New Event"
                                  << "" << QStringList{"Delete Event"};
        // The title is the user's text and must come through unchanged, even where it equals a
        // phrase that the interface itself might translate.
        QTest::newRow("title is not a translation key") << "All Day" << false << "All Day"
                                                        << "" << QStringList{"Delete Event"};
    }

    void theDialogFollowsThePendingOccurrence() {
        QFETCH(QString, title);
        QFETCH(bool, repeats);
        QFETCH(QString, shownTitle);
        QFETCH(QString, message);
        QFETCH(QStringList, choices);
        Scratch scratch;
        EventViewFixture fixture(scratch);
        EventDeletionModel dialog;
        dialog.setEvents(fixture.model->events());
        dialog.setPanel(fixture.model->panel());
        dialog.setActive(true);
        // Being active with its parts bound is not enough: with nothing pending the dialog stays
        // closed and offers no choices.
        QVERIFY(!dialog.presented());
        QVERIFY(dialog.choiceItems().isEmpty());

        fixture.model->events()->setPendingDeletion(pendingOf(title.toStdString(), repeats));
        QVERIFY(dialog.presented());
        QCOMPARE(dialog.title(), shownTitle);
        QCOMPARE(dialog.message(), message);
        QStringList titles;
        for (const QVariant& choice : dialog.choiceItems()) {
            titles.append(choice.toMap()["title"].toString());
        }
        QCOMPARE(titles, choices);
        // The title is left blank here because the choices depend on whether the event repeats. A
        // repeating event gives two, the first with futureEvents false and the last with it true.
        // A single event gives one, which is both front and back, so its futureEvents must be
        // true.
        const std::vector<EventDeletionModel::Choice> offered =
            EventDeletionModel::choices(pendingOf("", repeats));
        QCOMPARE(offered.front().futureEvents, !repeats);
        QVERIFY(offered.back().futureEvents);
    }

    void onlyTheActiveAttachmentPresents() {
        Scratch scratch;
        EventViewFixture fixture(scratch);
        EventDeletionModel inspector;
        EventDeletionModel main;
        inspector.setEvents(fixture.model->events());
        inspector.setPanel(fixture.model->panel());
        main.setEvents(fixture.model->events());
        main.setPanel(fixture.model->panel());
        inspector.setActive(true);
        // Both dialogs are bound to the same events and panel, so the pending occurrence reaches
        // both. The one difference is setActive(true), which decides which of them presents.
        fixture.model->events()->setPendingDeletion(fixture.find("Review"));
        QVERIFY(inspector.presented());
        QVERIFY(!main.presented());

        // Dismissing clears the pending occurrence in the shared events object, so it closes the
        // other dialog too, even when called on the inactive one. The event itself must still be
        // found afterwards.
        main.dismiss();
        QVERIFY(!fixture.model->events()->pendingDeletion());
        QVERIFY(!inspector.presented());
        QCOMPARE(fixture.find("Review").title, std::string("Review"));
    }

    void aChoiceDeletesAndRoutes_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("samePage");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("returnsToDay");
        const std::pair<Page, const char*> pages[] = {{Page::details, "details"},
                                                      {Page::duplicateDates, "duplicate dates"},
                                                      {Page::editEditor, "editor of it"},
                                                      {Page::duplicateEditor, "editor of a copy"},
                                                      {Page::newEditor, "new-event editor"},
                                                      {Page::daysOff, "days off"}};
        for (const auto& [page, name] : pages) {
            // True for the four pages that carry an event id. After a deletion these have lost
            // their subject if the id was the deleted one; the other two remain meaningful.
            const bool about = page != Page::newEditor && page != Page::daysOff;
            for (const bool same : {true, false}) {
                // Six pages, two ids and two outcomes give 24 rows. The panel is expected to
                // return to the day in four of them: a page with an id, the same id, and a
                // deletion that succeeds.
                for (const bool fails : {false, true}) {
                    QTest::newRow(qPrintable(
                        QString("%1, %2 id, %3")
                            .arg(name, same ? "same" : "other", fails ? "fails" : "succeeds")))
                        << int(page) << same << fails << (about && same && !fails);
                }
            }
        }
    }

    void aChoiceDeletesAndRoutes() {
        QFETCH(int, page);
        QFETCH(bool, samePage);
        QFETCH(bool, fails);
        QFETCH(bool, returnsToDay);
        Scratch scratch;
        EventViewFixture fixture(scratch);
        // Set before the choice is made, so that the device refuses the removal when the dialog
        // asks for it.
        fixture.device->failRemovals = fails;
        const Occurrence review = fixture.find("Review");
        const std::string shownID = samePage ? review.id : fixture.find("Notice").id;
        fixture.model->panel()->openEditor(pageOf(Page(page), shownID));
        // Held by value, so it still describes the page as it was opened once the deletion has
        // run.
        const PanelContent before = fixture.model->panel()->content();

        EventDeletionModel dialog;
        dialog.setEvents(fixture.model->events());
        dialog.setPanel(fixture.model->panel());
        dialog.setActive(true);
        fixture.model->events()->setPendingDeletion(review);
        // The argument is an index into the offered choices, and 0 is the first of them.
        dialog.choose(0);

        // A failure is told in the dialog, which stays for another choice or a cancel.
        QCOMPARE(fixture.model->events()->pendingDeletion().has_value(), fails);
        QCOMPARE(dialog.presented(), fails);
        QCOMPARE(dialog.failure(),
                 fails ? "This event’s file can’t be read, so it was left as it is." : "");
        // The failure is kept in the dialog alone. If the events object held it as well, it could
        // be reported a second time elsewhere.
        QVERIFY(!fixture.model->events()->lastFailure());
        QCOMPARE(fixture.model->panel()->content().isDay(), returnsToDay);
        if (!returnsToDay) {
            QCOMPARE(fixture.model->panel()->content(), before);
        }
        // Looks for the id among the day's occurrences instead of relying on the dialog's state:
        // the event must be gone after success and still there after a failure.
        bool stays = false;
        for (const Occurrence& occurrence : fixture.model->events()->occurrences(kDay)) {
            stays = stays || occurrence.id == review.id;
        }
        QCOMPARE(stays, fails);
        // Covers both outcomes: after a failure it has to clear the message and the pending
        // occurrence, and after a success it has nothing pending and must leave the dialog closed.
        dialog.dismiss();
        QVERIFY(!dialog.presented());
        QVERIFY(dialog.failure().isEmpty());
    }
};

DAYBROOK_TEST(EventDeletionTest)
#include "EventDeletionTest.moc"
