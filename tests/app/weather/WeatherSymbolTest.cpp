/*
 * Follows a weather symbol from forecast code to pixels: a code maps to a symbol name, the name
 * resolves to a drawable form and its tint layers, the layers become three palette colours, and
 * the item paints with them. The temperature and rain texts are checked too. A slot with a
 * matching _data slot runs once for each row of that table, which Qt Test builds first. The class
 * holds no members, so the tests do not depend on their order.
 */
#include <QPainter>
#include <QtTest>

#include "ForecastClient.h"
#include "weather/WeatherSymbol.h"
#include "weather/WeatherSymbolItem.h"
#include "TestRegistration.h"

using namespace daybrook;
using Tint = WeatherSymbol::Tint;

// Lets a vector of tints travel through QVariant as a test data column. The macro specialises a Qt
// template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<Tint>)

namespace {

QColor grey(float white) {
    return QColor::fromRgbF(white, white, white);
}

}  // namespace

class WeatherSymbolTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A filled form is preferred where one exists, so "cloud.rain" gains ".fill", while
    // "snowflake.fill" loses it.
    void resolvesNameAndLayers_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::vector<Tint>>("layers");
        QTest::newRow("plain") << "cloud.rain"
                               << "cloud.rain.fill" << std::vector{Tint::cloud, Tint::rain};
        QTest::newRow("already filled")
            << "cloud.rain.fill"
            << "cloud.rain.fill" << std::vector{Tint::cloud, Tint::rain};
        // Layer order does not follow the words of the name: "sun.haze" yields haze first, then
        // sun.
        QTest::newRow("haze before sun") << "sun.haze"
                                         << "sun.haze.fill" << std::vector{Tint::haze, Tint::sun};
        QTest::newRow("no filled form") << "wind.snow"
                                        << "wind.snow" << std::vector{Tint::snow};
        QTest::newRow("filled form asked of one without") << "snowflake.fill"
                                                          << "snowflake" << std::vector{Tint::snow};
        // A name without a row keeps its text and falls back to cloud, sun and rain layers, so a
        // palette can still be built.
        QTest::newRow("unknown") << "cloud.sun.rain.moon"
                                 << "cloud.sun.rain.moon"
                                 << std::vector{Tint::cloud, Tint::sun, Tint::rain};
    }
    void resolvesNameAndLayers() {
        QFETCH(QString, symbol);
        QFETCH(QString, name);
        QFETCH(std::vector<Tint>, layers);
        const WeatherSymbol resolved(symbol);
        QCOMPARE(resolved.name, name);
        QVERIFY(resolved.layers == layers);
    }

    // The three palette styles: one layer fills all three, two repeat the last, and clouds
    // are lighter on dark backgrounds.
    void paletteStyles_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("primary");
        QTest::addColumn<QColor>("secondary");
        QTest::addColumn<QColor>("tertiary");
        const QColor sun = QColor::fromRgbF(1, 0.72f, 0);
        const QColor rain = QColor::fromRgbF(0.16f, 0.56f, 1);
        QTest::newRow("one layer") << "sun.max" << false << sun << sun << sun;
        QTest::newRow("two layers, light") << "cloud.rain" << false << grey(0.58f) << rain << rain;
        QTest::newRow("two layers, dark") << "cloud.rain" << true << grey(0.8f) << rain << rain;
        QTest::newRow("three layers") << "cloud.sun.rain" << false << grey(0.58f) << sun << rain;
        // Haze has its own grey, 0.68 against 0.8 for a cloud on dark; the sun then fills the
        // second and third styles.
        QTest::newRow("haze first, dark") << "sun.haze" << true << grey(0.68f) << sun << sun;
        QTest::newRow("unknown") << "rainbow" << false << grey(0.58f) << sun << rain;
    }
    void paletteStyles() {
        QFETCH(QString, symbol);
        QFETCH(bool, dark);
        const auto palette = WeatherSymbol(symbol).palette(dark);
        QTEST(palette[0], "primary");
        QTEST(palette[1], "secondary");
        QTEST(palette[2], "tertiary");
    }

    // Every weather code the forecast client maps lands on a row of the tint table, and every
    // row can be drawn.
    void everyMappedCodeHasATintRow() {
        // The loop also passes codes without a condition, such as 42, which gets the symbol
        // "cloud" and an empty text; that fallback needs a tint row as well.
        for (int code = -1; code <= 100; ++code) {
            const QString symbol = weatherCondition(code).symbol;
            QVERIFY2(WeatherSymbol::hasTintRow(symbol), qPrintable(QString::number(code)));
        }
        QCOMPARE(weatherCondition(63).condition, QStringLiteral("Rain"));
        QCOMPARE(weatherCondition(42).symbol, QStringLiteral("cloud"));
        QVERIFY(weatherCondition(42).condition.isEmpty());
    }

    void everyRowIsDrawn() {
        const QStringList bases{"sun.max",
                                "moon",
                                "moon.stars",
                                "cloud",
                                "cloud.fog",
                                "smoke",
                                "wind",
                                "tornado",
                                "hurricane",
                                "tropicalstorm",
                                "cloud.sun",
                                "cloud.moon",
                                "cloud.rain",
                                "cloud.drizzle",
                                "cloud.heavyrain",
                                "cloud.sleet",
                                "cloud.bolt.rain",
                                "cloud.hail",
                                "cloud.snow",
                                "cloud.bolt",
                                "cloud.sun.rain",
                                "cloud.moon.rain",
                                "cloud.sun.bolt",
                                "cloud.moon.bolt",
                                "sun.haze",
                                "sun.dust",
                                "sun.horizon",
                                "sun.snow",
                                "snowflake",
                                "wind.snow",
                                "thermometer.sun",
                                "thermometer.snowflake"};
        // One item serves all names, so each setSymbol must replace what the previous one left.
        // Appending ".fill" also covers names such as "wind.snow" that resolve to an unfilled
        // form.
        WeatherSymbolItem item;
        for (const QString& base : bases) {
            QVERIFY2(WeatherSymbol::hasTintRow(base), qPrintable(base));
            item.setSymbol(base + ".fill");
            QVERIFY2(item.drawn(), qPrintable(base));
        }
        item.setSymbol("rainbow");
        QVERIFY(!item.drawn());
    }

    // Drawn layers take their palette colours: a sun alone paints only sun yellow.
    void paintsInThePaletteColours() {
        WeatherSymbolItem item;
        item.setSymbol("sun.max");
        item.setSize(QSizeF(48, 48));
        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory; without the fill the corner check below could
        // read leftover alpha.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        item.paint(&painter);
        // The painter has to finish before the image is read, so that all drawing has reached the
        // pixels.
        painter.end();
        QCOMPARE(image.pixel(24, 24), QColor::fromRgbF(1, 0.72f, 0).rgba());
        QCOMPARE(image.pixelColor(1, 1).alpha(), 0);
    }

    // Input is in Celsius and the locale's region picks the unit. For en_US, 18 becomes 64.4 and 9
    // becomes 48.2, shown as 64° and 48°.
    void temperatureTexts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<std::optional<double>>("high");
        QTest::addColumn<std::optional<double>>("low");
        QTest::addColumn<QString>("text");
        QTest::newRow("Celsius region")
            << "en_GB" << std::optional(18.0) << std::optional(9.0) << QString("18° / 9°");
        QTest::newRow("Fahrenheit in the US")
            << "en_US" << std::optional(18.0) << std::optional(9.0) << QString("64° / 48°");
        // Rounding goes to the nearest whole degree, not towards zero: -3.6 gives -4 and -12.4
        // gives -12.
        QTest::newRow("rounded, below zero")
            << "de_DE" << std::optional(-3.6) << std::optional(-12.4) << QString("-4° / -12°");
        // One missing value empties the whole text; a lone high or low is not shown.
        QTest::newRow("high missing")
            << "en_GB" << std::optional<double>() << std::optional(9.0) << QString();
        QTest::newRow("low missing")
            << "en_GB" << std::optional(18.0) << std::optional<double>() << QString();
    }
    void temperatureTexts() {
        QFETCH(QString, locale);
        QFETCH(std::optional<double>, high);
        QFETCH(std::optional<double>, low);
        QTEST(weatherTemperaturesText(high, low, locale.toStdString()), "text");
    }

    // A chance of 0 is a real value and gives "0%", not an empty text. The locale sets the
    // spacing: German puts a no-break space before the sign. The spoken rain text takes no locale,
    // and an empty condition is spoken as "Weather".
    void rainTexts() {
        QCOMPARE(rainChanceText(40, "en_US"), QStringLiteral("40%"));
        QCOMPARE(rainChanceText(0, "en_US"), QStringLiteral("0%"));
        QCOMPARE(rainChanceText(40, "de_DE"), QStringLiteral("40\u00a0%"));
        QCOMPARE(rainChanceAccessibleText(40), QStringLiteral("Chance of rain 40%"));
        QCOMPARE(weatherAccessibleText(QString()), QStringLiteral("Weather"));
        QCOMPARE(weatherAccessibleText("Light rain"), QStringLiteral("Light rain"));
    }
};

DAYBROOK_TEST(WeatherSymbolTest)
#include "WeatherSymbolTest.moc"
