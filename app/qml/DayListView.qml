import QtQuick
import Daybrook

// The scrolling list of days; its view comes later.
Item {
    objectName: "dayListView"
    property var model: AppModel
}
