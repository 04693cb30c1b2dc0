import QtQuick
import Daybrook

// The list of flagged days; its view comes later.
Item {
    objectName: "flagListView"
    property var model: AppModel
}
