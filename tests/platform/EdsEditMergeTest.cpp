#include <QtTest>

#include "Defaults.h"
#include "DeviceEventTexts.h"
#include "EdsCalendarStore.h"
#include "EdsTestService.h"
#include "TestRegistration.h"
#include "TestSupport.h"
#include "events/EventHub.h"

using namespace daybrook;
using daybrook::testing::EdsTestService;
using daybrook::testing::eventText;
using daybrook::testing::utc;

// An edit saved while a second client of the desktop's calendar service changed or deleted
// the event: the save keeps the other client's change, and asks when both changed the same
// part or the event is gone.

namespace {

const DayKey kReviewDay(2025, 6, 10);
const QByteArray kOtherLines = "CATEGORIES:Work\r\nX-SYNC-TAG:abc\r\n";

QByteArray review(const QByteArray& summary, const QByteArray& more) {
    return eventText("review@x", summary, "20250610T090000Z", "20250610T100000Z",
                     more + kOtherLines);
}

// The event service over the desktop's calendars, with preferences and a data folder of its
// own, showing the day of the review.
struct ClientHub {
    ClientHub() : defaults(scratch.defaultsFile()) {
        defaults.setBool("usesDeviceCalendars", true);
        hub = std::make_unique<EventHub>(defaults, scratch.dataFolder(), Calendar(), store);
        hub->loadAppCalendars();
        hub->ensureWindow(kReviewDay);
    }
    std::optional<Occurrence> shown(const std::string& title) const {
        for (const Occurrence& occurrence : hub->occurrences(kReviewDay)) {
            if (occurrence.title == title) {
                return occurrence;
            }
        }
        return std::nullopt;
    }
    EventEdit edit(const std::string& title) const {
        EventEdit made;
        made.occurrence = *shown(title);
        made.base = hub->draft(made.occurrence);
        made.mine = made.base;
        made.snapshot = hub->snapshot(made.occurrence);
        return made;
    }

    daybrook::testing::Scratch scratch;
    Defaults defaults;
    EdsCalendarStore store;
    std::unique_ptr<EventHub> hub;
};

}  // namespace

class EdsEditMergeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EdsTestService> service_;
    std::string home_;

private Q_SLOTS:
    void initTestCase() {
        if (const auto missing = EdsTestService::missingPrograms()) {
            QSKIP(qPrintable(*missing));
        }
        service_ = std::make_unique<EdsTestService>();
        QVERIFY2(service_->isRunning(), "the private session bus did not start");
    }

    void init() {
        QLocale::setDefault(QLocale("en_US"));
        home_ = service_->addCalendar("Home");
        QVERIFY(!home_.empty());
        QVERIFY(service_->putEvent(home_, review("Review", "LOCATION:Room 1\r\n")));
    }

    void cleanup() { service_->removeCalendars(); }

    // The second client writes the review anew.
    bool changeElsewhere(const QByteArray& text) {
        return service_->removeEvent(home_, "review@x") && service_->putEvent(home_, text);
    }

    // The other client sets the location and a description while the editor is open; the
    // window shows them, and the user's new title saves beside them.
    void aSaveKeepsTheOtherClientsChange() {
        ClientHub test;
        QTRY_VERIFY(test.shown("Review"));
        EventEdit edit = test.edit("Review");
        QVERIFY(
            changeElsewhere(review("Review", "LOCATION:Room 9\r\nDESCRIPTION:Bring slides\r\n")));
        QTRY_COMPARE(test.shown("Review").value_or(Occurrence()).location, "Room 9");

        edit.mine.title = "Quarterly review";
        QVERIFY(test.hub->saveEdit(edit, EditChoice::merge).ok());
        const QByteArray stored = service_->storedText(home_, "review@x");
        QVERIFY2(stored.contains("SUMMARY:Quarterly review"), stored.constData());
        QVERIFY2(stored.contains("LOCATION:Room 9"), stored.constData());
        QVERIFY2(stored.contains("DESCRIPTION:Bring slides"), stored.constData());
        QVERIFY2(stored.contains(kOtherLines), stored.constData());
    }

    // The other client moved the review 90 days on and set its location: the save finds it
    // there by its UID and asks nothing.
    void anEventMovedFarIsFoundThere() {
        ClientHub test;
        QTRY_VERIFY(test.shown("Review"));
        EventEdit edit = test.edit("Review");
        QVERIFY(
            changeElsewhere(eventText("review@x", "Review", "20250908T090000Z", "20250908T100000Z",
                                      "LOCATION:Room 9\r\n" + kOtherLines)));
        edit.mine.title = "Quarterly review";

        QCOMPARE(test.hub->saveEdit(edit, EditChoice::merge).kind, EditOutcome::Kind::saved);
        const QByteArray stored = service_->storedText(home_, "review@x");
        QVERIFY2(stored.contains("SUMMARY:Quarterly review"), stored.constData());
        QVERIFY2(stored.contains("LOCATION:Room 9"), stored.constData());
        QVERIFY2(stored.contains("DTSTART:20250908T090000Z"), stored.constData());
        QVERIFY2(stored.contains(kOtherLines), stored.constData());
    }

    // Both changed the title: nothing is written until the user chooses; Keep Theirs keeps
    // the other client's title and saves the user's other change.
    void aConflictAsks() {
        ClientHub test;
        QTRY_VERIFY(test.shown("Review"));
        EventEdit edit = test.edit("Review");
        QVERIFY(changeElsewhere(review("Board review", "LOCATION:Room 1\r\n")));
        edit.mine.title = "Quarterly review";
        edit.mine.notes = "Mine";

        QCOMPARE(test.hub->saveEdit(edit, EditChoice::merge).kind,
                 EditOutcome::Kind::changedElsewhere);
        QVERIFY(service_->storedText(home_, "review@x").contains("SUMMARY:Board review"));
        QVERIFY(test.hub->saveEdit(edit, EditChoice::keepTheirs).ok());
        const QByteArray stored = service_->storedText(home_, "review@x");
        QVERIFY2(stored.contains("SUMMARY:Board review"), stored.constData());
        QVERIFY2(stored.contains("DESCRIPTION:Mine"), stored.constData());
        QVERIFY2(stored.contains(kOtherLines), stored.constData());
    }

    // Deleted by the other client: nothing comes back unasked; Save as New makes the user's
    // version under a new UID, with what the event had (its category and unknown property).
    void aDeletedEventAsks() {
        ClientHub test;
        QTRY_VERIFY(test.shown("Review"));
        EventEdit edit = test.edit("Review");
        QVERIFY(service_->removeEvent(home_, "review@x"));
        edit.mine.title = "Quarterly review";

        QCOMPARE(test.hub->saveEdit(edit, EditChoice::merge).kind,
                 EditOutcome::Kind::deletedElsewhere);
        QVERIFY(service_->calendarText(home_).value_or("").find("BEGIN:VEVENT") ==
                std::string::npos);
        QVERIFY(test.hub->saveEdit(edit, EditChoice::saveAsNew).ok());
        const std::string text = service_->calendarText(home_).value_or("");
        QVERIFY2(text.find("SUMMARY:Quarterly review") != std::string::npos, text.c_str());
        QVERIFY2(text.find("LOCATION:Room 1") != std::string::npos, text.c_str());
        QVERIFY2(text.find("review@x") == std::string::npos, text.c_str());
        QVERIFY2(text.find(kOtherLines.toStdString()) != std::string::npos, text.c_str());
        QTRY_VERIFY(test.shown("Quarterly review"));
    }

    // A daily series of five from 9 June without 11 June, its 13 June retitled, deleted by the
    // other client while "this and all future events" from 10 June is open: Save as New brings
    // back the four days left from 10 June, with the deleted day and the retitled one.
    void laterEventsComeBackWithWhatWasLeft() {
        QVERIFY(service_->putEvent(
            home_,
            eventText("standup@x", "Standup", "20250609T080000Z", "20250609T081500Z",
                      "RRULE:FREQ=DAILY;COUNT=5\r\nEXDATE:20250611T080000Z\r\n" + kOtherLines) +
                eventText("standup@x", "Last standup", "20250613T080000Z", "20250613T081500Z",
                          "RECURRENCE-ID:20250613T080000Z\r\n")));
        ClientHub test;
        QTRY_VERIFY(test.shown("Standup"));
        EventEdit edit = test.edit("Standup");
        edit.span = true;
        QVERIFY(service_->removeEvent(home_, "standup@x"));
        edit.mine.title = "Standup from Tuesday";

        QCOMPARE(test.hub->saveEdit(edit, EditChoice::merge).kind,
                 EditOutcome::Kind::deletedElsewhere);
        QVERIFY(test.hub->saveEdit(edit, EditChoice::saveAsNew).ok());
        const std::string text = service_->calendarText(home_).value_or("");
        for (const char* kept :
             {"SUMMARY:Standup from Tuesday", "DTSTART:20250610T080000Z", "COUNT=4",
              "EXDATE:20250611T080000Z", "RECURRENCE-ID:20250613T080000Z", "SUMMARY:Last standup",
              "CATEGORIES:Work", "X-SYNC-TAG:abc"}) {
            QVERIFY2(text.find(kept) != std::string::npos, text.c_str());
        }
        QVERIFY2(text.find("standup@x") == std::string::npos, text.c_str());
    }

    // A changed occurrence with a category and a property of its own, deleted by the other
    // client with its series: Save as New of that occurrence alone keeps what it had.
    void aChangedOccurrenceComesBackWithWhatItHad() {
        QVERIFY(service_->putEvent(
            home_, eventText("standup@x", "Standup", "20250609T080000Z", "20250609T081500Z",
                             "RRULE:FREQ=DAILY;COUNT=3\r\n") +
                       eventText("standup@x", "Standup", "20250610T090000Z", "20250610T091500Z",
                                 "RECURRENCE-ID:20250610T080000Z\r\nCATEGORIES:Private\r\n"
                                 "X-ROOM-TAG:7\r\n")));
        ClientHub test;
        QTRY_VERIFY(test.shown("Standup"));
        EventEdit edit = test.edit("Standup");
        edit.span = false;
        QVERIFY(service_->removeEvent(home_, "standup@x"));
        edit.mine.title = "Standup alone";

        QCOMPARE(test.hub->saveEdit(edit, EditChoice::merge).kind,
                 EditOutcome::Kind::deletedElsewhere);
        QVERIFY(test.hub->saveEdit(edit, EditChoice::saveAsNew).ok());
        const std::string text = service_->calendarText(home_).value_or("");
        for (const char* kept : {"SUMMARY:Standup alone", "CATEGORIES:Private", "X-ROOM-TAG:7",
                                 "DTSTART:20250610T090000Z"}) {
            QVERIFY2(text.find(kept) != std::string::npos, text.c_str());
        }
        for (const char* gone : {"standup@x", "RECURRENCE-ID", "RRULE"}) {
            QVERIFY2(text.find(gone) == std::string::npos, text.c_str());
        }
    }
};

DAYBROOK_GUILESS_TEST(EdsEditMergeTest)
#include "EdsEditMergeTest.moc"
