/*
 * Checks the translation between a device calendar's recurrence rules and the app's repeat
 * settings, in both directions. Reading turns a list of rules into a setting, which is none, a
 * rule, or unsupported when the app's form cannot hold it; writing turns a setting and the event's
 * start into a list of rules. The tables build both sides with two small helpers and compare whole
 * values, so a field carried over wrongly fails the row. A round trip and the end of a day in
 * another zone are checked apart.
 */
#include <QtTest>

#include "events/DeviceRepeatRules.h"
#include "TestSupport.h"
#include "TestRegistration.h"

using namespace daybrook;
using daybrook::testing::utc;

namespace {

using Frequency = DeviceRecurrenceRule::Frequency;

// Each day is a weekday, 1 for Sunday to 7 for Saturday, followed by its week number, where 0
// stands for no particular week. Fields without a parameter, such as the interval and the end,
// keep the struct's defaults and are set by the rows that need them.
DeviceRecurrenceRule rule(Frequency frequency, std::vector<DeviceRecurrenceDay> days = {},
                          std::vector<int> monthDays = {}, std::vector<int> months = {},
                          std::vector<int> setPositions = {}) {
    DeviceRecurrenceRule made;
    made.frequency = frequency;
    made.daysOfTheWeek = std::move(days);
    made.daysOfTheMonth = std::move(monthDays);
    made.monthsOfTheYear = std::move(months);
    made.setPositions = std::move(setPositions);
    return made;
}

// Repeats at every unit, without end, with weeks starting on Monday (2). NthWeekday puts the
// number first and the weekday second, the reverse of a device day: {2, 3} here is the second
// Tuesday, written {3, 2} there.
RepeatSpec spec(RepeatSpec::Unit unit, std::vector<int> weekdays = {},
                std::vector<int> monthDays = {}, std::optional<RepeatSpec::NthWeekday> nth = {},
                std::vector<int> months = {}) {
    return RepeatSpec(unit, 1, std::move(weekdays), std::move(monthDays), nth, std::move(months),
                      RepeatSpec::End::never(), 2);
}

}  // namespace

// These specialise a Qt template, so they must stand outside the unnamed namespace and before the
// first addColumn or QFETCH that uses the types.
Q_DECLARE_METATYPE(DeviceRecurrenceRule)
Q_DECLARE_METATYPE(RepeatSetting)

class DeviceRepeatRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsRules_data() {
        QTest::addColumn<DeviceRecurrenceRule>("rule");
        QTest::addColumn<RepeatSetting>("expected");
        const auto unsupported = RepeatSetting::unsupported();
        using Unit = RepeatSpec::Unit;
        // The weekdays come back sorted and without duplicates, so a rule's order doesn't make two
        // settings differ.
        QTest::newRow("weekly days, repeated") << rule(Frequency::weekly, {{4, 0}, {2, 0}, {2, 0}})
                                               << RepeatSetting::rule(spec(Unit::week, {2, 4}));
        QTest::newRow("second Tuesday by week number")
            << rule(Frequency::monthly, {{3, 2}})
            << RepeatSetting::rule(spec(Unit::month, {}, {}, RepeatSpec::NthWeekday{2, 3}));
        // Position 2 among all the Tuesdays of a month is the same day as the Tuesday of week 2,
        // so both forms give one setting.
        QTest::newRow("second Tuesday by set position")
            << rule(Frequency::monthly, {{3, 0}}, {}, {}, {2})
            << RepeatSetting::rule(spec(Unit::month, {}, {}, RepeatSpec::NthWeekday{2, 3}));
        QTest::newRow("last Friday")
            << rule(Frequency::monthly, {{6, -1}})
            << RepeatSetting::rule(spec(Unit::month, {}, {}, RepeatSpec::NthWeekday{-1, 6}));
        QTest::newRow("fifth Friday") << rule(Frequency::monthly, {{6, 5}}) << unsupported;
        // A spec holds at most one numbered weekday, so a first and a second Friday have no place
        // in it.
        QTest::newRow("two set positions")
            << rule(Frequency::monthly, {{6, 0}}, {}, {}, {1, 2}) << unsupported;
        QTest::newRow("month days repeated") << rule(Frequency::monthly, {}, {15, 1, 15})
                                             << RepeatSetting::rule(spec(Unit::month, {}, {1, 15}));
        QTest::newRow("last day of the month") << rule(Frequency::monthly, {}, {-1})
                                               << RepeatSetting::rule(spec(Unit::month, {}, {-1}));
        QTest::newRow("day 0") << rule(Frequency::monthly, {}, {0}) << unsupported;
        QTest::newRow("day 32") << rule(Frequency::monthly, {}, {32}) << unsupported;
        QTest::newRow("daily on a weekday") << rule(Frequency::daily, {{2, 0}}) << unsupported;
        QTest::newRow("yearly months and day")
            << rule(Frequency::yearly, {}, {10}, {3, 1})
            << RepeatSetting::rule(spec(Unit::year, {}, {10}, {}, {1, 3}));
        QTest::newRow("weekly with a month") << rule(Frequency::weekly, {}, {}, {3}) << unsupported;
        // Every Monday of the month: with neither a week number nor a set position there is no
        // single weekday to number.
        QTest::newRow("monthly plain weekday") << rule(Frequency::monthly, {{2, 0}}) << unsupported;
        QTest::newRow("numbered and plain weekday")
            << rule(Frequency::monthly, {{2, 1}, {3, 0}}) << unsupported;
        DeviceRecurrenceRule yearDays = rule(Frequency::yearly);
        yearDays.daysOfTheYear = {100};
        QTest::newRow("days of the year") << yearDays << unsupported;
        DeviceRecurrenceRule wide = rule(Frequency::daily);
        wide.interval = 101;
        QTest::newRow("interval 101") << wide << unsupported;
        // An end without a date is a count. A count of 0 is read as one occurrence, not as a
        // series without end.
        DeviceRecurrenceRule zeroCount = rule(Frequency::daily);
        zeroCount.recurrenceEnd = DeviceRecurrenceEnd{std::nullopt, 0};
        RepeatSpec afterOne = spec(Unit::day);
        afterOne.end = RepeatSpec::End::afterCount(1);
        QTest::newRow("count 0") << zeroCount << RepeatSetting::rule(afterOne);
        // Here the date decides although the count is 0, and its time of day is dropped: 10:00 on
        // March 31 becomes the day March 31.
        DeviceRecurrenceRule ending = rule(Frequency::daily);
        ending.recurrenceEnd = DeviceRecurrenceEnd{utc(2026, 3, 31, 10), 0};
        ending.firstDayOfTheWeek = 1;
        RepeatSpec endsOnDay = spec(Unit::day);
        endsOnDay.end = RepeatSpec::End::onDay(DayKey(2026, 3, 31));
        endsOnDay.weekStart = 1;
        QTest::newRow("end date") << ending << RepeatSetting::rule(endsOnDay);
    }

    void readsRules() {
        // The fetched variable hides the helper function of the same name, so the helper can't be
        // called in this method.
        QFETCH(DeviceRecurrenceRule, rule);
        QFETCH(RepeatSetting, expected);
        QCOMPARE(DeviceRepeatRules::setting({rule}, Calendar()), expected);
    }

    void noRulesTwoRulesAndUnreadableRules() {
        // The vector type is spelt out because bare braces would fit the overload that takes a
        // DeviceEvent as well.
        QCOMPARE(DeviceRepeatRules::setting(std::vector<DeviceRecurrenceRule>{}, Calendar()),
                 RepeatSetting::none());
        const DeviceRecurrenceRule daily = rule(Frequency::daily);
        QCOMPARE(DeviceRepeatRules::setting({daily, daily}, Calendar()),
                 RepeatSetting::unsupported());
        // A series whose rule the store could not put into the rule form is never "none".
        DeviceEvent event;
        event.hasRecurrenceRules = true;
        QCOMPARE(DeviceRepeatRules::setting(event, Calendar()), RepeatSetting::unsupported());
    }

    void writesRules_data() {
        QTest::addColumn<RepeatSpec>("spec");
        QTest::addColumn<DeviceRecurrenceRule>("expected");
        using Unit = RepeatSpec::Unit;
        // The numbered weekday wins over the month day: the 5th does not appear in the rule.
        QTest::newRow("nth Tuesday") << spec(Unit::month, {}, {5}, RepeatSpec::NthWeekday{2, 3})
                                     << rule(Frequency::monthly, {{3, 2}});
        QTest::newRow("weekly, no days") << spec(Unit::week) << rule(Frequency::weekly);
        QTest::newRow("yearly, nothing") << spec(Unit::year) << rule(Frequency::yearly);
        // The spec names no month, so June comes from the start that writesRules passes,
        // 2025-06-10.
        QTest::newRow("yearly nth takes the start's month")
            << spec(Unit::year, {}, {}, RepeatSpec::NthWeekday{4, 5})
            << rule(Frequency::yearly, {{5, 4}}, {}, {6});
        RepeatSpec ending = spec(Unit::day);
        ending.end = RepeatSpec::End::onDay(DayKey(2026, 3, 31));
        DeviceRecurrenceRule endingRule = rule(Frequency::daily);
        // The last second of the end day in the calendar's zone, so that an occurrence at any hour
        // of March 31 still falls within the series.
        endingRule.recurrenceEnd = DeviceRecurrenceEnd{utc(2026, 3, 31, 23, 59, 59), 0};
        QTest::newRow("ends on a day") << ending << endingRule;
    }

    void writesRules() {
        QFETCH(RepeatSpec, spec);
        QFETCH(DeviceRecurrenceRule, expected);
        const std::vector<DeviceRecurrenceRule> made =
            DeviceRepeatRules::rules(RepeatSetting::rule(spec), utc(2025, 6, 10, 9), Calendar());
        QCOMPARE(made.size(), 1u);
        QCOMPARE(made.front(), expected);
    }

    void aWrittenNthRuleReadsBackAsItsSpec() {
        const RepeatSpec nth = spec(RepeatSpec::Unit::month, {}, {}, RepeatSpec::NthWeekday{2, 3});
        const auto made =
            DeviceRepeatRules::rules(RepeatSetting::rule(nth), utc(2025, 6, 10), Calendar());
        QCOMPARE(DeviceRepeatRules::setting(made, Calendar()), RepeatSetting::rule(nth));
        // Both settings give an empty list, and an empty list reads back as none, so the list
        // alone cannot tell an unsupported repetition from a missing one.
        QVERIFY(DeviceRepeatRules::rules(RepeatSetting::none(), 0, Calendar()).empty());
        QVERIFY(DeviceRepeatRules::rules(RepeatSetting::unsupported(), 0, Calendar()).empty());
    }

    void endOfDayIsInTheCalendarsZone() {
        const Calendar tokyo(*Zone::named("Asia/Tokyo"));
        // 03:00 UTC is noon in Tokyo, nine hours ahead, and that day's 23:59:59 is 14:59:59 UTC.
        // Reckoned in UTC the result would be nine hours later.
        QCOMPARE(*DeviceRepeatRules::endOfDay(utc(2025, 6, 10, 3), tokyo),
                 utc(2025, 6, 10, 14, 59, 59));
    }
};

DAYBROOK_GUILESS_TEST(DeviceRepeatRulesTest)
#include "DeviceRepeatRulesTest.moc"
