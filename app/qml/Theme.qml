pragma Singleton
import QtQuick

// The one place that holds the looks the views share: text styles, accents, type sizes and
// the light or dark look, inferred from the window colour since Qt 6.4 has no colour-scheme hint.
QtObject {
    id: theme

    readonly property SystemPalette palette: SystemPalette { colorGroup: SystemPalette.Active }
    readonly property bool dark: palette.window.hslLightness < 0.5

    readonly property color accent: dark ? "#0a84ff" : "#007aff"
    readonly property color primaryText: palette.windowText
    readonly property color secondaryText: Qt.rgba(primaryText.r, primaryText.g, primaryText.b, 0.62)
    readonly property color tertiaryText: Qt.rgba(primaryText.r, primaryText.g, primaryText.b, 0.42)
    readonly property color quaternaryText: Qt.rgba(primaryText.r, primaryText.g, primaryText.b, 0.25)
    readonly property color background: palette.window
    readonly property color separator: Qt.rgba(primaryText.r, primaryText.g, primaryText.b, 0.14)
    readonly property color holiday: dark ? "#ff6961" : "#d70015"

    readonly property real captionSize: 10
    readonly property real footnoteSize: 11
    readonly property real bodySize: 13
    readonly property real headlineSize: 15
    readonly property real titleSize: 20

    // Qt 6.4 has no reduce-motion setting of the system to follow.
    readonly property bool reduceMotion: false
}
