import QtQuick
import Daybrook

// The week as one column per day; its view comes later.
Item {
    objectName: "weekColumnsView"
    property var model: AppModel
    property var days: []
}
