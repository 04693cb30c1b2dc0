#include <QtTest>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "agenda/AgendaList.h"
#include "controls/MonthPickerModel.h"
#include "day/DayDateView.h"
#include "day/DayListModel.h"
#include "editors/CalendarSetPages.h"
#include "editors/EventDetailModel.h"
#include "model/AppModel.h"
#include "panel/WeekdayList.h"
#include "year/YearScroller.h"

using namespace daybrook;
using daybrook::testing::Scratch;
using daybrook::testing::startTestModel;
using daybrook::testing::utc;

namespace {

// One view model of each kind that follows the application model and its events.
std::vector<std::unique_ptr<QObject>> makeViews() {
    std::vector<std::unique_ptr<QObject>> views;
    views.push_back(std::make_unique<DayDateModel>());
    views.push_back(std::make_unique<DayListModel>());
    views.push_back(std::make_unique<EventDetailModel>());
    views.push_back(std::make_unique<CalendarSetListModel>());
    views.push_back(std::make_unique<AgendaList>());
    return views;
}

void bindAll(const std::vector<std::unique_ptr<QObject>>& views, QObject* model) {
    for (const auto& view : views) {
        QVERIFY(view->setProperty("model", QVariant::fromValue(model)));
    }
}

}  // namespace

// The application model goes while the views are bound to it, as at the program's end: the
// views let it go without a warning and without reaching what it owned.
class AppModelTeardownTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QLocale::setDefault(QLocale("en_US"));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }

    void theViewsOutliveTheModel() {
        Scratch scratch;
        const auto views = makeViews();
        YearScroller years;
        MonthPickerModel picker;
        picker.setMonth(QStringLiteral("2025-06-01"));
        WeekdayListModel thursdays;
        thursdays.setWeekday(5);
        {
            auto model = startTestModel(scratch, utc(2025, 6, 18, 10));
            bindAll(views, model.get());
            years.setNavigation(model->navigation());
            picker.setDays(model->days());
            picker.setTexts(model->texts());
            QVERIFY(!picker.title().isEmpty());
            thursdays.setDays(model->days());
            thursdays.setTexts(model->texts());
            thursdays.setNavigation(model->navigation());
            thursdays.setSelection(model->selection());
            QCOMPARE(thursdays.count(), kWeekdayListLength);
        }
        for (const auto& view : views) {
            QCOMPARE(view->property("model").value<QObject*>(), nullptr);
        }
        QCOMPARE(years.navigation(), nullptr);
        years.appear();
        years.reveal();
        QCOMPARE(picker.days(), nullptr);
        QCOMPARE(picker.texts(), nullptr);
        QCOMPARE(picker.title(), QString());
        QCOMPARE(picker.cells(), QVariantList());
        QCOMPARE(picker.dateText(QStringLiteral("2025-06-18")), QString());
        QCOMPARE(thursdays.navigation(), nullptr);
        QCOMPARE(thursdays.title(), QString());
        thursdays.select(0);
        // Another model, and none, are taken as before.
        auto next = startTestModel(scratch, utc(2025, 6, 19, 10));
        bindAll(views, next.get());
        bindAll(views, nullptr);
        bindAll(views, next.get());
    }

    void theViewsGoWithTheModel() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 10));
        auto views = makeViews();
        bindAll(views, model.get());
        for (auto& view : views) {
            view.release()->setParent(model.get());
        }
        auto* picker = new MonthPickerModel(model.get());
        picker->setDays(model->days());
        picker->setTexts(model->texts());
        model.reset();
    }
};

DAYBROOK_TEST(AppModelTeardownTest)
#include "AppModelTeardownTest.moc"
