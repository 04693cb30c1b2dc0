/*
 * Drives the event editor against an AppModel that runs on a scratch folder, a set time and a fake
 * device store. A test builds an Editing, opens a page for a target, changes the draft and then
 * looks at the event lists, the panel or the fake store. Saving is mostly asked for through the
 * model's requestEventSave, so the way from that request to the open editor is exercised too. The
 * Editing has to outlive the editors it opens, because they work on its model.
 */
#include <QSignalSpy>
#include <QtTest>

#include "AppModel.h"
#include "DuplicatePlan.h"
#include "EventEditorModel.h"
#include "EventHubTestSupport.h"
#include "FakeDeviceStore.h"
#include "RepeatEditor.h"

using namespace daybrook;
using namespace daybrook::testing;

namespace {

const DayKey kToday(2025, 6, 18);

// The rule yields five occurrences from the given day on; savingARepeatingOccurrence relies on
// that number when it counts the renamed events.
CalendarItem repeating(const std::string& title, const DayKey& day, int start, int end) {
    CalendarItem item = timedItem(title, day, start, end);
    item.setRepeat(RepeatSetting::rule(weeklyFor(5)));
    return item;
}

// The item identifier is made from the title, so events put into one store need different titles
// to stay distinct.
DeviceEvent deviceEvent(const std::string& calendar, const std::string& title, Instant start,
                        Instant end, bool attendees = false) {
    DeviceEvent event;
    event.calendarItemIdentifier = title + "-item";
    event.calendarIdentifier = calendar;
    event.title = title;
    event.startDate = start;
    event.endDate = end;
    event.hasAttendees = attendees;
    return event;
}

// An application model on 18 June 2025, 09:00 in the test's zone, holding the application
// calendar "Home" (unless told otherwise), a writable device calendar "Work" and a read-only
// one "Shared" from the fake store.
struct Editing {
    // The order matters: the calendar file, the defaults and the fake store's contents are all in
    // place before the AppModel is built on them.
    explicit Editing(std::vector<CalendarItem> items = {}, bool withHome = true,
                     std::vector<DeviceEvent> deviceEvents = {}) {
        if (withHome) {
            homeID = writeAppCalendar(scratch, "Home", std::move(items));
        }
        auto test = makePlatform(scratch, utc(2025, 6, 18, 9));
        test.defaults->setBool("usesDeviceCalendars", true);
        test.defaults->setBool("deviceCalendarAccessGranted", true);
        auto fake = std::make_unique<FakeDeviceStore>();
        fake->calendarList = {fakeCalendar("work", "Work"),
                              fakeCalendar("shared", "Shared", DeviceCalendarType::local, false)};
        fake->stored = std::move(deviceEvents);
        // The raw pointer is taken before ownership moves into the platform and on to the model.
        // Tests use it to change the fake later, so it must not be used once the model is gone.
        device = fake.get();
        test.platform.deviceStore = std::move(fake);
        model = std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
    }

    // Does what showing the page does. The target goes to the model alone, so the page has to be
    // opened there first; the editor then gets the model and reads its target in prepare().
    std::unique_ptr<EventEditorModel> open(const EventEditorTarget& target) {
        model->openEditor(EditorPage::eventEditor(target));
        auto editor = std::make_unique<EventEditorModel>();
        editor->setModel(model.get());
        editor->prepare();
        return editor;
    }
    Occurrence find(const DayKey& day, const std::string& title) const {
        for (const Occurrence& occurrence : model->events()->occurrences(day)) {
            if (occurrence.title == title) {
                return occurrence;
            }
        }
        // qFatal ends the whole test program, which is why no return follows. Use count() where an
        // absent event is a valid outcome.
        qFatal("no occurrence “%s” on %s", title.c_str(), day.description().c_str());
    }
    int count(const std::string& title) const {
        int found = 0;
        for (const auto& [day, list] : model->events()->byDay()) {
            for (const Occurrence& occurrence : list) {
                // An occurrence counts only under its first day, so an event listed on the 18th,
                // 19th and 20th adds 1 and not 3.
                found += occurrence.title == title && occurrence.days.first == day;
            }
        }
        return found;
    }
    bool showsEditor() const { return model->panel().asEditor() != nullptr; }

    // Declared before the model so that it is destroyed after it: the folder stays in place while
    // the model shuts down.
    Scratch scratch;
    std::string homeID;
    FakeDeviceStore* device = nullptr;
    std::unique_ptr<AppModel> model;
};

}  // namespace

class EventEditorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row, so texts and week rules do not depend on
    // the machine's locale.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void preparesPerTarget_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("occurrence");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<bool>("repeats");
        QTest::addColumn<bool>("titleFocus");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("canSave");
        QTest::newRow("new: default calendar, next half hour")
            << "new"
            << ""
            << ""
            << "home" << false << true << false << true;
        QTest::newRow("edit keeps calendar and repetition")
            << "edit"
            << "Weekly"
            << "Weekly"
            << "home" << true << false << false << true;
        QTest::newRow("duplicate: no repetition") << "duplicate"
                                                  << "Weekly"
                                                  << "Weekly"
                                                  << "home" << false << true << false << true;
        // "Shared" does not allow changes, so the copy cannot stay in the calendar of its source
        // and goes to "Home".
        QTest::newRow("duplicate out of a read-only calendar: the default one")
            << "duplicate"
            << "Briefing"
            << "Briefing"
            << "home" << false << true << false << true;
        // A missing occurrence leaves the title empty and blocks saving, for an edit as for a
        // duplicate; the duplicate still asks for the title focus.
        QTest::newRow("edit of an occurrence no longer loaded")
            << "edit"
            << "missing"
            << ""
            << "home" << false << false << true << false;
        QTest::newRow("duplicate of an occurrence no longer loaded")
            << "duplicate"
            << "missing"
            << ""
            << "home" << false << true << true << false;
    }
    void preparesPerTarget() {
        QFETCH(QString, target);
        QFETCH(QString, occurrence);
        Editing test(
            {repeating("Weekly", kToday, 14 * 60, 15 * 60)}, true,
            {deviceEvent("shared", "Briefing", utc(2025, 6, 18, 11), utc(2025, 6, 18, 12))});
        // Set before the page opens, to prove that a failure from earlier work is not shown on a
        // fresh page.
        test.model->events()->setLastError(QStringLiteral("An earlier failure"));
        // Has the parts of an occurrence id but matches no event, so the "missing" rows look up
        // something that is not there.
        std::string id = "nothing|gone|2025-06-18";
        if (!occurrence.isEmpty() && occurrence != "missing") {
            id = test.find(kToday, occurrence.toStdString()).id;
        }
        const EventEditorTarget made = target == "new"
                                           ? EventEditorTarget::newEvent(utc(2025, 6, 18))
                                       : target == "edit" ? EventEditorTarget::edit(id)
                                                          : EventEditorTarget::duplicate(id);
        auto editor = test.open(made);
        QCOMPARE(editor->errorText(), QString());
        QTEST(editor->title(), "title");
        QCOMPARE(editor->calendarID().toStdString(), test.homeID);
        // The source "Weekly" repeats in both rows that use it: an edit has to keep the rule, a
        // duplicate has to drop it.
        QTEST(editor->draft().repeatSetting.kind() == RepeatSetting::Kind::rule, "repeats");
        QTEST(editor->wantsTitleFocus(), "titleFocus");
        QTEST(editor->isMissing(), "missing");
        QTEST(editor->canSave(), "canSave");
        // The target names the day without an hour, so the time comes from the clock: at 09:00 the
        // next half hour is 9:30 (570), and the event lasts one hour, to 10:30 (630).
        if (target == "new") {
            QCOMPARE(editor->startMinute(), 9 * 60 + 30);
            QCOMPARE(editor->endMinute(), 10 * 60 + 30);
        }
    }

    void preparesOncePerPage() {
        Editing test;
        auto editor = test.open(EventEditorTarget::newEvent(utc(2025, 6, 18)));
        editor->setTitle("Typed");
        // The second call must leave the draft alone; preparing again would replace the typed
        // title with the target's empty one.
        editor->prepare();
        QCOMPARE(editor->title(), QStringLiteral("Typed"));
    }

    void movingTheStart_data() {
        QTest::addColumn<int>("newStart");
        QTest::addColumn<int>("newEnd");
        QTest::addColumn<int>("expectedStart");
        QTest::addColumn<int>("expectedEnd");
        // The event runs from 10:00 to 11:30, so a start at 14:00 carries the end to 15:30 and
        // keeps the 90 minutes. A value of -1 leaves that end of the event untouched.
        QTest::newRow("the start moves the whole event")
            << 14 * 60 << -1 << 14 * 60 << 15 * 60 + 30;
        QTest::newRow("the end alone changes the length") << -1 << 12 * 60 << 10 * 60 << 12 * 60;
        // An end at 9:00 is raised to the start at 10:00, which gives an event of no length rather
        // than a negative one.
        QTest::newRow("no end before the start") << -1 << 9 * 60 << 10 * 60 << 10 * 60;
    }
    void movingTheStart() {
        QFETCH(int, newStart);
        QFETCH(int, newEnd);
        Editing test({timedItem("Standup", kToday, 10 * 60, 11 * 60 + 30)});
        auto editor = test.open(EventEditorTarget::edit(test.find(kToday, "Standup").id));
        if (newStart >= 0) {
            editor->setStart("2025-06-18", newStart);
        }
        if (newEnd >= 0) {
            editor->setEnd("2025-06-18", newEnd);
        }
        QTEST(editor->startMinute(), "expectedStart");
        QTEST(editor->endMinute(), "expectedEnd");
    }

    void allDayChangesOnlyThePickers() {
        Editing test({timedItem("Standup", kToday, 10 * 60, 11 * 60 + 30)});
        auto editor = test.open(EventEditorTarget::edit(test.find(kToday, "Standup").id));
        QCOMPARE(editor->pickerComponents(), QStringLiteral("dateTime"));
        editor->setAllDay(true);
        QCOMPARE(editor->pickerComponents(), QStringLiteral("date"));
        // Switching back has to bring the old times again, 600 and 690 minutes, so the all-day
        // state must not overwrite them with midnight.
        editor->setAllDay(false);
        QCOMPARE(editor->startMinute(), 10 * 60);
        QCOMPARE(editor->endMinute(), 11 * 60 + 30);
    }

    void calendarRows() {
        Editing test;
        const QVariantList rows =
            test.open(EventEditorTarget::newEvent(utc(2025, 6, 18)))->calendarRows();
        QStringList titles;
        for (const QVariant& row : rows) {
            titles.append(row.toMap().value("text").toString());
        }
        // The read-only "Shared" is left out because a new event could not be saved there. The
        // device calendar carries its account in brackets; the app's own has none.
        QCOMPARE(titles, QStringList({"Home", "Work (Account)"}));

        Editing empty({}, false);
        // The constructor has already filled the fake's list, so it is cleared here and the hub
        // told to read it again. With no app calendar either, no writable calendar is left.
        empty.device->calendarList.clear();
        empty.model->events()->refreshDeviceCalendars();
        auto editor = empty.open(EventEditorTarget::newEvent(utc(2025, 6, 18)));
        QCOMPARE(editor->calendarRows().size(), 1);
        QCOMPARE(editor->calendarRows().front().toMap().value("text").toString(),
                 QStringLiteral("Events"));
        // The one row offered stands for a calendar that does not exist yet, hence the empty id.
        // Saving creates "Events" and puts the event in it.
        QCOMPARE(editor->calendarID(), QString());
        editor->setTitle("First");
        editor->requestSave();
        QVERIFY(!empty.model->events()->lastError());
        QCOMPARE(empty.count("First"), 1);
        QCOMPARE(empty.model->events()->appCalendars().size(), 1u);
        QCOMPARE(empty.model->events()->appCalendars().front().calendar.name(), "Events");
    }

    void savingARepeatingOccurrence_data() {
        QTest::addColumn<bool>("changeRepeat");
        QTest::addColumn<int>("answer");  // -1 dismiss, 0 this event only, 1 future events
        QTest::addColumn<bool>("offersThisOnly");
        QTest::addColumn<bool>("saved");
        QTest::newRow("this event only") << false << 0 << true << true;
        QTest::newRow("future events") << false << 1 << true << true;
        // The answer 0 is sent although that choice is not offered, and it must save nothing: a
        // changed rule cannot apply to a single occurrence.
        QTest::newRow("changed repeat: only future events") << true << 0 << false << false;
        QTest::newRow("dismissed: nothing saved") << false << -1 << true << false;
    }
    void savingARepeatingOccurrence() {
        QFETCH(bool, changeRepeat);
        QFETCH(int, answer);
        Editing test({repeating("Weekly", kToday, 14 * 60, 15 * 60)});
        auto editor = test.open(EventEditorTarget::edit(test.find(kToday, "Weekly").id));
        editor->setTitle("Weekly review");
        if (changeRepeat) {
            editor->repeatEditor()->setInterval(2);
        }
        test.model->requestEventSave();
        // The request alone saves nothing for a repeating event; it raises the question, and the
        // answer does the saving.
        QVERIFY(editor->asksSpan());
        QTEST(editor->offersThisEventOnly(), "offersThisOnly");
        if (answer < 0) {
            editor->dismissSpan();
        } else {
            editor->answerSpan(answer == 1);
        }
        QFETCH(bool, saved);
        QCOMPARE(test.count("Weekly review") > 0, saved);
        // The page closes exactly when something was saved, so a dismissed question leaves the
        // draft open.
        QCOMPARE(test.showsEditor(), !saved);
        if (saved) {
            // The edited occurrence is the first of the five, so "future events" renames all 5,
            // while "this event only" renames 1.
            QCOMPARE(test.count("Weekly review"), answer == 1 ? 5 : 1);
        }
    }

    void savingWithoutAQuestion_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("standups");
        // The number counts events titled "Standup" after the save: an edit replaces the original
        // and leaves 1, a new event or a duplicate stands beside it and makes 2.
        QTest::newRow("an edit of a single event") << "edit" << 1;
        QTest::newRow("a new event") << "new" << 2;
        QTest::newRow("a duplicate without chosen days") << "duplicate" << 2;
    }
    void savingWithoutAQuestion() {
        QFETCH(QString, target);
        Editing test({timedItem("Standup", kToday, 10 * 60, 11 * 60 + 30)});
        const std::string id = test.find(kToday, "Standup").id;
        auto editor = test.open(target == "new"    ? EventEditorTarget::newEvent(utc(2025, 6, 18))
                                : target == "edit" ? EventEditorTarget::edit(id)
                                                   : EventEditorTarget::duplicate(id));
        // Blanks and line breaks around the title are dropped on saving. The counts below compare
        // whole titles, so an untrimmed one would not be found.
        editor->setTitle("  Standup \n");
        test.model->requestEventSave();
        QVERIFY(!editor->asksSpan());
        QTEST(test.count("Standup"), "standups");
        QVERIFY(!test.showsEditor());
        QCOMPARE(test.model->events()->recent().items().front().title, "Standup");
    }

    void aFailedSaveKeepsThePageAndShowsTheError() {
        Editing test;
        auto editor = test.open(EventEditorTarget::newEvent(utc(2025, 6, 18)));
        // An id for a device calendar is "ek:" followed by the store's own identifier, here
        // "work". This sends the save to the fake store, which can be told to fail.
        editor->setCalendarID("ek:work");
        editor->setTitle(" Review ");
        test.device->failSaves = true;
        test.model->requestEventSave();
        QVERIFY(test.showsEditor());
        QCOMPARE(editor->errorText(), QStringLiteral("Saving failed."));
        // The draft keeps its blanks after the failure: trimming applies to what is stored, not to
        // what the user typed.
        QCOMPARE(editor->title(), QStringLiteral(" Review "));
        test.device->failSaves = false;
        // The same page saves on a second request, so a failure must leave the editor ready to try
        // again. One stored event shows that the failed attempt left nothing behind.
        test.model->requestEventSave();
        QVERIFY(!test.showsEditor());
        QCOMPARE(test.device->stored.size(), 1u);
        QCOMPARE(*test.device->stored.front().title, "Review");
    }

    void anEditSavesItsEventAfterItLeftTheWindow() {
        Editing test({timedItem("Standup", kToday, 10 * 60, 11 * 60)});
        const std::string id = test.find(kToday, "Standup").id;
        auto editor = test.open(EventEditorTarget::edit(id));
        editor->setTitle("Moved on");
        // Moving to 2027 takes June 2025 out of the loaded range, as the next check confirms, so
        // the save cannot look the event up among the loaded occurrences.
        test.model->selectDay(QStringLiteral("2027-01-10"), true);
        QVERIFY(!test.model->events()->occurrence(id));
        test.model->requestEventSave();
        // The lists cover loaded days only, so the test goes back to June before counting. One
        // "Moved on" and no "Standup" show that the event was changed and not copied.
        test.model->selectDay(QStringLiteral("2025-06-18"), true);
        QCOMPARE(test.count("Moved on"), 1);
        QCOMPARE(test.count("Standup"), 0);
    }

    void theTokenValueFoundOnOpeningSavesNothing() {
        Editing test;
        // This request is made while no editor exists. An editor opened afterwards has to take it
        // as already past, or it would save and close at once.
        test.model->requestEventSave();
        auto editor = test.open(EventEditorTarget::newEvent(utc(2025, 6, 18)));
        editor->setTitle("Kept");
        QVERIFY(test.showsEditor());
        QCOMPARE(test.count("Kept"), 0);
    }
};

QTEST_MAIN(EventEditorTest)
#include "EventEditorTest.moc"
