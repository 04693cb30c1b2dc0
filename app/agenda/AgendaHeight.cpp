/*
 * Computes the agenda pane's heights from the values passed in, storing nothing itself.
 */
#include "agenda/AgendaHeight.h"

#include <algorithm>

namespace daybrook {

double AgendaHeight::shown(double maxHeight, double stored) {
    // The limit is raised to the minimum as well: a limit of 40 still shows 56.
    return std::min(std::max(kMinimum, maxHeight), std::max(kMinimum, stored));
}

double AgendaHeight::dragged(double maxHeight, double startHeight, double translation) {
    return std::min(maxHeight, std::max(kMinimum, startHeight - translation));
}

double AgendaHeight::doubleTapped(double stored) {
    // The extra point absorbs small differences: 57 still opens to 220, while 58 collapses.
    return stored > kMinimum + 1 ? kMinimum : kOpened;
}

double AgendaHeight::incremented(double maxHeight, double stored) {
    return std::min(maxHeight, shown(maxHeight, stored) + kStep);
}

double AgendaHeight::decremented(double maxHeight, double stored) {
    return std::max(kMinimum, shown(maxHeight, stored) - kStep);
}

}  // namespace daybrook
