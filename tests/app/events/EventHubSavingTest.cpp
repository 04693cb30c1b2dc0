/*
 * Takes an event hub through drafting, saving, adding, deleting and importing, and checks the
 * outcome in the hub's window, in the calendar files and in the stored settings. The usual path is
 * to write files, load, find an occurrence, take a draft of it, change the draft and save it
 * together with that occurrence, which tells the hub what is being replaced; std::nullopt in its
 * place makes a new event. The span flag chooses between one occurrence and that one with all
 * later ones. Many tests start from ten Mondays, so the counts by title can be added up against
 * ten. Tests of refusals put a FakeDeviceStore into an EventHub of their own.
 */
#include <QtTest>

#include <nlohmann/json.hpp>

#include "EventHubTestSupport.h"
#include "FakeDeviceStore.h"
#include "TestRegistration.h"

// Lets a DayKey be a column of a QtTest data table; the macro has to stand at global scope, hence
// the qualified name.
Q_DECLARE_METATYPE(daybrook::DayKey)

using namespace daybrook;
using namespace daybrook::testing;

namespace {

const DayKey kSecondOfJune(2025, 6, 2);  // a Monday

// Runs from 08:00 to 08:15 (minutes 480 to 495) on the Mondays from 2 June to 4 August, which is
// 63 days after the first.
CalendarItem tenMondays() {
    CalendarItem item = timedItem("Standup", kSecondOfJune, 480, 495);
    item.setRepeat(RepeatSetting::rule(weeklyFor(10)));
    return item;
}

// Has the same title, hours and count as tenMondays, so that one set of checks holds for both
// kinds of calendar. Its UID is the key looked up in deviceColoursFollowTheEventsKey.
const QByteArray kDeviceTenMondays = deviceFile(
    "BEGIN:VEVENT\r\nUID:series@example.org\r\nSUMMARY:Standup\r\nDTSTART:20250602T080000Z\r\n"
    "DTEND:20250602T081500Z\r\nRRULE:FREQ=WEEKLY;COUNT=10;WKST=SU\r\nEND:VEVENT\r\n");

// Ten Mondays from 2 June in the application calendar "Home", or in the device folder.
bool loadTenMondays(const Scratch& scratch, SavingHub& test, bool onDevice) {
    // Home is written in both cases, empty when the series is on the device. The load comes last
    // so that it finds the files.
    writeAppCalendar(scratch, "Home",
                     onDevice ? std::vector<CalendarItem>{} : std::vector{tenMondays()});
    // QVERIFY contains a plain return, which a function with a result cannot have, so a failed
    // write is handed back for the caller to check.
    if (onDevice && !writeFile(test.deviceHome + "/series.ics", kDeviceTenMondays)) {
        return false;
    }
    test.load();
    return true;
}

// Gives 0 both for a setting without a rule and for a rule that does not end by count.
int countOf(const RepeatSetting& setting) {
    return setting.spec() ? static_cast<int>(setting.spec()->end.count().value_or(0)) : 0;
}

// Leaves colour, repetition and the all-day flag at their defaults; tests that need an all-day
// draft set the flag afterwards.
EventDraft timedDraft(const std::string& calendarID, const std::string& title, Instant start,
                      Instant end) {
    EventDraft draft;
    draft.calendarID = calendarID;
    draft.title = title;
    draft.start = start;
    draft.end = end;
    return draft;
}

}  // namespace

class EventHubSavingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }

    // startMinute counts from midnight. A time already on a half hour moves on to the next one, so
    // 10:00 gives 630, which is 10:30. The last start is 23:00 (1380): 23:59 does not roll over
    // into the next day, and the one-hour draft still ends by midnight.
    void aNewDraftStartsAtTheNextHalfHour_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("startMinute");
        QTest::newRow("midnight") << 0 << 0 << 30;
        QTest::newRow("10:00") << 10 << 0 << 630;
        QTest::newRow("10:29") << 10 << 29 << 630;
        QTest::newRow("22:30") << 22 << 30 << 1380;
        QTest::newRow("23:59") << 23 << 59 << 1380;
    }

    void aNewDraftStartsAtTheNextHalfHour() {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, startMinute);
        Scratch scratch;
        // The clock stands on 18 June while the draft is asked for 1 July: the time of day comes
        // from the clock, the date from the argument.
        SavingHub test(scratch, utc(2025, 6, 18, hour, minute));
        test.load();
        const EventDraft draft = test.hub->newDraft(DayKey(2025, 7, 1));
        // Instants count in milliseconds, so 630 minutes add 37,800,000 to midnight, and a draft's
        // length of 3,600,000 is one hour.
        QCOMPARE(draft.start, utc(2025, 7, 1) + startMinute * 60000.0);
        QCOMPARE(draft.end, draft.start + 3600000.0);
        QCOMPARE(draft.calendarID, "ek:home");  // the only writable calendar
        QCOMPARE(draft.repeatSetting, RepeatSetting::none());
    }

    // New York moves its clocks from 02:00 to 03:00 on 2025-03-09: the draft's start is the
    // next half hour on the wall clock, or the end of the gap where that time is skipped.
    void aNewDraftOnADayOfAZoneChangeStartsAtTheWallClockTime_data() {
        QTest::addColumn<Instant>("now");
        QTest::addColumn<DayKey>("day");
        QTest::addColumn<Instant>("start");
        const Calendar newYork(*Zone::named("America/New_York"));
        // Builds instants from New York wall clock times in March 2025. The result of date is
        // dereferenced, so the times passed have to exist on that day; none of them lies in the
        // skipped hour of the 9th.
        const auto at = [&](int day, int hour, int minute) {
            return *newYork.date(2025, 3, day, hour, minute);
        };
        // On this day 21:30 is only 20 and a half hours after midnight. Adding 21 and a half hours
        // to midnight would give 22:30 instead.
        QTest::newRow("21:21 that day") << at(9, 21, 21) << DayKey(2025, 3, 9) << at(9, 21, 30);
        // The next half hour after 01:45 would be 02:00, which the clocks skip, so the draft
        // starts at 03:00, where the gap ends.
        QTest::newRow("01:45, 02:00 skipped") << at(9, 1, 45) << DayKey(2025, 3, 9) << at(9, 3, 0);
        // On the 8th 02:10 is an ordinary time and leads to 02:30, but the draft is for the 9th,
        // where 02:30 does not exist; it moves to the end of the gap too.
        QTest::newRow("now inside the skipped hour of the day shown")
            << at(8, 2, 10) << DayKey(2025, 3, 9) << at(9, 3, 0);
        QTest::newRow("21:21 the day before")
            << at(8, 21, 21) << DayKey(2025, 3, 9) << at(9, 21, 30);
    }

    void aNewDraftOnADayOfAZoneChangeStartsAtTheWallClockTime() {
        QFETCH(Instant, now);
        QFETCH(DayKey, day);
        QFETCH(Instant, start);
        Scratch scratch;
        SavingHub test(scratch, now);
        // The hub's calendar decides which instants make up a day, so it is set before the window
        // is loaded.
        test.hub->setCalendar(Calendar(*Zone::named("America/New_York")));
        test.load(DayKey(2025, 3, 9));
        const EventDraft draft = test.hub->newDraft(day);
        QCOMPARE(draft.start, start);
        QCOMPARE(draft.end, start + 3600000.0);
    }

    void aTemplatesStartIsAWallClockTimeOnADayOfAZoneChange() {
        Scratch scratch;
        SavingHub test(scratch);
        const Calendar newYork(*Zone::named("America/New_York"));
        test.hub->setCalendar(newYork);
        test.load(DayKey(2025, 3, 9));
        // The template starts at minute 570 and lasts 90 minutes, 09:30 to 11:00. Counted as time
        // passed since midnight, 570 minutes would land on 10:30 on this day, as one hour is
        // skipped.
        const EventTemplate run("Run", false, 570, 90, "ek:home", std::nullopt, "");
        const EventDraft draft = test.hub->draft(run, DayKey(2025, 3, 9));
        QCOMPARE(draft.start, *newYork.date(2025, 3, 9, 9, 30));
        QCOMPARE(draft.end, *newYork.date(2025, 3, 9, 11));
    }

    // A draft of a later occurrence of a counted series starts with the occurrences left,
    // for application and device series alike.
    void aDraftCountsWhatIsLeftOfASeries() {
        Scratch scratch;
        writeAppCalendar(scratch, "Home", {tenMondays()});
        SavingHub test(scratch);
        QVERIFY(writeFile(test.deviceHome + "/series.ics", kDeviceTenMondays));
        test.load();
        for (const auto& calendarPrefix : {std::string("app:"), std::string("ek:")}) {
            // Both series have the same title and hours, so the prefix of the calendar identifier
            // is what tells them apart: "app:" for application calendars, "ek:" for device ones.
            auto occurrenceOn = [&](const DayKey& day) {
                for (const Occurrence& occurrence : test.hub->occurrences(day)) {
                    if (occurrence.calendarID.starts_with(calendarPrefix)) {
                        return occurrence;
                    }
                }
                qFatal("no occurrence");
            };
            QCOMPARE(countOf(test.hub->draft(occurrenceOn(kSecondOfJune)).repeatSetting), 10);
            // The fourth Monday, 23 June, has three before it, so the draft counts 10 - 3 = 7 with
            // itself included.
            QCOMPARE(countOf(test.hub->draft(occurrenceOn(kSecondOfJune.adding(21))).repeatSetting),
                     7);
            // repeatSetting answers for the series as a whole, so its count stays 10 on the same
            // occurrence for which the draft says 7.
            QCOMPARE(countOf(test.hub->repeatSetting(occurrenceOn(kSecondOfJune.adding(21)))), 10);
        }
    }

    void draftsFromTemplates_data() {
        QTest::addColumn<EventTemplate>("shape");
        QTest::addColumn<Instant>("start");
        QTest::addColumn<Instant>("end");
        QTest::newRow("one day") << EventTemplate("Off", true, std::nullopt, 1440, "ek:home",
                                                  std::nullopt, "")
                                 << utc(2025, 7, 1) << utc(2025, 7, 1);
        // The end of an all-day draft names its last day, not the day after: 4320 minutes are
        // three days, so 1 July leads to 3 July. By the same rule 1440 minutes start and end on
        // one day.
        QTest::newRow("three days")
            << EventTemplate("Off", true, std::nullopt, 4320, "ek:home", std::nullopt, "")
            << utc(2025, 7, 1) << utc(2025, 7, 3);
        // Minute 570 is 09:30, and 90 minutes later is 11:00. The colour has blanks and a capital
        // letter to show that it is read as plain "gold".
        QTest::newRow("timed") << EventTemplate("Run", false, 570, 90, "ek:home", " Gold ", "")
                               << utc(2025, 7, 1, 9, 30) << utc(2025, 7, 1, 11);
    }

    void draftsFromTemplates() {
        QFETCH(EventTemplate, shape);
        QFETCH(Instant, start);
        QFETCH(Instant, end);
        Scratch scratch;
        SavingHub test(scratch);
        test.load();
        const EventDraft draft = test.hub->draft(shape, DayKey(2025, 7, 1));
        QCOMPARE(draft.start, start);
        QCOMPARE(draft.end, end);
        QCOMPARE(draft.calendarID, "ek:home");
        // A template without a colour must give a draft without one, not some default colour.
        QCOMPARE(draft.color, shape.color ? std::optional(EventColor("gold")) : std::nullopt);
    }

    // With nothing writable the template keeps its calendar; adding it makes one "Events"
    // calendar, written back into the draft so that a second try goes to the same one.
    void withNothingWritableAnEventsCalendarIsMadeOnce() {
        Scratch scratch;
        SavingHub test(scratch);
        // Taking the device calendars away before the load leaves the hub with no calendar at all
        // to write to.
        test.hub->stopUsingDeviceCalendars();
        test.load();
        EventDraft draft =
            test.hub->draft(EventTemplate("Run", false, 570, 90, "app:gone", std::nullopt, ""),
                            DayKey(2025, 6, 18));
        QCOMPARE(draft.calendarID, "app:gone");
        QVERIFY(test.hub->add(draft));
        QVERIFY(draft.calendarID.starts_with("app:"));
        QCOMPARE(test.hub->appCalendars().size(), 1u);
        QCOMPARE(test.hub->appCalendars()[0].calendar.name(), "Events");
        QCOMPARE(test.hub->appCalendars()[0].calendar.color(), EventColor("dodgerblue"));
        // The draft now names the calendar made by the first call, so this adds a second event
        // there and no second calendar.
        QVERIFY(test.hub->add(draft));
        QCOMPARE(test.hub->appCalendars().size(), 1u);
        QCOMPARE(test.count("Run"), 2);
        // The new calendar is also stored as the default one.
        QCOMPARE(*test.defaults.text("defaultCalendar"), QString::fromStdString(draft.calendarID));
    }

    void addingCopiesStopsAtTheFirstFailure() {
        Scratch scratch;
        // The setting is stored before the hub is made from it. The hub is built directly here,
        // not through SavingHub, so that the fake store can be handed in.
        Defaults defaults(scratch.defaultsFile());
        defaults.setBool("usesDeviceCalendars", true);
        FakeDeviceStore device;
        device.calendarList = {fakeCalendar("work", "Work")};
        // The store takes one save and refuses from then on, so the second copy is the one that
        // fails.
        device.saveFailuresAfter = 1;
        EventHub hub(defaults, scratch.dataFolder(), Calendar(), device);
        hub.loadAppCalendars();
        hub.ensureWindow(DayKey(2025, 6, 18));
        std::vector<EventDraft> drafts;
        for (int day = 1; day <= 3; ++day) {
            // Only the first draft names the device calendar; the others name a different one,
            // which shows whose calendar the copies go to.
            drafts.push_back(timedDraft(day == 1 ? "ek:work" : "app:other", "Copy",
                                        utc(2025, 6, day, 9), utc(2025, 6, day, 10)));
        }
        QCOMPARE(hub.addCopies(drafts), 1);
        // The third draft has been given the first one's calendar even though no event was stored
        // for it.
        QCOMPARE(drafts[2].calendarID, "ek:work");
        QCOMPARE(device.stored.size(), 1u);
        QCOMPARE(hub.recent().items().size(), 1u);
        QCOMPARE(hub.lastFailure(), EventFailure::deviceStore(device.saveFailure));
    }

    // Two events that differ in colour alone count as one shape, and the later colour replaces the
    // earlier. The loop then adds "Run 0" to "Run 19", which with "Run" makes 21 shapes for a list
    // that holds 20.
    void rememberingKeepsOneShapeWithTheNewestColour() {
        Scratch scratch;
        SavingHub test(scratch);
        test.load();
        EventDraft draft = timedDraft("ek:home", "Run", utc(2025, 6, 18, 9), utc(2025, 6, 18, 10));
        draft.color = EventColor("gold");
        test.hub->remember(draft);
        draft.color = EventColor("tomato");
        test.hub->remember(draft);
        QCOMPARE(test.hub->recent().items().size(), 1u);
        QCOMPARE(test.hub->recent().items()[0].color, std::optional<std::string>("tomato"));
        for (int index = 0; index < 20; ++index) {
            draft.title = "Run " + std::to_string(index);
            test.hub->remember(draft);
        }
        // Read back from the stored settings, not from the hub, to show that the list was saved as
        // well.
        const auto stored = RecentTemplates::fromJSON(
            nlohmann::json::parse(test.defaults.data("recentEvents")->toStdString()));
        QCOMPARE(stored->items().size(), 20u);
        // The newest comes first, so the back of the list is the oldest one left: "Run" has
        // dropped out and "Run 0" is now last.
        QCOMPARE(stored->items().back().title, "Run 0");
    }

    void timesOfANewApplicationEvent_data() {
        QTest::addColumn<bool>("allDay");
        QTest::addColumn<Instant>("start");
        QTest::addColumn<Instant>("end");
        QTest::addColumn<ItemTime>("expected");
        // An end before the start is pulled up to the start, which leaves an event of no length at
        // 10:00 (minute 600).
        QTest::newRow("end before start")
            << false << utc(2025, 6, 18, 10) << utc(2025, 6, 18, 9)
            << ItemTime::timed(LocalDateTime(DayKey(2025, 6, 18), 600, 0),
                               LocalDateTime(DayKey(2025, 6, 18), 600, 0), ItemZone::named("GMT"));
        // The last day, the 16th, lies before the first, so the event becomes the 18th alone; the
        // 10:00 in the start plays no part in an all-day event.
        QTest::newRow("all-day, last day first")
            << true << utc(2025, 6, 18, 10) << utc(2025, 6, 16)
            << ItemTime::allDay(DayKey(2025, 6, 18), DayKey(2025, 6, 18));
    }

    void timesOfANewApplicationEvent() {
        QFETCH(bool, allDay);
        QFETCH(Instant, start);
        QFETCH(Instant, end);
        QFETCH(ItemTime, expected);
        Scratch scratch;
        const std::string home = writeAppCalendar(scratch, "Home", {});
        SavingHub test(scratch);
        test.load();
        EventDraft draft = timedDraft(home, "New", start, end);
        draft.isAllDay = allDay;
        QVERIFY(test.hub->save(draft, std::nullopt, true));
        QCOMPARE(test.hub->appCalendar(home)->calendar.items()[0].when(), expected);
    }

    void anEditKeepsTheEventsOwnZone() {
        Scratch scratch;
        const std::string home = writeAppCalendar(scratch, "Home",
                                                  {timedItem("Call", DayKey(2025, 6, 18), 540, 600,
                                                             ItemZone::named("America/New_York"))});
        SavingHub test(scratch);
        test.load();
        const Occurrence call = test.find(DayKey(2025, 6, 18), "Call");
        EventDraft draft = test.hub->draft(call);
        // A draft holds instants without a zone, so moving it by an hour says nothing of New York;
        // the zone has to come from the stored event.
        draft.start += 3600000;
        draft.end += 3600000;
        QVERIFY(test.hub->save(draft, call, true));
        const ItemTime::Timed* span =
            test.hub->appCalendar(home)->calendar.items()[0].when().timedSpan();
        QCOMPARE(span->zone, ItemZone::named("America/New_York"));
        // 10:00 in New York. Written in GMT, the same instant would be 14:00, minute 840.
        QCOMPARE(span->start.minute, 600);
    }

    void applicationSeriesBySpan() {
        Scratch scratch;
        const std::string home = writeAppCalendar(scratch, "Home", {tenMondays()});
        SavingHub test(scratch);
        test.load();
        // Kept to show later that the split-off series gets an identifier of its own.
        const std::string uid = test.hub->appCalendar(home)->calendar.items()[0].uid();

        Occurrence second = test.find(kSecondOfJune.adding(7), "Standup");
        EventDraft single = test.hub->draft(second);
        single.title = "Standup, once";
        QVERIFY(test.hub->save(single, second, false));
        // One occurrence changed on its own stays within the series as an override and does not
        // become a separate item.
        QCOMPARE(test.hub->appCalendar(home)->calendar.items()[0].overrides().size(), 1u);
        // Titles are matched whole, so "Standup, once" is not among these nine.
        QCOMPARE(test.count("Standup"), 9);

        Occurrence third = test.find(kSecondOfJune.adding(14), "Standup");
        EventDraft rest = test.hub->draft(third);
        rest.title = "Standup, new";
        QVERIFY(test.hub->save(rest, third, true));
        const EventCalendar& calendar = test.hub->appCalendar(home)->calendar;
        QCOMPARE(calendar.items().size(), 2u);
        // The split at 16 June ends the old series after two occurrences, 2 and 9 June. The
        // changed one on 9 June still counts as one of them, which leaves eight for the new
        // series.
        QVERIFY(calendar.items()[0].component().property("RRULE")->value.find("COUNT=2") !=
                std::string::npos);
        QVERIFY(calendar.items()[1].uid() != uid);
        QCOMPARE(test.count("Standup, new"), 8);
        // 1 + 1 + 8: the split has neither lost an occurrence nor shown one twice.
        QCOMPARE(test.count("Standup") + test.count("Standup, once") + test.count("Standup, new"),
                 10);

        // This is now the first occurrence of the shortened series, so saving with span true
        // covers that whole series and changes it in place.
        Occurrence first = test.find(kSecondOfJune, "Standup");
        EventDraft whole = test.hub->draft(first);
        whole.location = "Room 1";
        QVERIFY(test.hub->save(whole, first, true));
        QCOMPARE(test.hub->appCalendar(home)->calendar.items()[0].location(), "Room 1");
        // The repetition unchanged, the series keeps its changed occurrence.
        QCOMPARE(test.hub->appCalendar(home)->calendar.items()[0].overrides().size(), 1u);
    }

    // One occurrence deleted, a later one moved and retitled, then the series edited for
    // future events from an earlier week: the deleted one stays deleted, the moved one stays
    // where and what it is, nothing shows twice.
    void aFutureEditKeepsDeletedAndMovedOccurrences_data() {
        QTest::addColumn<bool>("onDevice");
        QTest::newRow("application") << false;
        QTest::newRow("device folder") << true;
    }

    void aFutureEditKeepsDeletedAndMovedOccurrences() {
        QFETCH(bool, onDevice);
        Scratch scratch;
        SavingHub test(scratch);
        QVERIFY(loadTenMondays(scratch, test, onDevice));
        // 16 June is deleted on its own, and 23 June is moved to 10:00 below. Both lie after 9
        // June, from which the later edit splits the series, so both exceptions have to pass over
        // to the new part.
        QVERIFY(test.hub->deleteOccurrence(test.find(kSecondOfJune.adding(14), "Standup"), false));
        const Occurrence fourth = test.find(kSecondOfJune.adding(21), "Standup");
        EventDraft moved = test.hub->draft(fourth);
        moved.title = "Standup (moved)";
        moved.start += 2 * 3600000.0;
        moved.end += 2 * 3600000.0;
        QVERIFY(test.hub->save(moved, fourth, false));

        const Occurrence second = test.find(kSecondOfJune.adding(7), "Standup");
        EventDraft rest = test.hub->draft(second);
        rest.title = "Standup, new";
        QVERIFY(test.hub->save(rest, second, true));
        // 2 June keeps the old title, 23 June its own, and the new one goes to 9 and 30 June and
        // the five Mondays from 7 July: 1 + 1 + 7 = 9, ten less the deleted one.
        QCOMPARE(test.count("Standup"), 1);
        QCOMPARE(test.count("Standup (moved)"), 1);
        QCOMPARE(test.count("Standup, new"), 7);
        QVERIFY(test.hub->occurrences(kSecondOfJune.adding(14)).empty());
        // A single event on this day means that the series does not put its usual 08:00 occurrence
        // beside the moved one.
        QCOMPARE(test.hub->occurrences(kSecondOfJune.adding(21)).size(), 1u);
        QCOMPARE(*test.find(kSecondOfJune.adding(21), "Standup (moved)").start,
                 *fourth.start + 2 * 3600000.0);
    }

    void aFutureEditFromAMovedOccurrenceKeepsTheSeriesTime_data() {
        QTest::addColumn<bool>("onDevice");
        QTest::newRow("application") << false;
        QTest::newRow("device folder") << true;
    }

    // The fourth Monday moved on its own to Tuesday 10:00, then retitled for future events
    // from there: the later Mondays stay at 08:00, the moved one stays on Tuesday.
    void aFutureEditFromAMovedOccurrenceKeepsTheSeriesTime() {
        QFETCH(bool, onDevice);
        Scratch scratch;
        SavingHub test(scratch);
        QVERIFY(loadTenMondays(scratch, test, onDevice));
        const Occurrence fourth = test.find(kSecondOfJune.adding(21), "Standup");
        EventDraft moved = test.hub->draft(fourth);
        // Monday 08:00 plus 26 hours is Tuesday 10:00.
        moved.start += 26 * 3600000.0;
        moved.end += 26 * 3600000.0;
        QVERIFY(test.hub->save(moved, fourth, false));

        const Occurrence shown = test.find(kSecondOfJune.adding(22), "Standup");
        // This draft starts on Tuesday at 10:00, but only its title changes. If its start were
        // taken as the start of the rest of the series, all later weeks would move to Tuesday.
        EventDraft rest = test.hub->draft(shown);
        rest.title = "Standup, new";
        QVERIFY(test.hub->save(rest, shown, true));
        // 2, 9 and 16 June keep the old title; the moved occurrence and the six Mondays after it
        // make seven.
        QCOMPARE(test.count("Standup"), 3);
        QCOMPARE(test.count("Standup, new"), 7);
        QVERIFY(test.hub->occurrences(kSecondOfJune.adding(21)).empty());
        QCOMPARE(*test.find(kSecondOfJune.adding(22), "Standup, new").start, utc(2025, 6, 24, 10));
        // Weeks 4 to 9 are the Mondays from 30 June to 4 August, which must still start at 08:00.
        for (int week = 4; week < 10; ++week) {
            const DayKey monday = kSecondOfJune.adding(7 * week);
            QCOMPARE(*test.find(monday, "Standup, new").start,
                     utc(monday.year(), monday.month(), monday.day(), 8));
        }
    }

    // A series whose future was deleted, edited for future events from an earlier week: the
    // deleted weeks do not come back.
    void aFutureEditKeepsAnEndedSeriesEnded() {
        Scratch scratch;
        // 10:00 in Tokyo is 01:00 UTC, so these occurrences fall on the same Mondays in both
        // zones. The rule itself has no end; the deletion below gives it one.
        CalendarItem weekly =
            timedItem("Yoga", kSecondOfJune, 600, 660, ItemZone::named("Asia/Tokyo"));
        weekly.setRepeat(RepeatSetting::rule(
            RepeatSpec(RepeatSpec::Unit::week, 1, {}, {}, {}, RepeatSpec::End::never(), 2)));
        writeAppCalendar(scratch, "Home", {weekly});
        SavingHub test(scratch);
        test.load();
        // Deleting from 30 June onwards leaves 2, 9, 16 and 23 June.
        QVERIFY(test.hub->deleteOccurrence(test.find(kSecondOfJune.adding(28), "Yoga"), true));
        QCOMPARE(test.count("Yoga"), 4);
        const Occurrence second = test.find(kSecondOfJune.adding(7), "Yoga");
        EventDraft rest = test.hub->draft(second);
        // The editor shows an end before the deleted week, not on it.
        QCOMPARE(rest.repeatSetting.spec()->end, RepeatSpec::End::onDay(kSecondOfJune.adding(27)));
        rest.title = "Yoga, new";
        QVERIFY(test.hub->save(rest, second, true));
        // The split at 9 June shares out the four that were left, 1 + 3. Had the new part taken up
        // the original endless rule, there would be more than three.
        QCOMPARE(test.count("Yoga"), 1);
        QCOMPARE(test.count("Yoga, new"), 3);
    }

    void deletingFromApplicationSeries() {
        Scratch scratch;
        const std::string home = writeAppCalendar(scratch, "Home", {tenMondays()});
        SavingHub test(scratch);
        test.load();
        QVERIFY(test.hub->deleteOccurrence(test.find(kSecondOfJune.adding(7), "Standup"), false));
        QCOMPARE(test.count("Standup"), 9);
        // After 9 June has gone, deleting from 30 June takes away six more, so 2, 16 and 23 June
        // remain: 10 - 1 - 6 = 3.
        QVERIFY(test.hub->deleteOccurrence(test.find(kSecondOfJune.adding(28), "Standup"), true));
        QCOMPARE(test.count("Standup"), 3);
        QVERIFY(test.hub->deleteOccurrence(test.find(kSecondOfJune, "Standup"), true));
        // Deleting from the first occurrence onwards removes the item itself and leaves no series
        // without occurrences in the file.
        QVERIFY(test.hub->appCalendar(home)->calendar.items().empty());
    }

    // A 10-count series moved to the other kind of calendar from its fourth occurrence:
    // three stay, seven move, either way.
    void aCountedSeriesMovedFromItsFourthOccurrence_data() {
        QTest::addColumn<bool>("fromDevice");
        QTest::addColumn<bool>("asTheSeriesIs");
        QTest::newRow("application to device, draft") << false << false;
        QTest::newRow("application to device, series' own rule") << false << true;
        QTest::newRow("device to application, draft") << true << false;
        QTest::newRow("device to application, series' own rule") << true << true;
    }

    void aCountedSeriesMovedFromItsFourthOccurrence() {
        QFETCH(bool, fromDevice);
        QFETCH(bool, asTheSeriesIs);
        Scratch scratch;
        const std::string home = writeAppCalendar(
            scratch, "Home", fromDevice ? std::vector<CalendarItem>{} : std::vector{tenMondays()});
        SavingHub test(scratch);
        if (fromDevice) {
            QVERIFY(writeFile(test.deviceHome + "/series.ics", kDeviceTenMondays));
        }
        test.load();
        const Occurrence fourth = test.find(kSecondOfJune.adding(21), "Standup");
        EventDraft draft = test.hub->draft(fourth);
        if (asTheSeriesIs) {
            // Puts the full count of 10 in place of the 7 left. As this is the series' own rule
            // unchanged, the save must still carry over only seven.
            draft.repeatSetting = test.hub->repeatSetting(fourth);
        }
        // Another calendar in the draft is what turns the save into a move, here into the other
        // kind of store.
        draft.calendarID = fromDevice ? home : "ek:home";
        draft.title = "Moved";
        QVERIFY(test.hub->save(draft, fourth, true));
        // Three plus seven: the old series has been cut short, and the part that moved is not left
        // behind in it as well.
        QCOMPARE(test.count("Standup"), 3);
        QCOMPARE(test.count("Moved"), 7);
        QCOMPARE(test.find(kSecondOfJune.adding(21), "Moved").calendarID, draft.calendarID);
    }

    // The same series changed in place from its fourth occurrence.
    void aCountedSeriesSavedFromItsFourthOccurrence_data() {
        QTest::addColumn<bool>("onDevice");
        QTest::newRow("application") << false;
        QTest::newRow("device") << true;
    }

    void aCountedSeriesSavedFromItsFourthOccurrence() {
        QFETCH(bool, onDevice);
        Scratch scratch;
        SavingHub test(scratch);
        QVERIFY(loadTenMondays(scratch, test, onDevice));
        // The second pass works on what the first one made. The occurrence of 23 June is called
        // "New" by then and is the first of its series, so saving it again must not split
        // anything.
        for (bool asTheSeriesIs : {false, true}) {
            const Occurrence fourth =
                test.find(kSecondOfJune.adding(21), asTheSeriesIs ? "New" : "Standup");
            EventDraft draft = test.hub->draft(fourth);
            if (asTheSeriesIs) {
                // Gives the save the rule of the whole series where the draft counts what is left;
                // the numbers below must not change.
                draft.repeatSetting = test.hub->repeatSetting(fourth);
            }
            draft.title = "New";
            QVERIFY(test.hub->save(draft, fourth, true));
            QCOMPARE(test.count("Standup"), 3);
            QCOMPARE(test.count("New"), 7);
        }
    }

    void allDayDeviceEventsEndAtTheLastSecondOfTheirLastDay() {
        Scratch scratch;
        SavingHub test(scratch);
        test.load();
        // Start and end have times of day, 15:00 and 08:00, which an all-day event has to drop.
        EventDraft draft = timedDraft("ek:home", "Trip", utc(2025, 6, 3, 15), utc(2025, 6, 5, 8));
        draft.isAllDay = true;
        QVERIFY(test.hub->save(draft, std::nullopt, true));
        const Occurrence trip = test.find(DayKey(2025, 6, 3), "Trip");
        QCOMPARE(trip.days.last, DayKey(2025, 6, 5));
        const DeviceEvent event = *test.hub->deviceEvent(trip);
        QCOMPARE(event.startDate, utc(2025, 6, 3));
        // The end is 23:59:59 on 5 June. Midnight after it would already belong to 6 June and
        // could make the trip a day longer.
        QCOMPARE(event.endDate, utc(2025, 6, 5, 23, 59, 59));
    }

    // A rule the user did not change is left as the store has it, and one the editor cannot
    // show survives any save.
    void deviceRulesAreLeftAloneUnlessChanged_data() {
        QTest::addColumn<QByteArray>("rule");
        QTest::newRow("shown, week start kept") << QByteArray("FREQ=WEEKLY;COUNT=10;WKST=SU");
        // 2 June 2025 is the first Monday of its month, so this rule has an occurrence on that day
        // just as the weekly one does.
        QTest::newRow("unsupported") << QByteArray("FREQ=MONTHLY;BYDAY=MO;BYSETPOS=1,2;COUNT=10");
    }

    void deviceRulesAreLeftAloneUnlessChanged() {
        QFETCH(QByteArray, rule);
        Scratch scratch;
        SavingHub test(scratch);
        QVERIFY(writeFile(test.deviceHome + "/series.ics",
                          deviceFile("BEGIN:VEVENT\r\nUID:s@x\r\nSUMMARY:Standup\r\n"
                                     "DTSTART:20250602T080000Z\r\nDTEND:20250602T081500Z\r\n"
                                     "RRULE:" +
                                     rule + "\r\nEND:VEVENT\r\n")));
        test.load();
        const Occurrence first = test.find(kSecondOfJune, "Standup");
        EventDraft draft = test.hub->draft(first);
        // A rule that the editor cannot show must still be reported as some kind of repetition.
        // Read as none, it would look as if the user had removed it.
        QVERIFY(draft.repeatSetting.kind() != RepeatSetting::Kind::none);
        draft.title = "Renamed";
        QVERIFY(test.hub->save(draft, first, true));
        // The rule has to be in the file letter for letter, WKST and BYSETPOS included, although
        // the event was written again with a new title.
        QVERIFY(readAll(test.deviceHome + "/series.ics").contains("RRULE:" + rule + "\r\n"));

        draft = test.hub->draft(test.find(kSecondOfJune, "Renamed"));
        // Choosing no repetition is a change by the user, so in both rows the rule goes from the
        // file.
        draft.repeatSetting = RepeatSetting::none();
        QVERIFY(test.hub->save(draft, test.find(kSecondOfJune, "Renamed"), true));
        QVERIFY(!readAll(test.deviceHome + "/series.ics").contains("RRULE"));
    }

    void deviceColoursFollowTheEventsKey() {
        Scratch scratch;
        SavingHub test(scratch);
        QVERIFY(writeFile(test.deviceHome + "/series.ics", kDeviceTenMondays));
        test.load();
        const Occurrence first = test.find(kSecondOfJune, "Standup");
        test.hub->setColor(EventColor("gold"), first);
        // The colour is stored under the event's UID, not under an occurrence, so the tenth
        // Monday, 63 days on, has it too.
        QCOMPARE(test.find(kSecondOfJune.adding(63), "Standup").color, EventColor("gold"));
        QCOMPARE(test.defaults.textMap("deviceEventColors")->at("series@example.org"), "gold");
        EventDraft draft = test.hub->draft(first);
        draft.color.reset();
        QVERIFY(test.hub->save(draft, first, true));
        // A draft without a colour removes the entry from the hub's map and from the stored one,
        // and leaves no empty value behind.
        QVERIFY(test.hub->deviceEventColors().empty());
        QVERIFY(test.defaults.textMap("deviceEventColors")->empty());
    }

    // The window moved while the editor was open: the occurrence is not loaded any more, yet
    // it is the stored event that is saved, read and deleted, never a new copy.
    void aDeviceOccurrenceOutsideTheWindowIsStillFound() {
        Scratch scratch;
        SavingHub test(scratch);
        QVERIFY(writeFile(test.deviceHome + "/one.ics",
                          deviceFile("BEGIN:VEVENT\r\nUID:one@x\r\nSUMMARY:Meeting\r\n"
                                     "DESCRIPTION:Agenda\r\nATTENDEE:mailto:a@x\r\n"
                                     "DTSTART:20250618T090000Z\r\nDTEND:20250618T100000Z\r\n"
                                     "END:VEVENT\r\n")));
        test.load();
        const Occurrence meeting = test.find(DayKey(2025, 6, 18), "Meeting");
        test.hub->ensureWindow(DayKey(2027, 1, 1));
        // Makes sure that the event really has left the loaded window; otherwise the checks below
        // would not reach the case they are for.
        QVERIFY(!test.hub->deviceEvents().contains(meeting.id));
        // Notes and invitees are not to be had from the loaded events any more, so the hub has to
        // get them by way of the occurrence.
        QCOMPARE(test.hub->notes(meeting), "Agenda");
        QVERIFY(test.hub->hasInvitees(meeting));
        EventDraft draft = test.hub->draft(meeting);
        draft.title = "Meeting edited";
        QVERIFY(test.hub->save(draft, meeting, true));
        // Still one file, so the save changed the stored event and did not add another.
        QCOMPARE(QDir(test.deviceHome).entryList({"*.ics"}).size(), 1);
        QVERIFY(readAll(test.deviceHome + "/one.ics").contains("SUMMARY:Meeting edited"));
        // The occurrence dates from before the edit and still has the old title, yet it has to
        // lead to the same event.
        QVERIFY(test.hub->deleteOccurrence(meeting, true));
        QVERIFY(QDir(test.deviceHome).entryList({"*.ics"}).isEmpty());
    }

    void aFailedDeviceSaveSaysWhy() {
        Scratch scratch;
        Defaults defaults(scratch.defaultsFile());
        defaults.setBool("usesDeviceCalendars", true);
        FakeDeviceStore device;
        device.calendarList = {fakeCalendar("work", "Work")};
        EventHub hub(defaults, scratch.dataFolder(), Calendar(), device);
        hub.loadAppCalendars();
        hub.ensureWindow(DayKey(2025, 6, 18));
        // The failure is switched on after the window is loaded, so that it meets the save alone.
        device.failSaves = true;
        const int reloads = hub.reloadCount();
        const EventResult<> refused =
            hub.save(timedDraft("ek:work", "X", utc(2025, 6, 18, 9), utc(2025, 6, 18, 10)),
                     std::nullopt, true);
        QCOMPARE(refused.error(), EventFailure::deviceStore(device.saveFailure));
        QCOMPARE(hub.lastFailure(), refused.error());
        // Nothing was stored, so there is nothing to load again.
        QCOMPARE(hub.reloadCount(), reloads);
        // A calendar that is gone, or a name no store owns, is no failure to tell.
        for (const char* calendarID : {"ek:gone", "work"}) {
            const EventResult<> nowhere =
                hub.save(timedDraft(calendarID, "X", 0, 0), std::nullopt, true);
            QCOMPARE(nowhere.error(), EventFailure::gone());
        }
        QVERIFY(!hub.lastFailure());
    }

    // Whatever the device's store says stopped it reaches the caller and the last failure as
    // that kind, and nothing is reloaded.
    void eachOperationReportsTheStoresKind_data() {
        using Kind = DeviceStoreError::Kind;
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("kind");
        // Each operation has a kind of its own, so an error replaced by a general one on the way
        // would show. The kind travels as an int, which needs no declared meta type.
        QTest::newRow("adding") << "add" << int(Kind::serviceSilent);
        QTest::newRow("saving an edit") << "save" << int(Kind::calendarReadOnly);
        QTest::newRow("deleting") << "delete" << int(Kind::eventGone);
        QTest::newRow("importing") << "import" << int(Kind::serviceSilentWhileSaving);
    }

    void eachOperationReportsTheStoresKind() {
        QFETCH(QString, operation);
        QFETCH(int, kind);
        const DeviceStoreError refusal{DeviceStoreError::Kind(kind)};
        Scratch scratch;
        Defaults defaults(scratch.defaultsFile());
        defaults.setBool("usesDeviceCalendars", true);
        FakeDeviceStore device;
        device.calendarList = {fakeCalendar("work", "Work")};
        DeviceEvent briefing;
        briefing.calendarItemIdentifier = "work/briefing";
        briefing.calendarIdentifier = "work";
        briefing.title = "Briefing";
        briefing.startDate = utc(2025, 6, 18, 9);
        briefing.endDate = utc(2025, 6, 18, 10);
        device.stored = {briefing};
        // Saving, removing and committing all fail with the same error, so the check does not
        // depend on which of these steps an operation reaches first.
        device.saveFailure = device.removalFailure = device.commitFailure = refusal;
        EventHub hub(defaults, scratch.dataFolder(), Calendar(), device);
        hub.loadAppCalendars();
        hub.ensureWindow(DayKey(2025, 6, 18));
        QCOMPARE(hub.occurrences(DayKey(2025, 6, 18)).size(), 1u);
        const Occurrence shown = hub.occurrences(DayKey(2025, 6, 18)).front();
        // The import is read in while the store still works; performImport then writes what was
        // read, and that is the step to be refused.
        QVERIFY(hub.preparseImport("more.ics",
                                   "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a@x\r\n"
                                   "DTSTART:20250620T090000Z\r\nEND:VEVENT\r\n"
                                   "END:VCALENDAR\r\n"));
        device.failSaves = device.failRemovals = device.failCommit = true;
        const int reloads = hub.reloadCount();

        EventFailure failure;
        if (operation == "add") {
            EventDraft draft =
                timedDraft("ek:work", "New", utc(2025, 6, 18, 11), utc(2025, 6, 18, 12));
            failure = hub.add(draft).error();
        } else if (operation == "save") {
            EventDraft draft = hub.draft(shown);
            draft.title = "Briefing, edited";
            failure = hub.save(draft, shown, true).error();
        } else if (operation == "delete") {
            failure = hub.deleteOccurrence(shown, true).error();
        } else {
            failure = hub.performImport(ImportDestination::deviceCalendar("ek:work")).error();
        }
        QCOMPARE(failure, EventFailure::deviceStore(refusal));
        QCOMPARE(hub.lastFailure(), failure);
        QCOMPARE(hub.reloadCount(), reloads);
        // The store still holds the one event it started with, unedited, and nothing new beside
        // it.
        QCOMPARE(device.stored, std::vector<DeviceEvent>{briefing});
    }

    void aMissingDeviceEventIsDeletedWithoutComplaint() {
        Scratch scratch;
        SavingHub test(scratch);
        test.load();
        // Built by hand, as no lookup could return an event that the store does not have.
        Occurrence gone;
        gone.id = "ek|home/gone.ics|1750237200";
        gone.itemID = "home/gone.ics";
        gone.calendarID = "ek:home";
        // The aim of a deletion is that the event is not there, so one that is already missing
        // counts as success and sets no failure.
        QVERIFY(test.hub->deleteOccurrence(gone, true));
        QVERIFY(!test.hub->lastFailure());
        QVERIFY(!test.hub->hasInvitees(gone));
    }
};

DAYBROOK_GUILESS_TEST(EventHubSavingTest)
#include "EventHubSavingTest.moc"
