#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QString>

namespace daybrook {

// The symbol of a day's weather and the colours of its layers. Forecasts name their symbols
// by the system symbol names ("cloud.sun.rain"); the tint table gives, for each base name
// (the name without ".fill"), the colour of each layer and whether a filled form exists.
struct WeatherSymbol {
    enum class Tint { cloud, sun, rain, snow, bolt, haze };

    // The name to draw: the base name plus ".fill" when the filled form exists.
    QString name;
    // One tint per layer, in layer order; never empty.
    std::vector<Tint> layers;

    explicit WeatherSymbol(const QString& forecastSymbol);

    static QString baseName(const QString& symbol);
    // Whether the base name has a row of its own in the tint table; names without one get
    // cloud, sun, rain and are not drawn.
    static bool hasTintRow(const QString& base);
    static QColor tintColor(Tint tint, bool dark);

    // The three palette styles: the first layer's colour, the second's (else the first's)
    // and the third's (else the last's).
    std::array<QColor, 3> palette(bool dark) const;
};

// The texts of a day's forecast, in the given ICU locale.

// A weather temperature from degrees Celsius in the locale's unit for weather (Fahrenheit in
// the US), narrow, without the scale's name or a fraction: "18°".
QString weatherTemperatureText(double celsius, const std::string& localeID);
// "high / low" when both are there, else the empty text.
QString weatherTemperaturesText(std::optional<double> high, std::optional<double> low,
                                const std::string& localeID);
// The chance as a percent without fraction digits: "40%".
QString rainChanceText(int percent, const std::string& localeID);
// What a screen reader says for the umbrella and its percent: "Chance of rain 40%".
QString rainChanceAccessibleText(int percent);
// What a screen reader says for the badge: the condition, or "Weather" when there is none.
QString weatherAccessibleText(const QString& condition);

}  // namespace daybrook
