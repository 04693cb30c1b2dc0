import QtQuick
import Daybrook.Controls

// One event as a one-line label in the frame its caller gives it: tinted and bold when
// filled, a small colour marker before plain text otherwise. What does not fit is cut off.
Item {
    id: chip

    property string title
    property color color: "blue"
    property bool filled: false
    property real size: 11
    property bool isTight: false

    clip: true
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    Rectangle {
        anchors.fill: parent
        visible: chip.filled
        radius: chip.isTight ? 3 : 4
        color: Qt.rgba(chip.color.r, chip.color.g, chip.color.b, 0.22)
    }

    Row {
        x: chip.filled ? (chip.isTight ? 2 : 4) : (chip.isTight ? 0 : 2)
        anchors.verticalCenter: parent.verticalCenter
        spacing: chip.isTight ? 2 : 3

        Rectangle {
            visible: !chip.filled
            anchors.verticalCenter: parent.verticalCenter
            width: chip.isTight ? 2 : chip.size * 0.55
            height: chip.isTight ? chip.size : chip.size * 0.55
            radius: width / 2
            color: chip.color
        }

        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: chip.title.length > 0 ? chip.title : qsTr("New Event")
            textFormat: Text.PlainText
            maximumLineCount: 1
            font.pixelSize: chip.size
            font.weight: chip.filled ? Font.DemiBold : Font.Normal
            color: chip.filled ? Qt.tint(Theme.primaryText, Qt.rgba(chip.color.r, chip.color.g,
                                                                    chip.color.b, 0.35))
                               : Theme.primaryText
        }
    }
}
