import QtQuick
import Daybrook

// The hour timeline of one day or a week; its view comes later.
Item {
    objectName: "hourGridView"
    property var model: AppModel
    property var days: []
    property real topInset: 0
}
