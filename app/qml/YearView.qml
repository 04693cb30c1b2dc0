import QtQuick
import Daybrook

// The year as pages of small months; its view comes later.
Item {
    objectName: "yearView"
    property var model: AppModel
}
