/*
 * Turns event colours into what the views show: a translated name looked up in a small table, or a
 * hex string computed from the colour's components.
 */
#include "events/EventColorName.h"

#include <array>
#include <cmath>
#include <utility>

#include <QCoreApplication>

namespace daybrook {

QString EventColorName::displayName(std::string_view cssName) {
    static constexpr std::array<std::pair<std::string_view, const char*>, 8> kNames{{
        {"tomato", QT_TRANSLATE_NOOP("EventColor", "Red")},
        {"darkorange", QT_TRANSLATE_NOOP("EventColor", "Orange")},
        {"gold", QT_TRANSLATE_NOOP("EventColor", "Yellow")},
        {"mediumseagreen", QT_TRANSLATE_NOOP("EventColor", "Green")},
        {"dodgerblue", QT_TRANSLATE_NOOP("EventColor", "Blue")},
        {"slateblue", QT_TRANSLATE_NOOP("EventColor", "Purple")},
        {"orchid", QT_TRANSLATE_NOOP("EventColor", "Pink")},
        {"gray", QT_TRANSLATE_NOOP("EventColor", "Gray")},
    }};
    for (const auto& [name, title] : kNames) {
        if (name == cssName) {
            return QCoreApplication::translate("EventColor", title);
        }
    }
    // A string_view need not end in a zero byte, which translate() relies on, so the name is
    // copied into a QByteArray that adds one.
    const QByteArray key(cssName.data(), static_cast<qsizetype>(cssName.size()));
    return QCoreApplication::translate("EventColor", key.constData());
}

QString EventColorName::drawnColor(const EventColor& color) {
    const std::optional<EventColor::RGB> rgb = color.rgb();
    if (!rgb) {
        return {};
    }
    // Expects 0 to 1 and gives two hex digits: 0.5 is 127.5, rounded to 128, "80"; 0.02 rounds to
    // 5 and is padded to "05".
    const auto channel = [](double value) {
        return QStringLiteral("%1").arg(static_cast<int>(std::lround(value * 255)), 2, 16,
                                        QLatin1Char('0'));
    };
    return QLatin1Char('#') + channel(rgb->red) + channel(rgb->green) + channel(rgb->blue);
}

}  // namespace daybrook
