#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QString>
#include <QVariantList>

#include "ics/EventColor.h"

namespace daybrook {

// One swatch of the colour chooser: the calendar's own colour (no colour of the event's own)
// or one of the palette's eight.
struct PaletteSwatch {
    // None for the calendar swatch.
    std::optional<EventColor> choice;
    QColor color;
    QString label;
    bool selected = false;
    bool operator==(const PaletteSwatch&) const = default;
};

// The colour drawn for a colour name: its components, or the system blue for a name that
// has none.
QColor displayColor(const EventColor& color);

// "Red", "Orange", … for the palette's names; any other name unchanged.
QString paletteColorName(const std::string& cssName);

// The calendar swatch, then the palette in its order. A selection that is not exactly one of
// the palette's names (a "#" colour, another web colour) selects nothing.
std::vector<PaletteSwatch> paletteSwatches(const std::optional<EventColor>& selection,
                                           const EventColor& calendarColor);

// The swatches as QML reads them: {choice ("" for the calendar's colour), color, label,
// selected, isCalendar}.
QVariantList paletteSwatchItems(const std::optional<EventColor>& selection,
                                const EventColor& calendarColor);

}  // namespace daybrook
