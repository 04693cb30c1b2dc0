/*
 * Checks that the day headings follow the application's state through one shared day source. The
 * source gathers nine parts of an application model and has an answer once all nine are present;
 * the header then builds a heading for each day key it was given. One test changes a single part
 * per row and expects a redraw. The other binds the parts in turn and then destroys the model, to
 * show that source and headings empty themselves.
 */
#include <functional>

#include <QtTest>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "controls/DayHeaderModel.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/DayViewSource.h"

using namespace daybrook;
using daybrook::testing::Scratch;
using daybrook::testing::startTestModel;
using daybrook::testing::utc;

namespace {

using Change = std::function<void(AppModel&)>;
// What the headings show after the change; nothing to check but that they were drawn again.
using Check = std::function<bool(const DayHeaderModel&)>;

// The parts are matched by position, so this order must follow the members of AppDaySource::Parts.
AppDaySource::Parts partsOf(const AppModel& model) {
    return {model.days(),      model.preferences(), model.navigation(),
            model.selection(), model.panel(),       model.daysOff(),
            model.texts(),     model.events(),      model.weather()};
}

// Returns the address of an element in the header's list, or null when the day is not shown. Read
// it at once, since a later change may rebuild the list.
const DayHeading* headingOf(const DayHeaderModel& header, const QString& key) {
    for (const DayHeading& heading : header.headings()) {
        if (heading.key == key) {
            return &heading;
        }
    }
    return nullptr;
}

// The pointer to member lets one helper read whichever bool mark a row is about. A day without a
// heading counts as unmarked, so a missing heading fails the check and is not dereferenced.
bool headingIs(const DayHeaderModel& header, const QString& key, bool DayHeading::*mark) {
    const DayHeading* heading = headingOf(header, key);
    return heading != nullptr && heading->*mark;
}

}  // namespace

// Both function types are used as data columns, which QVariant can carry once they are declared
// here.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Check)

// The day headings over the day source that the views share, built from the parts of a real
// application model: each part's change reaches them through the source alone.
class DayHeaderModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QLocale::setDefault(QLocale("en_US"));
        // The pattern matches any text, so each warning logged during a test fails it. QtTest
        // drops such patterns when a test function ends, which is why this is set in init().
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }

    void eachChangeOfAPartRedrawsTheHeadings_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Check>("check");
        // For changes whose effect no heading mark shows; the signal count alone decides those
        // rows.
        const Check drawn = [](const DayHeaderModel&) { return true; };
        QTest::newRow("flag") << Change([](AppModel& model) {
            model.selection()->toggleFlagDay(QStringLiteral("2025-06-19"));
        }) << Check([](const DayHeaderModel& header) {
            return headingIs(header, QStringLiteral("2025-06-19"), &DayHeading::flagged);
        });
        QTest::newRow("focus") << Change([](AppModel& model) {
            model.navigation()->selectDay(QStringLiteral("2025-06-20"), true);
        }) << Check([](const DayHeaderModel& header) {
            return headingIs(header, QStringLiteral("2025-06-20"), &DayHeading::isFocus);
        });
        QTest::newRow("today") << Change([](AppModel& model) {
            model.days()->setToday(DayKey(2025, 6, 19));
        }) << Check([](const DayHeaderModel& header) {
            return headingIs(header, QStringLiteral("2025-06-19"), &DayHeading::isToday);
        });
        QTest::newRow("forecast") << Change([](AppModel& model) {
            model.stageDemoWeather();
        }) << Check([](const DayHeaderModel& header) {
            return headingIs(header, QStringLiteral("2025-06-18"), &DayHeading::hasForecast);
        });
        QTest::newRow("range anchor") << Change([](AppModel& model) {
            model.selection()->setRangeAnchorKey(QStringLiteral("2025-06-16"));
        }) << drawn;
        QTest::newRow("weekday panel")
            << Change([](AppModel& model) { model.panel()->toggleWeekdayPanel(5); }) << drawn;
        QTest::newRow("concealed events")
            << Change([](AppModel& model) { model.events()->setConcealed(true); }) << drawn;
    }

    void eachChangeOfAPartRedrawsTheHeadings() {
        QFETCH(Change, change);
        QFETCH(Check, check);
        Scratch scratch;
        // The model starts on 18 June, and the headings cover the 18th to the 20th. The marks
        // checked in the rows above fall on these three days, because a day outside them would
        // have no heading to read.
        auto model = startTestModel(scratch, utc(2025, 6, 18, 10));
        DayViewSource days(partsOf(*model));
        DayHeaderModel header;
        header.setDaySource(&days);
        header.setDays({QStringLiteral("2025-06-18"), QStringLiteral("2025-06-19"),
                        QStringLiteral("2025-06-20")});
        QCOMPARE(header.headings().size(), 3u);
        // Created after the source and the days are set, so the signals of that setup are not
        // counted as the answer to the change.
        QSignalSpy redrawn(&header, &DayHeaderModel::cellsChanged);

        change(*model);
        // One change may touch the headings more than once, so the test asks for at least one
        // redraw and not for an exact number.
        QVERIFY(redrawn.count() > 0);
        QVERIFY(check(header));
    }

    // Parts are bound one by one, as a view binds them: no answers until the last one. At
    // the program's end the model goes first, and the headings let go of what it owned.
    void theSourceHoldsWhileEveryPartIsThere() {
        // Source and header are declared outside the inner block so that they outlive the model,
        // which is destroyed at the block's closing brace.
        Scratch scratch;
        DayViewSource days;
        DayHeaderModel header;
        header.setDaySource(&days);
        header.setDays({QStringLiteral("2025-06-18")});
        {
            auto model = startTestModel(scratch, utc(2025, 6, 18, 10));
            days.setDays(model->days());
            days.setPreferences(model->preferences());
            days.setNavigation(model->navigation());
            days.setSelection(model->selection());
            days.setPanel(model->panel());
            days.setDaysOff(model->daysOff());
            days.setTexts(model->texts());
            days.setEvents(model->events());
            // Eight of the nine parts are bound here. The source must still be null, and the
            // header, which already has its day, must show nothing.
            QCOMPARE(days.source(), nullptr);
            QVERIFY(header.headings().empty());
            days.setWeather(model->weather());
            QVERIFY(days.source() != nullptr);
            QCOMPARE(header.headings().size(), 1u);
        }
        // The source gives up its answer and its pointer to navigation once the model is gone; a
        // pointer that was kept would now dangle.
        QCOMPARE(days.source(), nullptr);
        QCOMPARE(days.navigation(), nullptr);
        QVERIFY(header.headings().empty());
        // Setting days without a source takes the path that would read the destroyed model if
        // anything still held on to it.
        header.setDays({QStringLiteral("2025-06-19")});
        QVERIFY(header.headings().empty());
    }
};

DAYBROOK_TEST(DayHeaderModelTest)
#include "DayHeaderModelTest.moc"
