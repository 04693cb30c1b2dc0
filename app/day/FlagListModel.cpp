/*
 * Lists the flagged days in ascending order, taking a new list whenever the flags change and only
 * refreshing rows when the focus moves.
 */
#include "day/FlagListModel.h"

#include <algorithm>

#include "days/FlagStore.h"
#include "model/DayContext.h"
#include "model/Navigation.h"
#include "model/Selection.h"

namespace daybrook {

FlagListModel::FlagListModel(QObject* parent) : DayRowsModel(parent) {}

std::vector<std::vector<DayKey>> FlagListModel::monthGroups(const std::vector<DayKey>& sortedDays) {
    std::vector<std::vector<DayKey>> groups;
    for (const DayKey& day : sortedDays) {
        // Comparing with the last day added is enough only for sorted input. 3 March, 9 March and
        // 2 April give two groups, and the year test keeps March of two years apart.
        if (groups.empty() || groups.back().back().year() != day.year() ||
            groups.back().back().month() != day.month()) {
            groups.emplace_back();
        }
        groups.back().push_back(day);
    }
    return groups;
}

int FlagListModel::firstUpcomingIndex() const {
    if (!days()) {
        return -1;
    }
    const DayKey today = days()->today();
    const std::vector<DayKey>& shown = shownDays();
    // Finds the first day not before today, so a flag on today counts as upcoming; -1 means all
    // flags are past or there are none.
    const auto found = std::lower_bound(shown.begin(), shown.end(), today);
    return found == shown.end() ? -1 : static_cast<int>(found - shown.begin());
}

void FlagListModel::connectNavigation(Navigation& navigation) {
    connect(&navigation, &Navigation::focusDateChanged, this, &FlagListModel::refreshRows);
}

void FlagListModel::connectSelection(Selection& selection) {
    // Flags can change while another part is missing, and then the list must stay empty.
    connect(&selection, &Selection::flagsChanged, this,
            [this] { setShownDays(hasParts() ? makeDays() : std::vector<DayKey>()); });
}

std::vector<DayKey> FlagListModel::makeDays() const {
    return selection() ? selection()->flags().sorted() : std::vector<DayKey>();
}

}  // namespace daybrook
