import QtQuick
import Daybrook.Controls
import Daybrook.Day

// One page of the tear-off pad as a rounded card, with the flag of a flagged day in its top
// trailing corner.
Item {
    id: card
    property var face: ({})

    Rectangle {
        anchors.fill: parent
        radius: 28
        color: Theme.contentBackground
        border.width: 0.5
        border.color: Qt.rgba(Theme.primaryText.r, Theme.primaryText.g, Theme.primaryText.b, 0.08)
    }

    DayPageFace {
        anchors.fill: parent
        face: card.face
    }

    FlagMark {
        objectName: "pageFlag"
        visible: card.face.isFlagged === true
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 22
        size: 26
        Accessible.ignored: !visible
        Accessible.role: Accessible.Graphic
        Accessible.name: qsTr("Flagged")
    }
}
