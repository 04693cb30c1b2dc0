/*
 * Drives the days-off list and the day-off editor against a whole AppModel started at 18 June
 * 2025, and checks the ids, texts and flags that the two view models offer. Sample entries are
 * written as a calendar file before the model starts, so what the list shows has been through
 * encoding and loading. The view models are then given the parts of the model, and later changes
 * to its days off or its selection have to show in them without binding again. Where a page leads
 * is read from the panel's content, and what was saved from the days-off calendar.
 */
#include <QtTest>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "days/AppCalendar.h"
#include "editors/DayOffEditorModel.h"
#include "editors/DaysOffListModel.h"
#include "model/AppModel.h"

using namespace daybrook;
using daybrook::testing::field;
using daybrook::testing::Scratch;
using daybrook::testing::startTestModel;
using daybrook::testing::utc;

namespace {

// QVERIFY leaves its function with a plain return when it fails, so it can stand in this void
// helper but not in startWith, which has to return a model.
void writeCalendar(const Scratch& scratch, const AppCalendar& calendar) {
    // The encoding may come back empty, so it is checked before it is dereferenced for writing.
    const std::optional<std::string> bytes = calendar.encoded();
    QVERIFY(bytes);
    QVERIFY(daybrook::testing::writeFile(scratch.dataFolder() + "/mine.json",
                                         QByteArray::fromStdString(*bytes)));
}

// On 18 June 2025: a trip that ends today, a day off yesterday, a two-day break later, and
// two entries starting the same day in file order.
AppCalendar sampleCalendar() {
    AppCalendar calendar("mine", "", DayEffect::off());
    // The last day counts as part of an entry, so this one covers 16, 17 and 18 June and is still
    // running on the model's today. It guards the boundary between upcoming and past.
    calendar.add("Trip", DayKey(2025, 6, 16), DayKey(2025, 6, 18), "trip");
    calendar.add("Yesterday", DayKey(2025, 6, 17), DayKey(2025, 6, 17), "yesterday");
    // The empty title is deliberate input: the list has to show its own "Day Off" in its place.
    calendar.add("", DayKey(2025, 7, 1), DayKey(2025, 7, 2), "break");
    // "b" and "Second" are added before "a" and "First", so sorting by id or by title would swap
    // the pair and fail the list test.
    calendar.add("Second", DayKey(2025, 8, 1), DayKey(2025, 8, 1), "b");
    calendar.add("First", DayKey(2025, 8, 1), DayKey(2025, 8, 1), "a");
    return calendar;
}

// The calendar file has to be in the data folder before the model starts, because no test asks for
// a reload afterwards.
std::unique_ptr<AppModel> startWith(const Scratch& scratch, const AppCalendar& calendar) {
    writeCalendar(scratch, calendar);
    return startTestModel(scratch, utc(2025, 6, 18, 9));
}

// Each page takes the parts of the model it reads, as its view binds them.
void bindTo(DaysOffListModel& list, const AppModel& model) {
    // The tests declare the model before the list, so the list is destroyed before the model whose
    // parts it was given.
    list.setDays(model.days());
    list.setDaysOff(model.daysOff());
    list.setTexts(model.texts());
    list.setPanel(model.panel());
}

// The editor takes two parts more than the list. It needs the selection because a new day off gets
// its days from there.
void bindTo(DayOffEditorModel& editor, const AppModel& model) {
    editor.setDays(model.days());
    editor.setDaysOff(model.daysOff());
    editor.setTexts(model.texts());
    editor.setNavigation(model.navigation());
    editor.setSelection(model.selection());
    editor.setPanel(model.panel());
}

// An empty id stands for a new day off and becomes nullopt in the page; any other id opens that
// entry. The panel is moved to the page first, as a row of the list would do, so that a test can
// see where saving or deleting leads from there. begin() comes last, after the parts and the id
// are set.
std::unique_ptr<DayOffEditorModel> openDayOffEditor(AppModel& model, const QString& entryID) {
    model.panel()->openEditor(EditorPage::dayOff(
        entryID.isEmpty() ? std::nullopt : std::optional(entryID.toStdString()), true));
    auto editor = std::make_unique<DayOffEditorModel>();
    bindTo(*editor, model);
    editor->setEntryID(entryID);
    editor->begin();
    return editor;
}

// The note expected whenever the editor's days come from the selection: for a new day off within
// the limit, and for an entry that was deleted while its page was open.
const QString kSelectionNote = QStringLiteral(
    "This is the day or range selected in the calendar. Select another day and it changes "
    "here too.");

}  // namespace

// QtTest runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Each test builds its own Scratch and model, so no entry or selection carries over
// from one to the next.
class DaysOffPagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row. The expected texts, such as "Mon, Jun 16", depend
    // on this locale and not on that of the machine.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void listsUpcomingAndPastWithTheirDays() {
        Scratch scratch;
        auto model = startWith(scratch, sampleCalendar());
        DaysOffListModel list;
        bindTo(list, *model);
        QVERIFY(list.notes().isEmpty());
        QVERIFY(list.canAdd());
        QVERIFY(list.rowsEnabled());
        // Rows go by first day: 16 June, 1 July, then the two of 1 August in the order they were
        // added. "trip" began before today but ends today, so it is not past yet.
        QCOMPARE(field(list.upcoming(), "id"), (QStringList{"trip", "break", "b", "a"}));
        QCOMPARE(field(list.upcoming(), "title"),
                 (QStringList{"Trip", "Day Off", "Second", "First"}));
        // Both ends count, so 16 to 18 June gives 3 days. A single day shows neither an arrow nor
        // a count.
        QCOMPARE(field(list.upcoming(), "datesText"),
                 (QStringList{"Mon, Jun 16 → Wed, Jun 18 · 3 days",
                              "Tue, Jul 1 → Wed, Jul 2 · 2 days", "Fri, Aug 1", "Fri, Aug 1"}));
        QCOMPARE(field(list.past(), "id"), QStringList{"yesterday"});

        // Adding and opening a row only move the panel to the editor page. Adding passes no id,
        // while opening a row passes the id of that row.
        list.add();
        QCOMPARE(model->panel()->content(),
                 PanelContent::editor(EditorPage::dayOff(std::nullopt, true)));
        list.open("break");
        QCOMPARE(model->panel()->content(),
                 PanelContent::editor(EditorPage::dayOff("break", true)));
    }

    // The data folder holds no calendar file here, which is a normal start and not an error: there
    // is no note and adding is offered.
    void withoutACalendarOnlyAddingShows() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        DaysOffListModel list;
        bindTo(list, *model);
        QVERIFY(list.notes().isEmpty());
        QVERIFY(list.canAdd());
        // The upcoming part shows although it has no rows, because a day off can be added. In
        // aFullCalendarHidesAdding it is just as empty but nothing can be added, and there it is
        // hidden.
        QVERIFY(list.showsUpcoming());
        QVERIFY(list.upcoming().isEmpty());
        QVERIFY(list.past().isEmpty());
    }

    // Entries this version cannot read are counted, never listed; the failed save follows.
    void notesComeInTheirOrder() {
        Scratch scratch;
        AppCalendar calendar = sampleCalendar();
        // These go straight into the entries because add() takes a first and a last day, which an
        // unknown rule does not have. They pass through the file like the others and come back as
        // the "3 items" of the note.
        for (const char* id : {"u1", "u2", "u3"}) {
            calendar.entries.push_back(DayEntry{id, "Odd", DayRule::unknown(JSONValue(true)), {}});
        }
        auto model = startWith(scratch, calendar);
        DaysOffListModel list;
        bindTo(list, *model);
        QCOMPARE(list.notes(),
                 QStringList{"3 items can’t be shown in this version. They are kept as they are."});
        // Only the five sample entries get rows, four upcoming and one past. Eight would mean that
        // the unknown ones were listed too.
        QCOMPARE(list.upcoming().size() + list.past().size(), 5);

        // A plain file now takes the path of the data folder, so a calendar can no longer be
        // written below it. This has to wait until the model has loaded the entries.
        QVERIFY(QDir(scratch.dataFolder()).removeRecursively());
        QVERIFY(daybrook::testing::writeFile(scratch.dataFolder(), "not a folder"));
        model->daysOff()->renameDayOff("trip", "Journey");
        // The note on unreadable entries stays first and the one on the failed save comes after
        // it.
        QCOMPARE(list.notes().size(), 2);
        QCOMPARE(list.notes().last(), QStringLiteral("The last change couldn’t be saved."));
        // The new name shows although it did not reach the disk: a failed save does not take back
        // the change in memory.
        QCOMPARE(field(list.upcoming(), "title").first(), QStringLiteral("Journey"));
    }

    void aNewerFileLeavesOnlyItsNote() {
        Scratch scratch;
        // The file is sound JSON of the right format, so its version number of 99 is what makes
        // the model treat it as newer.
        QVERIFY(daybrook::testing::writeFile(
            scratch.dataFolder() + "/a.json",
            R"({"format":"daybrook.calendar","version":99,"id":"x","name":"x","entries":[]})"));
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        DaysOffListModel list;
        bindTo(list, *model);
        QCOMPARE(list.notes().size(), 1);
        // Only the beginning is compared, so the rest of the note may be reworded without breaking
        // this test.
        QVERIFY(
            list.notes().first().startsWith("The days off on this device were saved by a "
                                            "newer version of Daybrook."));
        QVERIFY(!list.canAdd());
        QVERIFY(!list.showsUpcoming());
        QVERIFY(!list.rowsEnabled());

        // The editor page can still be opened through the panel, so it has to refuse on its own:
        // the list hiding its add button is not enough.
        auto editor = openDayOffEditor(*model, QString());
        QVERIFY(!editor->canSave());
        QVERIFY(!editor->save());
    }

    // With 1000 entries the calendar takes no more, so adding disappears while the entries already
    // there stay listed.
    void aFullCalendarHidesAdding() {
        Scratch scratch;
        AppCalendar calendar("mine", "", DayEffect::off());
        // Every entry lies in 2024, so all are past and the upcoming part is left with nothing to
        // show. The ids run from "0" to "999", which keeps them distinct.
        for (int i = 0; i < 1000; ++i) {
            calendar.add("Old", DayKey(2024, 1, 1), DayKey(2024, 1, 1), std::to_string(i));
        }
        auto model = startWith(scratch, calendar);
        DaysOffListModel list;
        bindTo(list, *model);
        QVERIFY(!list.canAdd());
        QVERIFY(!list.showsUpcoming());
        QCOMPARE(list.past().size(), 1000);
    }

    // The days note and Save follow the selection while the page is open.
    void aNewDayOffFollowsTheSelection_data() {
        // The anchor is the other end of the selected range. The focused day stays on 18 June
        // 2025, and an empty anchor leaves that day alone selected.
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<bool>("canSave");
        QTest::newRow("the focused day") << QString() << "Wed, Jun 18"
                                         << "1 day" << false << true;
        // 18 June 2026 is 365 days after the focused day, and counting both ends makes 366, the
        // longest range allowed. The year is written only for the end that lies outside the
        // current one.
        QTest::newRow("366 days") << "2026-06-18"
                                  << "Wed, Jun 18 → Thu, Jun 18, 2026"
                                  << "366 days" << false << true;
        // One day more is the first length refused: the note turns into a warning and Save goes
        // off.
        QTest::newRow("367 days") << "2026-06-19"
                                  << "Wed, Jun 18 → Fri, Jun 19, 2026"
                                  << "367 days" << true << false;
    }

    void aNewDayOffFollowsTheSelection() {
        QFETCH(QString, anchor);
        QFETCH(QString, range);
        QFETCH(QString, count);
        QFETCH(bool, warning);
        QFETCH(bool, canSave);
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        auto editor = openDayOffEditor(*model, QString());
        QVERIFY(editor->focusesName());
        QCOMPARE(editor->daysNote(), kSelectionNote);
        // The anchor moves after the editor has begun, so the checks below pass only if the open
        // page follows the selection.
        model->selection()->setRangeAnchorKey(anchor);
        QCOMPARE(editor->rangeText(), range);
        QCOMPARE(editor->countText(), count);
        QCOMPARE(editor->daysNoteIsWarning(), warning);
        QCOMPARE(editor->daysNote(),
                 warning ? QStringLiteral("A day off can cover up to 366 days.") : kSelectionNote);
        QCOMPARE(editor->canSave(), canSave);
    }

    void savingANewDayOffAddsItAndCloses() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        // With the focus on 18 June this selects 18 to 20 June before the page opens, so the
        // editor has to pick up a range that is already there.
        model->selection()->setRangeAnchorKey("2025-06-20");
        auto editor = openDayOffEditor(*model, QString());
        // The line break has to become a single space, giving "Summer break" in the saved entry.
        editor->setDraft("Summer\nbreak");
        QVERIFY(editor->save());
        QCOMPARE(model->panel()->content(),
                 PanelContent::editor(EditorPage::plain(EditorPage::Plain::daysOff)));
        // The data folder started without a calendar, so this first save has to create one, and
        // the front entry is the one just added.
        const DayEntry entry = model->daysOff()->daysOffCalendar()->datedEntries().front();
        QCOMPARE(entry.title, std::string("Summer break"));
        // The span stores its last day itself, 20 June, and not the day after it.
        QCOMPARE(entry.when.span()->through, DayKey(2025, 6, 20));
    }

    // Cleaning decides whether the name changed: spaces around it or a line break for a
    // space leave Save off.
    void renamingNeedsANewCleanedName_data() {
        QTest::addColumn<QString>("draft");
        QTest::addColumn<bool>("canSave");
        QTest::newRow("unchanged") << "Trip" << false;
        QTest::newRow("spaces around") << "  Trip \t" << false;
        QTest::newRow("line break cleaned away") << "\nTrip\n" << false;
        QTest::newRow("new name") << "Journey" << true;
        // An empty name differs from "Trip" and may be saved. The list has a title of its own for
        // entries without one.
        QTest::newRow("emptied") << "" << true;
    }

    void renamingNeedsANewCleanedName() {
        QFETCH(QString, draft);
        QFETCH(bool, canSave);
        Scratch scratch;
        auto model = startWith(scratch, sampleCalendar());
        auto editor = openDayOffEditor(*model, "trip");
        QCOMPARE(editor->draft(), QStringLiteral("Trip"));
        // An existing entry does not ask for the focus on its name, unlike a new one.
        QVERIFY(!editor->focusesName());
        QCOMPARE(editor->daysNote(),
                 QStringLiteral("To change the days, delete this day off and add it again."));
        QCOMPARE(editor->rangeText(), QStringLiteral("Mon, Jun 16 → Wed, Jun 18"));
        editor->setDraft(draft);
        QCOMPARE(editor->canSave(), canSave);
        // save() reports whether it saved, and it has to agree with canSave() in both directions.
        // The rows that may not save also prove that calling it anyway is refused.
        QCOMPARE(editor->save(), canSave);
        if (canSave) {
            // The stored title is compared with the raw draft. That holds only while the rows that
            // save, "Journey" and the empty one, need no cleaning; a new row with spaces around
            // its name would need an expected title of its own.
            QCOMPARE(model->daysOff()->daysOffCalendar()->entry("trip")->title,
                     draft.toStdString());
            QCOMPARE(model->panel()->content(),
                     PanelContent::editor(EditorPage::plain(EditorPage::Plain::daysOff)));
        }
    }

    // An entry's days never follow the selection, however long it is.
    void anEntryKeepsItsDays() {
        Scratch scratch;
        auto model = startWith(scratch, sampleCalendar());
        auto editor = openDayOffEditor(*model, "break");
        // From 18 June 2025 this selects 563 days, well over the limit of 366. If the entry
        // followed the selection, its range, its count and the warning would all be different.
        model->selection()->setRangeAnchorKey("2027-01-01");
        QCOMPARE(editor->rangeText(), QStringLiteral("Tue, Jul 1 → Wed, Jul 2"));
        QCOMPARE(editor->countText(), QStringLiteral("2 days"));
        QVERIFY(!editor->daysNoteIsWarning());
    }

    void deletingRemovesAndReturns() {
        Scratch scratch;
        auto model = startWith(scratch, sampleCalendar());
        auto editor = openDayOffEditor(*model, "break");
        QVERIFY(editor->hasEntry());
        editor->remove();
        // Looking up an id that is no longer there gives a result that tests as false.
        QVERIFY(!model->daysOff()->daysOffCalendar()->entry("break"));
        QCOMPARE(model->panel()->content(),
                 PanelContent::editor(EditorPage::plain(EditorPage::Plain::daysOff)));
    }

    // Deleted meanwhile: the page shows the selection, offers no delete and saves nothing.
    void anEntryGoneMeanwhileSavesNothing() {
        Scratch scratch;
        auto model = startWith(scratch, sampleCalendar());
        DaysOff& daysOff = *model->daysOff();
        auto editor = openDayOffEditor(*model, "break");
        // The draft is changed first, so Save would be on if the entry still existed. The refusal
        // below therefore comes from the missing entry and not from an unchanged name.
        editor->setDraft("Renamed");
        // The entry is removed through the model and not through the editor, which has to notice
        // it by itself.
        daysOff.removeDayOff("break");
        QVERIFY(!editor->hasEntry());
        QCOMPARE(editor->rangeText(), QStringLiteral("Wed, Jun 18"));
        QCOMPARE(editor->daysNote(), kSelectionNote);
        QVERIFY(!editor->canSave());
        QVERIFY(!editor->save());
        // Counted after the deletion, so the check below shows that remove() on a missing entry
        // takes no other entry with it.
        const std::size_t before = daysOff.daysOffCalendar()->entries.size();
        editor->remove();
        QCOMPARE(daysOff.daysOffCalendar()->entries.size(), before);
    }
};

DAYBROOK_TEST(DaysOffPagesTest)
#include "DaysOffPagesTest.moc"
