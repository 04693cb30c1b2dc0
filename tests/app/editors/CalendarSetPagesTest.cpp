/*
 * Exercises the page that lists calendar sets and the editor for one set, both working on the
 * event hub of a running model. A set is stored as the calendars it hides, so the tests compare
 * hidden IDs in the hub, in the saved sets and in the editor's rows. The editor works on its own
 * copy: toggles and the name reach the hub only through save(). Saving, cancelling and removing
 * are then checked by the panel's return to the sets page.
 */
#include <QtTest>

#include "EventViewFixture.h"
#include "TestRegistration.h"
#include "editors/CalendarSetEditorModel.h"
#include "editors/CalendarSetListModel.h"

using namespace daybrook;
using daybrook::testing::EventViewFixture;
using daybrook::testing::field;
using daybrook::testing::Scratch;

namespace {

// The calendars whose rows read "Hidden".
QStringList hiddenRows(const CalendarSetEditorModel& editor) {
    // Rows carry a "shown" flag, so the hidden ones are those where it is false. The result keeps
    // the order of the rows, which matters when it is compared with a list.
    QStringList hidden;
    for (const QVariant& row : editor.calendars()) {
        if (!row.toMap().value("shown").toBool()) {
            hidden << row.toMap().value("id").toString();
        }
    }
    return hidden;
}

std::unique_ptr<CalendarSetEditorModel> openSetEditor(AppModel& model, const QString& setID) {
    // The sets page is opened first so that the editor has a page to go back to; the tests expect
    // kSetsPage after save, cancel and remove.
    model.panel()->openEditor(EditorPage::plain(EditorPage::Plain::calendarSets));
    // An empty ID stands for a new set and becomes nullopt for the page, while the editor model
    // gets the same ID as a plain string.
    model.panel()->openEditor(EditorPage::calendarSetEditor(
        setID.isEmpty() ? std::nullopt : std::optional(setID.toStdString())));
    auto editor = std::make_unique<CalendarSetEditorModel>();
    editor->setEvents(model.events());
    editor->setPanel(model.panel());
    editor->setSetID(setID);
    // Comes last because loading draws on the hub and the set ID given just before.
    editor->load();
    return editor;
}

const PanelContent kSetsPage =
    PanelContent::editor(EditorPage::plain(EditorPage::Plain::calendarSets));

}  // namespace

// Over three calendars: the application's "Own", and the device's "Team" (ek:rw) and
// "News" (ek:ro).
class CalendarSetPagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    // Applying marks the first set that hides exactly what is hidden now, and the page stays.
    void applyingASetMarksTheFirstMatch() {
        Scratch scratch;
        EventViewFixture fixture(scratch);
        EventHub& events = *fixture.model->events();
        // "Quiet" and "Also quiet" hide the same two calendars in a different order, so both match
        // once either is applied. "Work" hides only one of them.
        const std::string quiet = events.saveSet(std::nullopt, "Quiet", {"ek:rw", "ek:ro"});
        events.saveSet(std::nullopt, "Work", {"ek:ro"});
        events.saveSet(std::nullopt, "Also quiet", {"ek:ro", "ek:rw"});
        fixture.model->panel()->openEditor(EditorPage::plain(EditorPage::Plain::calendarSets));
        CalendarSetListModel list;
        list.setEvents(fixture.model->events());
        list.setPanel(fixture.model->panel());
        QSignalSpy changed(&list, &CalendarSetListModel::changed);
        // Each count is the three calendars less the hidden ones: 3 - 2 = 1, 3 - 1 = 2 and 3 - 2 =
        // 1. No set is active yet, since nothing is hidden and every set here hides something.
        QCOMPARE(field(list.sets(), "countText"),
                 (QStringList{"1 calendar shown", "2 calendars shown", "1 calendar shown"}));
        QCOMPARE(field(list.sets(), "isActive"), (QStringList{"false", "false", "false"}));

        // Applies "Also quiet", the last set, yet the mark goes to "Quiet", because the match is
        // by hidden calendars regardless of order and the first one wins.
        list.apply(field(list.sets(), "id").last());
        QVERIFY(changed.count() > 0);
        QCOMPARE(field(list.sets(), "isActive"), (QStringList{"true", "false", "false"}));
        QCOMPARE(field(list.sets(), "id").first(), QString::fromStdString(quiet));
        QCOMPARE(fixture.model->panel()->content(), kSetsPage);

        // While events are concealed no set is marked, although the set applied above was not
        // changed.
        events.setConcealed(true);
        QCOMPARE(field(list.sets(), "isActive"), (QStringList{"false", "false", "false"}));
    }

    void withoutCalendarsNoNewSet() {
        Scratch scratch;
        auto model =
            daybrook::testing::startTestModel(scratch, daybrook::testing::utc(2025, 6, 18));
        // The set hides a calendar that doesn't exist. It is still listed, and with no calendars
        // at all its count stays at 0 instead of dropping below.
        model->events()->saveSet(std::nullopt, "Kept", {"app:gone"});
        CalendarSetListModel list;
        list.setEvents(model->events());
        list.setPanel(model->panel());
        QVERIFY(!list.hasCalendars());
        QCOMPARE(field(list.sets(), "name"), QStringList{"Kept"});
        QCOMPARE(field(list.sets(), "countText"), QStringList{"0 calendars shown"});
    }

    // A new set starts from the calendars hidden now; toggles stay here until Save.
    void aNewSetStartsFromWhatIsHidden() {
        Scratch scratch;
        EventViewFixture fixture(scratch);
        EventHub& events = *fixture.model->events();
        events.setShown(false, "ek:ro");
        auto editor = openSetEditor(*fixture.model, QString());
        QCOMPARE(editor->name(), QString());
        QVERIFY(!editor->canSave());
        QVERIFY(!editor->showsDelete());
        QCOMPARE(editor->calendars().size(), 3);
        QCOMPARE(hiddenRows(*editor), QStringList{"ek:ro"});
        // From {ek:ro}, the first toggle gives {ek:rw, ek:ro} and the second gives {ek:rw}. The
        // hub still hides only ek:ro, as the editor changes its own copy.
        editor->toggle("ek:rw");
        editor->toggle("ek:ro");
        QCOMPARE(hiddenRows(*editor), QStringList{"ek:rw"});
        QVERIFY(events.calendarSets().empty());
        QCOMPARE(events.hiddenCalendars(), std::set<std::string>{"ek:ro"});

        // The spaces and the line break around the name are dropped on save, while the space
        // inside it stays. Saving stores the set but doesn't apply it, so the hub's hidden
        // calendars are unchanged.
        editor->setName("  Team off \n");
        editor->save();
        QCOMPARE(events.calendarSets().size(), 1u);
        QCOMPARE(events.calendarSets()[0].name, std::string("Team off"));
        QCOMPARE(events.calendarSets()[0].hidden, std::vector<std::string>{"ek:rw"});
        QCOMPARE(events.hiddenCalendars(), std::set<std::string>{"ek:ro"});
        QCOMPARE(fixture.model->panel()->content(), kSetsPage);
    }

    void aBlankNameCannotBeSaved_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
        QTest::newRow("line breaks and tabs") << " \n\t ";
    }

    void aBlankNameCannotBeSaved() {
        QFETCH(QString, name);
        Scratch scratch;
        EventViewFixture fixture(scratch);
        auto editor = openSetEditor(*fixture.model, QString());
        editor->setName(name);
        QVERIFY(!editor->canSave());
        // save() is called despite canSave() being false, to show that it checks the name itself:
        // nothing is stored and the editor stays open.
        editor->save();
        QVERIFY(fixture.model->events()->calendarSets().empty());
        QVERIFY(fixture.model->panel()->content() != kSetsPage);
    }

    // Loading happens once, so coming back to the page keeps what was typed.
    void editingASavedSet() {
        Scratch scratch;
        EventViewFixture fixture(scratch);
        EventHub& events = *fixture.model->events();
        const QString id = QString::fromStdString(events.saveSet(std::nullopt, "Work", {"ek:ro"}));
        auto editor = openSetEditor(*fixture.model, id);
        QCOMPARE(editor->name(), QStringLiteral("Work"));
        QVERIFY(editor->showsDelete());
        QCOMPARE(hiddenRows(*editor), QStringList{"ek:ro"});
        editor->setName("Office");
        // A second load() must not fetch the stored name "Work" again over the typed "Office".
        editor->load();
        QCOMPARE(editor->name(), QStringLiteral("Office"));
        editor->save();
        QCOMPARE(events.calendarSets().size(), 1u);
        QCOMPARE(events.calendarSets()[0].name, std::string("Office"));

        // Every round needs a new editor, since the earlier one has already loaded and closed its
        // page.
        editor = openSetEditor(*fixture.model, id);
        editor->setName("Dropped");
        editor->cancel();
        QCOMPARE(events.calendarSets()[0].name, std::string("Office"));
        QCOMPARE(fixture.model->panel()->content(), kSetsPage);

        editor = openSetEditor(*fixture.model, id);
        editor->remove();
        QVERIFY(events.calendarSets().empty());
        QCOMPARE(fixture.model->panel()->content(), kSetsPage);
    }

    // A set deleted meanwhile: the editor starts like a new one; Save appends, Delete only
    // closes.
    void aGoneSetStartsLikeANewOne() {
        Scratch scratch;
        EventViewFixture fixture(scratch);
        EventHub& events = *fixture.model->events();
        events.setShown(false, "ek:rw");
        auto editor = openSetEditor(*fixture.model, "GONE");
        QCOMPARE(editor->name(), QString());
        // Delete is offered because the editor was given an ID, even though no set has it. The
        // hidden rows come from the hub, as for a new set.
        QVERIFY(editor->showsDelete());
        QCOMPARE(hiddenRows(*editor), QStringList{"ek:rw"});
        editor->remove();
        QVERIFY(events.calendarSets().empty());
        QCOMPARE(fixture.model->panel()->content(), kSetsPage);

        editor = openSetEditor(*fixture.model, "GONE");
        editor->setName("Fresh");
        editor->save();
        QCOMPARE(events.calendarSets().size(), 1u);
        // The saved set gets an ID of its own and doesn't take over the one that is gone.
        QVERIFY(events.calendarSets()[0].id != "GONE");
    }
};

DAYBROOK_TEST(CalendarSetPagesTest)
#include "CalendarSetPagesTest.moc"
