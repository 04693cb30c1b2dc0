#pragma once

#include <optional>

namespace daybrook {

// The height rules of the agenda pane. The stored height is shown clamped to what the
// column allows, and is never rewritten until the user resizes the pane; every resize starts
// from the height shown, so a stored height above the limit moves nothing unseen.
struct AgendaHeight {
    static constexpr double kMinimum = 56;
    static constexpr double kOpened = 220;
    static constexpr double kStep = 60;

    static double shown(double maxHeight, double stored);
    // The height a drag gives: from the height shown at the drag's start, taller upwards
    // (a negative translation).
    static double dragged(double maxHeight, double startHeight, double translation);
    // Collapses an open pane, opens a (nearly) collapsed one.
    static double doubleTapped(double stored);
    static double incremented(double maxHeight, double stored);
    static double decremented(double maxHeight, double stored);
};

}  // namespace daybrook
