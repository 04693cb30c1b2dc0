/*
 * Drives the event editor through opening, changing and saving, against a real application model
 * with a scratch calendar folder and a fake device store. A fixture prepares the data, opens the
 * editor through the panel and wires it up as a page would be. The tests then act on the editor
 * and judge the result from outside: by the occurrences the event hub lists, the fake store's
 * contents, the file on disk and whether the panel still shows an editor. An editor that closes
 * stands for a finished save, and one that stays open for a question, a failure or days still to
 * be copied.
 */
#include <QSignalSpy>
#include <QtTest>

#include <cerrno>

#include "DiskFault.h"

#include "EventHubTestSupport.h"
#include "FakeDeviceStore.h"
#include "TestRegistration.h"
#include "editors/EventEditorModel.h"
#include "editors/RepeatEditorModel.h"
#include "events/DuplicatePlan.h"
#include "model/AppModel.h"

using namespace daybrook;
using namespace daybrook::testing;

namespace {

// The item repeats weekly, five times in all, with start and end in minutes from midnight. From 18
// June 2025 that gives 18 and 25 June and 2, 9 and 16 July, the dates the counts below rest on.
CalendarItem repeating(const std::string& title, const DayKey& day, int start, int end,
                       const ItemZone& zone = ItemZone::utc()) {
    CalendarItem item = timedItem(title, day, start, end, zone);
    item.setRepeat(RepeatSetting::rule(weeklyFor(5)));
    return item;
}

// Weekly on Wednesdays at 14:00 from 18 June, five times; the 25 June occurrence moved on
// its own to Thursday 26 June at 16:00.
CalendarItem withAMovedOccurrence() {
    // A calendar in memory serves to build the item, so that the exception is stored beside the
    // series in the calendar's own way. The item is returned by value, and the calendar can go.
    EventCalendar calendar("", EventColor("tomato"));
    const CalendarItem series = repeating("Weekly", kToday, 14 * 60, 15 * 60);
    calendar.upsert(series, utc(2025, 1, 1));
    CalendarItem moved = series;
    const DayKey thursday(2025, 6, 26);
    moved.setWhen(ItemTime::timed(LocalDateTime(thursday, 16 * 60, 0),
                                  LocalDateTime(thursday, 17 * 60, 0), ItemZone::utc()));
    // The occurrence is named by the day the series gives it, 25 June, while its new time on 26
    // June is in the changed item. Naming it by the new day would point at a day on which the
    // series has no occurrence.
    calendar.updateOccurrence(series.uid(), {2025, 6, 25}, moved, utc(2025, 1, 1));
    return *calendar.item(series.uid());
}

// The item identifier comes from the title, so events in one store need different titles to be
// different items.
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
    // The items go into a calendar file and the device events into the fake store before the model
    // is built. Without "Home", homeID stays empty and the model starts with no application
    // calendar.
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
        // Taken before the move empties the unique_ptr. The model's platform owns the store
        // afterwards, and the tests use this pointer to make it fail, wait or show what it holds.
        device = fake.get();
        test.platform.deviceStore = std::move(fake);
        model = std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
    }

    // The target goes to the panel and not to the editor, so the panel must show the editor page
    // before prepare() fills the fields. prepare() comes last because it also needs the other
    // models in place.
    std::unique_ptr<EventEditorModel> open(const EventEditorTarget& target) {
        model->panel()->openEditor(EditorPage::eventEditor(target));
        auto editor = std::make_unique<EventEditorModel>();
        editor->setEvents(model->events());
        editor->setDays(model->days());
        editor->setTexts(model->texts());
        editor->setPanel(model->panel());
        editor->setNavigation(model->navigation());
        editor->setPreferences(model->preferences());
        editor->setSelection(model->selection());
        editor->prepare();
        return editor;
    }
    // Returns a copy that stays valid when the hub loads its events anew. A missing title aborts
    // the run through qFatal, which doesn't return, so callers may use the result unchecked.
    Occurrence find(const DayKey& day, const std::string& title) const {
        for (const Occurrence& occurrence : model->events()->occurrences(day)) {
            if (occurrence.title == title) {
                return occurrence;
            }
        }
        qFatal("no occurrence “%s” on %s", title.c_str(), day.description().c_str());
    }
    // Counts occurrences, not the days they cover. An event over several days may be listed under
    // each of them, so it adds one only on its first day. Days the hub hasn't loaded are not
    // counted.
    int count(const std::string& title) const {
        int found = 0;
        for (const auto& [day, list] : model->events()->byDay()) {
            for (const Occurrence& occurrence : list) {
                found += occurrence.title == title && occurrence.days.first == day;
            }
        }
        return found;
    }
    bool showsEditor() const { return model->panel()->content().asEditor() != nullptr; }

    // Declared before the model, so the folder is removed after the model has gone.
    Scratch scratch;
    std::string homeID;
    FakeDeviceStore* device = nullptr;
    std::unique_ptr<AppModel> model;
};

}  // namespace

class EventEditorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Dates, times and durations are compared as American English text, so the locale is fixed
    // before each row.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    // An occurrence of "missing" isn't a title but asks the test for an ID that leads nowhere; an
    // empty one means that the target needs no occurrence.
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
        // A copy can't go into the read-only calendar its original is in, so the editor falls back
        // to the default calendar.
        QTest::newRow("duplicate out of a read-only calendar: the default one")
            << "duplicate"
            << "Briefing"
            << "Briefing"
            << "home" << false << true << false << true;
        QTest::newRow("edit of an occurrence no longer loaded")
            << "edit"
            << "missing"
            << ""
            << "home" << false << false << true << false;
        // Unlike an edit, a duplicate wants the title focused even when its source is gone. Saving
        // is barred in both cases.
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
        // A failure left from something done earlier must not greet the user on a page just
        // opened; the empty error text below checks that.
        test.model->events()->setLastFailure(EventFailure::unreadableFile());
        // Shaped like an occurrence ID but matching nothing in the model, as an ID would after its
        // event has gone.
        std::string id = "nothing|gone|2025-06-18";
        if (!occurrence.isEmpty() && occurrence != "missing") {
            id = test.find(kToday, occurrence.toStdString()).id;
        }
        const EventEditorTarget made = target == "new"
                                           ? EventEditorTarget::newEvent(DayKey(2025, 6, 18))
                                       : target == "edit" ? EventEditorTarget::edit(id)
                                                          : EventEditorTarget::duplicate(id);
        auto editor = test.open(made);
        QCOMPARE(editor->errorText(), QString());
        QTEST(editor->title(), "title");
        QCOMPARE(editor->calendarID().toStdString(), test.homeID);
        QTEST(editor->draft().repeatSetting.kind() == RepeatSetting::Kind::rule, "repeats");
        QTEST(editor->wantsTitleFocus(), "titleFocus");
        QTEST(editor->isMissing(), "missing");
        QTEST(editor->canSave(), "canSave");
        if (target == "new") {
            // The clock stands at 9:00, so the next half hour is 9:30, and a new event lasts an
            // hour: minutes 570 to 630.
            QCOMPARE(editor->startMinute(), 9 * 60 + 30);
            QCOMPARE(editor->endMinute(), 10 * 60 + 30);
        }
    }

    void preparesOncePerPage() {
        Editing test;
        auto editor = test.open(EventEditorTarget::newEvent(DayKey(2025, 6, 18)));
        editor->setTitle("Typed");
        // Preparing the same page again must not fill the fields anew, or what the user has typed
        // would be lost.
        editor->prepare();
        QCOMPARE(editor->title(), QStringLiteral("Typed"));
    }

    // The event runs from 10:00 to 11:30. A -1 means that this end of it is left alone.
    void movingTheStart_data() {
        QTest::addColumn<int>("newStart");
        QTest::addColumn<int>("newEnd");
        QTest::addColumn<int>("expectedStart");
        QTest::addColumn<int>("expectedEnd");
        // The length of 90 minutes is kept: a start moved to 14:00 takes the end to 15:30.
        QTest::newRow("the start moves the whole event")
            << 14 * 60 << -1 << 14 * 60 << 15 * 60 + 30;
        QTest::newRow("the end alone changes the length") << -1 << 12 * 60 << 10 * 60 << 12 * 60;
        // An end of 9:00 lies before the start, so it stops at the start and leaves an event of no
        // length at 10:00.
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
        // Switching to all day and back must return the old times, so the switch may hide the
        // times but not throw them away.
        editor->setAllDay(false);
        QCOMPARE(editor->startMinute(), 10 * 60);
        QCOMPARE(editor->endMinute(), 11 * 60 + 30);
    }

    void calendarRows() {
        Editing test;
        const QVariantList rows =
            test.open(EventEditorTarget::newEvent(DayKey(2025, 6, 18)))->calendarRows();
        QStringList titles;
        for (const QVariant& row : rows) {
            titles.append(row.toMap().value("text").toString());
        }
        // "Shared" is read-only and so isn't offered. A device calendar's row names its account
        // too, which the application's own calendar does without.
        QCOMPARE(titles, QStringList({"Home", "Work (Account)"}));

        Editing empty({}, false);
        empty.device->calendarList.clear();
        // The model read the calendar list when it was built, so emptying the fake's list takes
        // effect only after this refresh.
        empty.model->events()->refreshDeviceCalendars();
        auto editor = empty.open(EventEditorTarget::newEvent(DayKey(2025, 6, 18)));
        // With no calendar to write to, the editor still offers one row, "Events", with an empty
        // ID. It stands for a calendar that doesn't exist until the save below creates it.
        QCOMPARE(editor->calendarRows().size(), 1);
        QCOMPARE(editor->calendarRows().front().toMap().value("text").toString(),
                 QStringLiteral("Events"));
        QCOMPARE(editor->calendarID(), QString());
        editor->setTitle("First");
        editor->requestSave();
        QVERIFY(!empty.model->events()->lastFailure());
        QCOMPARE(empty.count("First"), 1);
        QCOMPARE(empty.model->events()->appCalendars().size(), 1u);
        QCOMPARE(empty.model->events()->appCalendars().front().calendar.name(), "Events");
    }

    // The rows pair what the user changed with the answer given. "saved" also tells whether the
    // editor closes.
    void savingARepeatingOccurrence_data() {
        QTest::addColumn<bool>("changeRepeat");
        QTest::addColumn<int>("answer");  // -1 dismiss, 0 this event only, 1 future events
        QTest::addColumn<bool>("offersThisOnly");
        QTest::addColumn<bool>("saved");
        QTest::newRow("this event only") << false << 0 << true << true;
        QTest::newRow("future events") << false << 1 << true << true;
        // A changed rule can't hold for one occurrence alone, so that choice isn't offered, and
        // giving the answer anyway must save nothing and keep the editor open.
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
        // For a repeating event this only raises the question. Writing waits for answerSpan(), and
        // dismissSpan() goes back to the editor.
        editor->requestSave();
        QVERIFY(editor->asksSpan());
        QTEST(editor->offersThisEventOnly(), "offersThisOnly");
        if (answer < 0) {
            editor->dismissSpan();
        } else {
            editor->answerSpan(answer == 1);
        }
        QFETCH(bool, saved);
        QCOMPARE(test.count("Weekly review") > 0, saved);
        QCOMPARE(test.showsEditor(), !saved);
        if (saved) {
            // The edited occurrence is the first of five, so "future events" renames all five, and
            // "this event only" renames one.
            QCOMPARE(test.count("Weekly review"), answer == 1 ? 5 : 1);
        }
    }

    // The editor opened on the moved occurrence shows the series' own days, and a title
    // saved for future events leaves every later occurrence at the series' time.
    void aFutureEditFromAMovedOccurrenceKeepsTheSeriesDays() {
        Editing test({withAMovedOccurrence()});
        auto editor = test.open(EventEditorTarget::edit(test.find({2025, 6, 26}, "Weekly").id));
        // The moved Thursday comes first, then the Wednesdays of the series. Counting from the
        // moved day instead would give Thursdays: 3, 10 and 17 July.
        QCOMPARE(editor->repeatEditor()->previewText(),
                 QStringLiteral("Next: Thu, Jun 26, Wed, Jul 2, Wed, Jul 9, Wed, Jul 16"));
        editor->setTitle("Weekly review");
        editor->requestSave();
        QVERIFY(editor->asksSpan());
        editor->answerSpan(true);
        // Of the five occurrences, 18 June lies before the edit and keeps its old title; 26 June
        // and 2, 9 and 16 July take the new one.
        QCOMPARE(test.count("Weekly"), 1);
        QCOMPARE(test.count("Weekly review"), 4);
        // The moved occurrence keeps its own 16:00, while the later ones stay at 14:00. The edit
        // was opened at 16:00, so this shows that the time isn't carried over to the series along
        // with the title.
        QCOMPARE(test.find({2025, 6, 26}, "Weekly review").start, utc(2025, 6, 26, 16));
        for (const DayKey& day : {DayKey(2025, 7, 2), DayKey(2025, 7, 9), DayKey(2025, 7, 16)}) {
            QCOMPARE(test.find(day, "Weekly review").start,
                     utc(day.year(), day.month(), day.day(), 14));
        }
    }

    // A device calendar tells only of the occurrence itself: moved on its own a day later,
    // the series' days still count from the day it stands for.
    void aMovedDeviceOccurrenceShowsTheSeriesDays() {
        DeviceEvent moved =
            deviceEvent("work", "Weekly", utc(2025, 6, 26, 16), utc(2025, 6, 26, 17));
        moved.timeZone = "UTC";
        // The day the occurrence stands for, 25 June at 14:00, differs from its actual start on 26
        // June at 16:00. The preview needs this date to find the Wednesdays again.
        moved.occurrenceDate = utc(2025, 6, 25, 14);
        moved.seriesStartDate = utc(2025, 6, 18, 14);
        moved.isDetached = true;
        moved.hasRecurrenceRules = true;
        DeviceRecurrenceRule weekly;
        weekly.frequency = DeviceRecurrenceRule::Frequency::weekly;
        moved.recurrenceRules = {weekly};
        Editing test({}, true, {moved});
        auto editor = test.open(EventEditorTarget::edit(test.find({2025, 6, 26}, "Weekly").id));
        QCOMPARE(editor->repeatEditor()->previewText(),
                 QStringLiteral("Next: Thu, Jun 26, Wed, Jul 2, Wed, Jul 9, Wed, Jul 16"));
    }

    // The count tells replacing from adding: an edit leaves one "Standup", while a new event or a
    // duplicate stands beside the first and makes two.
    void savingWithoutAQuestion_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("standups");
        QTest::newRow("an edit of a single event") << "edit" << 1;
        QTest::newRow("a new event") << "new" << 2;
        QTest::newRow("a duplicate without chosen days") << "duplicate" << 2;
    }
    void savingWithoutAQuestion() {
        QFETCH(QString, target);
        Editing test({timedItem("Standup", kToday, 10 * 60, 11 * 60 + 30)});
        const std::string id = test.find(kToday, "Standup").id;
        auto editor = test.open(target == "new" ? EventEditorTarget::newEvent(DayKey(2025, 6, 18))
                                : target == "edit" ? EventEditorTarget::edit(id)
                                                   : EventEditorTarget::duplicate(id));
        // The spaces and the line break must be gone from the saved title. count() compares whole
        // titles, so an untrimmed one would not be found below.
        editor->setTitle("  Standup \n");
        editor->requestSave();
        QVERIFY(!editor->asksSpan());
        QTEST(test.count("Standup"), "standups");
        QVERIFY(!test.showsEditor());
        // A saved event also goes to the front of the recent ones, under its trimmed title.
        QCOMPARE(test.model->events()->recent().items().front().title, "Standup");
    }

    // Each way the device's store refuses reaches the page in its own words.
    void aFailedSaveKeepsThePageAndShowsTheError_data() {
        using Kind = DeviceStoreError::Kind;
        // The kind travels as a plain int and is cast back in the test; the detail is kept apart
        // because some messages include it.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("shown");
        const std::pair<DeviceStoreError, const char*> rows[] = {
            {Kind::noAccess, "Calendar access has not been given."},
            {Kind::calendarGone, "This calendar no longer exists."},
            {Kind::calendarReadOnly, "This calendar is read-only."},
            {Kind::eventGone, "This event no longer exists."},
            {Kind::eventUnreadable, "This event can’t be read, so it was left as it is."},
            {Kind::eventFileUnreadable,
             "This event’s file can’t be read, so it was left as it is."},
            {Kind::movedToOtherCalendar, "An event can’t be moved to another calendar this way."},
            {Kind::notSaved, "The calendar couldn’t be saved."},
            {DeviceStoreError(Kind::notSaved, "Permission denied"),
             "The calendar couldn’t be saved: Permission denied"},
            {Kind::serviceSilent, "The calendar service doesn’t answer, so nothing was changed."},
            {Kind::serviceSilentWhileSaving,
             "The calendar service doesn’t answer, so the change may not have been saved."},
            {Kind::pluginMissing,
             "The calendars of this desktop are unavailable: its plugin is not installed"},
            {DeviceStoreError(Kind::pluginUnloadable, "libdaybrook-eds.so: no such symbol"),
             "The calendars of this desktop are unavailable: libdaybrook-eds.so: no such symbol"},
            {Kind::noSessionBus, "The calendar service can’t be reached: there is no session bus."},
            {Kind::serviceBusy,
             "The calendar service is still busy with another change, so nothing was changed."},
        };
        for (const auto& [failure, shown] : rows) {
            // The expected message is also the row's name, so a failure names the text that went
            // wrong.
            QTest::newRow(shown) << int(failure.kind) << failure.detail << QString(shown);
        }
    }

    void aFailedSaveKeepsThePageAndShowsTheError() {
        QFETCH(int, kind);
        QFETCH(QString, detail);
        Editing test;
        auto editor = test.open(EventEditorTarget::newEvent(DayKey(2025, 6, 18)));
        // Device calendars carry "ek:" before the store's own identifier, so this is the fake's
        // "work".
        editor->setCalendarID("ek:work");
        editor->setTitle(" Review ");
        // The failure is set after the editor has opened, so it strikes the save and not the
        // preparation.
        test.device->failSaves = true;
        test.device->saveFailure = DeviceStoreError(DeviceStoreError::Kind(kind), detail);
        editor->requestSave();
        QVERIFY(test.showsEditor());
        QTEST(editor->errorText(), "shown");
        // The draft stays exactly as typed, spaces included. Trimming shows only in the stored
        // event, where the second save leaves "Review".
        QCOMPARE(editor->title(), QStringLiteral(" Review "));
        test.device->failSaves = false;
        editor->requestSave();
        QVERIFY(!test.showsEditor());
        QCOMPARE(test.device->stored.size(), 1u);
        QCOMPARE(*test.device->stored.front().title, "Review");
    }

    // A save that waits on its store says so after a moment and holds the editor, not the
    // window: the editor can't be saved again or closed, while the rest goes on.
    void aSaveThatWaitsShowsItAndHoldsTheEditor() {
        Editing test;
        auto editor = test.open(EventEditorTarget::newEvent(kToday));
        editor->setCalendarID("ek:work");
        editor->setTitle("Review");
        // The wait spans both looks below: at 100 ms the save is running but not yet shown, at 600
        // ms it is shown, and at 900 ms the wait ends.
        test.device->saveWaitMilliseconds = 900;
        // Each field starts as the opposite of what the test expects, so a timer that didn't fire
        // during the save would fail the checks.
        struct Seen {
            bool saving = false;
            bool canSave = true;
            bool shownAtOnce = true;
            bool shownLater = false;
            bool stillOpen = false;
            bool windowWentOn = false;
        } seen;
        // The timers must be set before requestSave(), which returns when the save is over. They
        // can fire in between because events are still handled during the wait.
        QTimer::singleShot(100, [&] {
            seen.saving = editor->isSaving();
            seen.canSave = editor->canSave();
            seen.shownAtOnce = editor->showsSaving();
            // Escape and Cancel close the editor through the panel.
            test.model->panel()->closeEditor();
            seen.stillOpen = test.showsEditor();
            // Moving to another day goes through while the save waits, which shows that the hold
            // covers the editor and not the navigation.
            test.model->navigation()->selectDay(QStringLiteral("2025-06-20"), true);
            seen.windowWentOn = test.model->navigation()->focusDate() == DayKey(2025, 6, 20);
        });
        QTimer::singleShot(600, [&] { seen.shownLater = editor->showsSaving(); });
        editor->requestSave();
        QVERIFY(seen.saving);
        QVERIFY(!seen.canSave);
        QVERIFY(!seen.shownAtOnce);
        QVERIFY(seen.shownLater);
        QVERIFY(seen.stillOpen);
        QVERIFY(seen.windowWentOn);
        QVERIFY(test.device->inputWentOn);
        QVERIFY(!test.device->inputGoesOnWhileWaiting());
        // Once the save is through, nothing of the waiting may remain: no saving state, no open
        // editor and no hold on the panel that would keep the next editor from closing.
        QVERIFY(!editor->isSaving());
        QVERIFY(!editor->showsSaving());
        QVERIFY(!test.showsEditor());
        QCOMPARE(test.device->stored.size(), 1u);
        QVERIFY(!test.model->panel()->isEditorHeld());
    }

    // An editor that goes while its save waits leaves the save to end on its own.
    void anEditorThatGoesWhileItsSaveWaits() {
        Editing test;
        auto editor = test.open(EventEditorTarget::newEvent(kToday));
        editor->setCalendarID("ek:work");
        editor->setTitle("Review");
        test.device->saveWaitMilliseconds = 300;
        // Destroys the editor from within its own requestSave(), while that call waits. After the
        // wait, the call must not touch the editor's members any more.
        QTimer::singleShot(100, [&] { editor.reset(); });
        // A QPointer turns null when its object is destroyed, so it can tell afterwards that the
        // editor really went during the save.
        QPointer<EventEditorModel> watched(editor.get());
        watched->requestSave();
        QVERIFY(!watched);
        // The save belongs to the store by then: the event arrives without its editor, and the
        // panel's hold has to be released all the same.
        QCOMPARE(test.device->stored.size(), 1u);
        QVERIFY(!test.model->panel()->isEditorHeld());
    }

    // A full disk names itself; the calendar's file and the page's draft stay as they were,
    // and the same draft saves once there is room.
    void aFullDiskKeepsTheFileAndTheDraft() {
        Editing test({timedItem("Standup", kToday, 10 * 60, 11 * 60)});
        // The file is named after the calendar's ID without its four-character prefix.
        const QString fileName = QString::fromStdString(test.homeID.substr(4) + ".ics");
        const QString path = test.scratch.dataFolder() + "/" + fileName;
        const QByteArray before = readAll(path);
        auto editor = test.open(EventEditorTarget::edit(test.find(kToday, "Standup").id));
        editor->setTitle("Planning");
        {
            // The fault lasts as long as this block, so the first save meets a full disk and the
            // one further down doesn't.
            const faults::DiskFault full(ENOSPC);
            editor->requestSave();
        }
        QVERIFY(test.showsEditor());
        QCOMPARE(editor->errorText(),
                 "The file “" + fileName + "” couldn’t be saved: the disk is full.");
        QCOMPARE(editor->title(), QStringLiteral("Planning"));
        // Compared byte for byte: a failed save must not leave a shortened or half-written file
        // behind.
        QCOMPARE(readAll(path), before);
        QCOMPARE(test.count("Standup"), 1);
        // The same editor saves again without being opened anew, so the failure must not have used
        // up or changed its draft.
        editor->requestSave();
        QVERIFY(!test.showsEditor());
        QCOMPARE(test.count("Planning"), 1);
        QCOMPARE(test.count("Standup"), 0);
    }

    void anEditSavesItsEventAfterItLeftTheWindow() {
        Editing test({timedItem("Standup", kToday, 10 * 60, 11 * 60)});
        const std::string id = test.find(kToday, "Standup").id;
        auto editor = test.open(EventEditorTarget::edit(id));
        editor->setTitle("Moved on");
        // Going to January 2027 takes June 2025 out of the loaded events, as the next check
        // confirms. The save must therefore work from what the editor took in when it opened, not
        // look the occurrence up by its ID.
        test.model->navigation()->selectDay(QStringLiteral("2027-01-10"), true);
        QVERIFY(!test.model->events()->occurrence(id));
        editor->requestSave();
        // The hub has to load June again before count() can see the result.
        test.model->navigation()->selectDay(QStringLiteral("2025-06-18"), true);
        QCOMPARE(test.count("Moved on"), 1);
        QCOMPARE(test.count("Standup"), 0);
    }

    // A copy is written as start day, "T", start time, "/" and then the end time, or the end day
    // instead if it ends on another day.
    void duplicatePlan_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("allDay");
        QTest::addColumn<Instant>("start");
        QTest::addColumn<Instant>("end");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<QStringList>("skipped");
        // The days are given out of order and the copies are expected in order of date.
        QTest::newRow("three days at the same time")
            << "UTC" << false << utc(2025, 6, 18, 9) << utc(2025, 6, 18, 10, 30)
            << QStringList{"2025-06-26", "2025-06-20", "2025-06-24"}
            << QStringList{"2025-06-20T09:00/10:30", "2025-06-24T09:00/10:30",
                           "2025-06-26T09:00/10:30"}
            << QStringList{};
        // New York is five hours behind UTC on 3 March, so 7:30 UTC is 2:30 there. On 9 March
        // clocks go from 2:00 to 3:00, so that day is skipped rather than moved to another time.
        // The copy on 10 March is at 2:30 again although the offset has changed.
        QTest::newRow("a spring-forward night has no 02:30")
            << "America/New_York" << false << utc(2025, 3, 3, 7, 30) << utc(2025, 3, 3, 8)
            << QStringList{"2025-03-08", "2025-03-09", "2025-03-10"}
            << QStringList{"2025-03-08T02:30/03:00", "2025-03-10T02:30/03:00"}
            << QStringList{"2025-03-09"};
        // The end of an all-day draft is the start of its last day, so 18 to 19 June means two
        // days, and a copy on 30 June ends on 1 July.
        QTest::newRow("all day over two days")
            << "UTC" << true << utc(2025, 6, 18) << utc(2025, 6, 19) << QStringList{"2025-06-30"}
            << QStringList{"2025-06-30T00:00/2025-07-01"} << QStringList{};
    }
    void duplicatePlan() {
        QFETCH(QString, zone);
        QFETCH(QStringList, days);
        const Calendar calendar(*Zone::named(zone.toStdString()), "en_US");
        EventDraft draft;
        draft.title = "Copy me";
        QFETCH(bool, allDay);
        draft.isAllDay = allDay;
        QFETCH(Instant, start);
        QFETCH(Instant, end);
        draft.start = start;
        draft.end = end;
        // The draft repeats on purpose, so that the check on the copies below can show that they
        // don't.
        draft.repeatSetting = RepeatSetting::rule(weeklyFor(3));
        // The set sorts the days and drops repeated ones before the plan sees them.
        std::set<DayKey> chosen;
        for (const QString& day : days) {
            chosen.insert(*DayKey::parse(day.toStdString()));
        }
        const DuplicatePlan plan = DuplicatePlan::make(draft, chosen, calendar);
        const auto clock = [&](Instant at) {
            const Calendar::Components parts = calendar.components(at);
            return QStringLiteral("%1:%2")
                .arg(parts.hour, 2, 10, QLatin1Char('0'))
                .arg(parts.minute, 2, 10, QLatin1Char('0'));
        };
        QStringList copies;
        for (const EventDraft& copy : plan.copies) {
            QVERIFY(copy.repeatSetting == RepeatSetting::none());
            QCOMPARE(copy.title, "Copy me");
            // The days are read in the plan's own zone. Near midnight the same instant can fall on
            // another day in UTC.
            const QString startDay =
                QString::fromStdString(DayKey(copy.start, calendar).description());
            const QString endDay = QString::fromStdString(DayKey(copy.end, calendar).description());
            copies.append(startDay + "T" + clock(copy.start) + "/" +
                          (endDay == startDay ? clock(copy.end) : endDay));
        }
        QTEST(copies, "copies");
        QStringList skipped;
        for (const DayKey& day : plan.skipped) {
            skipped.append(QString::fromStdString(day.description()));
        }
        QTEST(skipped, "skipped");
    }

    // "failAfter" is how many saves succeed before the store starts to fail, with -1 for no
    // failure. "left" holds the days still chosen afterwards.
    void duplicatingOntoChosenDays_data() {
        QTest::addColumn<bool>("flags");
        QTest::addColumn<int>("failAfter");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("copies");
        QTest::newRow("every day gets its copy") << false << -1 << QStringList{} << 3;
        QTest::newRow("and is flagged by the preference") << true << -1 << QStringList{} << 3;
        // The copies are made in order of date: 20 June succeeds, 24 June fails, and it stays
        // chosen together with 26 June, which wasn't made either.
        QTest::newRow("the second copy fails")
            << true << 1 << QStringList{"2025-06-24", "2025-06-26"} << 1;
    }
    void duplicatingOntoChosenDays() {
        QFETCH(bool, flags);
        QFETCH(int, failAfter);
        QFETCH(QStringList, left);
        QFETCH(int, copies);
        Editing test({}, true,
                     {deviceEvent("work", "Plan", utc(2025, 6, 18, 9), utc(2025, 6, 18, 10, 30))});
        test.model->preferences()->setFlagsDuplicateDates(flags);
        const std::string id = test.find(kToday, "Plan").id;
        test.model->panel()->setDuplicateTargets(
            {DayKey(2025, 6, 26), DayKey(2025, 6, 20), DayKey(2025, 6, 24)});
        auto editor = test.open(EventEditorTarget::duplicate(id));
        QVERIFY(editor->isDuplicating());
        // The chosen days fix the dates, so only the time can be picked.
        QCOMPARE(editor->pickerComponents(), QStringLiteral("time"));
        QCOMPARE(editor->datesText(), QStringLiteral("Fri, Jun 20, Tue, Jun 24, Thu, Jun 26"));
        QVERIFY(!editor->showsCopiesNote());
        QCOMPARE(editor->calendarID(), QStringLiteral("ek:work"));
        test.device->saveFailuresAfter = failAfter;
        editor->requestSave();
        // A day leaves the chosen ones once it has its copy. Saving again after a failure then
        // makes the missing copies and not a second one on 20 June.
        QCOMPARE(test.model->panel()->duplicateTargetKeys(), left);
        // The original is in the same store and is taken off the count.
        QCOMPARE(static_cast<int>(test.device->stored.size()) - 1, copies);
        QCOMPARE(test.model->selection()->flags().contains(DayKey(2025, 6, 20)), flags);
        // A day is flagged only if its copy was made, so 24 June stays without a flag when the
        // second save fails, even with the preference on.
        QCOMPARE(test.model->selection()->flags().contains(DayKey(2025, 6, 24)),
                 flags && failAfter < 0);
        QCOMPARE(test.showsEditor(), !left.isEmpty());
        QCOMPARE(editor->errorText().isEmpty(), left.isEmpty());
    }

    void aDayWithoutTheTimeStaysChosenUntilAnotherTime() {
        const QByteArray zone = qgetenv("TZ");
        // New York is the zone only while the fixture is built. It is put back before the first
        // check, because a failed check returns at once and would leave the zone changed for later
        // tests.
        qputenv("TZ", "America/New_York");
        // Minutes 150 to 180 are 2:30 to 3:00, a time that 9 March 2025 doesn't have in New York.
        Editing test({repeating("Early", DayKey(2025, 3, 3), 150, 180,
                                ItemZone::named("America/New_York"))});
        qputenv("TZ", zone);
        // The model opens on 18 June, so the view goes to March before the event is looked up
        // there.
        test.model->navigation()->selectDay(QStringLiteral("2025-03-03"), true);
        const std::string id = test.find(DayKey(2025, 3, 3), "Early").id;
        test.model->panel()->setDuplicateTargets({DayKey(2025, 3, 8), DayKey(2025, 3, 9)});
        auto editor = test.open(EventEditorTarget::duplicate(id));
        QVERIFY(editor->showsCopiesNote());
        editor->requestSave();
        // 8 March has its copy and is no longer chosen. 9 March stays, is named in the skipped
        // text and keeps the editor open.
        QCOMPARE(test.model->panel()->duplicateTargetKeys(), QStringList{"2025-03-09"});
        QVERIFY(editor->skippedText().endsWith(": Sun, Mar 9"));
        QVERIFY(test.showsEditor());
        // Minute 210 is 3:30, which exists on 9 March, so the next save can make the copy that was
        // left and close the editor.
        editor->setStart("2025-03-03", 210);
        editor->requestSave();
        QVERIFY(test.model->panel()->duplicateTargets().empty());
        QVERIFY(editor->skippedText().isEmpty());
        QVERIFY(!test.showsEditor());
    }

    void recentTemplates_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("titles");
        // Six events are remembered and five are offered, the latest first, so "Meet up", the
        // oldest, drops out.
        QTest::newRow("empty: the five most recent")
            << "" << QStringList{"Gym", "Lunch", "Team meeting", "Dentist", "Trip"};
        QTest::newRow("spaces only: all")
            << "   " << QStringList{"Gym", "Lunch", "Team meeting", "Dentist", "Trip"};
        // Full-width letters match ordinary ones whatever their case, and also inside a title.
        // "Meet up" turns up here although it isn't among the five latest, so the search goes
        // beyond those.
        QTest::newRow("full-width capitals")
            << "ＭＥＥＴ" << QStringList{"Team meeting", "Meet up"};
        QTest::newRow("nothing matches") << "zzz" << QStringList{};
    }
    void recentTemplates() {
        Editing test;
        EventHub& events = *test.model->events();
        const auto remember = [&](const char* title, bool allDay, int startMinute, int minutes) {
            EventDraft draft;
            draft.calendarID = test.homeID;
            draft.title = title;
            draft.isAllDay = allDay;
            draft.start = utc(2025, 6, 1) + startMinute * kMillisecondsPerMinute;
            // The end of an all-day draft is the start of its last day: 2880 minutes are two days,
            // so the end lies one day after the start.
            draft.end = allDay ? draft.start + (minutes / 1440 - 1) * 1440 * kMillisecondsPerMinute
                               : draft.start + minutes * kMillisecondsPerMinute;
            events.remember(draft);
        };
        // Remembered from oldest to newest, the reverse of the order in which the rows are
        // expected.
        remember("Meet up", false, 600, 60);
        remember("Trip", true, 0, 2880);
        remember("Dentist", false, 540, 45);
        remember("Team meeting", false, 540, 90);
        remember("Lunch", false, 720, 60);
        remember("Gym", false, 1080, 60);
        auto editor = test.open(EventEditorTarget::newEvent(DayKey(2025, 6, 12)));
        QFETCH(QString, typed);
        editor->setTitle(typed);
        QStringList titles;
        for (const QVariant& row : editor->recentRows()) {
            titles.append(row.toMap().value("title").toString());
        }
        QTEST(titles, "titles");
    }

    void templateDetailsAndApplying() {
        Editing test;
        EventHub& events = *test.model->events();
        // The two numbers are the start in minutes from midnight and the length in minutes: 540 is
        // 9:00, and 90 reads "1h 30m". The all-day template has no start.
        const EventTemplate meeting("Team meeting", false, 540, 90, test.homeID, {}, "Room 4");
        const EventTemplate trip("Trip", true, std::nullopt, 2880, test.homeID, "Gold", "");
        auto editor = test.open(EventEditorTarget::newEvent(DayKey(2025, 6, 12)));
        QCOMPARE(editor->templateDetail(meeting), QStringLiteral("9:00\u202FAM \u00B7 1h 30m"));
        QCOMPARE(editor->templateDetail(EventTemplate("a", false, 600, 60, "", {}, "")),
                 QStringLiteral("10:00\u202FAM \u00B7 1h"));
        QCOMPARE(editor->templateDetail(EventTemplate("a", false, 600, 45, "", {}, "")),
                 QStringLiteral("10:00\u202FAM \u00B7 45m"));
        QCOMPARE(editor->templateDetail(trip), QStringLiteral("All Day"));

        editor->setNotes("typed before");
        // A template replaces the draft's contents, so notes typed before it are gone, but the day
        // the editor was opened for stays: 12 June, from minute 540 to 630.
        editor->applyTemplate(meeting);
        QCOMPARE(editor->startDay(), QStringLiteral("2025-06-12"));
        QCOMPARE(editor->startMinute(), 540);
        QCOMPARE(editor->endMinute(), 630);
        QCOMPARE(editor->notes(), QString());
        QCOMPARE(editor->location(), QStringLiteral("Room 4"));
        QVERIFY(!editor->wantsTitleFocus());
        editor->applyTemplate(trip);
        QVERIFY(editor->isAllDay());
        // 2880 minutes make two days, so the event that starts on 12 June has 13 June as its last
        // day.
        QCOMPARE(editor->endDay(), QStringLiteral("2025-06-13"));
        QCOMPARE(editor->colorName(), QStringLiteral("gold"));

        // The draft still has the title "Trip" from the template, so the "Tr" typed next finds it.
        events.remember(editor->draft());
        editor->setTitle("Tr");
        QCOMPARE(editor->recentRows().size(), 1);
        // The index counts the rows as shown for the typed text. The template goes from the hub's
        // list too, while the typed title stays.
        editor->removeTemplate(0);
        QCOMPARE(editor->recentRows().size(), 0);
        QVERIFY(events.recent().items().empty());
        QCOMPARE(editor->title(), QStringLiteral("Tr"));
    }

    void templatesOnlyForANewEvent() {
        Editing test({timedItem("Standup", kToday, 10 * 60, 11 * 60)});
        const EventTemplate meeting("Team meeting", false, 540, 90, test.homeID, {}, "");
        // One event is remembered first, so the empty list below comes from the editor being an
        // edit and not from having nothing to offer.
        EventDraft draft = test.model->events()->draft(meeting, DayKey(2025, 6, 18));
        test.model->events()->remember(draft);
        auto editor = test.open(EventEditorTarget::edit(test.find(kToday, "Standup").id));
        editor->setTitle("");
        QVERIFY(editor->recentRows().isEmpty());
    }

    void colourChoice() {
        Editing test;
        auto editor = test.open(EventEditorTarget::newEvent(DayKey(2025, 6, 12)));
        editor->chooseColor("orchid");
        QCOMPARE(editor->colorName(), QStringLiteral("orchid"));
        editor->chooseColor("");
        QCOMPARE(editor->colorName(), QString());
        // The first swatch stands for no colour of its own and is the selected one once the name
        // is empty.
        QVERIFY(editor->swatches().front().toMap().value("selected").toBool());
    }
};

DAYBROOK_TEST(EventEditorTest)
#include "EventEditorTest.moc"
