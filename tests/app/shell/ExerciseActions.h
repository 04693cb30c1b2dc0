#pragma once

#include <optional>
#include <vector>

#include <QKeySequence>
#include <QPoint>
#include <QString>

#include "ActionList.h"
#include "TargetPicker.h"
#include "UserInput.h"

class QQuickWindow;

namespace daybrook::exercise {

class ExerciseStage;
class SeededRandom;

// Performs one action of a kind on the stage's windows, choosing its target, keys or text with
// the run's random, and describes what it did so that a reader can follow the run.
class ExerciseActions {
public:
    ExerciseActions(ExerciseStage& stage, SeededRandom& random);

    QString perform(ActionKind kind);

private:
    QString click(Qt::MouseButton button);
    QString doubleClick();
    QString menu();
    QString shortcut();
    QString navigationKey();
    QString typeText();
    QString wheel();
    QString drag();
    QString escape();
    QString resize();
    QString darkLook();
    QString openEditorPage();
    QString closeEditorPage();

    // Notes what the action is about to do, for a report should it not come back.
    QString announce(const QString& description) const;
    // The settings window now and then while it shows, else the main window.
    QQuickWindow& chooseWindow();
    // The window that takes keys: the focused one of ours, else the main window.
    QQuickWindow& keyWindow();
    // Mostly inside an open popup, which lies over everything else.
    std::optional<Target> chooseTarget(QQuickWindow& window);
    QPoint pointIn(const Target& target);
    const std::vector<QKeySequence>& shortcuts();
    QString where(const QQuickWindow& window, const Target& target, QPoint at) const;

    ExerciseStage& stage_;
    SeededRandom& random_;
    UserInput input_;
    std::vector<QKeySequence> shortcuts_;
    bool dark_ = false;
};

}  // namespace daybrook::exercise
