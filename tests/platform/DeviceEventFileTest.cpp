/*
 * Reads the same calendar bytes two ways, as a DeviceEventFile and as an EventCalendar tree
 * expanded by expandDeviceEvents, and requires equal answers from both. The data rows supply the
 * texts and say whether the file is expected to keep events only: true for single events or no
 * event, false once a series or a changed occurrence is present. The bounds in kSpans are tuned to
 * the dates in the rows, so moving an event's time means checking them again. The other tests
 * cover bytes that do not parse, and the identifier and zone that an answer is tied to.
 */
#include <QtTest>

#include "DeviceEventExpansion.h"
#include "DeviceEventFile.h"
#include "TestSupport.h"
#include "TestRegistration.h"

using namespace daybrook;
using daybrook::testing::utc;

namespace {

// `events` must be whole components, the last one ended by CR LF, because END:VCALENDAR is
// appended straight after it. An empty string gives a calendar without components, which the "no
// event" row uses.
std::string fileText(const std::string& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + events +
           "END:VCALENDAR\r\n";
}

// The zone is dereferenced unchecked, so the zone database must know Europe/Berlin. A zone apart
// from UTC makes a wrong reading of floating times show: noon on 10 June is 10:00 UTC here.
Calendar berlin() {
    return Calendar(*Zone::named("Europe/Berlin"));
}

struct Span {
    Instant start;
    Instant end;
};

// Spans that hold a whole file, cut a three-day event in its middle, end exactly where an
// event starts, lie before every event, and last one second from an event's start.
const Span kSpans[] = {
    {utc(2025, 5, 1), utc(2025, 8, 1)},
    {utc(2025, 6, 13, 12), utc(2025, 6, 13, 13)},
    {utc(2025, 6, 1), utc(2025, 6, 10, 7)},
    {utc(2024, 1, 1), utc(2024, 2, 1)},
    {utc(2025, 6, 10, 7), utc(2025, 6, 10, 7, 0, 1)},
};

}  // namespace

// A device event file kept as its events alone must answer every span and every lookup as
// the file's tree did.
class DeviceEventFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answersAsTheFileTreeDoes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("eventsOnly");
        // 09:00 in Paris on 10 June is 07:00 UTC, the very instant at which the third span ends
        // and the fifth begins.
        QTest::newRow("timed in another zone")
            << QByteArray(fileText("BEGIN:VEVENT\r\nUID:paris\r\nSUMMARY:Meeting\r\n"
                                       "LOCATION:Office\r\nDESCRIPTION:Slides\r\n"
                                       "ATTENDEE:mailto:a@example.org\r\n"
                                       "DTSTART;TZID=Europe/Paris:20250610T090000\r\n"
                                       "DTEND;TZID=Europe/Paris:20250610T100000\r\n"
                                       "END:VEVENT\r\n")
                              .c_str())
            << true;
        // DTEND is exclusive, so the trip covers 12, 13 and 14 June, and the one-hour span at noon
        // on 13 June falls inside it.
        QTest::newRow("all-day over three days")
            << QByteArray(fileText("BEGIN:VEVENT\r\nUID:trip\r\nSUMMARY:Trip\r\n"
                                       "DTSTART;VALUE=DATE:20250612\r\n"
                                       "DTEND;VALUE=DATE:20250615\r\nEND:VEVENT\r\n")
                              .c_str())
            << true;
        QTest::newRow("floating")
            << QByteArray(fileText("BEGIN:VEVENT\r\nUID:float\r\nSUMMARY:Lunch\r\n"
                                       "DTSTART:20250610T120000\r\nDTEND:20250610T130000\r\n"
                                       "END:VEVENT\r\n")
                              .c_str())
            << true;
        // The second event has no DTEND and lies in December, outside all the spans, so a file
        // that returned its events without looking at the span would fail here.
        QTest::newRow("two events of their own UIDs")
            << QByteArray(fileText("BEGIN:VEVENT\r\nUID:first\r\nSUMMARY:First\r\n"
                                       "DTSTART:20250610T070000Z\r\nDTEND:20250610T080000Z\r\n"
                                       "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:second\r\n"
                                       "SUMMARY:Second\r\nDTSTART:20251224T070000Z\r\n"
                                       "END:VEVENT\r\n")
                              .c_str())
            << true;
        QTest::newRow("no event") << QByteArray(fileText("").c_str()) << true;
        // The occurrence of 9 June is moved to 07:00 UTC on 10 June, again the edge of two spans.
        // With 16 June excluded, five of the six remain: 2, 10, 23 and 30 June and 7 July.
        QTest::newRow("series with a changed and a removed occurrence")
            << QByteArray(fileText("BEGIN:VEVENT\r\nUID:weekly\r\nSUMMARY:Standup\r\n"
                                       "DTSTART:20250602T070000Z\r\nDTEND:20250602T071500Z\r\n"
                                       "RRULE:FREQ=WEEKLY;COUNT=6\r\n"
                                       "EXDATE:20250616T070000Z\r\nEND:VEVENT\r\n"
                                       "BEGIN:VEVENT\r\nUID:weekly\r\n"
                                       "RECURRENCE-ID:20250609T070000Z\r\n"
                                       "SUMMARY:Moved\r\nDTSTART:20250610T070000Z\r\n"
                                       "DTEND:20250610T071500Z\r\nEND:VEVENT\r\n")
                              .c_str())
            << false;
        // A changed occurrence may stand anywhere, so its event is no single one.
        QTest::newRow("single event with a changed occurrence far away")
            << QByteArray(fileText("BEGIN:VEVENT\r\nUID:once\r\nSUMMARY:Once\r\n"
                                       "DTSTART:20250610T070000Z\r\nEND:VEVENT\r\n"
                                       "BEGIN:VEVENT\r\nUID:once\r\n"
                                       "RECURRENCE-ID:20250610T070000Z\r\nSUMMARY:Later\r\n"
                                       "DTSTART:20260110T070000Z\r\nEND:VEVENT\r\n")
                              .c_str())
            << false;
    }

    void answersAsTheFileTreeDoes() {
        QFETCH(QByteArray, text);
        QFETCH(bool, eventsOnly);
        const Calendar local = berlin();
        const std::string bytes = text.toStdString();
        // The result of read is dereferenced at once, so each row's text has to parse, the one
        // without events included. The tree is held by value and outlives the temporary it came
        // from.
        const EventCalendar tree = *EventCalendar::read(bytes, "device").calendar();
        DeviceEventFile file = DeviceEventFile::read(bytes, "home", "home/a.ics", local);
        QVERIFY(file.isReadable());
        QCOMPARE(file.keepsEventsOnly(), eventsOnly);
        // Each span twice: the second answer of a tree comes from what it kept.
        for (int round = 0; round < 2; ++round) {
            for (const Span& span : kSpans) {
                const std::vector<DeviceEvent> expected =
                    expandDeviceEvents(tree, "home", "home/a.ics", span.start, span.end, local);
                std::vector<DeviceEvent> found;
                file.appendEvents(span.start, span.end, local, found);
                QVERIFY(found == expected);
                for (const DeviceEvent& event : expected) {
                    // Instants count milliseconds, so the lookup is asked 0.4 seconds after the
                    // start and must still find the event. Finding nothing compares unequal and
                    // fails too.
                    QVERIFY(file.event(event.calendarItemIdentifier, event.startDate + 400,
                                       local) == event);
                }
            }
        }
        // The identifier is the file's own, but no row has an event in 2030: a matching identifier
        // alone must not give an answer.
        QVERIFY(!file.event("home/a.ics", utc(2030, 1, 1), local));
    }

    void unreadableBytesAnswerNothing() {
        const Calendar local = berlin();
        // The VEVENT is closed by END:VCALENDAR, so the components do not nest and the text cannot
        // be read.
        DeviceEventFile file =
            DeviceEventFile::read("BEGIN:VEVENT\r\nEND:VCALENDAR\r\n", "home", "home/a.ics", local);
        QVERIFY(!file.isReadable());
        std::vector<DeviceEvent> found;
        // Asking an unreadable file is allowed: even a span of forty years must leave the list as
        // it was.
        file.appendEvents(utc(2000, 1, 1), utc(2040, 1, 1), local, found);
        QVERIFY(found.empty());
    }

    // All-day and floating times are read in the local zone, and the identifiers name the
    // file: kept events are good only for what they were read for.
    void answersOnlyForItsIdentifiersAndZone() {
        const DeviceEventFile file = DeviceEventFile::read(
            fileText("BEGIN:VEVENT\r\nUID:trip\r\nDTSTART;VALUE=DATE:20250612\r\n"
                         "END:VEVENT\r\n"),
            "home", "home/a.ics", berlin());
        QVERIFY(file.answersFor("home/a.ics", *Zone::named("Europe/Berlin")));
        QVERIFY(!file.answersFor("home/a.ics", *Zone::named("Asia/Tokyo")));
        QVERIFY(!file.answersFor("work/a.ics", *Zone::named("Europe/Berlin")));
    }
};

DAYBROOK_GUILESS_TEST(DeviceEventFileTest)
#include "DeviceEventFileTest.moc"
