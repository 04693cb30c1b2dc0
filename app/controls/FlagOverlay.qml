import QtQuick
import Daybrook.Model
import Daybrook.Controls

// The flag of a flagged day hung off the trailing edge of the day number it is placed in:
// a zero-size anchor on the number's edge, so a flagged number keeps its size and place.
Item {
    id: overlay
    property AppModel model: AppModel
    property string dayKey
    property real size: 12
    // A list from C++ is a JavaScript array here; Qt 6.4's qmllint looks its methods up on the
    // list type.
    // qmllint disable type
    readonly property bool flagged: !!model && model.selection.flaggedDays.indexOf(dayKey) >= 0
    // qmllint enable type

    anchors.left: parent ? parent.right : undefined
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    width: 0
    height: 0

    FlagMark {
        objectName: "flagOverlayMark"
        visible: overlay.flagged
        size: overlay.size
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
    }
}
