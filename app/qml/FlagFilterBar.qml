import QtQuick
import Daybrook

// The bar over the calendar while the flag filter is on; its view comes later.
Item {
    objectName: "flagFilterBar"
    property var model: AppModel
    implicitHeight: 0
}
