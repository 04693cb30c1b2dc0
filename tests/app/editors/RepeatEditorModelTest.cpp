/*
 * Checks how a repeat rule is edited and worded, through the editor model and the symbol table
 * behind its summaries. The helpers build upwards: a spec becomes a setting, and a setting is
 * loaded into an editor with a fixed calendar and start, so results don't depend on today's date.
 * Most checks are pairs in which a _data function fills a table and the test of the same name runs
 * once per row, with QTEST comparing against the column it names. Weekdays are numbered from 1 for
 * Sunday, months from 1 for January, and -1 means the last one.
 */
#include <QSignalSpy>
#include <QtTest>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "controls/RepeatSymbols.h"
#include "editors/RepeatEditorModel.h"
#include "model/DayLabels.h"

using namespace daybrook;
using daybrook::testing::utc;
using Unit = RepeatSpec::Unit;
using End = RepeatSpec::End;

// Lets settings and number lists travel as columns of the test tables. The macro has to stand
// outside every namespace, hence the qualified name.
Q_DECLARE_METATYPE(daybrook::RepeatSetting)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// The zone is fixed to GMT so that a start given in UTC falls on the same calendar day on every
// machine.
Calendar calendarIn(const std::string& locale, int firstWeekday = 1) {
    return Calendar(Zone::gmt(), locale, firstWeekday);
}

// Fills in what a row doesn't care about: no day lists, no end, and a week starting on 1, Sunday.
// Rows that need another week start call the RepeatSpec constructor directly.
RepeatSpec spec(Unit unit, int64_t interval, std::vector<int> weekdays = {},
                std::vector<int> monthDays = {}, std::optional<RepeatSpec::NthWeekday> nth = {},
                std::vector<int> months = {}, End end = End::never()) {
    return RepeatSpec(unit, interval, std::move(weekdays), std::move(monthDays), nth,
                      std::move(months), end, 1);
}

RepeatSetting rule(RepeatSpec made) {
    return RepeatSetting::rule(std::move(made));
}

// An editor in en_US over the setting, starting on the day at 09:00 UTC.
std::unique_ptr<RepeatEditorModel> editorOn(const RepeatSetting& setting, int year, int month,
                                            int day, int firstWeekday = 1) {
    // The setting goes in last, when the calendar and start it is read against are already in
    // place.
    auto editor = std::make_unique<RepeatEditorModel>();
    editor->setCalendar(calendarIn("en_US", firstWeekday));
    editor->setStart(utc(year, month, day, 9));
    editor->setSetting(setting);
    return editor;
}

// Dereferences the optional unchecked, so the editor must hold a rule at this point; a setting
// without a spec, such as none, must not get here.
const RepeatSpec& specOf(const RepeatEditorModel& editor) {
    return *editor.setting().spec();
}

// Collects one field from each cell in display order. A cell lacking the field gives an empty
// string, so a misspelled field name shows up as empty texts in the comparison.
QStringList cellTexts(const QVariantList& cells, const char* field) {
    QStringList texts;
    for (const QVariant& cell : cells) {
        texts.append(cell.toMap().value(QLatin1String(field)).toString());
    }
    return texts;
}

}  // namespace

class RepeatEditorModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and again before each data row, so no row inherits a default
    // locale from an earlier one.
    void init() { QLocale::setDefault(QLocale("en_US")); }

    void symbolsFollowTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("sunday");
        QTest::addColumn<QString>("wideMonday");
        QTest::addColumn<QString>("march");
        QTest::newRow("en_US") << "en_US"
                               << "Sun"
                               << "Monday"
                               << "Mar";
        QTest::newRow("ja_JP: one character") << "ja_JP"
                                              << "日"
                                              << "月曜日"
                                              << "3月";
        QTest::newRow("de_DE") << "de_DE"
                               << "So"
                               << "Montag"
                               << "Mär";
    }
    void symbolsFollowTheLocale() {
        QFETCH(QString, locale);
        const RepeatSymbols symbols(calendarIn(locale.toStdString()), locale.toStdString());
        QCOMPARE(symbols.shortWeekdays().size(), 7u);
        QCOMPARE(symbols.months().size(), 12u);
        // Index 1 must be Sunday and index 2 Monday whatever the locale, because the numbers do
        // not shift with the first day of the week.
        QTEST(symbols.shortWeekday(1), "sunday");
        QTEST(symbols.wideWeekday(2), "wideMonday");
        QTEST(symbols.month(3), "march");
    }

    void numbersOutsideTheirRangeHaveNoSymbol() {
        const RepeatSymbols symbols(calendarIn("en_US"), "en_US");
        // All four numbers are out of range for weekdays and months alike.
        for (int number : {0, -1, 13, 100}) {
            QVERIFY(symbols.shortWeekday(number).isEmpty());
            QVERIFY(symbols.wideWeekday(number).isEmpty());
            QVERIFY(symbols.month(number).isEmpty());
        }
        // 8 is checked apart from the loop because it is a valid month, August, and only invalid
        // as a weekday.
        QVERIFY(symbols.shortWeekday(8).isEmpty());
        DayTextFormats formats;
        // Weekdays 0 and 9 have no symbol, yet the summary must still be built. Only its opening
        // is compared, which leaves open how the nameless weekdays appear.
        const QString text =
            symbols.summary(rule(spec(Unit::week, 1, {0, 9})), calendarIn("en_US"), formats);
        QVERIFY(text.startsWith("Every Week"));
    }

    void summary_data() {
        QTest::addColumn<RepeatSetting>("setting");
        QTest::addColumn<QString>("expected");
        // Parts of a summary are joined by a middle dot with a space on either side; items within
        // a part are joined by commas.
        const QString dot = QStringLiteral(" \u00B7 ");
        QTest::newRow("none") << RepeatSetting::none() << "Never";
        QTest::newRow("unsupported") << RepeatSetting::unsupported() << "Custom";
        QTest::newRow("daily") << rule(spec(Unit::day, 1)) << "Every Day";
        QTest::newRow("every 2 days, 5 times")
            << rule(spec(Unit::day, 2, {}, {}, {}, {}, End::afterCount(5)))
            << "Every 2 Days" + dot + "5 times";
        QTest::newRow("weekly, Mon Wed Fri")
            << rule(spec(Unit::week, 1, {2, 4, 6})) << "Every Week" + dot + "Mon, Wed, Fri";
        QTest::newRow("weekly without weekdays") << rule(spec(Unit::week, 3)) << "Every 3 Weeks";
        // The spec carries day 15 and a 2nd Tuesday, but a weekly summary uses neither, so
        // leftover fields of another unit stay out of the text.
        QTest::newRow("weekly: month days never show")
            << rule(spec(Unit::week, 1, {}, {15}, RepeatSpec::NthWeekday{2, 3})) << "Every Week";
        // The last day is stored as -1, which sorts ahead of 15 and is therefore named first.
        QTest::newRow("monthly, last day first")
            << rule(spec(Unit::month, 1, {}, {-1, 15})) << "Every Month" + dot + "Last Day, Day 15";
        // NthWeekday holds the ordinal and then the weekday, so {2, 3} reads as the 2nd Tuesday
        // and {-1, 3} in the next row as the last Tuesday.
        QTest::newRow("monthly, 2nd Tuesday")
            << rule(spec(Unit::month, 1, {}, {}, RepeatSpec::NthWeekday{2, 3}))
            << "Every Month" + dot + "The 2nd Tuesday";
        QTest::newRow("monthly, last Tuesday")
            << rule(spec(Unit::month, 2, {}, {}, RepeatSpec::NthWeekday{-1, 3}))
            << "Every 2 Months" + dot + "The Last Tuesday";
        // Both the weekday 2 and the month 3 are dropped here; months are named in the yearly rows
        // below.
        QTest::newRow("monthly: weekdays never show")
            << rule(spec(Unit::month, 1, {2}, {}, {}, {3})) << "Every Month";
        // Fixes the order of the parts: unit, months, nth weekday, end. A count of 1 also needs
        // the singular, "1 time".
        QTest::newRow("yearly, months, nth, end")
            << rule(spec(Unit::year, 1, {}, {}, RepeatSpec::NthWeekday{1, 2}, {3, 9},
                         End::afterCount(1)))
            << "Every Year" + dot + "Mar, Sep" + dot + "The 1st Monday" + dot + "1 time";
        QTest::newRow("yearly, months only")
            << rule(spec(Unit::year, 1, {}, {}, {}, {12})) << "Every Year" + dot + "Dec";
        QTest::newRow("until a day")
            << rule(spec(Unit::day, 1, {}, {}, {}, {}, End::onDay(DayKey(2025, 7, 4))))
            << "Every Day" + dot + "Until Jul 4, 2025";
        // February 30 cannot be formatted as a date, so the whole "Until" part disappears instead
        // of showing an empty or shifted day.
        QTest::newRow("until a day that does not exist")
            << rule(spec(Unit::day, 1, {}, {}, {}, {}, End::onDay(DayKey(2025, 2, 30))))
            << "Every Day";
    }
    void summary() {
        QFETCH(RepeatSetting, setting);
        const RepeatSymbols symbols(calendarIn("en_US"), "en_US");
        DayTextFormats formats;
        QTEST(symbols.summary(setting, calendarIn("en_US"), formats), "expected");
    }

    // The summary is an English text in every locale: its weekdays are English words, its
    // end day a date in the locale.
    void aJapaneseSummaryKeepsToOneLanguage() {
        // The symbols take their words from the locale that wordsLocaleID picks, while both
        // calendars stay Japanese. The default QLocale is still en_US, so a date in Japanese form
        // shows that it did not come from there.
        const RepeatSymbols symbols(calendarIn("ja_JP"), wordsLocaleID("ja_JP"));
        DayTextFormats formats;
        const QString text = symbols.summary(
            rule(spec(Unit::week, 1, {2, 4}, {}, {}, {}, End::onDay(DayKey(2025, 7, 4)))),
            calendarIn("ja_JP"), formats);
        QCOMPARE(text, QString::fromUtf8("Every Week \u00B7 Mon, Wed \u00B7 Until 2025年7月4日"));
    }

    void choosingAUnit_data() {
        QTest::addColumn<RepeatSetting>("before");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<RepeatSetting>("after");
        // Has a value in every field a unit switch might touch: interval 2, Monday and Wednesday,
        // five times, week start 1. The rows below show which of them survive.
        const RepeatSpec weekly =
            RepeatSpec(Unit::week, 2, {2, 4}, {}, std::nullopt, {}, End::afterCount(5), 1);
        // The closing 2 is the first weekday of the editor's calendar, Monday. A rule made from
        // nothing otherwise starts with interval 1 and no end.
        QTest::newRow("fresh weekly rule starts the week on the calendar's first weekday")
            << RepeatSetting::none() << "week"
            << rule(RepeatSpec(Unit::week, 1, {}, {}, std::nullopt, {}, End::never(), 2));
        // Monday and Wednesday are cleared because they belong to the weekly rule. The week start
        // stays 1, the old rule's value, though the calendar says 2.
        QTest::newRow("unit switch keeps interval and end")
            << rule(weekly) << "month"
            << rule(RepeatSpec(Unit::month, 2, {}, {}, std::nullopt, {}, End::afterCount(5), 1));
        QTest::newRow("the same unit changes nothing") << rule(weekly) << "week" << rule(weekly);
        QTest::newRow("Custom writes nothing")
            << RepeatSetting::unsupported() << "unsupported" << RepeatSetting::unsupported();
        // Nothing is carried over from an unsupported rule, so the result equals a fresh one.
        QTest::newRow("a unit replaces an unsupported rule")
            << RepeatSetting::unsupported() << "day"
            << rule(RepeatSpec(Unit::day, 1, {}, {}, std::nullopt, {}, End::never(), 2));
        QTest::newRow("Never drops the rule") << rule(weekly) << "none" << RepeatSetting::none();
    }
    void choosingAUnit() {
        QFETCH(RepeatSetting, before);
        QFETCH(QString, choice);
        // The calendar starts its week on 2 while the weekly rule above has 1, so a kept week
        // start can be told from one taken from the calendar.
        auto editor = editorOn(before, 2025, 6, 20, 2);
        editor->setChoice(choice);
        QTEST(editor->setting(), "after");
    }

    // The sixth row exists only while the setting is unsupported. Once another choice is made it
    // is gone, so the user cannot pick it again from the list.
    void customRowShowsOnlyForAnUnsupportedRule() {
        auto editor = editorOn(RepeatSetting::unsupported(), 2025, 6, 20);
        QCOMPARE(editor->choiceName(), QStringLiteral("unsupported"));
        QCOMPARE(editor->choiceRows().size(), 6);
        editor->setChoice("none");
        QCOMPARE(editor->choiceRows().size(), 5);
    }

    void toggles_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<std::vector<int>>("taps");
        QTest::addColumn<std::vector<int>>("expected");
        // The taps arrive as 6, 2 and are stored as 2, 6: the list is ordered by number, not by
        // tap.
        QTest::newRow("Friday then Monday, sorted")
            << "weekday" << std::vector<int>{6, 2} << std::vector<int>{2, 6};
        // The second tap removes what the first added, and an empty list is allowed; no weekday is
        // forced to stay selected.
        QTest::newRow("deselecting the only weekday")
            << "weekday" << std::vector<int>{3, 3} << std::vector<int>{};
        QTest::newRow("31 then Last: Last first")
            << "monthDay" << std::vector<int>{31, -1} << std::vector<int>{-1, 31};
        QTest::newRow("31 again") << "monthDay" << std::vector<int>{31, -1, 31}
                                  << std::vector<int>{-1};
        // Traced: 9, then 3 and 9, then 3, 9 and 12; the second tap on 9 leaves 3 and 12.
        QTest::newRow("months") << "month" << std::vector<int>{9, 3, 12, 9}
                                << std::vector<int>{3, 12};
    }
    void toggles() {
        QFETCH(QString, grid);
        QFETCH(std::vector<int>, taps);
        // One yearly rule serves all three grids, so the toggles are checked as plain list edits,
        // whichever grid the row names.
        auto editor = editorOn(rule(spec(Unit::year, 1)), 2025, 6, 20);
        for (int tap : taps) {
            if (grid == "weekday") {
                editor->toggleWeekday(tap);
            } else if (grid == "month") {
                editor->toggleMonth(tap);
            } else {
                editor->toggleMonthDay(tap);
            }
        }
        const RepeatSpec& edited = specOf(*editor);
        // Picks the list the taps went to. The names must match the branches above, since any
        // other grid name falls through to the month days in both places.
        const std::vector<int>& list = grid == "weekday" ? edited.weekdays
                                       : grid == "month" ? edited.months
                                                         : edited.monthDays;
        QTEST(list, "expected");
    }

    // With Monday first, Friday, weekday 6, sits at index 6 - 2 = 4, which is the cell expected to
    // be selected. The month day grid closes with the cell for the last day, whose short text and
    // full label differ.
    void weekdayGridStartsOnTheFirstWeekday() {
        auto editor = editorOn(rule(spec(Unit::week, 1, {6})), 2025, 6, 20, 2);
        QCOMPARE(cellTexts(editor->weekdayCells(), "text"),
                 QStringList({"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
        QCOMPARE(cellTexts(editor->weekdayCells(), "label").first(), QStringLiteral("Monday"));
        QCOMPARE(editor->weekdayCells().at(4).toMap().value("selected").toBool(), true);
        QCOMPARE(cellTexts(editor->monthDayCells(), "text").last(), QStringLiteral("Last"));
        QCOMPARE(cellTexts(editor->monthDayCells(), "label").last(), QStringLiteral("Last Day"));
    }

    // In June 2025 the 1st is a Sunday. The ordinal is (day - 1) / 7 + 1, with a fifth turned into
    // -1: the 8th gives 2, the 28th gives 4, the 29th gives 5 and so "last". The 28th stays the
    // 4th Saturday although it is also the last one.
    void weekdayOfTheMonthTakesTheStartsWeek_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("ordinal");
        QTest::addColumn<int>("weekday");
        QTest::newRow("30th: last") << 30 << -1 << 2;  // Monday 30 June 2025
        QTest::newRow("29th: last") << 29 << -1 << 1;
        QTest::newRow("28th: 4th") << 28 << 4 << 7;
        QTest::newRow("1st: 1st") << 1 << 1 << 1;
        QTest::newRow("8th: 2nd") << 8 << 2 << 1;
    }
    void weekdayOfTheMonthTakesTheStartsWeek() {
        QFETCH(int, day);
        // Starts with two month days so the test can see them cleared: a rule goes either by month
        // days or by an nth weekday.
        auto editor = editorOn(rule(spec(Unit::month, 1, {}, {5, 20})), 2025, 6, day);
        editor->setByWeekday(true);
        const RepeatSpec& edited = specOf(*editor);
        // QVERIFY leaves the function when it fails, so the dereferences below run only with a
        // value present.
        QVERIFY(edited.nth.has_value());
        QTEST(edited.nth->ordinal, "ordinal");
        QTEST(edited.nth->weekday, "weekday");
        QVERIFY(edited.monthDays.empty());
        // Switching back does not bring days 5 and 20 back; both the nth weekday and the month
        // days end up empty.
        editor->setByWeekday(false);
        QVERIFY(!specOf(*editor).nth.has_value());
        QVERIFY(specOf(*editor).monthDays.empty());
    }

    void nthPickersWriteOnlyIntoAnNth() {
        auto editor = editorOn(rule(spec(Unit::month, 1, {}, {5})), 2025, 6, 20);
        // There is no nth weekday yet, so this must change nothing; a picker may not turn a month
        // day rule into another kind.
        editor->setNthOrdinal(3);
        QCOMPARE(specOf(*editor), spec(Unit::month, 1, {}, {5}));
        // Creates the nth weekday from the start, Friday 20 June, as the 3rd Friday. The two
        // setters then overwrite both halves.
        editor->setByWeekday(true);
        editor->setNthOrdinal(-1);
        editor->setNthWeekday(4);
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(specOf(*editor).nth, (RepeatSpec::NthWeekday{-1, 4}));
    }

    void endKinds_data() {
        QTest::addColumn<RepeatSetting>("setting");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("endDay");
        QTest::addColumn<int>("count");
        // The weekly occurrences are 20 June, 27 June, 4 July and 11 July; the fourth is the
        // suggested end. The count reads 0 because the rule does not end by count.
        QTest::newRow("On Date: the fourth occurrence day") << rule(spec(Unit::week, 1)) << "onDay"
                                                            << "2025-07-11" << 0;
        // A rule that stops after one time has no fourth occurrence, so the end day falls back to
        // the start day.
        QTest::newRow("On Date of a rule giving only the start")
            << rule(spec(Unit::day, 1, {}, {}, {}, {}, End::afterCount(1))) << "onDay"
            << "2025-06-20" << 0;
        // Ten is the count given to a rule that had none. The end day reads as the start day while
        // the rule has no end day of its own.
        QTest::newRow("After: ten times") << rule(spec(Unit::day, 1)) << "afterCount"
                                          << "2025-06-20" << 10;
    }
    void endKinds() {
        QFETCH(RepeatSetting, setting);
        QFETCH(QString, kind);
        auto editor = editorOn(setting, 2025, 6, 20);
        editor->setEndKind(kind);
        QCOMPARE(editor->endKindName(), kind);
        QTEST(editor->endDayKey(), "endDay");
        QTEST(editor->count(), "count");
    }

    void steppersAndEndDayStayInTheirLimits() {
        auto editor = editorOn(rule(spec(Unit::day, 1)), 2025, 6, 20);
        // The interval is held to 1 through 100, so 0 becomes 1 and 101 becomes 100; at 1 the text
        // drops the number.
        editor->setInterval(0);
        QCOMPARE(editor->interval(), 1);
        QCOMPARE(editor->intervalText(), QStringLiteral("Every Day"));
        editor->setInterval(101);
        QCOMPARE(editor->interval(), 100);
        QCOMPARE(editor->intervalText(), QStringLiteral("Every 100 Days"));
        // The count is held to 1 through 999. The rule had no end until now, and setCount works
        // without a call to setEndKind first.
        editor->setCount(0);
        QCOMPARE(editor->count(), 1);
        editor->setCount(1000);
        QCOMPARE(editor->count(), 999);
        QCOMPARE(editor->countText(), QStringLiteral("999 times"));
        // An end before the start is moved up to the start day, here from 1 June to 20 June.
        editor->setEndDay("2025-06-01");
        QCOMPARE(editor->endDayKey(), QStringLiteral("2025-06-20"));
    }

    void preview_data() {
        QTest::addColumn<RepeatSetting>("setting");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("expected");
        // 18 June 2021 is a Friday and matches neither weekday, yet the start counts as the first
        // occurrence. Four dates are shown in all, without a year as they share one.
        QTest::newRow("the start first, then Mon Wed Mon")
            << rule(spec(Unit::week, 1, {2, 4})) << 2021 << 6 << 18
            << "Next: Fri, Jun 18, Mon, Jun 21, Wed, Jun 23, Mon, Jun 28";
        QTest::newRow("across a year's end every date has its year")
            << rule(spec(Unit::week, 1)) << 2025 << 12 << 20
            << "Next: Sat, Dec 20, 2025, Sat, Dec 27, 2025, Sat, Jan 3, 2026, Sat, Jan 10, 2026";
        // A single occurrence leaves nothing to preview, so the text is empty.
        QTest::newRow("ending after one time")
            << rule(spec(Unit::day, 1, {}, {}, {}, {}, End::afterCount(1))) << 2025 << 6 << 20
            << "";
        QTest::newRow("no rule") << RepeatSetting::none() << 2025 << 6 << 20 << "";
    }
    void preview() {
        QFETCH(RepeatSetting, setting);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, expected);
        auto editor = editorOn(setting, year, month, day);
        QCOMPARE(editor->previewText(), expected);
        // An empty preview has two causes: a rule that yields only its start reports
        // doesNotRepeat, while having no rule at all does not.
        QCOMPARE(editor->doesNotRepeat(), expected.isEmpty() && setting.spec().has_value());
    }

    void onlyUserChangesAreAnnounced() {
        auto editor = editorOn(RepeatSetting::none(), 2025, 6, 20);
        // The spy counts from here on. Loading a setting must stay silent, or an owner that writes
        // edits back would react to its own load.
        QSignalSpy edited(editor.get(), &RepeatEditorModel::settingEdited);
        editor->setSetting(rule(spec(Unit::day, 1)));
        QCOMPARE(edited.count(), 0);
        editor->setInterval(3);
        QCOMPARE(edited.count(), 1);
        // Choosing "unsupported" writes nothing, as in the choice table, so the count stays at 1.
        editor->setChoice("unsupported");
        QCOMPARE(edited.count(), 1);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below it
// for the test to link.
DAYBROOK_TEST(RepeatEditorModelTest)
#include "RepeatEditorModelTest.moc"
