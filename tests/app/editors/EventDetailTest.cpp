/*
 * Checks the page that shows one event's details against a real application model built on a
 * scratch data folder and a fake device store. A fixture writes the calendar data first, builds
 * the model on it, and then hands out a detail model wired to the parts of that application model.
 * The tests read the page's texts, act through it, and look for the effect in the shared model, or
 * change the shared model and expect the page to follow. Each test builds its own fixture, so no
 * state passes from one to the next.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include "EventHubTestSupport.h"
#include "FakeDeviceStore.h"
#include "TestRegistration.h"
#include "editors/EventDetailModel.h"
#include "model/AppModel.h"

using namespace daybrook;
using namespace daybrook::testing;

namespace {

// The item identifier is derived from the title ("Review" becomes "Review-item"), so two events
// made here need different titles to count as different items. The time is fixed at 11:00 to 12:00
// UTC.
DeviceEvent deviceEventOfJune18(const std::string& calendar, const std::string& title,
                                bool attendees) {
    DeviceEvent event;
    event.calendarItemIdentifier = title + "-item";
    event.calendarIdentifier = calendar;
    event.title = title;
    event.startDate = utc(2025, 6, 18, 11);
    event.endDate = utc(2025, 6, 18, 12);
    event.hasAttendees = attendees;
    return event;
}

// An application model on 18 June 2025 (UTC) with the application calendar "Home", a
// writable device calendar "Work" and a read-only one "Shared".
struct Showing {
    // The order matters: the calendar file, the defaults and the store's contents are all in place
    // before the model is built, so the tests need no reload to see them.
    Showing() {
        // Times are minutes from midnight, so 14 * 60 is 14:00.
        CalendarItem weekly = timedItem("Weekly", kToday, 14 * 60, 15 * 60);
        weekly.setRepeat(RepeatSetting::rule(weeklyFor(5)));
        // The second day of an all-day time is its last day, not the day after: 18 to 20 June
        // covers three days, which the "Trip" row below expects as "Wed, Jun 18 → Fri, Jun 20".
        CalendarItem trip("Trip", ItemTime::allDay(kToday, DayKey(2025, 6, 20)), "Lisbon",
                          "Pack the charger", std::nullopt, utc(2025, 1, 1));
        homeID = writeAppCalendar(scratch, "Home",
                                  {timedItem("Standup", kToday, 10 * 60, 11 * 60 + 30),
                                   timedItem("", kToday, 18 * 60, 19 * 60), trip, weekly});
        auto test = makePlatform(scratch, utc(2025, 6, 18, 9));
        test.defaults->setBool("usesDeviceCalendars", true);
        test.defaults->setBool("deviceCalendarAccessGranted", true);
        auto fake = std::make_unique<FakeDeviceStore>();
        fake->calendarList = {fakeCalendar("work", "Work"),
                              fakeCalendar("shared", "Shared", DeviceCalendarType::local, false)};
        fake->stored = {deviceEventOfJune18("work", "Review", true),
                        deviceEventOfJune18("shared", "Briefing", false)};
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. From
        // then on the store belongs to the platform handed to the model.
        device = fake.get();
        test.platform.deviceStore = std::move(fake);
        model = std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
    }
    // Finds the event by title because the tests don't know occurrence IDs. The ID is set last,
    // when the page has all its sources. A title that isn't on 18 June leaves the ID unset.
    std::unique_ptr<EventDetailModel> show(const std::string& title) {
        auto detail = std::make_unique<EventDetailModel>();
        detail->setEvents(model->events());
        detail->setDays(model->days());
        detail->setTexts(model->texts());
        detail->setSelection(model->selection());
        detail->setPlaces(model->places());
        detail->setPreferences(model->preferences());
        detail->setPanel(model->panel());
        detail->setCopyTexts(model->copyTexts());
        for (const Occurrence& occurrence : model->events()->occurrences(kToday)) {
            if (occurrence.title == title) {
                detail->setOccurrenceID(QString::fromStdString(occurrence.id));
            }
        }
        return detail;
    }

    // Members are destroyed in reverse order, so the folder declared here outlives the model that
    // works in it.
    Scratch scratch;
    std::string homeID;
    // Doesn't own the store; use it only while the model lives.
    FakeDeviceStore* device = nullptr;
    std::unique_ptr<AppModel> model;
};

}  // namespace

class EventDetailTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before each test row. The expected texts are spelled out in American
    // English, so they must not depend on the machine's locale.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    // "event" is the stored title to look up and "title" the one the page should show. They differ
    // for the untitled event, which is found by "" but shown as "New Event".
    void texts_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("hasTime");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("notes");
        QTest::newRow("one timed day") << "Standup"
                                       << "Standup"
                                       << "Wed, Jun 18" << true << ""
                                       << ""
                                       << "";
        QTest::newRow("three all-day days") << "Trip"
                                            << "Trip"
                                            << "Wed, Jun 18 \u2192 Fri, Jun 20" << false << ""
                                            << "Lisbon"
                                            << "Pack the charger";
        QTest::newRow("empty title") << ""
                                     << "New Event"
                                     << "Wed, Jun 18" << true << ""
                                     << ""
                                     << "";
        QTest::newRow("repeating") << "Weekly"
                                   << "Weekly"
                                   << "Wed, Jun 18" << true << "Every Week \u00B7 5 times"
                                   << ""
                                   << "";
    }
    void texts() {
        QFETCH(QString, event);
        Showing test;
        auto detail = test.show(event.toStdString());
        QVERIFY(detail->found());
        QTEST(detail->title(), "title");
        QTEST(detail->dateText(), "date");
        // Checks just whether there is a time text, as the all-day trip must have none; the
        // wording isn't compared here.
        QTEST(!detail->timeText().isEmpty(), "hasTime");
        QTEST(detail->repeatText(), "repeat");
        QTEST(detail->location(), "location");
        QTEST(detail->notes(), "notes");
        QCOMPARE(detail->calendarName(), QStringLiteral("Home"));
    }

    void notesAndChanges_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("changeable");
        QTest::addColumn<QString>("note");
        QTest::newRow("application event") << "Standup" << true << "";
        QTest::newRow("invitees in a writable calendar")
            << "Review" << false << "This event has invitees. Change it in the Calendar app.";
        QTest::newRow("read-only calendar") << "Briefing" << false << "This calendar is read-only.";
    }
    // Besides the texts, this asks for a deletion on each event. The request may become pending in
    // the event hub only where the page calls the event changeable.
    void notesAndChanges() {
        QFETCH(QString, event);
        Showing test;
        auto detail = test.show(event.toStdString());
        QTEST(detail->isChangeable(), "changeable");
        QTEST(detail->noteText(), "note");
        QCOMPARE(detail->swatches().isEmpty(), !detail->hasCalendar());
        detail->requestDelete();
        QFETCH(bool, changeable);
        QCOMPARE(test.model->events()->pendingDeletion().has_value(), changeable);
    }

    // Standup runs from 10:00 to 11:30 UTC. Tokyo is nine hours ahead, so its row reads 7:00 to
    // 8:30 PM, still on 18 June and therefore without a date.
    void zoneTimes() {
        Showing test;
        auto detail = test.show("Standup");
        QVERIFY(detail->zoneRows().isEmpty());
        // The settings change after the page was made, so the rows must come from the current
        // preferences and places rather than from a copy taken at the start.
        test.model->preferences()->setShowsTimeZones(true);
        test.model->places()->setZoneList(ZoneList({"UTC", "Asia/Tokyo", "America/New_York"}));
        const QVariantList rows = detail->zoneRows();
        // Three zones give two rows: the model runs in UTC, and that zone gets no row of its own.
        QCOMPARE(rows.size(), 2);
        const QVariantMap tokyo = rows[0].toMap();
        QCOMPARE(tokyo.value("name").toString(), QStringLiteral("Tokyo"));
        QVERIFY(tokyo.value("date").toString().isEmpty());
        QCOMPARE(tokyo.value("time").toString(),
                 QStringLiteral("7:00\u202FPM \u2013 8:30\u202FPM"));
        // The untitled event starts at 18:00 UTC, which is 3:00 on 19 June in Tokyo, so this row
        // has to name its date.
        auto evening = test.show("");
        const QVariantMap nextDay = evening->zoneRows()[0].toMap();
        QVERIFY(!nextDay.value("date").toString().isEmpty());
        QVERIFY(test.show("Trip")->zoneRows().isEmpty());
    }

    void flagColourDuplicateCopy() {
        Showing test;
        auto detail = test.show("Standup");
        detail->toggleFlag();
        QVERIFY(detail->isFlagged());
        // The flag belongs to the day, not the event: it is found in the selection under 18 June.
        QVERIFY(test.model->selection()->flags().contains(kToday));
        detail->toggleFlag();
        QVERIFY(!detail->isFlagged());

        detail->chooseColor("orchid");
        QCOMPARE(detail->occurrence()->color->name(), "orchid");
        // An empty colour name takes the event's own colour away.
        detail->chooseColor("");
        QVERIFY(!detail->occurrence()->color.has_value());

        detail->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Standup Wed, Jun 18 ") +
                     test.model->texts()->timeText(*detail->occurrence(), kToday));

        // A target left over from earlier must not slip into the new duplication: the page drops
        // it and opens the panel where the days are chosen.
        test.model->panel()->setDuplicateTargets({DayKey(2025, 6, 30)});
        detail->duplicate();
        QVERIFY(test.model->panel()->duplicateTargets().empty());
        QCOMPARE(test.model->panel()->editorPage().kind, QStringLiteral("duplicateDates"));
    }

    void aDeletedOccurrenceIsNoLongerFound() {
        Showing test;
        auto detail = test.show("Standup");
        // The page keeps its occurrence ID through the deletion; what changes is that the ID no
        // longer leads to an event.
        QVERIFY(test.model->events()->deleteOccurrence(*detail->occurrence(), true));
        QVERIFY(!detail->found());
        QCOMPARE(detail->missingText(), QStringLiteral("This event is no longer in the calendar."));
    }

    // A device event whose calendar service doesn't answer is out of reach, not gone: the page
    // says so, a deletion fails with that reason rather than passing for done, and the event
    // shows again once the service answers.
    void anEventOutOfReachIsNotGone() {
        Showing test;
        auto detail = test.show("Review");
        QVERIFY(detail->found());
        // A copy, because the page has no occurrence to offer after the reload, and the deletion
        // below still needs one.
        const Occurrence review = *detail->occurrence();
        const std::vector<DeviceEvent> kept = std::exchange(test.device->stored, {});
        // The note is what tells an unreachable calendar from an empty one. Without it, the
        // emptied store would look as if the event had been deleted.
        test.device->storeNotes = {DeviceStoreNote{
            DeviceStoreNote::Kind::storeUnavailable, DeviceStoreError::Kind::serviceSilent, {}, 0}};
        // Assigning the fake's fields tells nobody, so the hub has to be made to read the store
        // again, here and after the events are put back.
        test.model->events()->reload();
        QVERIFY(!detail->found());
        QCOMPARE(
            detail->missingText(),
            QStringLiteral("This event can’t be shown now: the calendar service doesn’t answer."));

        QVERIFY(!test.model->events()->deleteOccurrence(review, false));
        QCOMPARE(test.model->events()->lastErrorText(),
                 QStringLiteral("The calendar service doesn’t answer, so nothing was changed."));

        test.device->stored = kept;
        test.device->storeNotes.clear();
        test.model->events()->reload();
        QVERIFY(detail->found());
    }
};

DAYBROOK_TEST(EventDetailTest)
#include "EventDetailTest.moc"
