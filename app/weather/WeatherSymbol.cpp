/*
 * Maps a forecast's symbol name to the name and layer colours to draw, and turns forecast numbers
 * into short texts for a given locale. The constructor strips the ".fill" ending, looks the rest
 * up in one constant table and keeps the resulting name and tints; palette() later turns those
 * tints into three colours for a light or dark background. The text functions share no state with
 * the symbols or with each other's calls. Those that use ICU pass one status through their steps
 * and give an empty text when it reports a failure.
 */
#include "weather/WeatherSymbol.h"

#include <map>

#include <QCoreApplication>

#include <unicode/locid.h>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>

namespace daybrook {

namespace {

using Tint = WeatherSymbol::Tint;

// The tints stand in the order of the palette styles, so the first one colours style 0. A row
// needs at least one tint, because palette() reads the first without checking.
struct TintRow {
    std::vector<Tint> layers;
    bool hasFill;
};

// The table is built on the first call and shared from then on. Its keys carry no ".fill", so
// callers look names up by baseName().
const std::map<QString, TintRow>& tintTable() {
    static const std::map<QString, TintRow> table = [] {
        const Tint cloud = Tint::cloud, sun = Tint::sun, rain = Tint::rain, snow = Tint::snow,
                   bolt = Tint::bolt, haze = Tint::haze;
        return std::map<QString, TintRow>{
            {"sun.max", {{sun}, true}},
            {"moon", {{sun}, true}},
            {"moon.stars", {{sun}, true}},
            {"cloud", {{cloud}, true}},
            {"cloud.fog", {{cloud}, true}},
            {"smoke", {{cloud}, true}},
            {"wind", {{cloud}, false}},
            {"tornado", {{cloud}, false}},
            {"hurricane", {{cloud}, false}},
            {"tropicalstorm", {{cloud}, false}},
            {"cloud.sun", {{cloud, sun}, true}},
            {"cloud.moon", {{cloud, sun}, true}},
            {"cloud.rain", {{cloud, rain}, true}},
            {"cloud.drizzle", {{cloud, rain}, true}},
            {"cloud.heavyrain", {{cloud, rain}, true}},
            {"cloud.sleet", {{cloud, rain}, true}},
            {"cloud.bolt.rain", {{cloud, rain}, true}},
            {"cloud.hail", {{cloud, snow}, true}},
            {"cloud.snow", {{cloud, snow}, true}},
            {"cloud.bolt", {{cloud, bolt}, true}},
            {"cloud.sun.rain", {{cloud, sun, rain}, true}},
            {"cloud.moon.rain", {{cloud, sun, rain}, true}},
            {"cloud.sun.bolt", {{cloud, sun, bolt}, true}},
            {"cloud.moon.bolt", {{cloud, sun, bolt}, true}},
            {"sun.haze", {{haze, sun}, true}},
            {"sun.dust", {{haze, sun}, true}},
            {"sun.horizon", {{haze, sun}, true}},
            {"sun.snow", {{snow, sun}, true}},
            {"snowflake", {{snow}, false}},
            {"wind.snow", {{snow}, false}},
            {"thermometer.sun", {{cloud, sun}, true}},
            {"thermometer.snowflake", {{cloud, snow}, false}},
        };
    }();
    return table;
}

// The length is passed along because an ICU string's buffer need not end in a zero. The result is
// a copy and outlives the ICU string.
QString fromUnicode(const icu::UnicodeString& text) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
}

}  // namespace

// The ending of the incoming name does not decide the form, the table does: "cloud.sun" becomes
// "cloud.sun.fill", while "wind.fill" becomes "wind".
WeatherSymbol::WeatherSymbol(const QString& forecastSymbol) {
    const QString base = baseName(forecastSymbol);
    const auto row = tintTable().find(base);
    if (row == tintTable().end()) {
        // An unknown name loses its ".fill" too and gets three tints, so that layers is never
        // empty.
        name = base;
        layers = {Tint::cloud, Tint::sun, Tint::rain};
        return;
    }
    name = row->second.hasFill ? base + QStringLiteral(".fill") : base;
    layers = row->second.layers;
}

// Takes off one ending at most and leaves other names as they are: "cloud.rain.fill" gives
// "cloud.rain".
QString WeatherSymbol::baseName(const QString& symbol) {
    const QString fill = QStringLiteral(".fill");
    return symbol.endsWith(fill) ? symbol.chopped(fill.size()) : symbol;
}

bool WeatherSymbol::hasTintRow(const QString& base) {
    return tintTable().count(base) > 0;
}

// Only cloud and haze depend on the background, as greys that get lighter on a dark one; the other
// tints are the same on both.
QColor WeatherSymbol::tintColor(Tint tint, bool dark) {
    switch (tint) {
        case Tint::cloud:
            return QColor::fromRgbF(dark ? 0.8f : 0.58f, dark ? 0.8f : 0.58f, dark ? 0.8f : 0.58f);
        case Tint::sun:
            return QColor::fromRgbF(1, 0.72f, 0);
        case Tint::rain:
            return QColor::fromRgbF(0.16f, 0.56f, 1);
        case Tint::snow:
            return QColor::fromRgbF(0.36f, 0.78f, 0.96f);
        case Tint::bolt:
            return QColor::fromRgbF(1, 0.78f, 0.1f);
        case Tint::haze:
            return QColor::fromRgbF(dark ? 0.68f : 0.66f, dark ? 0.68f : 0.66f,
                                    dark ? 0.68f : 0.66f);
    }
    // Reached only by a value outside the enumeration; the colour is then an invalid QColor.
    return {};
}

// Shorter rows are padded so that a caller can always index 0 to 2. "cloud" gives its grey three
// times, and "cloud.sun" gives cloud, sun, sun.
std::array<QColor, 3> WeatherSymbol::palette(bool dark) const {
    const QColor first = tintColor(layers.front(), dark);
    const QColor second = layers.size() > 1 ? tintColor(layers[1], dark) : first;
    const QColor third =
        layers.size() > 2 ? tintColor(layers[2], dark) : tintColor(layers.back(), dark);
    return {first, second, third};
}

// Works in two passes: the first converts the unit, the second only writes the number. For 20
// degrees in a US locale the first pass yields "68" and the second "68°".
QString weatherTemperatureText(double celsius, const std::string& localeID) {
    using namespace icu::number;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(localeID.c_str());
    // The locale's weather unit first, rounded to whole degrees; then that number with the
    // generic degree sign, which names no scale.
    const FormattedNumber converted = NumberFormatter::withLocale(locale)
                                          .unit(icu::MeasureUnit::getCelsius())
                                          .usage("weather")
                                          .precision(Precision::integer())
                                          .formatDouble(celsius, status);
    // The converted number is taken as a plain decimal string, free of the locale's digits and
    // separators, so that the second pass can read it back.
    const std::string degrees = converted.toDecimalNumber<std::string>(status);
    if (U_FAILURE(status)) {
        return {};
    }
    // There is no usage here, so the number is not converted a second time.
    const icu::UnicodeString text = NumberFormatter::withLocale(locale)
                                        .unit(icu::MeasureUnit::getGenericTemperature())
                                        .unitWidth(UNUM_UNIT_WIDTH_NARROW)
                                        .precision(Precision::integer())
                                        .formatDecimal(degrees, status)
                                        .toString(status);
    return U_FAILURE(status) ? QString() : fromUnicode(text);
}

QString weatherTemperaturesText(std::optional<double> high, std::optional<double> low,
                                const std::string& localeID) {
    // This asks whether the values are there, not whether they are non-zero: a high of 0 degrees
    // still gives a text.
    if (!high || !low) {
        return {};
    }
    return weatherTemperatureText(*high, localeID) + QStringLiteral(" / ") +
           weatherTemperatureText(*low, localeID);
}

// The percent unit adds the sign in the locale's manner but does not multiply, so 40 comes out as
// 40 percent and not 4000.
QString rainChanceText(int percent, const std::string& localeID) {
    using namespace icu::number;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = NumberFormatter::withLocale(icu::Locale(localeID.c_str()))
                                        .unit(icu::NoUnit::percent())
                                        .precision(Precision::integer())
                                        .formatInt(percent, status)
                                        .toString(status);
    return U_FAILURE(status) ? QString() : fromUnicode(text);
}

QString rainChanceAccessibleText(int percent) {
    // Only "%1" is replaced; the percent sign after it stays in the text. A translation has to
    // keep the "%1".
    return QCoreApplication::translate("WeatherSummary", "Chance of rain %1%").arg(percent);
}

QString weatherAccessibleText(const QString& condition) {
    // Only the fallback word is translated here; a condition is passed on exactly as it came.
    return condition.isEmpty() ? QCoreApplication::translate("WeatherBadge", "Weather") : condition;
}

}  // namespace daybrook
