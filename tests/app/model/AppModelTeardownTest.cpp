/*
 * Checks that view models cope with the end of the application model they are bound to, in both
 * orders of ownership. In one test the views outlive the model, have to drop their pointers and
 * must still answer calls; in the other they are its children and are destroyed with it. The
 * helpers find the properties to bind through Qt's meta-object system, by matching names between
 * the model and a view. Any warning logged during a test fails it, which covers teardown steps
 * that no comparison can see.
 */
#include <QtTest>

#include <algorithm>

#include "TestRegistration.h"
#include "TestSupport.h"
#include "agenda/AgendaListModel.h"
#include "controls/MonthPickerModel.h"
#include "day/DayDateModel.h"
#include "day/DayListModel.h"
#include "editors/CalendarSetListModel.h"
#include "editors/EventDetailModel.h"
#include "model/AppModel.h"
#include "panel/WeekdayListModel.h"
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
    views.push_back(std::make_unique<AgendaListModel>());
    return views;
}

// The names of the application model's parts, and "model" for a view that takes it whole.
QList<QByteArray> bindingNames() {
    QList<QByteArray> names{"model"};
    const QMetaObject& root = AppModel::staticMetaObject;
    // Starting at propertyOffset leaves out what AppModel inherits. Otherwise objectName, which
    // every QObject has, would match in each view and be treated as a part of the model.
    for (int index = root.propertyOffset(); index < root.propertyCount(); ++index) {
        names.append(root.property(index).name());
    }
    return names;
}

// The view's own properties among those names.
QList<QMetaProperty> bindings(const QObject& view) {
    QList<QMetaProperty> found;
    for (const QByteArray& name : bindingNames()) {
        // The index is -1 when the view has no property of that name, so a view is bound just to
        // the parts it declares.
        const int index = view.metaObject()->indexOfProperty(name);
        if (index >= 0) {
            found.append(view.metaObject()->property(index));
        }
    }
    return found;
}

// Binds each view to every part of the model it has a property for (the whole model for a
// view that takes it whole); without a model, unbinds them.
void bindAll(const std::vector<std::unique_ptr<QObject>>& views, AppModel* model) {
    for (const auto& view : views) {
        const QList<QMetaProperty> taken = bindings(*view);
        // A view without a matching property would make holdsNothing true for an empty list, so
        // that case is ruled out here.
        QVERIFY(!taken.isEmpty());
        for (const QMetaProperty& property : taken) {
            // Without a model the value is a default-constructed one of the property's own type,
            // which for a pointer is a typed null.
            const QVariant value = !model ? QVariant(property.metaType())
                                   : qstrcmp(property.name(), "model") == 0
                                       ? QVariant::fromValue<QObject*>(model)
                                       : model->property(property.name());
            // The write returns false when the property is read-only or the value cannot be
            // converted to its type, so a mismatch between model and view fails here.
            QVERIFY(property.write(view.get(), value));
        }
    }
}

// Whether the view holds neither the model nor any of its parts.
bool holdsNothing(const QObject& view) {
    const QList<QMetaProperty> taken = bindings(view);
    return std::all_of(taken.begin(), taken.end(), [&view](const QMetaProperty& property) {
        return property.read(&view).value<QObject*>() == nullptr;
    });
}

}  // namespace

// The application model goes while the views are bound to it, as at the program's end: the
// views let it go without a warning and without reaching what it owned.
class AppModelTeardownTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QLocale::setDefault(QLocale("en_US"));
        // The pattern matches every message. Qt Test drops such a setting after each test
        // function, so it is made in init.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }

    void theViewsOutliveTheModel() {
        Scratch scratch;
        // The views and the models below are declared outside the inner block, so they are still
        // alive when the model is destroyed at its end.
        const auto views = makeViews();
        YearScroller years;
        MonthPickerModel picker;
        picker.setMonth(QStringLiteral("2025-06-01"));
        WeekdayListModel thursdays;
        thursdays.setWeekday(5);
        EventDetailModel detail;
        CalendarSetListModel sets;
        {
            auto model = startTestModel(scratch, utc(2025, 6, 18, 10));
            bindAll(views, model.get());
            years.setNavigation(model->navigation());
            picker.setDays(model->days());
            picker.setTexts(model->texts());
            // The title is filled while the model lives, which gives the empty title after the
            // teardown its meaning.
            QVERIFY(!picker.title().isEmpty());
            thursdays.setDays(model->days());
            thursdays.setTexts(model->texts());
            thursdays.setNavigation(model->navigation());
            thursdays.setSelection(model->selection());
            // The list is populated before the model goes, so the teardown meets rows in use and
            // not an empty list.
            QCOMPARE(thursdays.count(), kWeekdayListLength);
            detail.setEvents(model->events());
            detail.setDays(model->days());
            detail.setTexts(model->texts());
            detail.setSelection(model->selection());
            detail.setPlaces(model->places());
            detail.setPreferences(model->preferences());
            detail.setPanel(model->panel());
            detail.setCopyTexts(model->copyTexts());
            sets.setEvents(model->events());
            sets.setPanel(model->panel());
        }
        for (const auto& view : views) {
            QVERIFY(holdsNothing(*view));
        }
        QCOMPARE(years.navigation(), nullptr);
        // These calls, like select and addSet further down, would normally work through the
        // model's parts. With the pointers null they have to return without a crash or a warning.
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
        QCOMPARE(detail.events(), nullptr);
        QCOMPARE(detail.days(), nullptr);
        QCOMPARE(detail.copyTexts(), nullptr);
        QCOMPARE(detail.title(), QString());
        QCOMPARE(sets.events(), nullptr);
        QCOMPARE(sets.panel(), nullptr);
        QCOMPARE(sets.sets(), QVariantList());
        sets.addSet();
        // Another model, and none, are taken as before.
        auto next = startTestModel(scratch, utc(2025, 6, 19, 10));
        bindAll(views, next.get());
        bindAll(views, nullptr);
        // The views are left bound on purpose. Locals are destroyed in reverse order, so this
        // model also goes before the views do.
        bindAll(views, next.get());
    }

    void theViewsGoWithTheModel() {
        Scratch scratch;
        auto model = startTestModel(scratch, utc(2025, 6, 18, 10));
        auto views = makeViews();
        bindAll(views, model.get());
        for (auto& view : views) {
            // Release hands the view over to its new parent. If the unique_ptr kept it, the view
            // would be deleted twice, once by the model and once by the vector.
            view.release()->setParent(model.get());
        }
        // Passing the model as parent makes it the owner, so these three objects are not deleted
        // here.
        auto* picker = new MonthPickerModel(model.get());
        picker->setDays(model->days());
        picker->setTexts(model->texts());
        auto* detail = new EventDetailModel(model.get());
        detail->setEvents(model->events());
        detail->setDays(model->days());
        detail->setSelection(model->selection());
        detail->setPlaces(model->places());
        detail->setPreferences(model->preferences());
        auto* sets = new CalendarSetListModel(model.get());
        sets->setEvents(model->events());
        sets->setPanel(model->panel());
        // QObject deletes children in its own destructor, after AppModel's destructor body and
        // data members are done, so the views may be destroyed later than parts they point to. The
        // pointers above dangle from here on; the test passes if this line neither crashes nor
        // logs a warning.
        model.reset();
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output is included below, where
// the full class is known.
DAYBROOK_TEST(AppModelTeardownTest)
#include "AppModelTeardownTest.moc"
