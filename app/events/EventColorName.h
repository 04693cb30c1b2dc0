#pragma once

#include <string_view>

#include <QString>

#include "ics/EventColor.h"

namespace daybrook {

// What the views call an event colour.
class EventColorName {
public:
    // The palette's colours by their readable names ("tomato" is "Red"); any other name,
    // compared exactly, comes back as it stands (through the translations, keyed by itself).
    static QString displayName(std::string_view cssName);
    // "#rrggbb" for the views to draw; empty when the colour has no components, which the
    // views draw in the standard blue.
    static QString drawnColor(const EventColor& color);
};

}  // namespace daybrook
