/*
 * Checks how typed dates and checked messages are put into words, rows and highlights. The text
 * tests build candidates or mentions by hand and pass them straight to the functions that word or
 * colour them, while the list and results tests type into the panel of a running app model and
 * read what the bound models then show. The model tests share a clock fixed at Monday 15 December
 * 2025, on which words such as "tomorrow", "this week" and the inferred years depend. The default
 * locale is process-wide state, so it is reset around each test. Models are bound to the app
 * model's parts before the panel gets its input.
 */
#include <QtTest>

#include <QTextBlock>
#include <QTextDocument>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "model/AppModel.h"
#include "panel/CandidateListModel.h"
#include "panel/MentionListModel.h"
#include "panel/VerificationResults.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

// QTest::addColumn and QFETCH carry values through QVariant, so a custom type used as a test
// column needs a metatype declaration. These stand at global scope because the macro specialises a
// Qt template, which cannot be done inside namespace daybrook.
Q_DECLARE_METATYPE(daybrook::DateCandidate)
Q_DECLARE_METATYPE(daybrook::VerifiedMention)
Q_DECLARE_METATYPE(std::vector<daybrook::VerifiedMention>)

namespace {

// Monday 2025-12-15, mid-morning.
std::unique_ptr<AppModel> startQueryModel(const Scratch& scratch) {
    // At 09:00 UTC the hour is well away from midnight, and the expected texts take 15 December as
    // today.
    auto test = makePlatform(scratch, utc(2025, 12, 15, 9));
    return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
}

// clamped marks a date moved back to the last day of its month, such as 28 February for a typed
// day that the month lacks. It is independent of the reading, so a date can be both inferred and
// clamped.
DateCandidate candidate(Instant date, DateCandidate::Reading reading, bool clamped = false) {
    DateCandidate made;
    made.date = date;
    made.reading = reading;
    made.clampedToMonthEnd = clamped;
    return made;
}

// The offset counts weeks from the current one: 0 is this week, 1 the following, -1 the last. The
// week's bounds are passed in as given, so a row must supply a start and end that contain its
// date.
DateCandidate inWeek(int64_t offset, Instant date, Instant weekStart, Instant weekEnd) {
    return candidate(date, DateCandidate::WeekdayInWeek{offset, weekStart, weekEnd});
}

// A null string in the expected column means that there is no note at all; readingAndNoteTexts
// turns it into a check that the optional is empty.
const QString noNote;

using Mention = VerifiedMention;

// A mention without a date is made by passing std::nullopt, as the nonexistent and unread relative
// rows do. The range and id keep their defaults here; spanning sets the range and checked sets the
// id.
Mention mention(std::optional<Instant> date, Mention::Verdict verdict,
                DateInference inference = DateInference::none) {
    Mention made;
    made.date = date;
    made.verdict = std::move(verdict);
    made.inference = inference;
    return made;
}

// The date is only a filler, since the highlight tests look at the range and the verdict. start
// and length count UTF-16 units, not bytes.
Mention spanning(int start, int length, Mention::Verdict verdict) {
    Mention made = mention(utc(2025, 12, 18), std::move(verdict));
    made.range = {start, length};
    return made;
}

// The list is handed pointers to parts reached through the model. Tests declare the model before
// the list, so the list is destroyed first and does not outlive them.
void bindParts(CandidateListModel& list, const AppModel& model) {
    list.setPanel(model.panel());
    list.setDays(model.days());
    list.setTexts(model.texts());
    list.setNavigation(model.navigation());
}

void bindParts(VerificationResults& results, const AppModel& model) {
    results.setPanel(model.panel());
    results.setDays(model.days());
    results.setTexts(model.texts());
    results.setCopyTexts(model.copyTexts());
    results.setSelection(model.selection());
    results.setNavigation(model.navigation());
}

// Stores the text as UTF-8, although the mention ranges count UTF-16 units of the original string.
// An emoji is four bytes here but two units in a range, so the ranges cannot index this stored
// text directly.
Verification checked(QString text, std::vector<Mention> mentions) {
    Verification verification;
    verification.text = text.toStdString();
    verification.mentions = std::move(mentions);
    // Ids follow the position in the vector and overwrite what the mentions held, so a test cannot
    // choose its own ids through this helper.
    for (size_t index = 0; index < verification.mentions.size(); ++index) {
        verification.mentions[index].id = static_cast<int>(index);
    }
    return verification;
}

// The document's runs of text with their highlight: "+" for a coloured run, "." for plain.
QStringList runsOf(const QTextDocument& document) {
    QStringList runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A fragment is a stretch of text with one character format, so each change of format
        // starts a new entry. Block breaks add no entry of their own.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            // A format without a background reports Qt::NoBrush, so plain text is told apart
            // without comparing colours.
            const bool coloured = format.background().style() != Qt::NoBrush;
            runs << (coloured ? "+" : ".") + fragment.fragment().text();
        }
    }
    return runs;
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them as tests. A slot whose
// name ends in _data supplies the rows for the slot of the same name without that ending, and init
// and cleanup run around each row.
class QueryResultsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale("en_US")); }
    // Puts en_US back after a row that switched to ja_JP, also when a comparison failed and the
    // test returned early.
    void cleanup() { init(); }

    void readingAndNoteTexts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<DateCandidate>("reading");
        QTest::addColumn<QString>("readingText");
        QTest::addColumn<QString>("noteText");
        using C = DateCandidate;
        const QString en = "en_US";
        QTest::newRow("date with its year")
            << en << candidate(utc(2026, 3, 12), C::Date{DateInference::none}) << "Date" << noNote;
        QTest::newRow("year inferred")
            << en << candidate(utc(2026, 3, 12), C::Date{DateInference::year}) << "Date"
            << "No year given, so read as the nearest one on or after today (2026).";
        // Both notes apply here: the one on the inferred year comes first and the one on the
        // clamped day follows on its own line. The next row has its year typed and so keeps the
        // second sentence alone.
        QTest::newRow("month and year inferred, clamped")
            << en << candidate(utc(2026, 2, 28), C::Date{DateInference::monthAndYear}, true)
            << "Date"
            << "No year given, so read as the nearest one on or after today (2026).\n"
               "That month has no such day, so this is its last day.";
        QTest::newRow("typed year, clamped")
            << en << candidate(utc(2026, 2, 28), C::Date{DateInference::none}, true) << "Date"
            << "That month has no such day, so this is its last day.";
        QTest::newRow("this week")
            << en << inWeek(0, utc(2025, 12, 19), utc(2025, 12, 14), utc(2025, 12, 20))
            << "Friday of this week"
            << QString::fromUtf8("The week of Sun, Dec 14 \u2013 Sat, Dec 20");
        QTest::newRow("following week")
            << en << inWeek(1, utc(2025, 12, 26), utc(2025, 12, 21), utc(2025, 12, 27))
            << "Friday of the following week"
            << QString::fromUtf8("The week of Sun, Dec 21 \u2013 Sat, Dec 27");
        // Only the end of the week that leaves the current year shows its year: 28 December 2025
        // stays short, while 3 January 2026 is written in full.
        QTest::newRow("week after next, across the year")
            << en << inWeek(2, utc(2026, 1, 2), utc(2025, 12, 28), utc(2026, 1, 3))
            << "Friday of the week after next"
            << QString::fromUtf8("The week of Sun, Dec 28 \u2013 Sat, Jan 3, 2026");
        QTest::newRow("last week")
            << en << inWeek(-1, utc(2025, 12, 8), utc(2025, 12, 7), utc(2025, 12, 13))
            << "Monday of last week"
            << QString::fromUtf8("The week of Sun, Dec 7 \u2013 Sat, Dec 13");
        QTest::newRow("week before last")
            << en << inWeek(-2, utc(2025, 12, 1), utc(2025, 11, 30), utc(2025, 12, 6))
            << "Monday of the week before last"
            << QString::fromUtf8("The week of Sun, Nov 30 \u2013 Sat, Dec 6");
        // This test selects no day, so the selected day is expected to be the clock's day, 15
        // December, the same as in the row counted from today.
        QTest::newRow("from the selected day")
            << en << candidate(utc(2025, 12, 22), C::OffsetFromSelection{})
            << "From the selected day (Dec 15)" << noNote;
        QTest::newRow("from today") << en << candidate(utc(2025, 12, 22), C::OffsetFromToday{})
                                    << "From today (Dec 15)" << noNote;
        QTest::newRow("next occurrence")
            << en << candidate(utc(2025, 12, 19), C::NextOccurrence{}) << "The next Friday"
            << "The nearest one after today";
        QTest::newRow("previous occurrence")
            << en << candidate(utc(2025, 12, 12), C::PreviousOccurrence{})
            << "The most recent Friday"
            << "The nearest one before today";
        QTest::newRow("today") << en << candidate(utc(2025, 12, 15), C::Today{}) << "Today"
                               << noNote;
        // Under ja_JP the dates change form but the sentences and the weekday name inside them
        // stay English, as in the other Japanese rows.
        QTest::newRow("Japanese week")
            << "ja_JP" << inWeek(1, utc(2025, 12, 26), utc(2025, 12, 21), utc(2025, 12, 27))
            << "Friday of the following week"
            << QString::fromUtf8("The week of 12月21日(日) \u2013 12月27日(土)");
        QTest::newRow("Japanese next occurrence")
            << "ja_JP" << candidate(utc(2025, 12, 19), C::NextOccurrence{}) << "The next Friday"
            << "The nearest one after today";
        QTest::newRow("Japanese from today")
            << "ja_JP" << candidate(utc(2025, 12, 22), C::OffsetFromToday{})
            << QString::fromUtf8("From today (12月15日)") << noNote;
        QTest::newRow("Japanese inferred year")
            << "ja_JP" << candidate(utc(2026, 3, 12), C::Date{DateInference::year}) << "Date"
            << QString::fromUtf8(
                   "No year given, so read as the nearest one on or after today (2026年).");
    }

    void readingAndNoteTexts() {
        QFETCH(QString, locale);
        QFETCH(DateCandidate, reading);
        QFETCH(QString, readingText);
        QFETCH(QString, noteText);
        QLocale::setDefault(QLocale(locale));
        Scratch scratch;
        auto model = startQueryModel(scratch);
        QCOMPARE(model->texts()->readingText(reading), readingText);
        // value_or makes a missing note and an empty one look alike, so the next check on
        // has_value tells them apart: a reading without a note must give no value rather than an
        // empty string.
        QCOMPARE(model->texts()->noteText(reading).value_or(QString()), noteText);
        QCOMPARE(model->texts()->noteText(reading).has_value(), !noteText.isEmpty());
    }

    // The duplicate-dates page names the event's day in place of the selected day; other
    // readings ignore the base text.
    void baseTextStandsForTheSelectedDay() {
        Scratch scratch;
        auto model = startQueryModel(scratch);
        // Moves the selection off today, so the text has to follow the selected day. 7 January
        // 2026 lies outside the clock's year and is therefore written with its year.
        model->navigation()->selectDay(QStringLiteral("2026-01-07"));
        const DateCandidate fromSelection =
            candidate(utc(2026, 1, 14), DateCandidate::OffsetFromSelection{});
        QCOMPARE(model->texts()->readingText(fromSelection),
                 QStringLiteral("From the selected day (Jan 7, 2026)"));
        // The base text replaces the whole phrase, "From" included. Its %1 must come back
        // untouched, which would fail if the text were used as a pattern for a later arg() call.
        QCOMPARE(model->texts()->readingText(fromSelection, QStringLiteral("Wed, Jan 7 %1")),
                 QStringLiteral("Wed, Jan 7 %1"));
        QCOMPARE(model->texts()->readingText(candidate(utc(2025, 12, 15), DateCandidate::Today{}),
                                             QStringLiteral("Wed, Jan 7")),
                 QStringLiteral("Today"));
    }

    void typedTextListsItsReadings() {
        Scratch scratch;
        auto model = startQueryModel(scratch);
        CandidateListModel list;
        bindParts(list, *model);
        QCOMPARE(list.count(), 0);
        // The spy is attached after the parts are bound, so a reset it sees comes from the typed
        // text and not from the binding.
        QSignalSpy reset(&list, &QAbstractItemModel::modelReset);

        model->panel()->setInputText(QStringLiteral("next fri"));
        QVERIFY(list.count() >= 1);
        QVERIFY(reset.count() >= 1);
        const auto role = [&](int row, CandidateListModel::Role name) {
            return list.data(list.index(row), name);
        };
        QCOMPARE(role(0, CandidateListModel::IsFirstRole).toBool(), true);
        for (int row = 1; row < list.count(); ++row) {
            QCOMPARE(role(row, CandidateListModel::IsFirstRole).toBool(), false);
        }
        // The expected values are worked out from the panel's own first candidate, so the test
        // ties the list to the panel without fixing how "next fri" is read. The pointer is null
        // when the panel shows something else, hence the check before it is used.
        const auto* shown = model->panel()->content().asCandidates();
        QVERIFY(shown);
        QCOMPARE(role(0, CandidateListModel::ReadingRole).toString(),
                 model->texts()->readingText(shown->front()));
        QCOMPARE(role(0, CandidateListModel::DateTextRole).toString(),
                 model->texts()->shortDateText(DayKey(shown->front().date, model->calendar())));
        QCOMPARE(role(0, CandidateListModel::RelativeTextRole).toString(),
                 model->texts()->relativeDayText(DayKey(shown->front().date, model->calendar())));
        QCOMPARE(role(0, CandidateListModel::NoteRole).toString(),
                 model->texts()->noteText(shown->front()).value_or(QString()));

        // Accepting a row goes to its day; the list follows the panel away from the readings.
        const QString day = role(list.count() - 1, CandidateListModel::DayKeyRole).toString();
        // The day is read from the last row beforehand, so the check does not depend on what the
        // list holds once the row has been accepted.
        list.accept(list.count() - 1);
        QCOMPARE(model->navigation()->focusKey(), day);
        model->panel()->setInputText(QString());
        // Clearing the input empties the list. index(0) is then an invalid index, and data has to
        // answer it with an empty QVariant instead of reading a row.
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.data(list.index(0), CandidateListModel::ReadingRole), QVariant());
    }

    void outOfRangeRowsAreIgnored() {
        Scratch scratch;
        auto model = startQueryModel(scratch);
        CandidateListModel list;
        bindParts(list, *model);
        model->panel()->setInputText(QStringLiteral("12/3"));
        const QString focus = model->navigation()->focusKey();
        // -1 and count() are the nearest values on either side of the valid rows 0 to count() - 1,
        // so an off-by-one in the bounds check would move the focus and show up here.
        list.accept(-1);
        list.accept(list.count());
        QCOMPARE(model->navigation()->focusKey(), focus);
    }

    void mentionRows_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<VerifiedMention>("checkedMention");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("correctedText");
        const QString en = "en_US";
        // Weekday numbers start with Sunday as 1, so 6 is Friday and the 4 in the next row is
        // Wednesday. The first line names the real weekday of the 18th, the second offers the 19th
        // in case the weekday was right, and the corrected text keeps the written date.
        QTest::newRow("mismatch") << en
                                  << mention(utc(2025, 12, 18),
                                             Mention::Mismatch{6, utc(2025, 12, 19)})
                                  << "mismatch"
                                  << QStringList{"Dec 18 is a Thursday.",
                                                 "If Friday is right, the date is Dec 19."}
                                  << "Thu, Dec 18";
        // 4 June was a Wednesday in 2025 and is a Thursday in 2026, so the written weekday fits
        // the past date only. That counts as information, not as a mismatch, and gives no
        // corrected text.
        QTest::newRow("matches if past")
            << en << mention(utc(2026, 6, 4), Mention::MatchesIfPast{4, utc(2025, 6, 4)}) << "info"
            << QStringList{"As the past date Wednesday, June 4, 2025, the weekday is correct.",
                           "The next Jun 4, 2026 is a Thursday."}
            << "";
        QTest::newRow("relative, unread")
            << en << mention(std::nullopt, Mention::Relative{}) << "relative"
            << QStringList{"This depends on the day it was written, so it is not checked."} << "";
        // With readings present a second line lists them, joined by "or"; the row above has none
        // and stops after the first line.
        DateCandidate friday = candidate(utc(2025, 12, 19), DateCandidate::NextOccurrence{});
        DateCandidate nextFriday = candidate(utc(2025, 12, 26), DateCandidate::NextOccurrence{});
        QTest::newRow("relative, two readings")
            << en << mention(utc(2025, 12, 19), Mention::Relative{{friday, nextFriday}})
            << "relative"
            << QStringList{"This depends on the day it was written, so it is not checked.",
                           "Read from today (Dec 15): Fri, Dec 19 or Fri, Dec 26"}
            << "";
        // The 17th is two days after the clock's 15th. A correct weekday leaves nothing to
        // correct, so the last column is empty.
        QTest::newRow("match") << en << mention(utc(2025, 12, 17), Mention::Match{}) << "match"
                               << QStringList{"The weekday is correct (in 2 days)."} << "";
        // Here the corrected text adds the missing weekday: 16 December 2025 is a Tuesday, one day
        // after the clock's day.
        QTest::newRow("no weekday")
            << en << mention(utc(2025, 12, 16), Mention::NoWeekday{}) << "info"
            << QStringList{"No weekday written. It is a Tuesday (tomorrow)."} << "Tue, Dec 16";
        QTest::newRow("nonexistent")
            << en << mention(std::nullopt, Mention::Nonexistent{}) << "mismatch"
            << QStringList{"This date does not exist."} << "";
        // The verdict alone still sets the mark, but without a date there is nothing to write a
        // line or a correction from, so both stay empty.
        QTest::newRow("mismatch without a date")
            << en << mention(std::nullopt, Mention::Mismatch{6, utc(2025, 12, 19)}) << "mismatch"
            << QStringList{} << "";
        QTest::newRow("Japanese mismatch")
            << "ja_JP" << mention(utc(2025, 12, 18), Mention::Mismatch{6, utc(2025, 12, 19)})
            << "mismatch"
            << QStringList{QString::fromUtf8("12月18日 is a Thursday."),
                           QString::fromUtf8("If Friday is right, the date is 12月19日.")}
            << QString::fromUtf8("12月18日(木)");
    }

    void mentionRows() {
        QFETCH(QString, locale);
        QFETCH(VerifiedMention, checkedMention);
        QFETCH(QString, mark);
        QFETCH(QStringList, lines);
        QFETCH(QString, correctedText);
        QLocale::setDefault(QLocale(locale));
        Scratch scratch;
        auto model = startQueryModel(scratch);
        // The qualified name is needed because this slot is also called mentionRows and would hide
        // the free function.
        const std::vector<MentionRow> rows = daybrook::mentionRows(
            *model->days(), *model->texts(), checked("message", {checkedMention}));
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].mark, mark);
        QCOMPARE(rows[0].lines, lines);
        QCOMPARE(rows[0].correctedText, correctedText);
        // A row has an empty day key exactly when its mention has no date.
        QCOMPARE(rows[0].dayKey.isEmpty(), !checkedMention.date.has_value());
    }

    void inferredYears_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<std::vector<Mention>>("mentions");
        QTest::addColumn<QString>("years");
        const auto inferred = [](Instant date) {
            return mention(date, Mention::Match{}, DateInference::year);
        };
        // The years arrive as 2027, 2026, 2026 and come out sorted with the repeat dropped. 2028
        // is left out because its mention carries no inference, so its year counts as written.
        QTest::newRow("two years, ascending, once each")
            << "en_US"
            << std::vector<Mention>{inferred(utc(2027, 1, 5)), inferred(utc(2026, 3, 1)),
                                    inferred(utc(2026, 4, 1)),
                                    mention(utc(2028, 1, 1), Mention::Match{})}
            << "2026 and 2027";
        QTest::newRow("three years")
            << "en_US"
            << std::vector<Mention>{inferred(utc(2026, 3, 1)), inferred(utc(2027, 3, 1)),
                                    inferred(utc(2028, 3, 1))}
            << "2026, 2027, and 2028";
        QTest::newRow("Japanese") << "ja_JP"
                                  << std::vector<Mention>{inferred(utc(2026, 3, 1)),
                                                          inferred(utc(2027, 3, 1))}
                                  << QString::fromUtf8("2026年 and 2027年");
        QTest::newRow("every year written")
            << "en_US" << std::vector<Mention>{mention(utc(2026, 3, 1), Mention::Match{})}
            << QString();
        // The inference is marked but there is no date to take a year from, so no text is expected
        // at all.
        QTest::newRow("inferred but no date")
            << "en_US"
            << std::vector<Mention>{mention(std::nullopt, Mention::Nonexistent{},
                                            DateInference::year)}
            << QString();
    }

    void inferredYears() {
        QFETCH(QString, locale);
        QFETCH(std::vector<Mention>, mentions);
        QFETCH(QString, years);
        QLocale::setDefault(QLocale(locale));
        Scratch scratch;
        auto model = startQueryModel(scratch);
        const std::optional<QString> text =
            inferredYearsText(*model->days(), *model->texts(), checked("m", mentions));
        QCOMPARE(text.value_or(QString()), years);
        // Tells a missing text from an empty one, which the comparison above cannot do.
        QCOMPARE(text.has_value(), !years.isEmpty());
    }

    void highlightedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::vector<Mention>>("mentions");
        QTest::addColumn<QStringList>("runs");
        // "Fri 12/19" fills units 0 to 8, " or " fills 9 to 12 and the second mention starts at
        // 13. The second value given to Mismatch plays no part in the runs.
        QTest::newRow("plain text around two mentions")
            << "Fri 12/19 or 12/18 ok"
            << std::vector<Mention>{spanning(0, 9, Mention::Match{}),
                                    spanning(13, 5, Mention::Mismatch{6, 0})}
            << QStringList{"+Fri 12/19", ". or ", "+12/18", ". ok"};
        // Offsets count UTF-16 units: the emoji takes two.
        QTest::newRow("surrogate pairs and kanji before a mention")
            << QString::fromUtf8("😀明日 12/18")
            << std::vector<Mention>{spanning(2, 2, Mention::Relative{}),
                                    spanning(5, 5, Mention::NoWeekday{})}
            << QStringList{QString::fromUtf8(".😀"), QString::fromUtf8("+明日"), ". ", "+12/18"};
        // The second mention covers units 3 to 10 and so starts inside the first, which ends after
        // unit 4. It is dropped whole: even its free tail " (Thu)" stays plain.
        QTest::newRow("overlapping mention stays plain")
            << "12/18 (Thu)"
            << std::vector<Mention>{spanning(0, 5, Mention::Match{}),
                                    spanning(3, 8, Mention::Mismatch{5, 0})}
            << QStringList{"+12/18", ". (Thu)"};
        // The text has 8 units. The first range would run to 43 and is cut to the 5 units from 3
        // on; the second starts at 60, past the end, and adds no run.
        QTest::newRow("range past the end is cut at the end")
            << "on 12/18"
            << std::vector<Mention>{spanning(3, 40, Mention::Match{}),
                                    spanning(60, 2, Mention::Match{})}
            << QStringList{".on ", "+12/18"};
        // The tags and the entity must pass through as plain characters. If the text were read as
        // HTML, the tags would vanish and the mention's offset of 3 would point elsewhere.
        QTest::newRow("markup is shown as written")
            << "<b>12/18</b> &amp;" << std::vector<Mention>{spanning(3, 5, Mention::Match{})}
            << QStringList{".<b>", "+12/18", ".</b> &amp;"};
    }

    void highlightedText() {
        QFETCH(QString, text);
        QFETCH(std::vector<Mention>, mentions);
        QFETCH(QStringList, runs);
        QTextDocument document;
        // Old content shows that writing replaces the document's text instead of adding to it.
        document.setPlainText(QStringLiteral("left over from the last message"));
        writeHighlightedText(document, checked(text, mentions));
        QCOMPARE(runsOf(document), runs);
        QCOMPARE(document.toPlainText(), text);
    }

    void highlightsAreSemiboldOverTheVerdictColour_data() {
        QTest::addColumn<VerifiedMention>("checkedMention");
        QTest::addColumn<QColor>("colour");
        // The later rows take their expected colour from another verdict on purpose: a mismatch
        // shares its colour with a nonexistent date, and a missing weekday shares its colour with
        // a relative date.
        QTest::newRow("match") << spanning(0, 2, Mention::Match{})
                               << highlightColor(Mention::Match{});
        QTest::newRow("mismatch") << spanning(0, 2, Mention::Mismatch{1, 0})
                                  << highlightColor(Mention::Nonexistent{});
        QTest::newRow("no weekday")
            << spanning(0, 2, Mention::NoWeekday{}) << highlightColor(Mention::Relative{});
    }

    void theDarkLookHasItsOwnHighlights() {
        QVERIFY(highlightColor(Mention::Match{}, true) != highlightColor(Mention::Match{}));
        QVERIFY(highlightColor(Mention::NoWeekday{}, true) != highlightColor(Mention::NoWeekday{}));
    }

    void highlightsAreSemiboldOverTheVerdictColour() {
        QFETCH(VerifiedMention, checkedMention);
        QFETCH(QColor, colour);
        QTextDocument document;
        writeHighlightedText(document, checked("ab", {checkedMention}));
        // The mention covers all of "ab", so the first fragment of the first block is the
        // highlighted one.
        const QTextCharFormat format = document.begin().begin().fragment().charFormat();
        QCOMPARE(format.fontWeight(), int(QFont::DemiBold));
        const QColor background = format.background().color();
        // rgb() leaves the alpha out, so the hue is compared by itself and the 0.22 opacity is
        // checked apart, with a tolerance because QColor rounds the alpha it stores.
        QCOMPARE(background.rgb(), colour.rgb());
        QVERIFY(qAbs(background.alphaF() - 0.22) < 0.01);
        QVERIFY(highlightColor(Mention::Match{}) != highlightColor(Mention::Mismatch{1, 0}));
        QVERIFY(highlightColor(Mention::Mismatch{1, 0}) != highlightColor(Mention::NoWeekday{}));
    }

    void checkedMessageResults() {
        Scratch scratch;
        auto model = startQueryModel(scratch);
        VerificationResults results;
        bindParts(results, *model);
        QCOMPARE(results.rows()->rowCount(), 0);
        QCOMPARE(results.hasResolvedDates(), false);

        // 19 December 2025 is a Friday, so the first date matches. The 23rd is a Tuesday, not a
        // Monday, so the second is a mismatch.
        model->panel()->checkDates(
            QStringLiteral("Lunch on 2025-12-19 (Fri) or 2025-12-23 (Mon)?"));
        QCOMPARE(results.matchCount(), 1);
        QCOMPARE(results.mismatchCount(), 1);
        QCOMPARE(results.matchTitle(), QStringLiteral("Correct: 1"));
        QCOMPARE(results.mismatchTitle(), QStringLiteral("Mismatch: 1"));
        QCOMPARE(results.rows()->rowCount(), 2);
        // The second date keeps its day and gets its real weekday. The two are separated by
        // U+3000, the ideographic space, since the message has "or" between them and not a dash.
        QCOMPARE(results.correctedLine(), QString::fromUtf8("Fri, Dec 19\u3000Tue, Dec 23"));
        QCOMPARE(results.correctedCountText(), QStringLiteral("2 days"));
        QCOMPARE(results.correctedCopyText(), model->copyTexts()->copyText(std::vector<DayKey>{
                                                  DayKey(2025, 12, 19), DayKey(2025, 12, 23)}));
        QCOMPARE(results.yearsNote(), QString());
        QCOMPARE(results.flagTitle(), QStringLiteral("Flag These Dates (2 days)"));

        // A range keeps its dash between its two corrected dates.
        model->panel()->checkDates(QStringLiteral("Stay 12/19(Fri) – 12/23(Mon)?"));
        QCOMPARE(results.correctedLine(), QString::fromUtf8("Fri, Dec 19 – Tue, Dec 23"));
        // Brings the first message back, so the steps below work on its two rows. It comes before
        // the spy, which therefore does not count this change.
        model->panel()->checkDates(
            QStringLiteral("Lunch on 2025-12-19 (Fri) or 2025-12-23 (Mon)?"));

        QSignalSpy changed(&results, &VerificationResults::changed);
        QVERIFY(results.canFlag());
        results.flagResolvedDates();
        QVERIFY(!results.canFlag());
        QVERIFY(changed.size() >= 1);
        // Taking the flag off one of the two days is enough to make flagging possible again; it is
        // refused only while both are flagged.
        model->selection()->unflagDays({QStringLiteral("2025-12-23")});
        QVERIFY(results.canFlag());

        // The input is kept for comparison: choosing a row moves the focus to its day but must
        // leave the message and the verification panel in place.
        const QString input = model->panel()->inputText();
        results.selectRow(1);
        QCOMPARE(model->navigation()->focusKey(), QStringLiteral("2025-12-23"));
        QCOMPARE(model->panel()->inputText(), input);
        QCOMPARE(model->panel()->panelKind(), QStringLiteral("verification"));
        // Only rows 0 and 1 exist, so row 7 is ignored and the focus stays on the 23rd.
        results.selectRow(7);
        QCOMPARE(model->navigation()->focusKey(), QStringLiteral("2025-12-23"));
    }

    void yearsNoteNamesTheInferredYears() {
        Scratch scratch;
        auto model = startQueryModel(scratch);
        VerificationResults results;
        bindParts(results, *model);
        // Counted from 15 December 2025, the nearest 8 January on or after today falls in 2026,
        // where it is a Thursday as written. The year was not typed, so the note has to name it.
        model->panel()->checkDates(QStringLiteral("Call on 1/8 (Thu)?"));
        QCOMPARE(results.yearsNote(),
                 QStringLiteral("Dates without a year were read as the nearest ones on or after "
                                "today (2026)."));
    }
};

DAYBROOK_TEST(QueryResultsTest)
#include "QueryResultsTest.moc"
