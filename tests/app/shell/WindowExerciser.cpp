/*
 * Drives the main window through a run of random actions and stops at the first fault. Each round
 * chooses a kind of action, performs and records it, lets the views settle, and then gathers the
 * warnings and the results of the model checks. Faults from any of these go to fail(), which
 * writes the recorded actions to a file, prints how to replay them and gives the exit code 1. The
 * warning watch has to exist before the stage opens, so that faults of loading the window are seen
 * as well.
 */
#include "WindowExerciser.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "ActionList.h"
#include "CrashReport.h"
#include "ExerciseActions.h"
#include "ExerciseStage.h"
#include "ModelChecks.h"
#include "SeededRandom.h"
#include "WarningWatch.h"

namespace daybrook::exercise {

namespace {

// Time for the views to follow an action (a frame or two, a short transition) before it is
// checked; longer waits let timers fire that a user meets as well.
constexpr int kSettleMs = 12;
// The last actions a failure prints; the whole list goes to a file.
constexpr int kPrintedActions = 200;

// The longest wait for a flick or a scroll to come to rest.
constexpr int kLongestRestMs = 2000;

// Searches the item tree depth first for an item whose "moving" property is true, as a Flickable's
// is while it glides. An item without the property reads as false, and a hidden item is skipped
// with all its children.
bool anythingMoves(const QQuickItem& item) {
    if (!item.isVisible()) {
        return false;
    }
    if (item.property("moving").toBool()) {
        return true;
    }
    const QList<QQuickItem*> children = item.childItems();
    return std::any_of(children.begin(), children.end(),
                       [](const QQuickItem* child) { return anythingMoves(*child); });
}

// After a scroll or a drag the views glide on for a while; the next action comes once they
// rest, so that where it lands does not hang on how fast the machine is.
void waitUntilAtRest(const QQuickWindow& window) {
    QElapsedTimer waited;
    waited.start();
    // The limit keeps a view that never comes to rest from hanging the run. qWait() runs the event
    // loop, without which the animations would not advance.
    while (anythingMoves(*window.contentItem()) && waited.elapsed() < kLongestRestMs) {
        QTest::qWait(kSettleMs);
    }
}

void print(const QString& text) {
    std::fprintf(stderr, "%s", text.toUtf8().constData());
    std::fflush(stderr);
}

QStringList prefixed(const QString& prefix, const QStringList& lines) {
    QStringList result;
    for (const QString& line : lines) {
        result.append(prefix + line);
    }
    return result;
}

}  // namespace

int WindowExerciser::run() {
    print(QStringLiteral("exerciser: seed %1, %2 actions\n").arg(options_.seed).arg(options_.actions));
    // Declared before the stage and so destroyed after it, which keeps the watch in place while
    // the window closes.
    WarningWatch warnings;
    CrashReport::arm(options_.seed, options_.actions);
    ExerciseStage stage;
    ActionList list;
    if (!stage.open()) {
        return fail({QStringLiteral("the main window did not open")}, list);
    }
    QTest::qWait(200);
    // take() also empties the watch, so a warning from opening the window is not blamed on the
    // first action.
    if (QStringList faults = prefixed("warning at start: ", warnings.take()); !faults.isEmpty()) {
        return fail(faults, list);
    }

    // The choice of each action and the actions themselves both get this one generator. Chance
    // from any other source would keep a seed from repeating its run.
    SeededRandom random(options_.seed);
    ExerciseActions actions(stage, random);
    std::map<ActionKind, int> counts;
    QElapsedTimer clock;
    clock.start();
    int performed = 0;
    for (int number = 1; number <= options_.actions; ++number) {
        const ActionKind kind = ActionList::choose(random);
        // Noted before perform(), since the description exists only once the action has returned:
        // a crash in the middle can still be traced to its number and kind.
        CrashReport::note(number, QStringLiteral("(a %1 begins)").arg(ActionList::nameOf(kind)));
        const QString description = actions.perform(kind);
        list.record(description);
        if (options_.verbose) {
            print(QStringLiteral("%1. %2\n").arg(number).arg(description));
        }
        CrashReport::note(number, description);
        ++counts[kind];
        QTest::qWait(kSettleMs);
        if (kind == ActionKind::wheel || kind == ActionKind::drag) {
            waitUntilAtRest(stage.window());
        }
        performed = number;

        // The warnings are taken after the waits, so one that a binding or timer prints a little
        // late still counts against this action.
        QStringList faults = prefixed("warning: ", warnings.take()) + checkModel(stage.model());
        // A run of 1200 actions checks the saved data after actions 500, 1000 and 1200.
        if (number % kSavedDataInterval == 0 || number == options_.actions) {
            faults += checkSavedData(stage.model(), stage.dataFolder());
        }
        if (!faults.isEmpty()) {
            return fail(faults, list);
        }
        // Looked at only after the checks, so a fault in the last action still fails the run when
        // the time is up. An action under way is not cut short, and the long long factor keeps the
        // product from overflowing an int.
        if (options_.seconds > 0 && clock.elapsed() > options_.seconds * 1000LL) {
            print(QStringLiteral("exerciser: the time of %1 s is up\n").arg(options_.seconds));
            break;
        }
    }
    const double seconds = clock.elapsed() / 1000.0;
    // `performed` is below the number asked for when the time limit ended the run. The lower bound
    // on the seconds avoids a division by zero in a run that took no measurable time.
    print(QStringLiteral("exerciser: seed %1 passed %2 actions in %3 s (%4 actions/s)\n")
              .arg(options_.seed)
              .arg(performed)
              .arg(seconds, 0, 'f', 1)
              .arg(performed / std::max(seconds, 0.001), 0, 'f', 1));
    QStringList tally;
    for (const auto& [kind, count] : counts) {
        tally.append(QStringLiteral("%1 %2").arg(ActionList::nameOf(kind)).arg(count));
    }
    print(QStringLiteral("exerciser: %1\n").arg(tally.join(QStringLiteral(", "))));
    return 0;
}

int WindowExerciser::fail(const QStringList& faults, const ActionList& list) const {
    // The name depends on the seed alone, so a second failure with the same seed replaces the
    // earlier report.
    const QString file =
        QDir(options_.reportFolder).filePath(QStringLiteral("exercise-seed-%1.txt").arg(options_.seed));
    QString whole = QStringLiteral("seed %1\n").arg(options_.seed) +
                    list.lastLines(static_cast<int>(list.performed().size()));
    QFile out(file);
    // If the file cannot be opened, the report on the terminal still appears.
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        out.write(whole.toUtf8());
    }
    print(QStringLiteral("\nexerciser: FAILED after action %1 of seed %2:\n  %3\n")
              .arg(list.performed().size())
              .arg(options_.seed)
              .arg(faults.join(QStringLiteral("\n  "))));
    print(QStringLiteral("the actions (the last %1; all in %2):\n%3")
              .arg(kPrintedActions)
              .arg(file)
              .arg(list.lastLines(kPrintedActions)));
    // The count of recorded actions is enough to get back to the fault, because a seed repeats its
    // actions from the start: a failure of seed 7 at action 42 prints "scripts/exercise 42 7".
    print(QStringLiteral("replay: scripts/exercise %1 %2\n")
              .arg(list.performed().size())
              .arg(options_.seed));
    return 1;
}

}  // namespace daybrook::exercise
