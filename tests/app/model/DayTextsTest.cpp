/*
 * Checks how days are put into words: dates in short, full and relative form, durations, ordinals
 * and the label lines of holidays and days off. Most tests start a whole model at a fixed instant
 * and read model->texts() or model->daysOff(); two build DayTexts straight on a DayContext, where
 * today and the calendar can be set by hand. The texts draw on that context: the calendar supplies
 * the locale, and today decides which year may be left out and where relative texts count from.
 */
#include <QtTest>

#include <ctime>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "days/AppCalendar.h"
#include "model/AppModel.h"
#include "model/DayCellFormat.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/ViewDateFormats.h"

// QTest::addColumn and QFETCH need DayKey as a declared metatype. The macro has to stand at global
// scope, outside any namespace, and before the first use.
Q_DECLARE_METATYPE(daybrook::DayKey)

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::startTestModel;
using daybrook::testing::useZone;
using daybrook::testing::utc;
using daybrook::testing::writeCalendar;

class DayTextsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QLocale::setDefault(QLocale("en_US"));
        useZone("UTC");
    }
    void cleanup() { init(); }

    // Today is 2025-12-31 in all rows, fixed by dateTexts(). The short and the day-and-month forms
    // leave out the year for days in today's year, whatever the distance: 2026-01-01, one day
    // ahead, shows 2026, while 2025-07-14, over five months back, shows no year. The full form has
    // the year in each row.
    void dateTexts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("shortText");
        QTest::addColumn<QString>("dayMonth");
        QTest::addColumn<QString>("full");
        QTest::newRow("this year, months away") << "en_US"
                                                << "2025-12-31"
                                                << "Wed, Dec 31"
                                                << "Dec 31"
                                                << "Wednesday, December 31, 2025";
        QTest::newRow("next year, one day away") << "en_US"
                                                 << "2026-01-01"
                                                 << "Thu, Jan 1, 2026"
                                                 << "Jan 1, 2026"
                                                 << "Thursday, January 1, 2026";
        QTest::newRow("British order") << "en_GB"
                                       << "2025-12-31"
                                       << "Wed, 31 Dec"
                                       << "31 Dec"
                                       << "Wednesday, 31 December 2025";
        QTest::newRow("Japanese") << "ja_JP"
                                  << "2026-01-01"
                                  << "2026年1月1日(木)"
                                  << "2026年1月1日"
                                  << "2026年1月1日木曜日";
        QTest::newRow("French") << "fr_FR"
                                << "2025-07-14"
                                << "lun. 14 juil."
                                << "14 juil."
                                << "lundi 14 juillet 2025";
    }

    void dateTexts() {
        QFETCH(QString, locale);
        QFETCH(QString, day);
        QFETCH(QString, shortText);
        QFETCH(QString, dayMonth);
        QFETCH(QString, full);
        QLocale::setDefault(QLocale(locale));
        Scratch scratch;
        // An hour before midnight in UTC, so reading today in a zone further east would give 2026
        // and change which rows show the year.
        auto model = startTestModel(scratch, utc(2025, 12, 31, 23, 0));
        QCOMPARE(model->texts()->shortDateText(day), shortText);
        QCOMPARE(model->texts()->dayMonthText(day), dayMonth);
        QCOMPARE(model->texts()->fullDateText(day), full);
        // 30 February has the right form but names no day; the text is empty instead of rolling
        // over into March.
        QCOMPARE(model->texts()->shortDateText(QStringLiteral("2025-02-30")), QString());
    }

    // The texts follow the model calendar's zone: late evening in New York is already the
    // next day in UTC.
    void dateTextsReadTheCalendarZone() {
        useZone("America/New_York");
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 12));
        // 02:00 UTC on the 19th is 22:00 on the 18th in New York, four hours behind in June.
        // DayKey turns the instant into a day with the model's calendar, and the text is written
        // from that day.
        QCOMPARE(model->texts()->shortDateText(DayKey(utc(2025, 6, 19, 2), model->calendar())),
                 QStringLiteral("Wed, Jun 18"));
    }

    // Days are written without asking the zone where they begin: in zones far from UTC, off
    // the hour, or where a clock change skips midnight, the day keeps its own date.
    void aDayReadsTheSameInEveryZone_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<DayKey>("day");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("weekday");
        QTest::addColumn<QString>("monthAndDay");
        const auto row = [](const char* zone, DayKey day, const char* full, const char* weekday,
                            const char* monthAndDay) {
            QTest::newRow(zone) << QString(zone) << day << QString(full) << QString(weekday)
                                << QString(monthAndDay);
        };
        // At UTC+14 the 18th begins at 10:00 UTC on the 17th, so a text made from that instant in
        // UTC would be a day early.
        row("Pacific/Kiritimati", DayKey(2025, 6, 18), "Wednesday, June 18, 2025", "Wednesday",
            "Jun 18");
        // The other side, at UTC-11: midnight UTC of the 18th is still 13:00 on the 17th here.
        row("Pacific/Pago_Pago", DayKey(2025, 6, 18), "Wednesday, June 18, 2025", "Wednesday",
            "Jun 18");
        // The offset is not a whole hour, and the date lies before 1970, where instants counted
        // from the epoch are negative.
        row("Asia/Kathmandu", DayKey(1969, 12, 31), "Wednesday, December 31, 1969", "Wednesday",
            "Dec 31");
        // Clocks go from 00:00 straight to 01:00 on this day, so it has no midnight to format.
        row("America/Santiago", DayKey(2025, 9, 7), "Sunday, September 7, 2025", "Sunday", "Sep 7");
    }
    void aDayReadsTheSameInEveryZone() {
        QFETCH(QString, zone);
        QFETCH(DayKey, day);
        QFETCH(QString, full);
        QFETCH(QString, weekday);
        QFETCH(QString, monthAndDay);
        // The row's zone goes into the calendar only; the process zone stays UTC from init(), and
        // DayTexts works on the context without a model.
        const Calendar calendar(*Zone::named(zone.toStdString()), "en_US");
        DayContext days(calendar, day);
        const DayTexts texts(&days, nullptr, [] { return DayKey(); });
        QCOMPARE(texts.fullDateText(day), full);
        QCOMPARE(texts.weekdayText(day), weekday);
        // The cell and view formats must agree with DayTexts on the same day.
        QCOMPARE(DayCellFormat(calendar).weekdayName(day), weekday);
        QCOMPARE(DayCellFormat(calendar).monthAndDay(day), monthAndDay);
        QCOMPARE(ViewDateFormats(calendar).text(day, "EEEE"), weekday);
        // 2025 is no leap year, so this day does not exist and gives an empty text in both
        // classes.
        QCOMPARE(texts.fullDateText(DayKey(2025, 2, 29)), QString());
        QCOMPARE(DayCellFormat(calendar).monthAndDay(DayKey(2025, 2, 29)), QString());
    }

    void relativeTexts() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 12));
        QCOMPARE(model->texts()->relativeDayText(QStringLiteral("2025-06-18")),
                 QStringLiteral("today"));
        QCOMPARE(model->texts()->relativeDayText(QStringLiteral("2025-06-19")),
                 QStringLiteral("tomorrow"));
        QCOMPARE(model->texts()->relativeDayText(QStringLiteral("2025-06-17")),
                 QStringLiteral("yesterday"));
        QCOMPARE(model->texts()->relativeDayText(QStringLiteral("2025-06-21")),
                 QStringLiteral("in 3 days"));
        // relativeDayText() has words for today and the days next to it, while relativeDaysText()
        // takes a bare count and writes even 0 as a number.
        QCOMPARE(model->texts()->relativeDaysText(0), QStringLiteral("in 0 days"));
        QCOMPARE(model->texts()->relativeDaysText(-3), QStringLiteral("3 days ago"));
        // For weeks, a count of 1 or -1 does get words; 3 gets a number.
        QCOMPARE(model->texts()->relativeWeeksText(1), QStringLiteral("next week"));
        QCOMPARE(model->texts()->relativeWeeksText(-1), QStringLiteral("last week"));
        QCOMPARE(model->texts()->relativeWeeksText(3), QStringLiteral("in 3 weeks"));
    }

    void durationsAndOrdinals() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 12));
        // A zero is left out only when something else remains: alone it gives "0 days", but 0
        // months and 5 days give "5 days".
        DurationComponents zeroDays;
        zeroDays.day = 0;
        QCOMPARE(model->texts()->durationText(zeroDays, {Calendar::Unit::day}),
                 QStringLiteral("0 days"));
        DurationComponents someDays;
        someDays.month = 0;
        someDays.day = 5;
        QCOMPARE(
            model->texts()->durationText(someDays, {Calendar::Unit::month, Calendar::Unit::day}),
            QStringLiteral("5 days"));
        someDays.month = 2;
        someDays.day = 3;
        QCOMPARE(
            model->texts()->durationText(someDays, {Calendar::Unit::month, Calendar::Unit::day}),
            QStringLiteral("2 months, 3 days"));
        QCOMPARE(model->texts()->daysDurationText(1), QStringLiteral("1 day"));
        QCOMPARE(model->texts()->ordinalText(1), QStringLiteral("1st"));
        QCOMPARE(model->texts()->ordinalText(2), QStringLiteral("2nd"));
        QCOMPARE(model->texts()->ordinalText(23), QStringLiteral("23rd"));
    }

    // Holiday first, then the days off in lookup order (the user's calendar first, by first
    // day); only the user's own entries carry an
    // id to edit.
    void labelLines_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("holidays");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("entryIDs");
        // An empty id stands for a line without an entryID: the holiday and the entry of the other
        // calendar. "Family" is added first, but the untitled entry shown as "Day Off" begins on
        // 2024-12-30, two days earlier, and so comes before it.
        QTest::newRow("English") << "en_US" << true
                                 << QStringList{"New Year’s Day", "Day Off", "Family", "Shop shut"}
                                 << QStringList{"", "mine-2", "mine-1", ""};
        QTest::newRow("Japanese") << "ja_JP" << true
                                  << QStringList{"元日", "Day Off", "Family", "Shop shut"}
                                  << QStringList{"", "mine-2", "mine-1", ""};
        QTest::newRow("holidays off")
            << "ja_JP" << false << QStringList{"Day Off", "Family", "Shop shut"}
            << QStringList{"mine-2", "mine-1", ""};
    }

    void labelLines() {
        QFETCH(QString, locale);
        QFETCH(bool, holidays);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, entryIDs);
        QLocale::setDefault(QLocale(locale));
        Scratch scratch;
        const DayKey day(2025, 1, 1);
        AppCalendar mine("mine", "", DayEffect::off());
        QVERIFY(mine.add("Family", day, day, "mine-1"));
        // The empty title is what the label shows as "Day Off". The entry reaches 1 January only
        // with its last day, so the end of a range has to count.
        QVERIFY(mine.add("", DayKey(2024, 12, 30), day, "mine-2"));
        writeCalendar(scratch, "a.json", mine);
        AppCalendar shop("shop", "Shop", DayEffect::off());
        QVERIFY(shop.add("Shop shut", day, day, "shop-1"));
        writeCalendar(scratch, "b.json", shop);

        auto model = startTestModel(scratch, utc(2025, 1, 1, 9), [&](Defaults& defaults) {
            defaults.setBool("showsHolidays", holidays);
        });
        const std::vector<DayLabelLine> lines = model->daysOff()->dayLabelLines(day);
        QStringList shownTexts;
        QStringList shownIDs;
        for (const DayLabelLine& line : lines) {
            shownTexts.push_back(line.text);
            shownIDs.push_back(QString::fromStdString(line.entryID.value_or("")));
        }
        QCOMPARE(shownTexts, texts);
        QCOMPARE(shownIDs, entryIDs);
        QCOMPARE(model->daysOff()->dayLabelText(day),
                 std::optional(texts.join(QStringLiteral(" \u00B7 "))));
        QCOMPARE(model->daysOff()->dayLabelText(QStringLiteral("2025-01-01")).toString(),
                 texts.join(QStringLiteral(" · ")));
    }

    void aDayWithoutLinesHasNoLabelText() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        QVERIFY(model->daysOff()->dayLabelLines(DayKey(2025, 6, 18)).empty());
        // Having no lines is told apart from an empty text: the optional has no value, and the
        // QVariant is invalid rather than an empty string.
        QVERIFY(!model->daysOff()->dayLabelText(DayKey(2025, 6, 18)));
        QVERIFY(!model->daysOff()->dayLabelText(QStringLiteral("2025-06-18")).isValid());
    }

    // The texts follow the day context alone: a new today or calendar asks the views for them
    // again, the same day does not, and the relative texts count from the new today.
    void revisionFollowsTodayAndTheCalendar() {
        DayContext days(Calendar(Zone::gmt(), "en_US"), DayKey(2025, 6, 18));
        DayTexts texts(&days, nullptr, [] { return DayKey(); });
        // The spy is attached before the first change, so its count is a running total: 0, then 1,
        // then 2.
        QSignalSpy revision(&texts, &DayTexts::dayTextsRevisionChanged);
        QCOMPARE(texts.relativeDayText(QStringLiteral("2025-06-19")), QStringLiteral("tomorrow"));

        days.setToday(DayKey(2025, 6, 18));
        QCOMPARE(revision.count(), 0);
        days.setToday(DayKey(2025, 6, 19));
        QCOMPARE(revision.count(), 1);
        QCOMPARE(texts.relativeDayText(QStringLiteral("2025-06-19")), QStringLiteral("today"));

        days.setCalendar(Calendar(Zone::gmt(), "en_GB"));
        QCOMPARE(revision.count(), 2);
        // The default locale is still en_US, so the British order can only come from the new
        // calendar.
        QCOMPARE(texts.dayMonthText(QStringLiteral("2025-12-31")), QStringLiteral("31 Dec"));
    }

    void revisionFollowsTheDaysOff() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        QSignalSpy revision(model->texts(), &DayTexts::dayTextsRevisionChanged);
        QVERIFY(model->daysOff()->addDayOff(QStringLiteral("Off")));
        // Only that a notification came is checked, not how many one change causes.
        QVERIFY(revision.count() >= 1);
    }
};

DAYBROOK_TEST(DayTextsTest)
#include "DayTextsTest.moc"
