/*
 * Starts a model with demonstration keys already stored and checks the state it comes up in. Every
 * test goes through startStaging, which writes the keys into the Defaults before it constructs the
 * AppModel, because the checks follow straight after the start. The tests then look at the model's
 * parts, such as places, selection and panel, and several also look at the Defaults to see that
 * staged values and later edits do not land under the user's own keys. Table-driven tests start a
 * new model for each row.
 */
#include <QtTest>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "events/EventHub.h"
#include "model/AppModel.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

namespace {

using Keys = QMap<QString, QVariant>;

// The model together with a plain pointer to its Defaults. The pointer is not owned here and
// nothing in this struct deletes it; it lets a test ask which keys were written after the platform
// has gone into the model.
struct Started {
    std::unique_ptr<AppModel> model;
    Defaults* defaults = nullptr;
};

// A model started at 2025-06-18 10:20 UTC with the given demonstration keys.
Started startStaging(const Scratch& scratch, const Keys& keys) {
    // The clock is fixed, so "today" without a demoToday key is June 18, 2025, and expected values
    // such as the default focus minute can be written as constants.
    auto test = makePlatform(scratch, utc(2025, 6, 18, 10, 20));
    // The keys go in before the model is built below; stored later, they would miss its start.
    // QMap iterates in key order, so the order in a test's list has no influence on how the keys
    // are written.
    for (auto key = keys.begin(); key != keys.end(); ++key) {
        test.defaults->setValue(key.key(), key.value());
    }
    // The Defaults pointer is copied out first, since test.platform is moved from in the next
    // statement. The model stays null until then.
    Started started{nullptr, test.defaults};
    started.model = std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
    return started;
}

// Flattens a calendar into one line per entry, such as "demo2 Range 2025-02-03..2025-02-05", so
// that one comparison covers ids, titles, ranges and order together.
QStringList entries(const AppCalendar& calendar) {
    QStringList shown;
    for (const DayEntry& entry : calendar.entries) {
        // The result of span() is dereferenced without a test, so this helper is only for entries
        // whose time has a span. A single day comes out with the same day on both sides of the
        // dots.
        const DayRange span = *entry.when.span();
        shown.push_back(QString::fromStdString(entry.id + " " + entry.title + " " +
                                               span.from.description() + ".." +
                                               span.through.description()));
    }
    return shown;
}

// The kind name of the page the panel shows, or a null string when its content is no editor page.
// A null QString compares equal to an empty one, so a table row can expect "no page" with
// QString().
QString pageOf(const AppModel& model) {
    const EditorPage* page = model.panel()->content().asEditor();
    return page ? QString::fromStdString(std::string(page->kindName())) : QString();
}

}  // namespace

class DemoStagingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so the locale does not depend
    // on the machine or on a test that ran earlier.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void withoutKeysEverythingPersists() {
        Scratch scratch;
        auto [model, defaults] = startStaging(scratch, {});
        // The baseline for the staging tests: with no demo key, the six parts asked here all
        // report that they persist. The staged tests expect false from the part they stage.
        QVERIFY(model->daysOff()->persistsDaysOff() && model->places()->persistsZones() &&
                model->copyTexts()->persistsCopyLocales() &&
                model->copyTexts()->persistsCopyFormats() && model->selection()->persistsFlags() &&
                model->preferences()->persistsAgendaHeight());
        // Minute 630 is 10 * 60 + 30, which is 10:30, while the clock stands at 10:20. Rejected
        // demoTime values fall back to this same number in stagedTime.
        QCOMPARE(model->places()->focusMinute(), 630);
        QVERIFY(model->panel()->content() == PanelContent::day());
    }

    // Pieces are numbered before any is skipped; a title keeps colons up to the last one;
    // day texts are never trimmed.
    void stagedDaysOff() {
        Scratch scratch;
        // Counting pieces from 0: "nocolon" (0) has no colon, "Bad" (4) names month 13, "Back" (5)
        // ends before it starts and "Space" (7) has a blank before its day, so these four are
        // skipped. The others keep their numbers, which gives demo1, demo2, demo3, demo6 and
        // demo8. "At 10:00:2025-02-06" splits at its last colon, and "Mid" takes its first and
        // last day and ignores the x between them.
        auto [model, defaults] = startStaging(
            scratch, {{"demoDaysOff",
                       "nocolon 2025-02-01,A:2025-02-01,Range:2025-02-03..2025-02-05,"
                       "At 10:00:2025-02-06,Bad:2025-13-01,Back:2025-02-10..2025-02-09,"
                       "Mid:2025-02-11..x..2025-02-12,Space: 2025-02-13,Last:2025-02-14"}});
        DaysOff& daysOff = *model->daysOff();
        QCOMPARE(
            entries(*daysOff.daysOffCalendar()),
            (QStringList{"demo1 A 2025-02-01..2025-02-01", "demo2 Range 2025-02-03..2025-02-05",
                         "demo3 At 10:00 2025-02-06..2025-02-06",
                         "demo6 Mid 2025-02-11..2025-02-12", "demo8 Last 2025-02-14..2025-02-14"}));
        QCOMPARE(daysOff.daysOffCalendar()->id, std::string("demo"));
        QVERIFY(!daysOff.persistsDaysOff());
        // Adding a day off still succeeds while nothing persists. The next check shows that the
        // change stayed in memory: the data folder was not even created.
        QVERIFY(daysOff.addDayOff("More"));
        QVERIFY(!QDir(scratch.dataFolder()).exists());
    }

    void stagedDaysOffProblem_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("persists");
        QTest::newRow("newer") << "newer"
                               << "newer" << false;
        QTest::newRow("unreadable") << "unreadable"
                                    << "unreadable" << false;
        // A word that is neither of the two known ones stages nothing: no problem is reported and
        // persistence stays on. The known words both turn it off.
        QTest::newRow("another word") << "broken" << QString() << true;
    }

    void stagedDaysOffProblem() {
        QFETCH(QString, word);
        QFETCH(QString, problem);
        QFETCH(bool, persists);
        Scratch scratch;
        auto [model, defaults] = startStaging(scratch, {{"demoDaysOffProblem", word}});
        QCOMPARE(model->daysOff()->daysOffProblemName(), problem.isNull() ? QString() : problem);
        QCOMPARE(model->daysOff()->persistsDaysOff(), persists);
    }

    void stagedListsAreNotWritten() {
        Scratch scratch;
        // Three lists are staged at once. The unknown zone is dropped, " ja_JP" is accepted in
        // spite of its blank, and the formats are separated by bars, not commas.
        auto [model, defaults] =
            startStaging(scratch, {{"demoZones", "Asia/Tokyo, Nowhere/City,Europe/Paris"},
                                   {"demoCopyLocales", "en_US, ja_JP"},
                                   {"demoFormats", "yyyy/MM/dd|'text'|d MMM|HH:mm"}});
        QCOMPARE(model->places()->zoneList().identifiers(),
                 (std::vector<std::string>{"Asia/Tokyo", "Europe/Paris"}));
        QCOMPARE(model->copyTexts()->copyLocales().selected(""),
                 (std::vector<std::string>{"en_US", "ja_JP"}));
        // Formats are numbered before any is skipped. "'text'" would be demo1 but holds only
        // quoted text and is left out, so "d MMM" is the second date format and still carries the
        // id demo2.
        const std::vector<CopyFormat> dates = model->copyTexts()->copyFormats().dateFormats();
        QCOMPARE(dates[0], CopyFormat("demo0", "yyyy/MM/dd"));
        QCOMPARE(dates[1], CopyFormat("demo2", "d MMM"));
        QVERIFY(!model->copyTexts()->copyFormats().format("demo1"));
        // Each staged list is now edited as a user would do it. The edits are accepted, yet none
        // of the three keys may appear in the Defaults, or a demonstration run would replace the
        // user's own lists.
        model->places()->addZone("America/New_York");
        model->copyTexts()->addCopyLocale("fr_FR");
        QVERIFY(model->copyTexts()->saveCopyFormat(QString(), "yyyy"));
        QVERIFY(!defaults->contains("timeZones"));
        QVERIFY(!defaults->contains("copyLocales"));
        QVERIFY(!defaults->contains("copyFormats"));
    }

    void stagedTime_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("minute");
        QTest::newRow("9:05 exactly") << "9:05" << 545;
        // Pieces that are no number go before the rest are counted: "9:x:05" leaves 9 and 5, and 9
        // * 60 + 5 is 545. With "9" one number is left and with "9:05:00" three, so both are
        // rejected and the focus stays at 630. "24:00" has two numbers, but its hour is past the
        // last one of a day.
        QTest::newRow("a piece that is no number is dropped") << "9:x:05" << 545;
        QTest::newRow("24:00") << "24:00" << 630;
        QTest::newRow("one number") << "9" << 630;
        QTest::newRow("three numbers") << "9:05:00" << 630;
    }

    void stagedTime() {
        QFETCH(QString, time);
        QFETCH(int, minute);
        Scratch scratch;
        auto [model, defaults] = startStaging(scratch, {{"demoTime", time}});
        QCOMPARE(model->places()->focusMinute(), minute);
    }

    void stagedBaseZoneNamesAStagedPlace() {
        Scratch scratch;
        auto [model, defaults] =
            startStaging(scratch, {{"demoZones", "Asia/Tokyo"}, {"demoBaseZone", "Asia/Tokyo"}});
        QCOMPARE(model->places()->baseZoneID(), std::optional<std::string>("Asia/Tokyo"));
    }

    void stagedFlags() {
        Scratch scratch;
        // Days are not trimmed here, unlike the copy locales: " 2025-06-02" is skipped for its
        // leading blank, and "nope" is no day. Only June 1 and June 3 are left.
        auto [model, defaults] =
            startStaging(scratch, {{"demoFlags", "2025-06-01, 2025-06-02,2025-06-03,nope"}});
        QCOMPARE(model->selection()->flags().sorted(),
                 (std::vector<DayKey>{DayKey(2025, 6, 1), DayKey(2025, 6, 3)}));
        QVERIFY(!model->selection()->persistsFlags());
        // Flagging today changes the selection, but the flaggedDays key must stay absent because
        // the flags were staged.
        model->selection()->toggleFlag(model->today());
        QVERIFY(!defaults->contains("flaggedDays"));
    }

    void stagedFocusAndRange_data() {
        QTest::addColumn<QVariant>("rangeFrom");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("rangeStart");
        QTest::addColumn<QString>("rangeEnd");
        // An invalid QVariant means that demoRangeFrom is not stored at all, and then no range
        // exists. That differs from "soon", which is stored but unreadable: the range then starts
        // at today, June 18, and runs to the focus day.
        QTest::newRow("focus alone") << QVariant() << "2025-08-20" << QString() << QString();
        // The range start given, September 2, lies after the focus day, August 20. The two ends
        // are put in order, so the focus day becomes the start.
        QTest::newRow("range, either order") << QVariant("2025-09-02") << "2025-08-20"
                                             << "2025-08-20"
                                             << "2025-09-02";
        QTest::newRow("unreadable range start") << QVariant("soon") << "2025-08-20"
                                                << "2025-06-18"
                                                << "2025-08-20";
    }

    void stagedFocusAndRange() {
        QFETCH(QVariant, rangeFrom);
        QFETCH(QString, focus);
        QFETCH(QString, rangeStart);
        QFETCH(QString, rangeEnd);
        Scratch scratch;
        Keys keys{{"demoFocus", focus}};
        if (rangeFrom.isValid()) {
            keys.insert("demoRangeFrom", rangeFrom);
        }
        auto [model, defaults] = startStaging(scratch, keys);
        QCOMPARE(QString::fromStdString(model->navigation()->focusDate().description()), focus);
        // The first eight characters of "2025-08-20" are "2025-08-", and adding "01" gives the
        // first day of the focus month, which is how the shown month is keyed.
        QCOMPARE(model->navigation()->visibleMonthKey(), focus.left(8) + "01");
        QCOMPARE(model->selection()->rangeStartKey(), rangeStart);
        QCOMPARE(model->selection()->rangeEndKey(), rangeEnd);
    }

    void stagedInput() {
        Scratch scratch;
        // The doubled backslash puts the two characters backslash and n into the key, not a line
        // break. The model turns that pair into a real line break, so one key can stage several
        // lines.
        auto [model, defaults] = startStaging(scratch, {{"demoInput", "12/3\\nnext Thursday"}});
        QCOMPARE(model->panel()->inputText(), QStringLiteral("12/3\nnext Thursday"));
        Scratch other;
        // With both keys staged the weekday wins: the panel shows weekday 3 and the input text
        // stays empty.
        auto [weekdayModel, weekdayDefaults] =
            startStaging(other, {{"demoInput", "12/3"}, {"demoWeekday", 3}});
        QCOMPARE(weekdayModel->panel()->inputText(), QString());
        QCOMPARE(weekdayModel->panel()->panelWeekday(), 3);
    }

    void stagedSearchAndAgenda() {
        Scratch scratch;
        // The height is staged as text and read as the number 320. The search and the editor page
        // are staged together: the copy settings show on top, and the panel remembers to return to
        // the search.
        auto [model, defaults] = startStaging(
            scratch,
            {{"demoSearch", "Dentist"}, {"demoAgendaHeight", "320"}, {"demoEditor", "copy"}});
        QCOMPARE(model->panel()->searchText(), QStringLiteral("Dentist"));
        QVERIFY(model->preferences()->showsInspector());
        QCOMPARE(model->preferences()->agendaHeight(), 320.0);
        QVERIFY(!defaults->contains("agendaHeight"));
        QCOMPARE(pageOf(*model), QStringLiteral("copySettings"));
        QVERIFY(model->panel()->returnsToSearch());
    }

    // Every page word, on 2026-03-01 of the sample calendars, whose first event that day is
    // the weekly meeting.
    void stagedEditorPages_data() {
        // What the detail column holds depends on the page: an occurrence title, an editor kind
        // with or without more text, the duplicate days, or the id of a format or day off. It
        // stays empty for pages with nothing more to compare.
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("detail");
        QTest::newRow("event") << "event"
                               << "event"
                               << "Weekly Sync";
        QTest::newRow("newevent") << "newevent"
                                  << "eventEditor"
                                  << "new";
        QTest::newRow("editevent") << "editevent"
                                   << "eventEditor"
                                   << "edit Weekly Sync";
        QTest::newRow("editrepeat") << "editrepeat"
                                    << "eventEditor"
                                    << "edit Weekly Sync";
        QTest::newRow("calendars") << "calendars"
                                   << "calendars" << QString();
        QTest::newRow("settings") << "settings"
                                  << "settings" << QString();
        QTest::newRow("duplicate") << "duplicate"
                                   << "duplicateDates"
                                   << "2026-03-05";
        QTest::newRow("duplicatedetails") << "duplicatedetails"
                                          << "eventEditor"
                                          << "duplicate 2026-03-05";
        QTest::newRow("copy") << "copy"
                              << "copySettings" << QString();
        QTest::newRow("zones") << "zones"
                               << "zones" << QString();
        QTest::newRow("format") << "format"
                                << "format"
                                << "demo0";
        QTest::newRow("languages") << "languages"
                                   << "languageSearch" << QString();
        QTest::newRow("places") << "places"
                                << "zoneSearch" << QString();
        QTest::newRow("daysoff") << "daysoff"
                                 << "daysOff" << QString();
        QTest::newRow("dayoff") << "dayoff"
                                << "dayOff"
                                << "new";
        QTest::newRow("dayoffedit") << "dayoffedit"
                                    << "dayOff"
                                    << "demo0";
        // Page words match by exact case, so "Event" opens nothing and the expected page is a null
        // string.
        QTest::newRow("unknown") << "Event" << QString() << QString();
    }

    void stagedEditorPages() {
        QFETCH(QString, word);
        QFETCH(QString, page);
        QFETCH(QString, detail);
        Scratch scratch;
        // All rows stage the same keys apart from demoEditor, so each word finds what it needs: a
        // format and a day off, both with the id demo0, and one readable day to duplicate to.
        // "bad" is dropped from the duplicate days.
        auto [model, defaults] = startStaging(scratch, {{"demoToday", "2026-03-01"},
                                                        {"demoEvents", ""},
                                                        {"demoFormats", "yyyy/MM/dd"},
                                                        {"demoDaysOff", "Rest:2026-02-01"},
                                                        {"demoDuplicateTo", "2026-03-05,bad"},
                                                        {"demoEditor", word}});
        QCOMPARE(pageOf(*model), page);
        const EditorPage* shown = model->panel()->content().asEditor();
        // Turns an occurrence id into its title by searching March 1, so the table can name titles
        // instead of ids. An id that is not found gives a null string, which fails the comparison
        // with "Weekly Sync".
        const auto titleOf = [&](const std::string& occurrenceID) {
            for (const Occurrence& occurrence : model->events()->occurrences(DayKey(2026, 3, 1))) {
                if (occurrence.id == occurrenceID) {
                    return QString::fromStdString(occurrence.title);
                }
            }
            return QString();
        };
        // The page name was compared above and a mismatch has already ended the test, so only the
        // row that expects no page leaves here.
        if (!shown) {
            return;
        }
        if (const auto* event = std::get_if<EditorPage::Event>(&shown->value)) {
            QCOMPARE(titleOf(event->occurrenceID), detail);
        } else if (const auto* editor = std::get_if<EditorPage::EventEditor>(&shown->value)) {
            const QString kind = QString::fromStdString(std::string(editor->target.kindName()));
            // An edit is compared with its title, as in "edit Weekly Sync", and a duplicate with
            // its target days, as in "duplicate 2026-03-05". Any other target is compared by its
            // kind alone, as in "new".
            if (const auto* edit = std::get_if<EventEditorTarget::Edit>(&editor->target.value)) {
                QCOMPARE(kind + " " + titleOf(edit->occurrenceID), detail);
            } else if (std::holds_alternative<EventEditorTarget::Duplicate>(editor->target.value)) {
                QCOMPARE(kind + " " + model->panel()->duplicateTargetKeys().join(","), detail);
            } else {
                QCOMPARE(kind, detail);
            }
        } else if (std::holds_alternative<EditorPage::DuplicateDates>(shown->value)) {
            QCOMPARE(model->panel()->duplicateTargetKeys().join(","), detail);
        } else if (const auto* format = std::get_if<EditorPage::Format>(&shown->value)) {
            // A page without an id is one for a new item, so it is compared as "new". The day-off
            // pages below follow the same rule.
            QCOMPARE(QString::fromStdString(format->id.value_or("new")), detail);
        } else if (const auto* dayOff = std::get_if<EditorPage::DayOff>(&shown->value)) {
            QCOMPARE(QString::fromStdString(dayOff->id.value_or("new")), detail);
        }
    }

    // "2026-3-5x" is no readable day, so there is nothing to duplicate to. The word
    // "duplicatedetails" then stops at the page for choosing dates, whereas the page table reaches
    // the event editor with a readable day.
    void duplicateDetailsWithoutReadableTargetsStays() {
        Scratch scratch;
        auto [model, defaults] = startStaging(scratch, {{"demoToday", "2026-03-01"},
                                                        {"demoEvents", ""},
                                                        {"demoDuplicateTo", "2026-3-5x"},
                                                        {"demoEditor", "duplicatedetails"}});
        QCOMPARE(pageOf(*model), QStringLiteral("duplicateDates"));
        QVERIFY(model->panel()->duplicateTargets().empty());
    }

    void stagedEventsFollowTheFocusDay() {
        Scratch scratch;
        // The focus lies two days after the staged today. The sample events must be present on the
        // focus day too, not just around today.
        auto [model, defaults] = startStaging(
            scratch,
            {{"demoToday", "2026-03-01"}, {"demoEvents", ""}, {"demoFocus", "2026-03-03"}});
        QCOMPARE(model->events()->appCalendars().size(), 2u);
        QCOMPARE(model->events()->occurrences(DayKey(2026, 3, 3)).size(), 4u);
    }
};

// Q_OBJECT is used in a source file here, so the moc code is included after the class, where the
// class is complete.
DAYBROOK_TEST(DemoStagingTest)
#include "DemoStagingTest.moc"
