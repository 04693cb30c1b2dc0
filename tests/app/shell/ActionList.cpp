/*
 * Draws the next kind of action at random by weight and keeps the numbered record of a run. The
 * table in kinds() feeds both choose and nameOf, so a kind's odds and its name stand in one row.
 * Changing the order or the weights changes which kinds a given seed leads to.
 */
#include "ActionList.h"

#include <numeric>

#include "SeededRandom.h"

namespace daybrook::exercise {

const std::vector<WeightedKind>& ActionList::kinds() {
    // The weights add up to 96, so a click comes up 24 times in 96, one time in four.
    static const std::vector<WeightedKind> weighted{
        {ActionKind::click, 24, "click"},
        {ActionKind::doubleClick, 5, "double click"},
        {ActionKind::rightClick, 8, "right click"},
        {ActionKind::menu, 8, "menu"},
        {ActionKind::shortcut, 8, "shortcut"},
        {ActionKind::navigationKey, 8, "key"},
        {ActionKind::typeText, 8, "text"},
        {ActionKind::wheel, 8, "wheel"},
        {ActionKind::drag, 6, "drag"},
        {ActionKind::escape, 5, "Escape"},
        {ActionKind::resize, 2, "resize"},
        {ActionKind::darkLook, 1, "look"},
        {ActionKind::openEditorPage, 3, "page opened"},
        {ActionKind::closeEditorPage, 2, "page closed"},
    };
    return weighted;
}

ActionKind ActionList::choose(SeededRandom& random) {
    const std::vector<WeightedKind>& weighted = kinds();
    const int total = std::accumulate(weighted.begin(), weighted.end(), 0,
                                      [](int sum, const WeightedKind& kind) { return sum + kind.weight; });
    int left = random.below(total);
    for (const WeightedKind& kind : weighted) {
        // Walks the table and takes each weight off the draw: 26 is not below click's 24, the 2
        // left over is below 5, and the result is a double click.
        if (left < kind.weight) {
            return kind.kind;
        }
        left -= kind.weight;
    }
    return ActionKind::click;
}

QString ActionList::nameOf(ActionKind kind) {
    for (const WeightedKind& weighted : kinds()) {
        if (weighted.kind == kind) {
            return QString::fromLatin1(weighted.name);
        }
    }
    return {};
}

void ActionList::record(const QString& description) {
    performed_.append(description);
}

QString ActionList::lastLines(int count) const {
    QString lines;
    // Stops at 0 when fewer actions than count were recorded. With 12 recorded and a count of 5 it
    // starts at index 7, printed as 8.
    const qsizetype first = std::max<qsizetype>(0, performed_.size() - count);
    for (qsizetype index = first; index < performed_.size(); ++index) {
        lines += QStringLiteral("%1. %2\n").arg(index + 1).arg(performed_[index]);
    }
    return lines;
}

}  // namespace daybrook::exercise
