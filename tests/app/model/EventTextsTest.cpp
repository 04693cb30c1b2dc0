/*
 * Checks the texts shown and copied for event occurrences, the row data built from them, and what
 * a click on an event does to the panel. Most tests build an occurrence by hand with timed or
 * allDay, counting days from kDay, and hand it to the model's texts; the click and row tests take
 * theirs from the sample calendars through findTitled. Time zone and locale belong to the whole
 * process, so init sets the zone to Tokyo before each test and cleanup puts both back. The tests
 * of the kept formatter and of the color names need no model.
 */
#include <QtTest>

#include <ctime>

#include <QClipboard>
#include <QGuiApplication>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "events/EventColorName.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/EventTimeStyle.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

namespace {

// A Wednesday, and the same day that startEventTextsModel stages as today. Day offsets in the
// tables and helpers count from it, so changing it would break the weekday names in the copy
// texts.
const DayKey kDay(2025, 6, 18);

std::unique_ptr<AppModel> startEventTextsModel(const Scratch& scratch, bool withEvents = false) {
    // 10:20 UTC is 19:20 in Tokyo, so the clock and the staged today agree on June 18.
    auto test = makePlatform(scratch, utc(2025, 6, 18, 10, 20));
    test.defaults->setText("demoToday", "2025-06-18");
    // The sample events are loaded only on request. Tests that build their own occurrences do
    // without them, but findTitled needs them.
    if (withEvents) {
        test.defaults->setText("demoEvents", "1");
    }
    return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
}

// A timed occurrence from a minute of one day to a minute of another, days counted from kDay.
Occurrence timed(const AppModel& model, int startDay, int startMinute, int endDay, int endMinute,
                 const std::string& title = "Talk") {
    const Calendar& calendar = model.calendar();
    Occurrence occurrence;
    // The id is made of title and start day, so two occurrences with the same title and start day
    // would share one.
    occurrence.id = "app:test|" + title + "|" + std::to_string(startDay);
    occurrence.title = title;
    // Instants count milliseconds, so minutes are multiplied by 60000 and added to the day's start
    // in the model's calendar. Minute 600 adds 36,000,000 ms and gives 10:00; Tokyo has no clock
    // change that could shift it.
    occurrence.start = *kDay.adding(startDay).date(calendar) + startMinute * 60000.0;
    occurrence.end = *kDay.adding(endDay).date(calendar) + endMinute * 60000.0;
    // An end at exactly midnight does not occupy the day that starts there. For {0, 1320, 1, 0}
    // the end is June 19 at 0:00; one millisecond less falls on June 18, so the range is that
    // single day. The subtraction is limited to ends on a later day, as an occurrence that starts
    // and ends at the same midnight would otherwise end a day before it starts.
    occurrence.days = {
        DayKey(*occurrence.start, calendar),
        DayKey(*occurrence.end - (endMinute == 0 && endDay > startDay ? 1 : 0), calendar)};
    return occurrence;
}

// An all-day occurrence has no start or end instant, only its days, and both ends of the range are
// included: allDay(0, 1, ...) covers June 18 and 19.
Occurrence allDay(int firstDay, int lastDay, const std::string& title) {
    Occurrence occurrence;
    occurrence.id = "app:test|" + title;
    occurrence.title = title;
    occurrence.isAllDay = true;
    occurrence.days = {kDay.adding(firstDay), kDay.adding(lastDay)};
    return occurrence;
}

// Returns the first occurrence of the day with exactly this title, or null, so callers check the
// pointer before they use it.
const Occurrence* findTitled(const AppModel& model, const DayKey& day, const std::string& title) {
    for (const Occurrence& occurrence : model.events()->occurrences(day)) {
        if (occurrence.title == title) {
            return &occurrence;
        }
    }
    return nullptr;
}

}  // namespace

class EventTextsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // tzset makes the C library read the changed TZ variable. This has to happen before a test
    // creates its model, whose calendar works in the local zone.
    void init() {
        qputenv("TZ", "Asia/Tokyo");
        tzset();
    }
    // Runs after each test and data row, also after a failed check, so that Tokyo time or a
    // Japanese locale does not leak into whatever runs next in the process.
    void cleanup() {
        QLocale::setDefault(QLocale("en_US"));
        qputenv("TZ", "UTC");
        tzset();
    }

    // Each case: the occurrence's days and minutes, the day shown (offset from kDay), the
    // one-line text and the two stacked lines; a dim arrow stands first on the last day.
    void timeTexts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QList<int>>("span");  // start day, minute, end day, minute
        QTest::addColumn<int>("shownDay");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("dimArrow");
        // U+202F is the narrow no-break space that English times have before AM and PM. It is
        // written as an escape because it looks like a plain space, which would not compare equal.
        const QString am = QStringLiteral("\u202fAM");
        const QString pm = QStringLiteral("\u202fPM");
        const QString dash = QStringLiteral(" \u2013 ");
        const QString arrow = QStringLiteral("\u2192");
        QTest::newRow("en, one hour")
            << "en_US" << QList<int>{0, 600, 0, 660} << 0 << "10:00" + am + dash + "11:00" + am
            << "10:00" + am << "11:00" + am << false;
        // Start and end are the same minute, so a single time is shown instead of a range and the
        // second line stays empty.
        QTest::newRow("en, zero length") << "en_US" << QList<int>{0, 600, 0, 600} << 0
                                         << "10:00" + am << "10:00" + am << "" << false;
        QTest::newRow("en, from midnight")
            << "en_US" << QList<int>{0, 0, 0, 540} << 0 << "12:00" + am + dash + "9:00" + am
            << "12:00" + am << "9:00" + am << false;
        // 1320 is 22 * 60, so this runs from 10 PM to midnight. Its days cover only June 18, yet
        // the end belongs to the next day, so the text says "From" with an arrow below instead of
        // a range ending at 12:00 AM.
        QTest::newRow("en, to the next midnight")
            << "en_US" << QList<int>{0, 1320, 1, 0} << 0 << "From 10:00" + pm << "10:00" + pm
            << arrow << false;
        QTest::newRow("en, three days, first")
            << "en_US" << QList<int>{0, 600, 2, 660} << 0 << "From 10:00" + am << "10:00" + am
            << arrow << false;
        // On a day that is neither the first nor the last, the occurrence fills the whole day and
        // no time is shown.
        QTest::newRow("en, three days, middle")
            << "en_US" << QList<int>{0, 600, 2, 660} << 1 << "All Day"
            << "All Day"
            << "" << false;
        // On the last day the arrow moves to the first line and the end time, minute 660, stands
        // below it. This is the one English case with a dim arrow.
        QTest::newRow("en, three days, last")
            << "en_US" << QList<int>{0, 600, 2, 660} << 2 << "Until 11:00" + am << arrow
            << "11:00" + am << true;
        // A day the occurrence does not touch gives the same text as a middle day, not an empty
        // one.
        QTest::newRow("en, not on the day")
            << "en_US" << QList<int>{0, 600, 0, 660} << 1 << "All Day"
            << "All Day"
            << "" << false;
        QTest::newRow("ja, one hour")
            << "ja_JP" << QList<int>{0, 600, 0, 660} << 0 << "10:00" + dash + "11:00"
            << "10:00"
            << "11:00" << false;
        QTest::newRow("ja, from midnight")
            << "ja_JP" << QList<int>{0, 0, 0, 540} << 0 << "0:00" + dash + "9:00"
            << "0:00"
            << "9:00" << false;
        // The locale changes only the form of the clock time, here "22:00"; the word "From" stays
        // English.
        QTest::newRow("ja, to the next midnight")
            << "ja_JP" << QList<int>{0, 1320, 1, 0} << 0 << "From 22:00"
            << "22:00" << arrow << false;
        QTest::newRow("ja, three days, last") << "ja_JP" << QList<int>{0, 600, 2, 660} << 2
                                              << "Until 11:00" << arrow << "11:00" << true;
    }

    void timeTexts() {
        QFETCH(QString, locale);
        QFETCH(QList<int>, span);
        QFETCH(int, shownDay);
        // The locale is set before the model and its texts are created, so both work with the one
        // the row expects.
        QLocale::setDefault(QLocale(locale));
        Scratch scratch;
        auto model = startEventTextsModel(scratch);
        const Occurrence occurrence = timed(*model, span[0], span[1], span[2], span[3]);
        const DayKey day = kDay.adding(shownDay);
        QTEST(model->texts()->timeText(occurrence, day), "text");
        const DayTexts::TimeLines lines = model->texts()->timeLines(occurrence, day);
        QTEST(lines.first, "first");
        // The second line is optional. The table writes an empty text for a missing one, so the
        // two are brought to the same form before they are compared.
        QTEST(lines.second.value_or(QString()), "second");
        QTEST(lines.firstIsArrow, "dimArrow");
    }

    void timesAreTheLocaleShortStyle_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("en_US") << "en_US"
                               << "2:00\u202fPM \u2013 3:30\u202fPM";
        QTest::newRow("ja_JP") << "ja_JP"
                               << "14:00 \u2013 15:30";
    }

    void timesAreTheLocaleShortStyle() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        Scratch scratch;
        auto model = startEventTextsModel(scratch);
        // Minute 840 is 14:00 and minute 930 is 15:30, which read 2:00 PM and 3:30 PM in the
        // American style.
        QCOMPARE(model->texts()->timeText(timed(*model, 0, 840, 0, 930), kDay), text);
    }

    // The kept formatter and its texts of the minutes of the day must not carry one zone's,
    // locale's or offset's reading into another's: one UTC time reads differently in winter
    // and summer, and a second before a minute is still that minute.
    void aKeptFormatterAgreesWithAFreshOne() {
        EventTimeStyle style;
        // London clocks go forward at 01:00 UTC on March 30, 2025. So 01:30 UTC reads 2:30 on that
        // day but 1:30 in January, and the instant half a millisecond before the change still
        // reads 0:59. The 1969 instant lies half a minute before the epoch, where rounding toward
        // zero would give the wrong minute.
        const Instant instants[] = {utc(2025, 3, 30, 1, 30),
                                    utc(2025, 1, 15, 1, 30),
                                    utc(2025, 3, 30, 0, 59, 59) + 999.5,
                                    utc(2025, 3, 30, 1),
                                    utc(1969, 12, 31, 23, 59, 30),
                                    utc(2025, 6, 18, 13, 5)};
        // One style object serves all combinations. The second pass asks for everything again
        // after other zones and locales have been used, so a text kept under too narrow a key
        // would show up as a difference from the fresh one.
        for (int pass = 0; pass < 2; ++pass) {
            // Kathmandu is 5 hours 45 minutes ahead of UTC, so its minutes differ from those of
            // UTC, which whole-hour zones would not reveal.
            for (const char* zone : {"Europe/London", "Asia/Tokyo", "Asia/Kathmandu"}) {
                for (const char* locale : {"en_GB", "ja_JP", "en_US", "zh_TW"}) {
                    const Calendar calendar(*Zone::named(zone), locale);
                    for (const Instant at : instants) {
                        QCOMPARE(style.text(at, calendar), EventTimeStyle::freshText(at, calendar));
                    }
                }
            }
        }
    }

    void allDayHasNoStartText() {
        Scratch scratch;
        auto model = startEventTextsModel(scratch);
        const Occurrence holiday = allDay(0, 1, "Trip");
        QCOMPARE(model->texts()->timeText(holiday, kDay), QString("All Day"));
        QVERIFY(!model->texts()->startTimeText(holiday, kDay));
        // From 22:00 to 1:00 the next day. The first day has a start text, the second has none
        // because the occurrence did not start on it.
        const Occurrence overnight = timed(*model, 0, 1320, 1, 60);
        QCOMPARE(model->texts()->startTimeText(overnight, kDay), QString("10:00\u202fPM"));
        QVERIFY(!model->texts()->startTimeText(overnight, kDay.adding(1)));
    }

    void samplesFixTheStackedColumn() {
        Scratch scratch;
        auto model = startEventTextsModel(scratch);
        const std::vector<QString> samples = model->texts()->timeColumnSamples();
        // The order is checked as well as the texts: the two-digit hour before noon and after it,
        // the one-digit hour likewise, and the all-day text last.
        QCOMPARE(samples.size(), std::size_t(5));
        QCOMPARE(samples[0], QString("10:58\u202fAM"));
        QCOMPARE(samples[1], QString("10:58\u202fPM"));
        QCOMPARE(samples[2], QString("8:58\u202fAM"));
        QCOMPARE(samples[3], QString("8:58\u202fPM"));
        QCOMPARE(samples[4], QString("All Day"));
    }

    void copyTexts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("timed, one day") << 0 << "Talk Wed, Jun 18 10:00\u202fAM – 11:00\u202fAM";
        QTest::newRow("untitled all-day over two days")
            << 1 << "New Event Wed, Jun 18 – Thu, Jun 19";
        QTest::newRow("timed over days")
            << 2 << "Talk Wed, Jun 18 – Fri, Jun 20 From 10:00\u202fAM";
        // The year is added because the day lies outside the staged today's year. 365 days after
        // June 18, 2025 is June 18, 2026, as no February 29 falls between them.
        QTest::newRow("next year") << 3 << "Party Thu, Jun 18, 2026";
    }

    void copyTexts() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale("en_US"));
        Scratch scratch;
        auto model = startEventTextsModel(scratch);
        // The kind column of the table is an index into this array, so the order here must match
        // the numbers 0 to 3 there. The second entry has an empty title and is copied as "New
        // Event".
        const Occurrence occurrences[] = {timed(*model, 0, 600, 0, 660), allDay(0, 1, ""),
                                          timed(*model, 0, 600, 2, 660), allDay(365, 365, "Party")};
        QCOMPARE(model->texts()->copyText(occurrences[kind]), text);
    }

    void clickOpensDetailsOrTogglesDuplicateDays() {
        Scratch scratch;
        auto model = startEventTextsModel(scratch, true);
        const DayKey day = kDay.adding(2);
        const Occurrence* lunch = findTitled(*model, day, "Lunch");
        QVERIFY(lunch);
        const QString id = QString::fromStdString(lunch->id);

        // With no page for duplicating open, a click shows the details of the event.
        model->panel()->open(id, QString());
        QCOMPARE(*model->panel()->content().asEditor(), EditorPage::event(lunch->id));

        // With the duplicate page open, the same call marks days instead of opening details. After
        // the two clicks the set holds June 25, given by its key, and June 20, the day on which
        // lunch was found.
        model->panel()->openEditor(EditorPage::duplicateDates(lunch->id));
        model->panel()->open(id, "2025-06-25");
        model->panel()->open(id, QString());
        QCOMPARE(model->panel()->duplicateTargets(), (std::set<DayKey>{DayKey(2025, 6, 25), day}));
        // A second click on June 25 takes it out again. June 20 stays, and so does the duplicate
        // page.
        model->panel()->open(id, "2025-06-25");
        QCOMPARE(model->panel()->duplicateTargets(), std::set<DayKey>{day});
        QCOMPARE(*model->panel()->content().asEditor(), EditorPage::duplicateDates(lunch->id));
    }

    void rowItemsCarryPlainTexts() {
        Scratch scratch;
        auto model = startEventTextsModel(scratch, true);
        const Occurrence* meeting = findTitled(*model, kDay, "Meeting with Acme");
        QVERIFY(meeting);
        const QVariantMap row = model->texts()->eventRowItem(*meeting, kDay);
        QCOMPARE(row["location"].toString(), QString("Room 3"));
        QCOMPARE(row["color"].toString(), QString("#1e90ff"));
        QCOMPARE(row["timeText"].toString(), QString("2:00\u202fPM \u2013 3:30\u202fPM"));
        QCOMPARE(row["timeFirst"].toString(), QString("2:00\u202fPM"));
        QCOMPARE(row["timeSecond"].toString(), QString("3:30\u202fPM"));
        QVERIFY(!row["isRecurring"].toBool());
        // A copy, so the model's own occurrence is left alone. A row must still be built when the
        // title is empty and the color has no readable value, and its title is then "New Event".
        Occurrence untitled = *meeting;
        untitled.title = std::string();
        untitled.color = EventColor("not a colour");
        QCOMPARE(model->texts()->eventRowItem(untitled, kDay)["title"].toString(),
                 QString("New Event"));
    }

    // Only exact palette names are translated, "tomato" to "Red" for example. Everything else
    // comes back unchanged, including a palette name with a capital letter and a hexadecimal
    // value.
    void colorDisplayNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("display");
        QTest::newRow("palette") << "tomato"
                                 << "Red";
        QTest::newRow("last of the palette") << "gray"
                                             << "Gray";
        QTest::newRow("capitalised is not recognised") << "Tomato"
                                                       << "Tomato";
        QTest::newRow("outside the palette") << "teal"
                                             << "teal";
        QTest::newRow("hexadecimal") << "#336699"
                                     << "#336699";
    }

    void colorDisplayNames() {
        QFETCH(QString, name);
        QFETCH(QString, display);
        QCOMPARE(EventColorName::displayName(name.toStdString()), display);
    }
};

DAYBROOK_TEST(EventTextsTest)
#include "EventTextsTest.moc"
