/*
 * Carries out one random action on the running app's windows and returns a line that describes it.
 * perform sends a kind to its method; pointing methods choose a window, a target in it and a point
 * on that target, while key and text methods use the window that has the focus. All random choices
 * come from one SeededRandom, so a seed repeats a run only while the draws keep their number and
 * order. Methods that call announce tell CrashReport what is coming before they send input. The
 * collected shortcuts and the state of the dark look last from one action to the next.
 */
#include "ExerciseActions.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "CrashReport.h"
#include "ExerciseStage.h"
#include "SeededRandom.h"
#include "TextCorpus.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "shell/ScreenshotMode.h"

namespace daybrook::exercise {

namespace {

// Time for a menu or a dialog to come up before the next step reaches into it.
constexpr int kPopupMs = 60;
// Upper limits for resize; the lower ones come from the window's own minimum size.
constexpr int kLargestWidth = 1600;
constexpr int kLargestHeight = 1000;

// The keys that move about and act without a shortcut of their own.
const std::vector<QKeySequence>& navigationKeys() {
    static const std::vector<QKeySequence> keys{
        QKeySequence(Qt::Key_Tab),
        QKeySequence(Qt::SHIFT | Qt::Key_Backtab),
        QKeySequence(Qt::Key_Return),
        QKeySequence(Qt::Key_Enter),
        QKeySequence(Qt::Key_Space),
        QKeySequence(Qt::Key_Up),
        QKeySequence(Qt::Key_Down),
        QKeySequence(Qt::Key_Left),
        QKeySequence(Qt::Key_Right),
        QKeySequence(Qt::ALT | Qt::Key_Up),
        QKeySequence(Qt::ALT | Qt::Key_Down),
        QKeySequence(Qt::SHIFT | Qt::Key_Right),
        QKeySequence(Qt::Key_PageUp),
        QKeySequence(Qt::Key_PageDown),
        QKeySequence(Qt::Key_Home),
        QKeySequence(Qt::Key_End),
        QKeySequence(Qt::Key_Delete),
        QKeySequence(Qt::Key_Backspace),
        QKeySequence(Qt::CTRL | Qt::Key_A),
        QKeySequence(Qt::CTRL | Qt::Key_Z),
        QKeySequence(Qt::Key_Menu),
    };
    return keys;
}

// The editor pages that need nothing, and those that take an id but open without one.
const std::vector<QString>& plainPages() {
    static const std::vector<QString> pages{"copySettings",     "languageSearch", "zones",
                                            "zoneSearch",       "daysOff",        "calendars",
                                            "importCalendar",   "settings",       "calendarSets",
                                            "format",           "dayOff",         "calendarEditor",
                                            "calendarSetEditor"};
    return pages;
}

// Shortcut properties come as a key sequence, as text such as "Ctrl+N" or as the number of a
// standard key. The two exact types are tested first because both can also convert to int and
// would be misread as standard keys. Zero is QKeySequence's unknown key and gives nothing.
std::optional<QKeySequence> sequenceOf(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QKeySequence) {
        return value.value<QKeySequence>();
    }
    if (value.metaType().id() == QMetaType::QString) {
        return QKeySequence::fromString(value.toString());
    }
    if (value.canConvert<int>() && value.toInt() > 0) {
        return QKeySequence(static_cast<QKeySequence::StandardKey>(value.toInt()));
    }
    return std::nullopt;
}

// Gathers the key sequences of an object and everything below it. Objects without one of the two
// properties return an invalid value and are passed over, and a sequence already in the list is
// not added again, so a key used in several places is not drawn more often. A standard key may
// have no binding on the platform, hence the test for empty sequences.
void collectShortcuts(QObject& object, std::vector<QKeySequence>& into) {
    for (const char* property : {"shortcut", "sequence"}) {
        const QVariant value = object.property(property);
        if (!value.isValid()) {
            continue;
        }
        const std::optional<QKeySequence> keys = sequenceOf(value);
        // Quitting would end the run.
        if (keys && !keys->isEmpty() && *keys != QKeySequence(QKeySequence::Quit) &&
            std::find(into.begin(), into.end(), *keys) == into.end()) {
            into.push_back(*keys);
        }
    }
    // Follows QObject ownership, not the visual tree of items, so objects that are never drawn are
    // reached too.
    for (QObject* child : object.children()) {
        collectShortcuts(*child, into);
    }
}

}  // namespace

ExerciseActions::ExerciseActions(ExerciseStage& stage, SeededRandom& random)
    : stage_(stage), random_(random) {}

// Runs one action and returns its description. An open file chooser comes first whatever the kind:
// it is closed with Escape and the drawn kind is dropped, so the description need not match the
// kind that was passed in.
QString ExerciseActions::perform(ActionKind kind) {
    if (TargetPicker::showsFileChooser(stage_.window())) {
        // The chooser closes on Escape only in the window that has the keyboard, and a menu
        // chosen in the main window leaves the keyboard where it was (the settings window).
        stage_.window().requestActivate();
        // Waits half a second at most. The result is not acted on, and the Escape is sent even if
        // the window did not become active.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&stage_.window(), 500);
        input_.key(stage_.window(), QKeySequence(Qt::Key_Escape));
        return QStringLiteral("Escape out of the file chooser");
    }
    switch (kind) {
        case ActionKind::click:
            return click(Qt::LeftButton);
        case ActionKind::doubleClick:
            return doubleClick();
        case ActionKind::rightClick:
            return click(Qt::RightButton);
        case ActionKind::menu:
            return menu();
        case ActionKind::shortcut:
            return shortcut();
        case ActionKind::navigationKey:
            return navigationKey();
        case ActionKind::typeText:
            return typeText();
        case ActionKind::wheel:
            return wheel();
        case ActionKind::drag:
            return drag();
        case ActionKind::escape:
            return escape();
        case ActionKind::resize:
            return resize();
        case ActionKind::darkLook:
            return darkLook();
        case ActionKind::openEditorPage:
            return openEditorPage();
        case ActionKind::closeEditorPage:
            return closeEditorPage();
    }
    // Reached only with a value that is no enumerator; the switch has no default.
    return {};
}

// Serves both left and right clicks. Without a target it returns at once, and the description then
// stands for an action that sent no input.
QString ExerciseActions::click(Qt::MouseButton button) {
    QQuickWindow& window = chooseWindow();
    const std::optional<Target> target = chooseTarget(window);
    if (!target) {
        return QStringLiteral("click: nothing to point at");
    }
    const QPoint at = pointIn(*target);
    // Now and then a shift-click, which stretches a range of days.
    const bool shifted = button == Qt::LeftButton && random_.chance(0.1);
    const char* what = button == Qt::RightButton ? "right click"
                       : shifted                 ? "shift-click"
                                                 : "click";
    const QString description = announce(
        QStringLiteral("%1 %2").arg(QString::fromLatin1(what), where(window, *target, at)));
    input_.click(window, at, button, shifted ? Qt::ShiftModifier : Qt::NoModifier);
    return description;
}

// Takes the same path as click, but never with Shift, so there is no draw for a modifier.
QString ExerciseActions::doubleClick() {
    QQuickWindow& window = chooseWindow();
    const std::optional<Target> target = chooseTarget(window);
    if (!target) {
        return QStringLiteral("double click: nothing to point at");
    }
    const QPoint at = pointIn(*target);
    const QString description =
        announce(QStringLiteral("double click %1").arg(where(window, *target, at)));
    input_.doubleClick(window, at);
    return description;
}

// A title of the menu bar, then an item of the menu it opens (and of a submenu, where the item
// opens one); now and then the menu is left open for the next action, or closed with Escape.
QString ExerciseActions::menu() {
    QQuickWindow& window = stage_.window();
    const std::vector<Target> titles = TargetPicker::menuBarTitles(window);
    if (titles.empty()) {
        return QStringLiteral("menu: no menu bar");
    }
    const Target& title = random_.pick(titles);
    const QPoint titleAt = pointIn(title);
    QString description = announce(QStringLiteral("menu %1").arg(title.name));
    input_.click(window, titleAt, Qt::LeftButton);
    // Goes two levels deep at most, the menu and one submenu. Each level gets time to open before
    // its items are read.
    for (int depth = 0; depth < 2; ++depth) {
        QTest::qWait(kPopupMs);
        // An open menu stays as the front popup, so the pointing action that follows will mostly
        // pick its target from it.
        if (random_.chance(0.1)) {
            return description + QStringLiteral(", left open");
        }
        std::vector<Target> items = TargetPicker::inFrontPopup(window);
        // Leaves only real menu items to choose from. The test for a missing item must come first,
        // since inherits is called on it.
        std::erase_if(items, [](const Target& item) {
            return !item.item || !item.item->inherits("QQuickMenuItem");
        });
        // With nothing to choose, Escape closes whatever did open. The 5 percent draw is made only
        // when there are items.
        if (items.empty() || random_.chance(0.05)) {
            input_.key(window, QKeySequence(Qt::Key_Escape));
            return description + QStringLiteral(", Escape");
        }
        const Target& item = random_.pick(items);
        // Read before the click, which may close the menu and take the item with it.
        const bool opensSubmenu = item.item->property("subMenu").value<QObject*>() != nullptr;
        // The description grows into a path, one " ▸ " and name for each level, and is announced
        // again each time, so a crash report names the very item that was about to be clicked.
        description += QStringLiteral(" ▸ ") + item.name;
        announce(description);
        input_.click(window, pointIn(item), Qt::LeftButton);
        if (!opensSubmenu) {
            break;
        }
    }
    return description;
}

QString ExerciseActions::shortcut() {
    const std::vector<QKeySequence>& keys = shortcuts();
    if (keys.empty()) {
        return QStringLiteral("shortcut: none found");
    }
    const QKeySequence& sequence = random_.pick(keys);
    // The sequence goes to the focused window even though the keys were collected from the main
    // one, so a main window shortcut may well be tried in the settings window.
    QQuickWindow& window = keyWindow();
    // Portable text spells a key the same way on every platform, which keeps the records of runs
    // comparable.
    const QString description =
        announce(QStringLiteral("shortcut %1 in %2")
                     .arg(sequence.toString(QKeySequence::PortableText), window.objectName()));
    input_.key(window, sequence);
    return description;
}

// Works like shortcut, but draws from the fixed list above and so always has a key to send.
QString ExerciseActions::navigationKey() {
    const QKeySequence& sequence = random_.pick(navigationKeys());
    QQuickWindow& window = keyWindow();
    const QString description =
        announce(QStringLiteral("key %1 in %2")
                     .arg(sequence.toString(QKeySequence::PortableText), window.objectName()));
    input_.key(window, sequence);
    return description;
}

// Enters one text of the corpus by key presses, through the input method or from the clipboard, as
// its entry says. The record gives the text's name, not its content.
QString ExerciseActions::typeText() {
    const CorpusText& text = random_.pick(textCorpus());
    QQuickWindow& window = keyWindow();
    // The receiver is described before any input, because typing can move the focus or close the
    // page that holds it.
    QObject* focused = QGuiApplication::focusObject();
    const QString into = focused ? QString::fromLatin1(focused->metaObject()->className()) +
                                       QStringLiteral(" ") + focused->objectName()
                                 : QStringLiteral("nothing focused");
    announce(QStringLiteral("text \"%1\" into %2").arg(QString::fromLatin1(text.name), into));
    switch (text.entry) {
        case CorpusText::Entry::typed:
            input_.typeKeys(window, text.text);
            break;
        case CorpusText::Entry::composed:
            // Composing needs a receiver that accepts input method text. Where there is none the
            // description says so, and the action counts as done.
            if (!input_.compose(text.text)) {
                return QStringLiteral("compose %1: %2 takes no text")
                    .arg(QString::fromLatin1(text.name), into);
            }
            break;
        case CorpusText::Entry::pasted:
            input_.paste(window, text.text);
            break;
    }
    return QStringLiteral("text \"%1\" into %2").arg(QString::fromLatin1(text.name), into);
}

QString ExerciseActions::wheel() {
    QQuickWindow& window = chooseWindow();
    const std::optional<Target> target = chooseTarget(window);
    if (!target) {
        return QStringLiteral("wheel: nothing to point at");
    }
    const QPoint at = pointIn(*target);
    // Half the time a mouse wheel turns by whole notches, otherwise a touchpad scrolls by pixels.
    if (random_.chance(0.5)) {
        // Zero is left out, since a wheel event without movement would test nothing. The sign
        // gives the direction.
        const int notches = random_.pick(std::vector<int>{-6, -3, -1, 1, 2, 3, 6});
        const bool horizontal = random_.chance(0.15);
        const QString description =
            announce(QStringLiteral("wheel %1 notches%2 %3")
                         .arg(notches)
                         .arg(horizontal ? QStringLiteral(" sideways") : QString())
                         .arg(where(window, *target, at)));
        input_.wheelNotches(window, at, notches, horizontal);
        return description;
    }
    const bool sideways = random_.chance(0.3);
    // The main axis gets up to 900 pixels either way and the other a drift of up to 20, much as
    // fingers on a touchpad stray. A sideways scroll might be (300, -5), an upright one (-5, 300).
    const int distance = random_.between(-900, 900);
    const QPoint pixels = sideways ? QPoint(distance, random_.between(-20, 20))
                                   : QPoint(random_.between(-20, 20), distance);
    const int steps = random_.between(2, 12);
    const QString description = announce(QStringLiteral("touchpad scroll (%1, %2) in %3 steps %4")
                                             .arg(pixels.x())
                                             .arg(pixels.y())
                                             .arg(steps)
                                             .arg(where(window, *target, at)));
    input_.touchpadScroll(window, at, pixels, steps);
    return description;
}

// Presses on a target and moves to a point that need not lie on anything. Six times in ten only
// one coordinate changes, by up to 200 pixels; otherwise the end is anywhere in the window.
QString ExerciseActions::drag() {
    QQuickWindow& window = chooseWindow();
    const std::optional<Target> target = chooseTarget(window);
    if (!target) {
        return QStringLiteral("drag: nothing to point at");
    }
    const QPoint from = pointIn(*target);
    // Mostly short drags along a row or a column (a row moved, a pane resized), some anywhere.
    QPoint to = random_.chance(0.6)
                    ? from + (random_.chance(0.5) ? QPoint(0, random_.between(-200, 200))
                                                  : QPoint(random_.between(-200, 200), 0))
                    : QPoint(random_.below(window.width()), random_.below(window.height()));
    // Keeps the end inside the window: from x = 30 a move of -200 gives -170, which becomes 0. The
    // last pixel is width - 1, and std::clamp needs the window to be at least one pixel in each
    // direction.
    to.setX(std::clamp(to.x(), 0, window.width() - 1));
    to.setY(std::clamp(to.y(), 0, window.height() - 1));
    const int steps = random_.between(3, 10);
    const QString description = announce(QStringLiteral("drag to (%1, %2) in %3 steps from %4")
                                             .arg(to.x())
                                             .arg(to.y())
                                             .arg(steps)
                                             .arg(where(window, *target, from)));
    input_.drag(window, from, to, steps);
    return description;
}

// Goes to the focused window, with no random choice, and is not announced beforehand.
QString ExerciseActions::escape() {
    QQuickWindow& window = keyWindow();
    input_.key(window, QKeySequence(Qt::Key_Escape));
    return QStringLiteral("Escape in %1").arg(window.objectName());
}

// Only the main window is resized. The ranges hold as long as its minimum size is no larger than
// the two limits at the top.
QString ExerciseActions::resize() {
    QQuickWindow& window = stage_.window();
    const int width = random_.between(window.minimumWidth(), kLargestWidth);
    const int height = random_.between(window.minimumHeight(), kLargestHeight);
    window.resize(width, height);
    return QStringLiteral("resize to %1 × %2").arg(width).arg(height);
}

QString ExerciseActions::darkLook() {
    dark_ = !dark_;
    // A default-constructed palette hands the colours back to the platform's own palette, so
    // switching off needs no saved copy of the old one.
    QGuiApplication::setPalette(dark_ ? darkPalette() : QPalette());
    return dark_ ? QStringLiteral("dark look on") : QStringLiteral("dark look off");
}

// On a day with events, 40 percent of the calls open a page of one of them, 12 percent the new
// event page (0.2 of the remaining 0.6) and 48 percent a plain page. On an empty day the last two
// share the calls 20 to 80.
QString ExerciseActions::openEditorPage() {
    AppModel& model = stage_.model();
    const std::vector<Occurrence>& shown =
        model.events()->occurrences(model.navigation()->focusDate());
    if (!shown.empty() && random_.chance(0.4)) {
        // The id is copied out of the list before a page opens, because shown is only a reference
        // to what the event hub holds.
        const QString id = QString::fromStdString(random_.pick(shown).id);
        const QString target =
            random_.pick(std::vector<QString>{"event", "edit", "duplicate", "duplicateDates"});
        announce(QStringLiteral("open the %1 page of %2").arg(target, id));
        // The event page and the page for duplicate dates open as ordinary pages with an id; edit
        // and duplicate go through the event editor's own entry point.
        if (target == QLatin1String("event") || target == QLatin1String("duplicateDates")) {
            model.panel()->openEditorPage(target, id);
        } else {
            model.panel()->openEventEditor(target, id);
        }
        return QStringLiteral("open the %1 page of %2").arg(target, id);
    }
    if (random_.chance(0.2)) {
        // A new event has no id, so the key of the focus date is passed in that place.
        model.panel()->openEventEditor(QStringLiteral("new"), model.navigation()->focusKey());
        return QStringLiteral("open the new event page on %1").arg(model.navigation()->focusKey());
    }
    const QString& page = random_.pick(plainPages());
    announce(QStringLiteral("open the %1 page").arg(page));
    model.panel()->openEditorPage(page);
    return QStringLiteral("open the %1 page").arg(page);
}

QString ExerciseActions::closeEditorPage() {
    AppModel& model = stage_.model();
    // Taken before closing, since afterwards the panel no longer tells which page was open.
    // Closing with nothing open is a deliberate case and gets its own description.
    const QString kind = model.panel()->editorPage().kind;
    model.panel()->closeEditor();
    return kind.isEmpty() ? QStringLiteral("close the editor (none open)")
                          : QStringLiteral("close the %1 page").arg(kind);
}

// Notes the action before its input is sent, so that a crash during the input still names it, and
// returns the text for the caller to reuse. Escape, resize, the look and closing a page do not
// pass through here.
QString ExerciseActions::announce(const QString& description) const {
    CrashReport::underway(description);
    return description;
}

// Asks the main window for its settings window each time, as it may have been made, shown or
// hidden since the last action. The 35 percent draw is made only while it is visible.
QQuickWindow& ExerciseActions::chooseWindow() {
    auto* settings = stage_.window().property("settingsWindow").value<QQuickWindow*>();
    if (settings && settings->isVisible() && random_.chance(0.35)) {
        return *settings;
    }
    return stage_.window();
}

// The focus window may be missing or be no Quick window; the cast gives null in both cases and the
// main window is used. A hidden window is not sent keys either.
QQuickWindow& ExerciseActions::keyWindow() {
    auto* focused = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow());
    return focused && focused->isVisible() ? *focused : stage_.window();
}

// Prefers what the front popup offers. One time in five it takes the whole window's targets
// instead, so that clicks beside an open popup occur too. An empty result tells the caller to do
// nothing.
std::optional<Target> ExerciseActions::chooseTarget(QQuickWindow& window) {
    std::vector<Target> targets = TargetPicker::inFrontPopup(window);
    if (targets.empty() || random_.chance(0.2)) {
        targets = TargetPicker::pointables(window);
    }
    if (targets.empty()) {
        return std::nullopt;
    }
    return random_.pick(targets);
}

QPoint ExerciseActions::pointIn(const Target& target) {
    const QRectF& shown = target.shown;
    // Stays one pixel off the edges: a target at 5 and 10 wide gives 6 plus a share of 8, so a
    // fraction of 0.5 lands on 10. For targets narrower than 2 the share is held at 0 and does not
    // turn negative.
    const double x = shown.left() + 1 + random_.fraction() * std::max(0.0, shown.width() - 2);
    const double y = shown.top() + 1 + random_.fraction() * std::max(0.0, shown.height() - 2);
    return QPoint(static_cast<int>(x), static_cast<int>(y));
}

// Walks the object tree on first need and keeps the result, so objects made later add no keys. An
// empty result is not kept, and the next call searches again.
const std::vector<QKeySequence>& ExerciseActions::shortcuts() {
    if (shortcuts_.empty()) {
        collectShortcuts(stage_.window(), shortcuts_);
    }
    return shortcuts_;
}

QString ExerciseActions::where(const QQuickWindow& window, const Target& target, QPoint at) const {
    return QStringLiteral("%1 at (%2, %3) in %4")
        .arg(target.name)
        .arg(at.x())
        .arg(at.y())
        .arg(window.objectName());
}

}  // namespace daybrook::exercise
