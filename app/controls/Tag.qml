import QtQuick
import Daybrook.Controls

// A small capsule text beside a place's city: orange when strong, grey otherwise.
Rectangle {
    id: tag

    property string text
    property bool isStrong: false

    implicitWidth: label.implicitWidth + 10
    implicitHeight: label.implicitHeight + 3
    radius: 4
    color: isStrong ? Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.16)
                    : Theme.quaternaryFill
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Text {
        id: label
        anchors.centerIn: parent
        text: tag.text
        font.pixelSize: Theme.captionSize - 1
        font.weight: Font.DemiBold
        color: tag.isStrong ? Theme.orange : Theme.secondaryText
        Accessible.ignored: true
    }
}
