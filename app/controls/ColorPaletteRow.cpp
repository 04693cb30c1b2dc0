/*
 * Builds the swatches of the event colour chooser, first as typed values and then as maps that QML
 * can read. The calendar's colour leads and stands for an event without a colour of its own; the
 * palette follows. Which swatch is selected is settled here, by name, so QML only has to draw it.
 */
#include "controls/ColorPaletteRow.h"

#include "events/EventColorName.h"

#include <QCoreApplication>
#include <QVariantMap>

namespace daybrook {

namespace {

// What the platform's own accent blue would be.
constexpr QRgb kSystemBlue = 0xFF007AFF;

}  // namespace

QColor displayColor(const EventColor& color) {
    if (const std::optional<EventColor::RGB> rgb = color.rgb()) {
        return QColor::fromRgbF(static_cast<float>(rgb->red), static_cast<float>(rgb->green),
                                static_cast<float>(rgb->blue));
    }
    return QColor::fromRgb(kSystemBlue);
}

QString paletteColorName(const std::string& cssName) {
    return EventColorName::displayName(cssName);
}

std::vector<PaletteSwatch> paletteSwatches(const std::optional<EventColor>& selection,
                                           const EventColor& calendarColor) {
    std::vector<PaletteSwatch> swatches;
    // Selected only when no colour is chosen, and not when the chosen colour merely looks like the
    // calendar's.
    swatches.push_back({std::nullopt, displayColor(calendarColor),
                        QCoreApplication::translate("ColorPaletteRow", "Calendar Color"),
                        !selection.has_value()});
    for (const EventColor& color : EventColor::palette()) {
        // Names are compared, not components, so another name for the same colour leaves this
        // swatch unselected.
        swatches.push_back({color, displayColor(color), paletteColorName(color.name()),
                            selection && selection->name() == color.name()});
    }
    return swatches;
}

QVariantList paletteSwatchItems(const std::optional<EventColor>& selection,
                                const EventColor& calendarColor) {
    QVariantList items;
    for (const PaletteSwatch& swatch : paletteSwatches(selection, calendarColor)) {
        // The calendar swatch has no choice and gives an empty string; isCalendar tells it apart
        // without a string comparison.
        items.append(
            QVariantMap{{QStringLiteral("choice"),
                         swatch.choice ? QString::fromStdString(swatch.choice->name()) : QString()},
                        {QStringLiteral("color"), swatch.color},
                        {QStringLiteral("label"), swatch.label},
                        {QStringLiteral("selected"), swatch.selected},
                        {QStringLiteral("isCalendar"), !swatch.choice.has_value()}});
    }
    return items;
}

}  // namespace daybrook
