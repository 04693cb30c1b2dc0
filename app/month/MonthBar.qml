import QtQuick
import Daybrook.Controls
import Daybrook.Month

// One event bar of a month row, where the row's layout puts it: tinted and bold when filled,
// a small colour marker before plain text otherwise; a title that does not fit is elided. One
// rectangle and its text, the fewest items that draw it: a month shows hundreds of bars, and
// a row makes all of its bars again when their count changes. The bar does not clip: each
// clip draws on its own, and the hundreds of separate draws held several MiB more where the
// window is drawn with OpenGL.
Rectangle {
    id: bar

    // A bar of the row model: x, y, width, height, opacity, title, color and filled.
    property var value: ({})
    property real fontSize: 11
    property bool tight: false

    readonly property color tint: value.color || "blue"
    readonly property bool filled: value.filled === true
    readonly property real markerWidth: tight ? 2 : fontSize * 0.55
    readonly property real leading: filled ? (tight ? 2 : 4) : (tight ? 0 : 2)

    x: value.x
    y: value.y
    width: value.width
    height: value.height
    opacity: value.opacity
    radius: tight ? 3 : 4
    color: filled ? Qt.rgba(tint.r, tint.g, tint.b, 0.22) : "transparent"
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    Rectangle {
        visible: !bar.filled
        x: bar.leading
        anchors.verticalCenter: parent.verticalCenter
        width: bar.markerWidth
        height: bar.tight ? bar.fontSize : bar.fontSize * 0.55
        radius: width / 2
        color: bar.tint
    }

    Text {
        id: label
        x: bar.filled ? bar.leading : bar.leading + bar.markerWidth + (bar.tight ? 2 : 3)
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, bar.width - x - 2)
        text: (bar.value.title || "").length > 0 ? bar.value.title : qsTr("New Event")
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font.pixelSize: bar.fontSize
        font.weight: bar.filled ? Font.DemiBold : Font.Normal
        color: bar.filled ? Qt.tint(Theme.primaryText, Qt.rgba(bar.tint.r, bar.tint.g, bar.tint.b, 0.35))
                          : Theme.primaryText
    }
}
