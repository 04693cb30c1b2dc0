#pragma once

#include <vector>

#include <QString>
#include <QStringList>

namespace daybrook::exercise {

class SeededRandom;

// What the exerciser does, in the proportions a day at the desk has them: mostly pointing and
// clicking, then keys and typing, scrolling and dragging, and now and then a resize, a change
// of look or an editor page opened and closed.
enum class ActionKind {
    click,
    doubleClick,
    rightClick,
    menu,
    shortcut,
    navigationKey,
    typeText,
    wheel,
    drag,
    escape,
    resize,
    darkLook,
    openEditorPage,
    closeEditorPage,
};

struct WeightedKind {
    ActionKind kind;
    int weight;
    const char* name;
};

// The kinds and their weights, and the record of what a run did, in order.
class ActionList {
public:
    static const std::vector<WeightedKind>& kinds();
    static ActionKind choose(SeededRandom& random);
    static QString nameOf(ActionKind kind);

    void record(const QString& description);
    const QStringList& performed() const { return performed_; }
    // The performed actions, numbered from 1, one a line: the last `count` of them.
    QString lastLines(int count) const;

private:
    QStringList performed_;
};

}  // namespace daybrook::exercise
