/*
 * Shows the week and year QML views in a real window, clicks them as a user would, and checks what
 * the clicks did to the shared AppModel. One Demo holds the application, the engine and the
 * current window; a test calls show() first, which puts the model back on today and replaces the
 * window, then finds items by objectName and clicks their centres. The model itself lives on from
 * test to test, so whatever show() does not reset is still there for the next one.
 */
#include <QtTest>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "FolderCalendarStore.h"
#include "TestRegistration.h"
#include "TestSupport.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "shell/DaybrookApp.h"
#include "shell/ViewModules.h"
#include "year/MiniMonthDays.h"

DAYBROOK_IMPORT_VIEW_MODULES()

using namespace daybrook;
using daybrook::testing::Scratch;

namespace {

// Sunday to Saturday around the demonstration's today, Wednesday the 18th. The days go to the view
// as an initial property, so the columns on screen stay the same when a test moves the focus.
const QStringList kWeek{"2025-06-15", "2025-06-16", "2025-06-17", "2025-06-18",
                        "2025-06-19", "2025-06-20", "2025-06-21"};

// The application over the demonstration events and flags of 18 June 2025, made once for
// the whole program (the module's types and the model register once), and one of the week
// or year views in a window over it.
class Demo {
public:
    // The initialiser of app_ reads scratch_, which works because scratch_ is declared before it.
    // The engine is prepared in the body, before show() loads any QML with it.
    Demo()
        : app_([this] {
              AppPlatform platform;
              platform.defaults = std::make_unique<Defaults>(scratch_.defaultsFile());
              // These settings are written before the AppModel is made, so the model finds them
              // from its first read on.
              for (const auto& [key, value] :
                   std::initializer_list<std::pair<const char*, const char*>>{
                       {"demoToday", "2025-06-18"},
                       {"demoEvents", "1"},
                       {"demoFlags", "2025-06-20"},
                       {"demoDaysOff", "Studio closed:2025-06-17"}}) {
                  platform.defaults->setText(key, QString::fromUtf8(value));
              }
              platform.clock = std::make_unique<SystemClock>();
              // The store takes a reference to the Defaults object, so defaults must be set first.
              // Moving platform into the model moves only the owning pointer; the object stays at
              // the same address.
              platform.deviceStore =
                  std::make_unique<FolderCalendarStore>(scratch_.deviceRoot(), *platform.defaults);
              return std::make_unique<AppModel>(std::move(platform), scratch_.dataFolder());
          }) {
        app_.registerModelType();
        DaybrookApp::prepareEngine(engine_);
    }

    // A fresh window on the view, over the model back on today without range or page.
    bool show(const QString& file, const QVariantMap& properties) {
        model().panel()->showDay();
        // The mode needs its own reset because the year test ends in "month".
        model().preferences()->setModeName(QStringLiteral("week"));
        model().navigation()->goToToday();
        // Assigning here destroys the window of the previous show(), so item pointers from before
        // are dead. The window gets no parent, which leaves view_ as its one owner; the engine is
        // shared between windows.
        view_ = std::make_unique<QQuickView>(&engine_, nullptr);
        view_->setResizeMode(QQuickView::SizeRootObjectToView);
        // Must come before setSource(), which creates the root object: initial properties are
        // applied only during that creation.
        view_->setInitialProperties(properties);
        view_->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Daybrook/") + file));
        view_->resize(900, 640);
        view_->show();
        return QTest::qWaitForWindowExposed(view_.get());
    }

    AppModel& model() { return app_.model(); }
    QQuickItem* root() { return view_->rootObject(); }

    QQuickItem* find(const QString& name) { return find(root(), name); }
    // Searches depth first through the visual children, which include the items that delegates
    // make, and returns the first visible match. A hidden item of the same name is passed over. A
    // null item, such as the root of a view that failed to load, gives null.
    static QQuickItem* find(QQuickItem* item, const QString& name) {
        if (item == nullptr) {
            return nullptr;
        }
        if (item->objectName() == name && item->isVisible()) {
            return item;
        }
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = find(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Sends the click to the window at the item's centre, so an item lying on top there would
    // receive it instead. A missing item fails the test, but QVERIFY2 returns only from this
    // helper and the caller runs on.
    void click(const QString& name, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QQuickItem* item = find(name);
        QVERIFY2(item != nullptr, qPrintable(name));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(view_.get(), button, modifiers, centre.toPoint());
    }

    // A day of the year view, drawn by its small month rather than made an item.
    QQuickItem* findYearDay(const QString& key) {
        // The month's item is named after its first day: "2025-03-10" becomes
        // "yearDays-2025-03-01".
        auto* days = qobject_cast<MiniMonthDays*>(find("yearDays-" + key.left(8) + "01"));
        // What comes back is the item of the whole month, not of the day; the key only decides
        // whether there is a result. An empty dayRect means the month does not draw that day.
        return days != nullptr && !days->dayRect(key).isEmpty() ? days : nullptr;
    }

    void clickYearDay(const QString& key, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        auto* days = qobject_cast<MiniMonthDays*>(findYearDay(key));
        QVERIFY2(days != nullptr, qPrintable(key));
        // dayRect() is in the month item's own coordinates, so its centre is mapped to the scene
        // before the click.
        const QPointF centre = days->mapToScene(days->dayRect(key).center());
        QTest::mouseClick(view_.get(), button, modifiers, centre.toPoint());
    }

    // Saves a picture of the window only when DAYBROOK_SHOTS names a folder; an unset or empty
    // variable makes this a no-op. The folder is not created here.
    void shoot(const QString& name) {
        const QString folder = qEnvironmentVariable("DAYBROOK_SHOTS");
        if (!folder.isEmpty()) {
            view_->grabWindow().save(folder + "/" + name + ".png");
        }
    }

private:
    // The order matters both ways: app_ is built from scratch_, and destruction runs in reverse,
    // so the window goes before its engine, the engine before the application, and the scratch
    // folder last.
    Scratch scratch_;
    DaybrookApp app_;
    QQmlEngine engine_;
    std::unique_ptr<QQuickView> view_;
};

// Gives an empty string for a day without events, so a caller can check the id before building an
// item name from it.
QString firstOccurrenceOn(AppModel& model, const DayKey& day) {
    const auto& occurrences = model.events()->occurrences(day);
    return occurrences.empty() ? QString() : QString::fromStdString(occurrences.front().id);
}

}  // namespace

// The tests run in the order they are declared, over one model. The event that
// userTextShowsAsPlainText adds on 16 June is not removed, so the tests after it run with that
// event present.
class WeekYearViewsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Demo> demo_;

private Q_SLOTS:
    void initTestCase() { demo_ = std::make_unique<Demo>(); }
    void cleanupTestCase() { demo_.reset(); }

    void columnsAnswerClicksShiftClicksAndMenus() {
        Demo& week = *demo_;
        QVERIFY(week.show(QStringLiteral("Week/WeekColumnsView.qml"), {{"days", kWeek}}));
        // The window can be exposed before the view has made its items, so the first lookup after
        // show() retries while events are handled.
        QTRY_VERIFY(week.find("heading-2025-06-16"));

        week.click("heading-2025-06-16");
        QCOMPARE(week.model().navigation()->focusKey(), QStringLiteral("2025-06-16"));
        // The range starts at the focused day, the 16th from the click before, and ends at the day
        // clicked with Shift.
        week.click("column-2025-06-20", Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(week.model().selection()->rangeStartKey(), QStringLiteral("2025-06-16"));
        QCOMPARE(week.model().selection()->rangeEndKey(), QStringLiteral("2025-06-20"));
        // A plain click moves the focus and also drops the range.
        week.click("column-2025-06-21");
        QCOMPARE(week.model().navigation()->focusKey(), QStringLiteral("2025-06-21"));
        QVERIFY(!week.model().selection()->selectedRange());

        // A right click only records which day the menu is for; the focus stays on the 21st, as
        // the last check shows.
        week.click("heading-2025-06-19", Qt::RightButton);
        QCOMPARE(week.find("dayColumnsHeader")->property("menuDayKey").toString(),
                 QStringLiteral("2025-06-19"));
        QCOMPARE(week.model().navigation()->focusKey(), QStringLiteral("2025-06-21"));
    }

    void aCardOpensItsEventAndShiftExtendsTheRange() {
        Demo& week = *demo_;
        QVERIFY(week.show(QStringLiteral("Week/WeekColumnsView.qml"), {{"days", kWeek}}));
        const QString id = firstOccurrenceOn(week.model(), {2025, 6, 19});
        QVERIFY(!id.isEmpty());
        QTRY_VERIFY(week.find("card-" + id));
        // With Shift the card acts for its day: the range ends on the 19th and no editor page
        // opens.
        week.click("card-" + id, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(week.model().selection()->rangeEndKey(), QStringLiteral("2025-06-19"));
        QCOMPARE(week.model().panel()->editorPage().kind, QString());
        week.click("card-" + id, Qt::RightButton);
        QCOMPARE(week.root()->property("menuOccurrenceID").toString(), id);
        // The menu counts as opened only once its opening has finished, hence the retry. It is
        // then closed so that it is not in the way of the next click on the card.
        QTRY_VERIFY(week.root()->findChild<QObject*>("eventMenu")->property("opened").toBool());
        QMetaObject::invokeMethod(week.root()->findChild<QObject*>("eventMenu"), "close");
        week.click("card-" + id);
        QCOMPARE(week.model().panel()->editorPage().kind, QStringLiteral("event"));
        QCOMPARE(week.model().panel()->editorPage().id, id);
        // The card's click is its own: the day stays as it was.
        QCOMPARE(week.model().navigation()->focusKey(), QStringLiteral("2025-06-19"));
    }

    void pickingDuplicateDatesTogglesDaysInEveryView() {
        Demo& week = *demo_;
        QVERIFY(week.show(QStringLiteral("Week/WeekColumnsView.qml"), {{"days", kWeek}}));
        const QString id = firstOccurrenceOn(week.model(), {2025, 6, 18});
        // Opening this page puts the panel in picking mode, in which a click on a day toggles it
        // as a target instead of moving the focus.
        week.model().panel()->openEditorPage(QStringLiteral("duplicateDates"), id);
        QVERIFY(week.model().panel()->isPickingDuplicateDates());
        QTRY_VERIFY(week.find("column-2025-06-16"));
        // A column, a heading and a card are clicked in turn. The card stands for its own day, so
        // the 18th joins the targets, while the focus stays on the 18th throughout.
        week.click("column-2025-06-16");
        week.click("heading-2025-06-17");
        week.click("card-" + id);
        QCOMPARE(week.model().panel()->duplicateTargetKeys(),
                 (QStringList{"2025-06-16", "2025-06-17", "2025-06-18"}));
        QCOMPARE(week.model().navigation()->focusKey(), QStringLiteral("2025-06-18"));
        QVERIFY(
            week.find("heading-2025-06-16")->findChild<QQuickItem*>("candidateRing")->isVisible());
    }

    void userTextShowsAsPlainText() {
        Demo& week = *demo_;
        QVERIFY(week.show(QStringLiteral("Week/WeekColumnsView.qml"), {{"days", kWeek}}));
        EventDraft draft = week.model().events()->newDraft(DayKey(2025, 6, 16));
        draft.title = "<b>x</b>";
        QVERIFY(week.model().events()->add(draft));
        // Relies on the new event being the first of the 16th; the comparison of the title below
        // would fail if another event came before it.
        const QString id = firstOccurrenceOn(week.model(), {2025, 6, 16});
        QTRY_VERIFY(week.find("card-" + id));
        auto* title = week.find("card-" + id)->findChild<QQuickItem*>("cardTitle");
        QCOMPARE(title->property("text").toString(), QStringLiteral("<b>x</b>"));
        // The format is checked as well as the text, because a Text item left on automatic
        // detection would keep the same string but draw it in bold.
        QCOMPARE(title->property("textFormat").toInt(), int(Qt::PlainText));
    }

    void rowsShowLinesOrBlocks() {
        Demo& lines = *demo_;
        QVERIFY(lines.show(QStringLiteral("Week/WeekRowsView.qml"),
                           {{"days", kWeek}, {"showsBlocks", false}}));
        const QString id = firstOccurrenceOn(lines.model(), {2025, 6, 20});
        QTRY_VERIFY(lines.find("line-" + id));
        // Checked only after the line has appeared. Before that the view might hold no items yet,
        // and the absence of a card would prove nothing.
        QVERIFY(!lines.find("card-" + id));
        lines.click("row-2025-06-16");
        QCOMPARE(lines.model().navigation()->focusKey(), QStringLiteral("2025-06-16"));
        lines.click("line-" + id, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(lines.model().selection()->rangeEndKey(), QStringLiteral("2025-06-20"));
        lines.click("line-" + id);
        QCOMPARE(lines.model().panel()->editorPage().id, id);
        lines.shoot("week-rows");

        // The same Demo under another name: the show() below replaces the window and closes the
        // editor page opened above.
        Demo& blocks = *demo_;
        QVERIFY(blocks.show(QStringLiteral("Week/WeekRowsView.qml"),
                            {{"days", kWeek}, {"showsBlocks", true}}));
        QTRY_VERIFY(blocks.find("card-" + id));
        QVERIFY(!blocks.find("line-" + id));
        // Blocks have a fixed width, not one shared out from the 900 points of the window.
        QCOMPARE(blocks.find("card-" + id)->width(), 104.0);
        blocks.click("row-2025-06-17", Qt::RightButton);
        QCOMPARE(blocks.root()->property("menuDayKey").toString(), QStringLiteral("2025-06-17"));
        blocks.shoot("week-blocks");
    }

    void yearDaysSelectAndTitlesOpenTheMonth() {
        Demo& year = *demo_;
        QVERIFY(year.show(QStringLiteral("Year/YearView.qml"), {}));
        // Set after show(), which puts the mode back to "week". The check below that it is still
        // "year" shows that clicking a day does not open another view.
        year.model().preferences()->setModeName(QStringLiteral("year"));
        QTRY_VERIFY(year.findYearDay("2025-03-10"));
        year.clickYearDay("2025-03-10");
        QCOMPARE(year.model().navigation()->focusKey(), QStringLiteral("2025-03-10"));
        QCOMPARE(year.model().preferences()->modeName(), QStringLiteral("year"));
        year.clickYearDay("2025-03-14", Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(year.model().selection()->rangeEndKey(), QStringLiteral("2025-03-14"));
        year.clickYearDay("2025-05-01", Qt::RightButton);
        QCOMPARE(year.root()->property("menuDayKey").toString(), QStringLiteral("2025-05-01"));
        QCOMPARE(year.model().navigation()->visibleYear(), 2025);
        year.shoot("year");

        // Assistive technology reaches each drawn day as a button that selects it.
        QAccessibleInterface* march =
            QAccessible::queryAccessibleInterface(year.findYearDay("2025-03-10"));
        QVERIFY(march != nullptr);
        QCOMPARE(march->role(), QAccessible::Grouping);
        // The interface belongs to the whole month, with one child for each of March's 31 days.
        // Children count from 0, so child 11 is the 12th.
        QCOMPARE(march->childCount(), 31);
        QAccessibleInterface* twelfth = march->child(11);
        QVERIFY(twelfth->text(QAccessible::Name).contains(QStringLiteral("12")));
        // The tree must agree in both directions: the parent that March names also lists March
        // among its children.
        QVERIFY(march->parent() != nullptr && march->parent()->indexOfChild(march) >= 0);
        twelfth->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(year.model().navigation()->focusKey(), QStringLiteral("2025-03-12"));

        // The month opens once the click has been handed out.
        year.click("monthTitle-2025-09-01");
        // The mode changes only after the click has returned, so it is waited for; the focus is
        // then on the first of the opened month and no range is left.
        QTRY_COMPARE(year.model().preferences()->modeName(), QStringLiteral("month"));
        QCOMPARE(year.model().navigation()->focusKey(), QStringLiteral("2025-09-01"));
        QVERIFY(!year.model().selection()->selectedRange());
    }

    void yearRevealMovesToTheVisibleYear() {
        Demo& year = *demo_;
        QVERIFY(year.show(QStringLiteral("Year/YearView.qml"), {}));
        QTRY_VERIFY(year.find("yearPage-2025"));
        // Selecting the day changes the model; reveal() is then called to bring the view to it.
        // Pages count from 1900, so 2028 is page 128.
        year.model().navigation()->selectDay(QStringLiteral("2028-02-10"));
        year.model().navigation()->reveal();
        QTRY_VERIFY(year.findYearDay("2028-02-10"));
        QTRY_COMPARE(year.root()->property("scroller").value<QObject*>()->property("page").toInt(),
                     128);
    }
};

DAYBROOK_TEST(WeekYearViewsTest)
#include "WeekYearViewsTest.moc"
