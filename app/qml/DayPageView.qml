import QtQuick
import Daybrook

// The day as a turning page; its view comes later.
Item {
    objectName: "dayPageView"
    property var model: AppModel
}
