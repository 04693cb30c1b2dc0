#include "ActionList.h"

#include <numeric>

#include "SeededRandom.h"

namespace daybrook::exercise {

const std::vector<WeightedKind>& ActionList::kinds() {
    static const std::vector<WeightedKind> weighted{
        {ActionKind::click, 24},         {ActionKind::doubleClick, 5},
        {ActionKind::rightClick, 8},     {ActionKind::menu, 8},
        {ActionKind::shortcut, 8},       {ActionKind::navigationKey, 8},
        {ActionKind::typeText, 8},       {ActionKind::wheel, 8},
        {ActionKind::drag, 6},           {ActionKind::escape, 5},
        {ActionKind::resize, 2},         {ActionKind::darkLook, 1},
        {ActionKind::openEditorPage, 3}, {ActionKind::closeEditorPage, 2},
    };
    return weighted;
}

ActionKind ActionList::choose(SeededRandom& random) {
    const std::vector<WeightedKind>& weighted = kinds();
    const int total = std::accumulate(weighted.begin(), weighted.end(), 0,
                                      [](int sum, const WeightedKind& kind) { return sum + kind.weight; });
    int left = random.below(total);
    for (const WeightedKind& kind : weighted) {
        if (left < kind.weight) {
            return kind.kind;
        }
        left -= kind.weight;
    }
    return ActionKind::click;
}

void ActionList::record(const QString& description) {
    performed_.append(description);
}

QString ActionList::lastLines(int count) const {
    QString lines;
    const qsizetype first = std::max<qsizetype>(0, performed_.size() - count);
    for (qsizetype index = first; index < performed_.size(); ++index) {
        lines += QStringLiteral("%1. %2\n").arg(index + 1).arg(performed_[index]);
    }
    return lines;
}

}  // namespace daybrook::exercise
