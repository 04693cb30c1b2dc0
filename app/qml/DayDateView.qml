import QtQuick
import Daybrook

// The day as a large date; its view comes later.
Item {
    objectName: "dayDateView"
    property var model: AppModel
}
