import QtQuick
import Daybrook

// The week as one row per day; its view comes later.
Item {
    objectName: "weekRowsView"
    property var model: AppModel
    property var days: []
    property bool showsBlocks: false
    property bool fitsHeight: false
}
