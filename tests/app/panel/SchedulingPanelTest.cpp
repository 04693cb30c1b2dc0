/*
 * Drives the scheduling panel's section models, and the free functions that compute their rows and
 * texts, against an AppModel whose clock starts at 15 December 2025, 09:00 UTC. A test that needs
 * a model builds its own Scratch and AppModel, binds a section model to that AppModel's parts,
 * then acts on one side and reads the result on the other. Both sides share the same parts, so a
 * change made through the AppModel shows in the section model and the reverse. Scratch is declared
 * first, then the model, then the section models, so they are destroyed in the opposite order. The
 * default locale is the one setting that outlives a test, and init() puts it back.
 */
#include <QtTest>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "panel/DaySectionModel.h"
#include "panel/DetailPanelModel.h"
#include "panel/FlagSectionModel.h"
#include "panel/RangeSectionModel.h"
#include "panel/WeekdayListModel.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::utc;

// Lets DayKey be a column type in the data tables below. The macro specialises a Qt template, so
// it stands at global scope, outside the unnamed namespace, and names the type in full.
Q_DECLARE_METATYPE(daybrook::DayKey)

namespace {

// Today is Monday, 15 December 2025.
const DayKey kToday(2025, 12, 15);

// The platform's clock reads 09:00 UTC on kToday, so the dates and distances expected below are
// fixed numbers. The model is given the scratch folder for its data, so the caller keeps the
// Scratch alive for as long as the model.
std::unique_ptr<AppModel> startSchedulingModel(const Scratch& scratch) {
    auto test = makePlatform(scratch, utc(2025, 12, 15, 9));
    return std::make_unique<AppModel>(std::move(test.platform), scratch.dataFolder());
}

// Counts calendar days from kToday, with negative offsets going back: day(-2) is 13 December 2025
// and day(30) is 14 January 2026.
DayKey day(int offset) {
    return kToday.adding(offset);
}

// Keeps the order of the facts, so comparing the result checks the order as well as which facts
// are present.
QStringList labelsOf(const std::vector<FactLine>& facts) {
    QStringList labels;
    for (const FactLine& fact : facts) {
        labels << fact.label;
    }
    return labels;
}

// Takes the first fact with this label. A missing fact gives a null QString, which compares equal
// to "", so an absent fact and one with an empty value look the same here; compare labelsOf() as
// well where the difference matters.
QString valueOf(const std::vector<FactLine>& facts, const QString& label) {
    for (const FactLine& fact : facts) {
        if (fact.label == label) {
            return fact.value;
        }
    }
    return QString();
}

// The overloads of bindParts() hand a section model the parts it reads and changes. Call it before
// using the section model. A part that a section model gains later needs its setter added here, or
// the tests run without it.
void bindParts(DetailPanelModel& panel, const AppModel& model) {
    panel.setPanel(model.panel());
    panel.setTexts(model.texts());
    panel.setNavigation(model.navigation());
    panel.setPreferences(model.preferences());
    panel.setEvents(model.events());
}

void bindParts(RangeSectionModel& range, const AppModel& model) {
    range.setDays(model.days());
    range.setDaysOff(model.daysOff());
    range.setTexts(model.texts());
    range.setCopyTexts(model.copyTexts());
    range.setNavigation(model.navigation());
    range.setSelection(model.selection());
}

void bindParts(FlagSectionModel& flags, const AppModel& model) {
    flags.setDays(model.days());
    flags.setTexts(model.texts());
    flags.setCopyTexts(model.copyTexts());
    flags.setNavigation(model.navigation());
    flags.setSelection(model.selection());
}

void bindParts(WeekdayListModel& weekdays, const AppModel& model) {
    weekdays.setDays(model.days());
    weekdays.setTexts(model.texts());
    weekdays.setNavigation(model.navigation());
    weekdays.setSelection(model.selection());
}

// Fills in only the text and leaves the other fields at their defaults, which is enough for tests
// that look at the text's lines.
Verification checkedText(const std::string& text) {
    Verification verification;
    verification.text = text;
    return verification;
}

}  // namespace

class SchedulingPanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function and each data row, so the ja_JP rows of
    // labelsAreInOneLanguage() can't leak their locale into a later test.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void theMessageCaptionIsItsFirstLineWithCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("line feeds") << "Lunch?\nFri 12/19"
                                    << "Lunch?";
        // The caption is the first line that has characters, not simply the first line: two empty
        // lines are passed over here to reach "Hi all".
        QTest::newRow("empty first lines") << "\n\nHi all\nMon"
                                           << "Hi all";
        // A split at line feeds alone would leave the carriage return at the end of "Hello", so
        // this row and the next fix CR LF and a lone CR as line breaks too.
        QTest::newRow("CR LF") << "Hello\r\nTue 12/16"
                               << "Hello";
        QTest::newRow("lone CR") << "Hello\rTue 12/16"
                                 << "Hello";
        // With no line holding any characters, the search runs off the end and the caption is
        // empty.
        QTest::newRow("only line breaks") << "\n\r\n\r"
                                          << "";
    }
    void theMessageCaptionIsItsFirstLineWithCharacters() {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QCOMPARE(messageFirstLine(text), caption);
    }

    // Two conditions must hold together: the content is a verification, and the text passed beside
    // it has several lines. The checked text has two lines in each message case, yet "Fri 12/19"
    // as the second argument gives false, and a two-line text without a verification does too.
    void theFieldGivesWayOnlyToACheckedMessageOfSeveralLines() {
        const PanelContent message = PanelContent::verification(checkedText("a\nb"));
        QVERIFY(showsMessageLine(message, "a\nb"));
        QVERIFY(showsMessageLine(message, "a\r\nb"));
        QVERIFY(!showsMessageLine(message, "Fri 12/19"));
        QVERIFY(!showsMessageLine(PanelContent::nothing(), "a\nb"));
        // The clear button shows if there is text to clear or a content other than the day to
        // leave. Only the day with an empty text has neither.
        QVERIFY(!showsClearButton(PanelContent::day(), ""));
        QVERIFY(showsClearButton(PanelContent::day(), "x"));
        QVERIFY(showsClearButton(PanelContent::weekday(5), ""));
    }

    // Clearing an empty text while another content shows goes back to the day.
    void clearReturnsToTheDay() {
        Scratch scratch;
        auto model = startSchedulingModel(scratch);
        DetailPanelModel panel;
        bindParts(panel, *model);
        // Weekdays are numbered from Sunday as 1, so 5 is Thursday and 2 is Monday. The input text
        // is still empty here, so the clear button can only come from the weekday content.
        model->panel()->toggleWeekdayPanel(5);
        QVERIFY(panel.showsClearButton());
        panel.clearInput();
        QCOMPARE(panel.content(), "day");
        QVERIFY(!panel.showsClearButton());
        model->panel()->setInputText("next fri");
        QCOMPARE(panel.content(), "candidates");
        // One call has to undo both things that the typed text caused: the text itself and the
        // candidates content.
        panel.clearInput();
        QCOMPARE(model->panel()->inputText(), "");
        QCOMPARE(panel.content(), "day");
    }

    // Walks one model through its modes in order, and later steps rely on earlier ones: the input
    // text set in year mode is still there when the editor and the search open. The route is
    // decided apart from the content, so an open editor or search takes over whatever the column
    // was showing.
    void theDayBlockDependsOnWhetherTheAgendaShowsTheDay() {
        Scratch scratch;
        auto model = startSchedulingModel(scratch);
        DetailPanelModel panel;
        bindParts(panel, *model);
        model->preferences()->setModeName("month");
        // The expected value is read from the model instead of being written down, since the
        // agenda depends on whether there are visible calendars. The checks inside the branch run
        // only if there are some.
        const bool agenda = !model->events()->visibleCalendars().empty();
        QCOMPARE(panel.agendaShowsDay(), agenda);
        if (agenda) {
            QCOMPARE(panel.dayBlockPart(), "labels");
            QCOMPARE(panel.dayBlockTitle(), "Count from Dec 15");
            QVERIFY(panel.showsHistoryInHeader());
            // In month mode with visible calendars, setHasClose(true) alone is enough to make the
            // agenda stop counting as showing the day. It is set back so that the year mode checks
            // below depend on the mode only.
            panel.setHasClose(true);
            QVERIFY(!panel.agendaShowsDay());
            panel.setHasClose(false);
        }
        model->preferences()->setModeName("year");
        QCOMPARE(panel.dayBlockPart(), "summary");
        QCOMPARE(panel.dayBlockTitle(), "Move and Count");
        QVERIFY(!panel.showsHistoryInHeader());
        model->panel()->setInputText("next fri");
        // While candidates show, the day block has no part at all, neither labels nor summary.
        QCOMPARE(panel.dayBlockPart(), "");
        model->panel()->openEditor(EditorPage::plain(EditorPage::Plain::zones));
        QCOMPARE(panel.route(), "editor");
        model->panel()->closeEditor();
        model->panel()->beginSearch();
        QCOMPARE(panel.route(), "search");
        model->panel()->setSearchText("dentist");
        // Closing the search also drops its text, so "dentist" is not there when the search opens
        // again. With the editor closed as well, the route falls back to the column.
        panel.closeSearch();
        QCOMPARE(model->panel()->searchText(), "");
        QCOMPARE(panel.route(), "column");
    }

    // Rows stand on both sides of two limits. Today has no weekday count, and the duration appears
    // from 7 days on, in either direction, since below a week it would only repeat the distance.
    void theDayFactsByDistance_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("weekdays");
        QTest::addColumn<QString>("duration");
        const QStringList near{"From today", "Weekdays only", "Week number"};
        const QStringList far{"From today", "Weekdays only", "Duration", "Week number"};
        QTest::newRow("today") << 0 << QStringList{"From today", "Week number"} << ""
                               << "";
        // Six days on is Sunday, 21 December. Today isn't counted, which leaves Tuesday to Friday,
        // the 16th to the 19th: 4 weekdays. Seven days on adds Monday the 22nd and gives 5.
        QTest::newRow("6 days on") << 6 << near << "in 4 days"
                                   << "";
        QTest::newRow("6 days back") << -6 << near << "4 days ago"
                                     << "";
        QTest::newRow("7 days on") << 7 << far << "in 5 days"
                                   << "1 week";
        QTest::newRow("7 days back") << -7 << far << "5 days ago"
                                     << "1 week";
        QTest::newRow("8 days on") << 8 << far << "in 6 days"
                                   << "1 week, 1 day";
    }
    void theDayFactsByDistance() {
        QFETCH(int, offset);
        QFETCH(QStringList, labels);
        QFETCH(QString, weekdays);
        QFETCH(QString, duration);
        Scratch scratch;
        auto model = startSchedulingModel(scratch);
        model->navigation()->select(day(offset), false);
        const std::vector<FactLine> facts = dayFacts(
            *model->days(), *model->selection(), *model->texts(), model->navigation()->focusDate());
        if (offset == 0) {
            // Only today's number is fixed exactly; the other rows check just the "Week " prefix.
            // 15 December 2025 falls in week 51 both by ISO weeks and by weeks that start on
            // Sunday with 1 January in week 1, so this value doesn't tell the two rules apart.
            QCOMPARE(valueOf(facts, "Week number"), "Week 51");
        }
        // Comparing the labels first makes the empty values below meaningful: "" then stands for a
        // fact that is known to be absent.
        QCOMPARE(labelsOf(facts), labels);
        QCOMPARE(valueOf(facts, "Weekdays only"), weekdays);
        QCOMPARE(valueOf(facts, "Duration"), duration);
        QVERIFY(valueOf(facts, "Week number").startsWith("Week "));
    }

    void holidaysLeftOutAndBeyondTheList() {
        Scratch scratch;
        auto model = startSchedulingModel(scratch);
        model->preferences()->setShowsHolidays(true);
        // Reads the focus date at each call, so the same lambda gives the note for today first and
        // for 2028 after the selection moves.
        const auto coverageNote = [&] {
            return holidayCoverageNote(*model->selection(), *model->texts(),
                                       model->navigation()->focusDate());
        };
        // The span from 29 December to 5 January holds New Year's Day, a Thursday, and lies within
        // the years the list covers. That gives one excluded holiday and no note about missing
        // years.
        const HolidayNoteTexts newYear =
            holidayNoteTexts(*model->daysOff(),
                             model->selection()->daySpan(DayKey(2025, 12, 29), DayKey(2026, 1, 5)));
        QCOMPARE(newYear.excluded, "1 holiday left out");
        QCOMPARE(newYear.incomplete, "");
        QCOMPARE(coverageNote(), "");
        model->navigation()->select(DayKey(2028, 3, 1), false);
        QCOMPARE(coverageNote(),
                 "Holidays for this year are not in the list (it covers through 2027).");
        // A span is incomplete as soon as one end passes the last covered year: this one starts in
        // 2025, which is covered, and ends in March 2028, which is not.
        QVERIFY(!holidayNoteTexts(*model->daysOff(),
                                  model->selection()->daySpan(kToday, DayKey(2028, 3, 1)))
                     .incomplete.isEmpty());
    }

    // The program's texts are English in every locale, so the words put into or beside them
    // are English too.
    void labelsAreInOneLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        for (const QString locale : {"en_US", "ja_JP"}) {
            const auto row = [&](const char* label, const QString& text) {
                // The locale goes into the row name because each label occurs once per locale;
                // without it a failure would not say which of the two rows it came from.
                QTest::addRow("%s %s", qPrintable(locale), label) << locale << label << text;
            };
            row("From today", "tomorrow");
            row("Weekdays only", "in 8 days");
            row("Duration", "1 week, 3 days");
            row("holidays left out", "1 holiday left out");
            row("weekday list", "Upcoming: Thursday");
            row("weekday list row", "this week \u00B7 3rd Thursday");
            row("quick step", "in 1 week");
        }
    }
    void labelsAreInOneLanguage() {
        QFETCH(QString, locale);
        QFETCH(QString, label);
        QFETCH(QString, text);
        // Replaces the locale from init() before the model is built, so texts prepared while the
        // model starts are covered as well as those made on request.
        QLocale::setDefault(QLocale(locale));
        Scratch scratch;
        auto model = startSchedulingModel(scratch);
        model->preferences()->setShowsHolidays(true);
        // Looks up the row's own label among the facts, so the one lambda serves "From today",
        // "Weekdays only" and "Duration".
        const auto factOf = [&](const DayKey& focus) {
            return valueOf(dayFacts(*model->days(), *model->selection(), *model->texts(), focus),
                           label);
        };
        QString shown;
        if (label == "From today") {
            shown = factOf(day(1));
        } else if (label == "Weekdays only" || label == "Duration") {
            // Ten days on is Thursday, 25 December. The weekdays are the 16th to the 19th and the
            // 22nd to the 25th, 8 in all, and the duration is 1 week and 3 days. The 25th counts
            // although holidays are switched on.
            shown = factOf(day(10));
        } else if (label == "holidays left out") {
            shown = holidayNoteTexts(
                        *model->daysOff(),
                        model->selection()->daySpan(DayKey(2025, 12, 29), DayKey(2026, 1, 5)))
                        .excluded;
        } else if (label == "weekday list") {
            shown = weekdayListTitle(model->calendar(), 5);
        } else if (label == "weekday list row") {
            shown = weekdayRows(*model->days(), *model->texts(), *model->navigation(),
                                *model->selection(), 5)
                        .front()
                        .detailText;
        } else if (label == "quick step") {
            // Index 4 is the "+1w" step, so this depends on the order that
            // quickStepsReadAsNumericDistances() fixes.
            shown = model->texts()->stepHelpText(quickSteps()[4]);
        }
        // A label that matches no branch leaves the shown text empty and fails here, so a new row
        // in the table needs its own branch above.
        QCOMPARE(shown, text);
    }

    // Fixes the order of the steps as well as their texts. One day reads "in 1 day" here, while
    // the "From today" fact for the same distance reads "tomorrow": steps stay numeric so that
    // they read alike.
    void quickStepsReadAsNumericDistances() {
        Scratch scratch;
        auto model = startSchedulingModel(scratch);
        QStringList labels;
        QStringList helps;
        for (const RelativeOffset& step : quickSteps()) {
            labels << QString::fromStdString(step.normalized());
            helps << model->texts()->stepHelpText(step);
        }
        QCOMPARE(labels, (QStringList{"-1m", "-1w", "-1d", "+1d", "+1w", "+1m"}));
        QCOMPARE(helps, (QStringList{"1 month ago", "1 week ago", "1 day ago", "in 1 day",
                                     "in 1 week", "in 1 month"}));
    }

    // The three values are the distance between the ends, the number of days with both ends
    // included, and the weekdays. The weekday count leaves one end out, like the distance: Monday
    // to Tuesday gives 1, not 2.
    void aRangeIsCounted_data() {
        QTest::addColumn<DayKey>("from");
        QTest::addColumn<DayKey>("through");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("canFlag");
        QTest::newRow("neighbours")
            << kToday << day(1) << QStringList{"1 day", "2 days", "1 day"} << true;
        // The limit for flagging is 366 days with both ends included. From 15 December 2025,
        // day(365) is 15 December 2026 and still passes; one day more makes 367 and is refused.
        // The 365 days are 52 weeks with 260 weekdays plus one more weekday, hence 261.
        QTest::newRow("366 days") << kToday << day(365)
                                  << QStringList{"365 days", "366 days", "261 days"} << true;
        QTest::newRow("367 days") << kToday << day(366)
                                  << QStringList{"366 days", "367 days", "262 days"} << false;
        QTest::newRow("a weekend") << DayKey(2025, 12, 20) << DayKey(2025, 12, 21)
                                   << QStringList{"1 day", "2 days", "0 days"} << true;
    }
    void aRangeIsCounted() {
        QFETCH(DayKey, from);
        QFETCH(DayKey, through);
        QFETCH(QStringList, values);
        QFETCH(bool, canFlag);
        Scratch scratch;
        auto model = startSchedulingModel(scratch);
        const DaySpan span = model->selection()->daySpan(from, through);
        QStringList shown;
        // The values are compared by position, so reordering the facts fails this test even if
        // each number stays right.
        for (const FactLine& fact : rangeFacts(*model->texts(), span)) {
            shown << fact.value;
        }
        QCOMPARE(shown, values);
        QCOMPARE(canFlagRange(span), canFlag);
    }

    // The range section's actions work on the selected range; weekdays only flags nothing
    // of a weekend, and removing flags where there are none keeps the others.
    void theRangeActions() {
        Scratch scratch;
        auto model = startSchedulingModel(scratch);
        RangeSectionModel range;
        bindParts(range, *model);
        QVERIFY(!range.hasRange());
        // This flag, on 14 January, lies outside the range selected below. It is the one that must
        // survive each action on the range.
        model->selection()->flag({day(30)});
        // The order matters: selecting sets the day the range starts from, and extendRange() then
        // adds the other end. Together they give Saturday the 20th to Sunday the 21st.
        model->navigation()->select(DayKey(2025, 12, 20), false);
        model->selection()->extendRange(DayKey(2025, 12, 21));
        QVERIFY(range.hasRange());
        QCOMPARE(range.endsText(), "Sat, Dec 20 \u2192 Sun, Dec 21");
        range.flagWeekdaysOnly();
        // Still the one flag from before, since neither day of the range is a weekday.
        QCOMPARE(model->selection()->flaggedDates().size(), 1u);
        range.removeFlags();
        QCOMPARE(model->selection()->flaggedDates(), std::vector<DayKey>{day(30)});
        range.flagAllDays();
        // Both weekend days join the earlier flag: 1 + 2 = 3.
        QCOMPARE(model->selection()->flaggedDates().size(), 3u);
        QVERIFY(!range.copyText().isEmpty());
        range.clearRange();
        QVERIFY(!range.hasRange());
    }

    void flaggedDaysAreListedAndVisited() {
        Scratch scratch;
        auto model = startSchedulingModel(scratch);
        FlagSectionModel flags;
        bindParts(flags, *model);
        QCOMPARE(flags.count(), 0);
        QCOMPARE(flags.countText(), "");
        // Flagged out of order on purpose: the rows below come back sorted by date as 13, 15 and
        // 18 December, and the row numbers passed to select() and removeFlag() refer to that
        // order.
        model->selection()->flag({day(3), day(-2), kToday});
        QCOMPARE(flags.count(), 3);
        QCOMPARE(flags.countText(), "3 days");
        const std::vector<FlagRow> rows =
            flagRows(*model->days(), *model->selection(), *model->texts());
        QCOMPARE(rows[0].dayKey, "2025-12-13");
        QVERIFY(rows[0].isPast);
        // Today is not past; only days before it are.
        QVERIFY(!rows[1].isPast);
        QCOMPARE(rows[2].relativeText, "in 3 days");
        // Sets up a range that choosing a flag has to drop. Extending it moves the focus to
        // day(12), and that is the day goBack() returns to further down, not day(10) where the
        // range began.
        model->navigation()->select(day(10), true);
        model->selection()->extendRange(day(12));
        flags.select(2);
        QCOMPARE(model->navigation()->focusDate(), day(3));
        QVERIFY(!model->selection()->selectedRange());
        model->navigation()->goBack();
        QCOMPARE(model->navigation()->focusDate(), day(12));
        // Row 0 is 13 December, so the flags on 15 and 18 December remain.
        flags.removeFlag(0);
        QCOMPARE(flags.count(), 2);
        flags.removeAll();
        QCOMPARE(flags.count(), 0);
    }

    // Both lists are rebuilt while the focus moves to one of their days: the visit recorded
    // and the events loaded are still those of the chosen day.
    void choosingAListedDayMovesEverythingThere_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<DayKey>("chosen");
        QTest::newRow("the weekday list's first") << "weekdays" << 0 << DayKey(2025, 12, 18);
        // Eight Thursdays starting on 18 December end 7 weeks later: 49 days on is 5 February
        // 2026.
        QTest::newRow("the weekday list's last") << "weekdays" << 7 << DayKey(2026, 2, 5);
        QTest::newRow("the first flag, far away") << "flags" << 0 << DayKey(2027, 6, 1);
    }
    void choosingAListedDayMovesEverythingThere() {
        QFETCH(QString, list);
        QFETCH(int, row);
        QFETCH(DayKey, chosen);
        Scratch scratch;
        auto model = startSchedulingModel(scratch);
        // Flagged before the lists are bound. With two flags, row 0 has a neighbour, so a row
        // number read against the wrong entry would give a different date.
        model->selection()->flag({DayKey(2027, 6, 1), DayKey(2028, 1, 3)});
        WeekdayListModel weekdays;
        bindParts(weekdays, *model);
        weekdays.setWeekday(5);
        FlagSectionModel flags;
        // Both lists are bound to the same model, so a choice in either one moves the focus that
        // the other sees.
        bindParts(flags, *model);
        if (list == "weekdays") {
            weekdays.select(row);
        } else {
            flags.select(row);
        }
        // The focus, the visit history and the event window are checked separately, because each
        // could be left on another day while the others move.
        QCOMPARE(model->navigation()->focusDate(), chosen);
        QCOMPARE(model->navigation()->history().current(), chosen);
        const std::optional<EventHub::Window> window = model->events()->window();
        // The window is optional, so its presence is checked before it is read. Its first and last
        // day both belong to it.
        QVERIFY(window);
        QVERIFY(window->first <= chosen && chosen <= window->last);
        QCOMPARE(weekdays.count(), 8);
    }

    void theWeekdayList() {
        Scratch scratch;
        auto model = startSchedulingModel(scratch);
        model->selection()->flag({DayKey(2026, 1, 1)});
        // Puts the focus on the second Thursday of the list. The list still begins with 18
        // December, as it starts from today and not from the focus.
        model->navigation()->select(DayKey(2025, 12, 25), false);
        const auto rowsOf = [&](int weekday) {
            return weekdayRows(*model->days(), *model->texts(), *model->navigation(),
                               *model->selection(), weekday);
        };
        const std::vector<WeekdayRow> thursdays = rowsOf(5);
        QCOMPARE(thursdays.size(), 8u);
        QCOMPARE(thursdays.front().dayKey, "2025-12-18");
        QCOMPARE(thursdays.front().detailText, "this week \u00B7 3rd Thursday");
        QCOMPARE(thursdays[1].detailText, "next week \u00B7 4th Thursday");
        // Eight rows one week apart span 7 steps of 7 days, so 49 also shows that no week is
        // skipped.
        QCOMPARE(thursdays.front().date.distance(thursdays.back().date), 49);
        QVERIFY(thursdays[1].isFocus);
        // The flag on 1 January is the third Thursday listed, after 18 and 25 December, so the
        // rows run on across the year's end.
        QVERIFY(thursdays[2].isFlagged);
        QCOMPARE(weekdayListTitle(model->calendar(), 5), "Upcoming: Thursday");
        const std::vector<WeekdayRow> mondays = rowsOf(2);
        // Today counts as the first upcoming day if it has the weekday asked for, so the Mondays
        // start on 15 December and not a week later.
        QCOMPARE(mondays.front().date, kToday);
        QCOMPARE(mondays.front().relativeText, "today");
        // A weekday outside the week reads nothing out of bounds: the list is empty.
        QVERIFY(rowsOf(0).empty());
        QVERIFY(rowsOf(8).empty());
        QCOMPARE(weekdayListTitle(model->calendar(), 8), "");
    }
};

// Q_OBJECT is used in a .cpp file here, so moc's output has to be included after the class.
// Without that include the class's meta-object code would be undefined and the slots could not be
// run by name.
DAYBROOK_GUILESS_TEST(SchedulingPanelTest)
#include "SchedulingPanelTest.moc"
