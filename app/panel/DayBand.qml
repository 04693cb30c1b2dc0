import QtQuick
import Daybrook.Controls
import Daybrook.Panel

// The base day as it falls on one place's dates: a blue segment on the base day's date, an
// orange one on any other, each dated where it has room, and a marker at the clock's minute.
Item {
    id: band

    property var segments: []
    property int marker: 0
    property string accessibleLabel

    implicitHeight: 15
    clip: true
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibleLabel

    DayBandLayout {
        id: layout
        segments: band.segments
        width: band.width
        marker: band.marker
    }

    Repeater {
        model: layout.pieces
        Rectangle {
            id: piece
            required property var modelData
            x: modelData.x
            width: modelData.width
            height: band.height
            radius: 4
            color: modelData.isOtherDay
                   ? Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.24)
                   : Qt.rgba(Theme.blue.r, Theme.blue.g, Theme.blue.b, 0.2)

            Text {
                anchors.fill: parent
                anchors.leftMargin: 2
                anchors.rightMargin: 2
                visible: piece.modelData.showsLabel
                text: piece.modelData.label
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 10
                font.weight: Font.Medium
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
                elide: Text.ElideRight
                color: Theme.secondaryText
                Accessible.ignored: true
            }
        }
    }

    Rectangle {
        objectName: "marker"
        x: layout.markerX
        width: 1.5
        height: band.height
        color: Qt.rgba(Theme.primaryText.r, Theme.primaryText.g, Theme.primaryText.b, 0.75)
    }
}
