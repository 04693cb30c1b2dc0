/*
 * Checks the event menu's model: which items it offers, how its colour swatches are built and
 * marked, and what each command does to the rest of the application. A menu is bound to the
 * fixture's parts and then told an occurrence id. Its commands change the stored event, the
 * panel's page, the pending deletion or the clipboard, and the tests read the result there.
 */
#include <QtTest>

#include <QClipboard>
#include <QGuiApplication>

#include "EventViewFixture.h"
#include "TestRegistration.h"
#include "TestSupport.h"
#include "controls/EventMenuModel.h"
#include "events/EventHub.h"
#include "model/AppModel.h"

using namespace daybrook;
using daybrook::testing::EventViewFixture;
using daybrook::testing::Scratch;

namespace {

// The lists are compared entry by entry, so order counts, and separators are entries of their own.
const QStringList kFullMenu{"color",     "separator", "showDetails", "edit",
                            "duplicate", "copy",      "separator",   "delete"};
const QStringList kShortMenu{"showDetails", "duplicate", "copy"};

// Looks the event up by title and gives the menu its id after the parts are bound. Tests that keep
// the menu declare it after the fixture, so it is destroyed before the model whose parts it was
// given.
std::unique_ptr<EventMenuModel> menuOf(const EventViewFixture& fixture, const std::string& title) {
    auto menu = std::make_unique<EventMenuModel>();
    menu->setEvents(fixture.model->events());
    menu->setPanel(fixture.model->panel());
    menu->setTexts(fixture.model->texts());
    menu->setCopyTexts(fixture.model->copyTexts());
    menu->setOccurrenceID(QString::fromStdString(fixture.find(title).id));
    return menu;
}

}  // namespace

class EventMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void itemsFollowWhetherTheEventCanChange_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("application event") << "Plan" << kFullMenu;
        QTest::newRow("writable device event") << "Review" << kFullMenu;
        // An event with invitees gets the short menu just as one in a read-only calendar does:
        // without colour, edit and delete, but still with details, duplicate and copy.
        QTest::newRow("device event with invitees") << "Party" << kShortMenu;
        QTest::newRow("read-only calendar") << "Notice" << kShortMenu;
    }

    void itemsFollowWhetherTheEventCanChange() {
        QFETCH(QString, title);
        QFETCH(QStringList, items);
        Scratch scratch;
        EventViewFixture fixture(scratch);
        QCOMPARE(menuOf(fixture, title.toStdString())->itemNames(), items);
    }

    void anUnknownCalendarGivesTheShortMenuAndBlue() {
        Scratch scratch;
        EventViewFixture fixture(scratch);
        // A copy, so the fixture's own event keeps its calendar and just this occurrence names one
        // that does not exist.
        Occurrence stray = fixture.find("Plan");
        stray.calendarID = "app:gone";
        QVERIFY(!EventMenuModel::isEditable(*fixture.model->events(), stray));
        // Without a calendar the first swatch still exists and falls back to blue. Its value is
        // empty, which is also what chooseColor takes to remove an event's own colour.
        const QVariantMap first = EventMenuModel::swatchesFor(std::nullopt).first().toMap();
        QCOMPARE(first["color"].toString(), QString("#1e90ff"));
        QCOMPARE(first["title"].toString(), QString("Calendar Color"));
        QCOMPARE(first["value"].toString(), QString());
    }

    void swatchesOfAKnownCalendar() {
        Scratch scratch;
        EventViewFixture fixture(scratch);
        const auto menu = menuOf(fixture, "Plan");
        const QVariantList swatches = menu->swatches();
        // The calendar's colour comes first, followed by eight palette colours. The value is the
        // web colour name that gets stored, while the title is the wording shown, so
        // "mediumseagreen" reads as "Green".
        QCOMPARE(swatches.size(), 9);
        QCOMPARE(swatches[0].toMap()["color"].toString(), QString("#6a5acd"));
        QCOMPARE(swatches[4].toMap()["value"].toString(), QString("mediumseagreen"));
        QCOMPARE(swatches[4].toMap()["title"].toString(), QString("Green"));
    }

    void aColourChoiceIsStoredThenRemoved_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("application event") << "Plan";
        QTest::newRow("device event") << "Review";
    }

    void aColourChoiceIsStoredThenRemoved() {
        QFETCH(QString, title);
        Scratch scratch;
        EventViewFixture fixture(scratch);
        const auto menu = menuOf(fixture, title.toStdString());
        QCOMPARE(menu->selectedSwatch(), 0);

        menu->chooseColor("mediumseagreen");
        // The event is looked up again after each choice, because the point is what was stored and
        // not what the menu remembers.
        QCOMPARE(fixture.find(title.toStdString()).color, EventColor("mediumseagreen"));
        QCOMPARE(menu->selectedSwatch(), 4);

        // An empty string removes the colour: the event ends with no colour at all, and the mark
        // returns to the calendar swatch at 0.
        menu->chooseColor(QString());
        QCOMPARE(fixture.find(title.toStdString()).color, std::nullopt);
        QCOMPARE(menu->selectedSwatch(), 0);
    }

    void anOwnColourOffThePaletteMarksNothing() {
        Scratch scratch;
        EventViewFixture fixture(scratch);
        const auto menu = menuOf(fixture, "Plan");
        // Spaces and capitals make no difference, so this equals "teal". That colour is not in the
        // palette, and -1 says that no swatch is marked; 0 would wrongly claim the calendar's
        // colour.
        menu->chooseColor(" Teal ");
        QCOMPARE(fixture.find("Plan").color, EventColor("teal"));
        QCOMPARE(menu->selectedSwatch(), -1);
    }

    void duplicateEmptiesTheTargetsFirst() {
        Scratch scratch;
        EventViewFixture fixture(scratch);
        // Stands for a day left marked from earlier. Without the emptying, the page opened for
        // this event would start with 1 July already chosen.
        fixture.model->panel()->setDuplicateTargets({DayKey(2025, 7, 1)});
        const auto menu = menuOf(fixture, "Notice");
        menu->duplicate();
        QVERIFY(fixture.model->panel()->duplicateTargets().empty());
        QCOMPARE(*fixture.model->panel()->content().asEditor(),
                 EditorPage::duplicateDates(fixture.find("Notice").id));
    }

    void itemsOpenTheirPages() {
        Scratch scratch;
        EventViewFixture fixture(scratch);
        const auto menu = menuOf(fixture, "Plan");
        const std::string id = fixture.find("Plan").id;
        menu->edit();
        QCOMPARE(*fixture.model->panel()->content().asEditor(),
                 EditorPage::eventEditor(EventEditorTarget::edit(id)));
        menu->showDetails();
        QCOMPARE(*fixture.model->panel()->content().asEditor(), EditorPage::event(id));
        // Records the event as pending and leaves the deleting to whoever confirms it, so the id
        // can be read back here.
        menu->requestDelete();
        QCOMPARE(fixture.model->events()->pendingDeletion()->id, id);
    }

    void copyReplacesThePasteboard() {
        Scratch scratch;
        EventViewFixture fixture(scratch);
        // Puts known text on the clipboard first, so the comparison shows that copying replaces it
        // and does not add to it.
        QGuiApplication::clipboard()->setText("earlier");
        menuOf(fixture, "Plan")->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("Plan Wed, Jun 18 10:00\u202fAM \u2013 11:00\u202fAM"));
    }
};

DAYBROOK_TEST(EventMenuTest)
#include "EventMenuTest.moc"
