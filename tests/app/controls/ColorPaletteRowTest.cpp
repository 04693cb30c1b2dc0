/*
 * Checks the row of colour swatches offered for an event: the calendar's colour first, then the
 * fixed palette, with at most one marked as selected.
 */
#include <QtTest>

#include "controls/ColorPaletteRow.h"
#include "TestRegistration.h"

using namespace daybrook;

// Data columns travel through QVariant, so the type must be declared to Qt's meta-type system, and
// that has to happen at global scope.
Q_DECLARE_METATYPE(std::optional<daybrook::EventColor>)

class ColorPaletteRowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void selection_data() {
        QTest::addColumn<std::optional<EventColor>>("selection");
        QTest::addColumn<int>("selected");  // -1: none
        QTest::newRow("no own colour: the calendar swatch") << std::optional<EventColor>() << 0;
        QTest::newRow("a palette colour") << std::optional(EventColor("gold")) << 3;
        // This is the same colour as gold in another notation. Nothing is selected, so the match
        // is by name and not by the colour's components.
        QTest::newRow("a hexadecimal colour selects nothing")
            << std::optional(EventColor("#ffd700")) << -1;
        QTest::newRow("another web colour selects nothing")
            << std::optional(EventColor("teal")) << -1;
    }
    void selection() {
        QFETCH(std::optional<EventColor>, selection);
        QFETCH(int, selected);
        const std::vector<PaletteSwatch> swatches =
            paletteSwatches(selection, EventColor("mediumseagreen"));
        QCOMPARE(swatches.size(), 9u);
        for (std::size_t i = 0; i < swatches.size(); ++i) {
            // With -1 expected no index is equal to it, so the comparison then demands that every
            // swatch is unselected.
            QCOMPARE(swatches[i].selected, static_cast<int>(i) == selected);
        }
        QVERIFY(!swatches.front().choice.has_value());
        QCOMPARE(swatches.front().label, QStringLiteral("Calendar Color"));
        QCOMPARE(swatches[1].label, QStringLiteral("Red"));
        QCOMPARE(swatches[8].label, QStringLiteral("Gray"));
    }

    void aCalendarColourWithoutComponentsIsBlue() {
        const std::vector<PaletteSwatch> swatches =
            paletteSwatches(std::nullopt, EventColor("not a colour"));
        // Two different blues: the fallback for a calendar colour that can't be read, and the
        // palette's own blue at index 5.
        QCOMPARE(swatches.front().color, QColor(0x00, 0x7A, 0xFF));
        QCOMPARE(swatches[5].color, QColor(0x1E, 0x90, 0xFF));
    }

    // A name outside the palette has no label of its own and is returned as it is.
    void otherNamesReadUnchanged() { QCOMPARE(paletteColorName("teal"), QStringLiteral("teal")); }
};

DAYBROOK_TEST(ColorPaletteRowTest)
#include "ColorPaletteRowTest.moc"
