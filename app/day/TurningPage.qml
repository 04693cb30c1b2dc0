import QtQuick
import Daybrook.Controls
import Daybrook.Day

// The page in motion, turning about its top edge: its front until it stands on edge, then
// its faint back seen upside down, shaded most at half way and fading near the end. It takes
// no clicks, so they reach the card and the tap zones beneath.
Item {
    id: page
    property var face: ({})
    property real progress: 0

    readonly property real angle: progress * 180
    readonly property real strength: Math.sin(Math.PI * progress)

    enabled: false
    Accessible.ignored: true
    opacity: progress < 0.7 ? 1 : Math.max(0, 1 - (progress - 0.7) / 0.3)

    transform: Rotation {
        origin.x: page.width / 2
        origin.y: 0
        axis { x: 1; y: 0; z: 0 }
        angle: page.angle
    }

    Rectangle {
        x: 0
        y: 10
        width: page.width
        height: page.height
        radius: 28
        color: Qt.rgba(0, 0, 0, 0.18 * page.strength * 0.5)
    }

    DayPageCard {
        objectName: "turningFront"
        anchors.fill: parent
        visible: page.angle < 90
        face: page.face
    }

    Item {
        objectName: "turningBack"
        anchors.fill: parent
        visible: page.angle >= 90

        Rectangle {
            anchors.fill: parent
            radius: 28
            color: Theme.contentBackground
            border.width: 0.5
            border.color: Qt.rgba(Theme.primaryText.r, Theme.primaryText.g, Theme.primaryText.b, 0.08)
        }
        DayPageFace {
            anchors.fill: parent
            opacity: 0.16
            face: page.face
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 28
        color: Qt.rgba(0, 0, 0, 0.12 * page.strength)
    }
}
