import QtQuick
import Daybrook

// The mark the scheduling panel put on a day: a filled symbol by verdict, or the outline
// ring of a candidate.
Item {
    id: badge

    property string mark
    property real size: 13

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    readonly property color tint: mark === "match" ? "#34c759"
                                : mark === "mismatch" ? "#ff3b30"
                                : mark === "candidate" ? Theme.accent
                                : Theme.secondaryText

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: badge.mark === "candidate" ? "transparent" : badge.tint
        border.width: badge.mark === "candidate" ? Math.max(1, badge.size / 12) : 0
        border.color: badge.tint
    }

    Text {
        anchors.centerIn: parent
        visible: badge.mark !== "candidate"
        text: badge.mark === "match" ? "✓" : badge.mark === "mismatch" ? "!"
            : badge.mark === "info" ? "i" : "?"
        color: "white"
        font.pixelSize: badge.size * 0.72
        font.bold: true
    }
}
