pragma Singleton
import QtQuick
import Daybrook.Controls

// The one place that holds the looks the views share: text and fill styles, accents, type sizes
// and the light or dark look, inferred from the window colour since Qt 6.4 has no colour-scheme
// hint. No view writes a colour of its own.
QtObject {
    id: theme

    readonly property SystemPalette palette: SystemPalette { colorGroup: SystemPalette.Active }
    readonly property bool dark: palette.window.hslLightness < 0.5

    readonly property color accent: dark ? "#0a84ff" : "#007aff"
    readonly property color red: dark ? "#ff453a" : "#ff3b30"
    readonly property color green: dark ? "#30d158" : "#28a745"
    readonly property color orange: dark ? "#ff9f0a" : "#ff9500"
    readonly property color blue: dark ? "#0a84ff" : "#007aff"
    readonly property color gray: dark ? "#98989d" : "#8e8e93"
    readonly property color textOnAccent: "#ffffff"
    readonly property color clear: "transparent"

    readonly property color primaryText: palette.windowText
    readonly property color secondaryText: Qt.rgba(primaryText.r, primaryText.g, primaryText.b, 0.62)
    readonly property color tertiaryText: Qt.rgba(primaryText.r, primaryText.g, primaryText.b, 0.42)
    readonly property color quaternaryText: Qt.rgba(primaryText.r, primaryText.g, primaryText.b, 0.25)
    readonly property color primaryFill: Qt.rgba(primaryText.r, primaryText.g, primaryText.b, 0.2)
    readonly property color secondaryFill: Qt.rgba(primaryText.r, primaryText.g, primaryText.b, 0.16)
    readonly property color tertiaryFill: Qt.rgba(primaryText.r, primaryText.g, primaryText.b, 0.12)
    readonly property color quaternaryFill: Qt.rgba(primaryText.r, primaryText.g, primaryText.b, 0.08)
    readonly property color background: palette.window
    readonly property color contentBackground: palette.base
    readonly property color separator: Qt.rgba(primaryText.r, primaryText.g, primaryText.b, 0.14)
    readonly property color holiday: dark ? "#ff6961" : "#d70015"
    readonly property color selectionFill: Qt.rgba(accent.r, accent.g, accent.b, 0.16)

    // Buttons: prominent is the filled accent button of a main action; glass is the quiet,
    // translucent one that sits over content.
    readonly property color prominentButton: accent
    readonly property color prominentButtonText: textOnAccent
    readonly property color glassButton: Qt.rgba(primaryText.r, primaryText.g, primaryText.b, dark ? 0.16 : 0.08)
    readonly property color glassButtonBorder: Qt.rgba(primaryText.r, primaryText.g, primaryText.b, 0.12)
    readonly property color glassButtonText: primaryText

    // Type sizes follow the desktop's font; the body is its size.
    readonly property real bodySize: DesktopLooks.bodyPointSize
    readonly property real captionSize: Math.round(bodySize * 10 / 13)
    readonly property real footnoteSize: Math.round(bodySize * 11 / 13)
    readonly property real subheadlineSize: Math.round(bodySize * 11 / 13)
    readonly property real calloutSize: Math.round(bodySize * 12 / 13)
    readonly property real headlineSize: Math.round(bodySize * 15 / 13)
    readonly property real titleSize: Math.round(bodySize * 20 / 13)
    readonly property real largeTitleSize: Math.round(bodySize * 30 / 13)

    // Binds a window's palette to the look, so every control, menu and popup in the window
    // follows the light or dark look the views draw in.
    function followLook(target) {
        target.window = Qt.binding(() => theme.palette.window)
        target.active.windowText = Qt.binding(() => theme.palette.windowText)
        target.inactive.windowText = Qt.binding(() => theme.palette.windowText)
        target.base = Qt.binding(() => theme.palette.base)
        target.alternateBase = Qt.binding(() => theme.palette.alternateBase)
        target.active.text = Qt.binding(() => theme.palette.text)
        target.inactive.text = Qt.binding(() => theme.palette.text)
        target.button = Qt.binding(() => theme.palette.button)
        target.active.buttonText = Qt.binding(() => theme.palette.buttonText)
        target.inactive.buttonText = Qt.binding(() => theme.palette.buttonText)
        target.light = Qt.binding(() => theme.palette.light)
        target.midlight = Qt.binding(() => theme.palette.midlight)
        target.mid = Qt.binding(() => theme.palette.mid)
        target.dark = Qt.binding(() => theme.palette.dark)
        target.shadow = Qt.binding(() => theme.palette.shadow)
        target.highlight = Qt.binding(() => theme.accent)
        target.highlightedText = Qt.binding(() => theme.textOnAccent)
        target.placeholderText = Qt.binding(() => theme.tertiaryText)
        target.toolTipBase = Qt.binding(() => theme.palette.base)
        target.toolTipText = Qt.binding(() => theme.palette.text)
        // A control that cannot act draws its text greyed, as the desktop's do.
        target.disabled.windowText = Qt.binding(() => theme.tertiaryText)
        target.disabled.text = Qt.binding(() => theme.tertiaryText)
        target.disabled.buttonText = Qt.binding(() => theme.tertiaryText)
    }

    // Qt 6.4 reads no reduce-motion setting of the system; DAYBROOK_REDUCE_MOTION=1 stands in.
    readonly property bool reduceMotion: DesktopLooks.reduceMotion
}
