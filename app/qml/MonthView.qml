import QtQuick
import Daybrook

// The month view; its view comes later.
Item {
    objectName: "monthView"
    property var model: AppModel
    property real agendaInset: 0
}
