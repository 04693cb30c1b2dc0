/*
 * Checks what setting a preference does: the property's new value, the signals sent, the key
 * written to the Defaults, and the effects on navigation, panel, events and days off. Every test
 * starts its model through startTestModel at a fixed time and counts signals with spies attached
 * just before the step under test. Two tests sync the Defaults and start a second model on the
 * same Scratch to see the values read back. The later tests follow the view mode, which ties the
 * preferences to the flag filter and to the shown month, year and focus day.
 */
#include <QtTest>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "events/EventHub.h"
#include "model/AppModel.h"

using namespace daybrook;
using daybrook::testing::makePlatform;
using daybrook::testing::Scratch;
using daybrook::testing::startTestModel;
using daybrook::testing::utc;

class PreferencesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Set before each test and each data row, since the locale is shared by the whole process and
    // can decide values such as the system's first weekday.
    void init() { QLocale::setDefault(QLocale("en_US")); }
    void cleanup() { QLocale::setDefault(QLocale("en_US")); }

    // Each preference, written from QML through its property, lands under its key in its
    // stored form, and a new run reads it back.
    void assignmentsAreWrittenAndStick_data() {
        // A row names the property, the value assigned, the key it lands under and the stored
        // form. Keys are written out rather than derived, because a renamed key would make a new
        // run lose the user's setting.
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("week start")
            << QByteArray("weekStart") << QVariant("monday") << "weekStart" << QVariant("monday");
        QTest::newRow("neighbouring months")
            << QByteArray("adjacentMonthStyle") << QVariant("hidden") << "adjacentMonthStyle"
            << QVariant("hidden");
        // The stored key is "viewMode", not the property's name. The day timeline below differs in
        // the same way: its key is "showsTimeline", without "day".
        QTest::newRow("mode") << QByteArray("mode") << QVariant("year") << "viewMode"
                              << QVariant("year");
        QTest::newRow("day timeline") << QByteArray("dayShowsTimeline") << QVariant(true)
                                      << "showsTimeline" << QVariant(true);
        QTest::newRow("week timeline") << QByteArray("weekShowsTimeline") << QVariant(false)
                                       << "weekShowsTimeline" << QVariant(false);
        QTest::newRow("duplicate dates flagged")
            << QByteArray("flagsDuplicateDates") << QVariant(true) << "flagsDuplicateDates"
            << QVariant(true);
        QTest::newRow("day style")
            << QByteArray("dayStyle") << QVariant("date") << "dayStyle" << QVariant("date");
        QTest::newRow("agenda height")
            << QByteArray("agendaHeight") << QVariant(240.5) << "agendaHeight" << QVariant(240.5);
        QTest::newRow("weather") << QByteArray("showsWeather") << QVariant(true) << "showsWeather"
                                 << QVariant(true);
        QTest::newRow("hour height")
            << QByteArray("hourHeight") << QVariant(80.0) << "hourHeight" << QVariant(80.0);
        QTest::newRow("continuous months") << QByteArray("monthContinuous") << QVariant(true)
                                           << "monthContinuous" << QVariant(true);
        QTest::newRow("row level")
            << QByteArray("monthRowLevel") << QVariant(4) << "monthRowLevel" << QVariant(4);
        QTest::newRow("week style") << QByteArray("weekStyle") << QVariant("rowBlocks")
                                    << "weekStyle" << QVariant("rowBlocks");
        QTest::newRow("list spacing")
            << QByteArray("listSpacing") << QVariant(2.5) << "listSpacing" << QVariant(2.5);
        QTest::newRow("week numbers") << QByteArray("showsWeekNumbers") << QVariant(true)
                                      << "showsWeekNumbers" << QVariant(true);
        QTest::newRow("holidays") << QByteArray("showsHolidays") << QVariant(true)
                                  << "showsHolidays" << QVariant(true);
        QTest::newRow("inspector") << QByteArray("showsInspector") << QVariant(false)
                                   << "showsInspector" << QVariant(false);
        QTest::newRow("places") << QByteArray("showsTimeZones") << QVariant(true)
                                << "showsTimeZones" << QVariant(true);
        QTest::newRow("place labels") << QByteArray("zoneLabelStyle") << QVariant("cityAndOffset")
                                      << "zoneLabelStyle" << QVariant("cityAndOffset");
    }

    void assignmentsAreWrittenAndStick() {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        Scratch scratch;
        {
            // The inner block ends the first model before the second starts, so the second can
            // take the value only from what was stored.
            auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
            // setProperty returns false for a name that is not a declared property, so a
            // misspelled row fails here instead of just creating a dynamic property.
            QVERIFY(model->preferences()->setProperty(property.constData(), value));
            QCOMPARE(model->preferences()->property(property.constData()), value);
            QCOMPARE(model->defaults().contains(key), true);
            // The Defaults are read with the getter that fits the stored type. Whole and
            // fractional numbers share the last branch, so monthRowLevel 4 is compared as 4.0.
            if (stored.typeId() == QMetaType::Bool) {
                QCOMPARE(model->defaults().boolValue(key), stored.toBool());
            } else if (stored.typeId() == QMetaType::QString) {
                QCOMPARE(model->defaults().text(key), stored.toString());
            } else {
                QCOMPARE(model->defaults().number(key), stored.toDouble());
            }
            // Writes out pending values before the second model reads them.
            model->defaults().sync();
        }
        auto restarted = startTestModel(scratch, utc(2025, 6, 18, 9));
        QCOMPARE(restarted->preferences()->property(property.constData()), value);
    }

    // An equal assignment notifies nobody, but still writes its key and runs its action.
    void equalAssignmentWritesWithoutNotifying() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        QSignalSpy hourHeight(model->preferences(), &Preferences::hourHeightChanged);
        QSignalSpy holidays(model->preferences(), &Preferences::showsHolidaysChanged);
        QSignalSpy lookup(model->daysOff(), &DaysOff::dayOffLookupChanged);
        // The key is absent in a fresh run, so finding 52 under it later proves that the setter
        // wrote it, although 52 was already the value in use.
        QVERIFY(!model->defaults().contains("hourHeight"));

        model->preferences()->setHourHeight(52);
        // Holidays are already off. The assignment sends no change signal, but its action still
        // runs, which shows as one dayOffLookupChanged.
        model->preferences()->setShowsHolidays(false);

        QCOMPARE(hourHeight.size(), 0);
        QCOMPARE(model->defaults().number("hourHeight"), 52.0);
        QCOMPARE(holidays.size(), 0);
        QVERIFY(model->defaults().contains("showsHolidays"));
        QCOMPARE(lookup.size(), 1);

        // A different value is the counter-check: the spy does see a signal when the height really
        // changes.
        model->preferences()->setHourHeight(60);
        QCOMPARE(hourHeight.size(), 1);
    }

    // Assigning the week start its present value rebuilds, reloads and re-reads the input
    // without telling anyone the week start changed.
    void sameWeekStartStillAppliesItself() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        // The input yields candidates, and then the panel is sent back to the day. If it shows
        // candidates again after the assignment, the input must have been read once more.
        model->panel()->setInputText("tomorrow");
        QCOMPARE(model->panel()->panelKind(), "candidates");
        model->panel()->show(PanelContent::day());
        // The spies are attached after this preparation, so they count only what the assignment
        // itself causes.
        QSignalSpy weekStart(model->preferences(), &Preferences::weekStartChanged);
        QSignalSpy window(model->events(), &EventHub::windowChanged);
        QSignalSpy reveals(model.get()->navigation(), &Navigation::revealRequested);

        // A fresh model already uses the system's week start. The assignment still writes
        // "system", changes the event window twice and asks for one reveal, while weekStartChanged
        // stays silent.
        model->preferences()->setWeekStart(WeekStart::system);

        QCOMPARE(weekStart.size(), 0);
        QCOMPARE(model->defaults().text("weekStart"), "system");
        QCOMPARE(window.size(), 2);
        QCOMPARE(reveals.size(), 1);
        QCOMPARE(model->panel()->panelKind(), "candidates");

        model->preferences()->setWeekStart(WeekStart::monday);
        QCOMPARE(weekStart.size(), 1);
        // Weekdays count from Sunday as 1, so Monday is 2. The grid has a calendar of its own, and
        // both must follow, or the month grid and the rest would start the week on different days.
        QCOMPARE(model->calendar().firstWeekday(), 2);
        QCOMPARE(model->grid().calendar().firstWeekday(), 2);
    }

    // Names from QML that are no case change nothing and write nothing.
    void unknownCaseNamesAreIgnored_data() {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("key");
        // The test assigns "Month" with a capital letter, so a comparison that ignored case would
        // accept it here.
        QTest::newRow("mode in other case") << QByteArray("mode") << "viewMode";
        QTest::newRow("week start") << QByteArray("weekStart") << "weekStart";
        QTest::newRow("day style") << QByteArray("dayStyle") << "dayStyle";
        QTest::newRow("week style") << QByteArray("weekStyle") << "weekStyle";
        QTest::newRow("neighbouring months")
            << QByteArray("adjacentMonthStyle") << "adjacentMonthStyle";
        QTest::newRow("place labels") << QByteArray("zoneLabelStyle") << "zoneLabelStyle";
        // The layouts have no key of their own name in this table: a layout is stored through the
        // style, so the style's key must stay absent.
        QTest::newRow("day layout") << QByteArray("dayLayout") << "dayStyle";
        QTest::newRow("week layout") << QByteArray("weekLayout") << "weekStyle";
    }

    void unknownCaseNamesAreIgnored() {
        QFETCH(QByteArray, property);
        QFETCH(QString, key);
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        const QVariant before = model->preferences()->property(property.constData());
        // The results of both calls are ignored because the property takes any string and its
        // setter drops unknown names. What counts is that value and key are unchanged afterwards,
        // for the empty name as well.
        model->preferences()->setProperty(property.constData(), QVariant("Month"));
        model->preferences()->setProperty(property.constData(), QVariant(""));
        QCOMPARE(model->preferences()->property(property.constData()), before);
        QVERIFY(!model->defaults().contains(key));
    }

    // A demonstration run that stages the agenda's height keeps the user's stored height.
    void stagedAgendaHeightIsNotWritten() {
        Scratch scratch;
        // The function given here fills the Defaults before the model starts. The user's height is
        // 200 and the staged one 300; the change to 250 below reaches the property and its signal,
        // while the stored 200 stays.
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9), [](Defaults& defaults) {
            defaults.setNumber("agendaHeight", 200);
            defaults.setNumber("demoAgendaHeight", 300);
        });
        QVERIFY(!model->preferences()->persistsAgendaHeight());
        QSignalSpy height(model->preferences(), &Preferences::agendaHeightChanged);
        model->preferences()->setAgendaHeight(250);
        QCOMPARE(height.size(), 1);
        QCOMPARE(model->preferences()->agendaHeight(), 250.0);
        QCOMPARE(model->defaults().number("agendaHeight"), 200.0);
    }

    void persistedListsAreWritten() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        // Zones are stored as a plain list of texts. The copy languages and formats below are
        // stored as encoded bytes, so they are compared with the encoded form of the list that was
        // set.
        model->places()->setZoneList(ZoneList({"Asia/Tokyo", "Europe/Paris"}));
        QCOMPARE(model->defaults().textList("timeZones"),
                 QStringList({"Asia/Tokyo", "Europe/Paris"}));
        CopyLocaleList languages;
        // The result is checked because a refused addition would leave the list empty and the
        // comparison below would prove little. The same goes for the format.
        QVERIFY(languages.add("ja_JP", "en_US"));
        model->copyTexts()->setCopyLocales(languages);
        QCOMPARE(model->defaults().data("copyLocales"),
                 QByteArray::fromStdString(languages.encoded()));
        CopyFormatStore formats;
        QVERIFY(formats.add("yyyy.MM.dd", "mine").has_value());
        model->copyTexts()->setCopyFormats(formats);
        QCOMPARE(model->defaults().data("copyFormats"),
                 QByteArray::fromStdString(formats.encoded()));
        // The first model is still alive here, as its zones are compared below, so the sync is
        // what makes the values available to the second one.
        model->defaults().sync();

        auto restarted = startTestModel(scratch, utc(2025, 6, 18, 9));
        QVERIFY(restarted->places()->zoneList() == model->places()->zoneList());
        QVERIFY(restarted->copyTexts()->copyLocales() == languages);
        QVERIFY(restarted->copyTexts()->copyFormats() == formats);
    }

    // Choosing a day layout sets the style before switching the timeline off, and both are
    // written; choosing the timeline leaves the style alone.
    void dayLayoutSetsTheStyleBeforeTheTimeline() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        // The timeline is switched on first so that choosing "date" has two things to change,
        // which makes their order visible.
        model->preferences()->setDayShowsTimeline(true);
        QCOMPARE(model->preferences()->dayLayoutName(), "timeline");
        QStringList order;
        // While the style signal is being handled the timeline must still be on. The lambda uses
        // local variables, and the connection ends when the model's preferences are destroyed with
        // the test's model.
        connect(model->preferences(), &Preferences::dayStyleChanged, this, [&] {
            order << "style";
            QCOMPARE(model->preferences()->dayShowsTimeline(), true);
        });
        connect(model->preferences(), &Preferences::dayShowsTimelineChanged, this,
                [&] { order << "timeline"; });
        QSignalSpy layout(model->preferences(), &Preferences::dayLayoutChanged);

        model->preferences()->setProperty("dayLayout", "date");

        QCOMPARE(order, QStringList({"style", "timeline"}));
        // Style and timeline both affect the layout, so the test asks for at least one signal and
        // does not fix the number.
        QVERIFY(layout.size() >= 1);
        QCOMPARE(model->preferences()->dayLayoutName(), "date");
        QCOMPARE(model->defaults().text("dayStyle"), "date");
        QCOMPARE(model->defaults().boolValue("showsTimeline"), false);

        // Going back to the timeline keeps the style at "date", so switching the timeline off
        // later returns to the style the user had chosen.
        model->preferences()->setDayLayout(DayLayout::timeline);
        QCOMPARE(model->preferences()->dayStyle(), DayStyle::date);
        QCOMPARE(model->preferences()->dayShowsTimeline(), true);
    }

    void weekLayoutAndTheTimelineSwitch_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("timeline");
        QTest::addColumn<QString>("style");
        // The timeline is a layout but no style, so the style stays at "rows", the value of a
        // fresh run. In the other rows layout and style have the same name.
        QTest::newRow("timeline") << "timeline" << true << "rows";
        QTest::newRow("rows") << "rows" << false << "rows";
        QTest::newRow("row blocks") << "rowBlocks" << false << "rowBlocks";
        QTest::newRow("columns") << "columns" << false << "columns";
    }

    void weekLayoutAndTheTimelineSwitch() {
        QFETCH(QString, layout);
        QFETCH(bool, timeline);
        QFETCH(QString, style);
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        // Week mode comes first because showsTimeline reports the switch that belongs to the
        // present mode.
        model->preferences()->setMode(ViewMode::week);
        model->preferences()->setProperty("weekLayout", layout);
        QCOMPARE(model->preferences()->weekLayoutName(), layout);
        QCOMPARE(model->preferences()->showsTimeline(), timeline);
        QCOMPARE(model->preferences()->weekStyleName(), style);
        QCOMPARE(model->defaults().boolValue("weekShowsTimeline"), timeline);
        // The timeline switch works on the week view in week mode and the day view otherwise.
        model->preferences()->setShowsTimeline(!timeline);
        // Turning the week's switch must not touch the day's, which is still off. In the
        // "timeline" row the week goes from on to off, in the other rows from off to on.
        QCOMPARE(model->preferences()->weekShowsTimeline(), !timeline);
        QCOMPARE(model->preferences()->dayShowsTimeline(), false);
        // In day mode the same setter works on the day's timeline, and the week keeps the value it
        // was given above.
        model->preferences()->setMode(ViewMode::day);
        model->preferences()->setShowsTimeline(true);
        QCOMPARE(model->preferences()->dayShowsTimeline(), true);
        QCOMPARE(model->preferences()->weekShowsTimeline(), !timeline);
    }

    // The filter's list is never stored; another mode ends the filter and is written.
    void flagFilterAndTheStoredMode() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        model->preferences()->setMode(ViewMode::week);
        // The filter shows the list, but the stored mode stays "week", so a run that ends with the
        // filter on does not come back in list mode.
        model->panel()->setFlagFilter(true);
        QCOMPARE(model->preferences()->mode(), ViewMode::list);
        QCOMPARE(model->defaults().text("viewMode"), "week");
        // Asking for the list while the filter already shows it changes nothing: the filter stays
        // on and the stored mode is still "week".
        model->preferences()->setMode(ViewMode::list);
        QCOMPARE(model->defaults().text("viewMode"), "week");
        QVERIFY(model->panel()->isFlagFilterOn());

        // Switching the filter off returns to the mode from before it and forgets that mode.
        model->panel()->setFlagFilter(false);
        QCOMPARE(model->preferences()->mode(), ViewMode::week);
        QVERIFY(!model->panel()->modeBeforeFlagFilter());

        // Switched on twice on purpose. The second call must not remember "list" as the earlier
        // mode, or switching off would no longer lead back to the week.
        model->panel()->setFlagFilter(true);
        model->panel()->setFlagFilter(true);
        QCOMPARE(model->panel()->modeBeforeFlagFilter(), ViewMode::week);
        // Choosing another mode ends the filter at once. The remembered week is dropped, and the
        // new mode is the one stored.
        model->preferences()->setModeName("day");
        QVERIFY(!model->panel()->isFlagFilterOn());
        QVERIFY(!model->panel()->modeBeforeFlagFilter());
        QCOMPARE(model->defaults().text("viewMode"), "day");
    }

    // Leaving the month view shows a day of the month on screen: today when it is there,
    // else the month's first day, recorded in the history.
    void leavingTheMonthAlignsTheFocus_data() {
        QTest::addColumn<QString>("shownMonth");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("historyLength");
        // The history starts with one entry, and selecting June 18, already the focus, adds none.
        // September does not contain today, so its first day becomes the focus and the second
        // entry.
        QTest::newRow("scrolled ahead") << "2025-09-01"
                                        << "2025-06-18"
                                        << "2025-09-01" << 2;
        // Selecting August 20 adds the second entry. June contains today, so the focus goes to
        // June 18 and not to June 1, which adds the third.
        QTest::newRow("back to today's month") << "2025-06-01"
                                               << "2025-08-20"
                                               << "2025-06-18" << 3;
        // The focus already lies in the shown month, so leaving it moves nothing and the history
        // keeps its single entry.
        QTest::newRow("focus already shown") << "2025-06-01"
                                             << "2025-06-18"
                                             << "2025-06-18" << 1;
    }

    void leavingTheMonthAlignsTheFocus() {
        QFETCH(QString, shownMonth);
        QFETCH(QString, focus);
        QFETCH(QString, expected);
        QFETCH(int, historyLength);
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        // The day is selected before the month is set, so that the shown month can differ from the
        // month of the focus. The mode change below is the step under test.
        model->navigation()->selectDay(focus);
        model->navigation()->setVisibleMonthKey(shownMonth);
        model->preferences()->setMode(ViewMode::week);
        QCOMPARE(model->navigation()->focusKey(), expected);
        QCOMPARE(static_cast<int>(model->navigation()->history().entries().size()), historyLength);
    }

    // The year view shows 2031 while the focus lies in 2027 and today in 2026: the day view
    // opens on 1 January 2031.
    void leavingTheYearAlignsTheFocus() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2026, 3, 10, 9));
        // The day is chosen in day mode, so that entering the year view afterwards has to take its
        // year, 2027, from the focus.
        model->preferences()->setMode(ViewMode::day);
        model->navigation()->selectDay("2027-05-05");
        model->preferences()->setMode(ViewMode::year);
        QCOMPARE(model->navigation()->visibleYear(), 2027);
        model->navigation()->setVisibleYear(2031);
        model->preferences()->setMode(ViewMode::day);
        QCOMPARE(model->navigation()->focusKey(), "2031-01-01");
        // The aligned day is also the history's current entry, so going back from it leads to the
        // day chosen before.
        QCOMPARE(model->navigation()->history().current(), DayKey(2031, 1, 1));

        // The counter-case: 2026 contains today, March 10, so the focus goes there and not to
        // January 1.
        model->preferences()->setMode(ViewMode::year);
        model->navigation()->setVisibleYear(2026);
        model->preferences()->setMode(ViewMode::week);
        QCOMPARE(model->navigation()->focusKey(), "2026-03-10");
    }

    // Month mode again moves the shown month back to the focus, whose change loads the
    // events there.
    void enteringTheMonthMovesTheShownMonth() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 9));
        // Any day of a month may be given; the key is brought to the month's first day. The events
        // follow the shown month even though the focus stays in June 2025.
        model->navigation()->setVisibleMonthKey("2027-02-14");
        QCOMPARE(model->navigation()->visibleMonthKey(), "2027-02-01");
        QVERIFY(model->events()->window()->contains(DayKey(2027, 2, 1)));

        // The model is already in month mode. Setting it again still writes the key, moves the
        // shown month back to the focus and loads the events around it.
        model->preferences()->setMode(ViewMode::month);
        QCOMPARE(model->navigation()->visibleMonthKey(), "2025-06-01");
        QCOMPARE(model->defaults().text("viewMode"), "month");
        QVERIFY(model->events()->window()->contains(DayKey(2025, 6, 18)));

        // The same month again loads nothing.
        QSignalSpy window(model->events(), &EventHub::windowChanged);
        // Without this rule, each assignment of the month already on screen would reload the
        // events for nothing.
        model->navigation()->setVisibleMonth(model->navigation()->visibleMonth());
        QCOMPARE(window.size(), 0);
    }
};

DAYBROOK_TEST(PreferencesTest)
#include "PreferencesTest.moc"
