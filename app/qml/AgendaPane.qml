import QtQuick
import Daybrook

// The agenda of the focus day's events under the calendar; its view comes later.
Item {
    objectName: "agendaPane"
    property var model: AppModel
    property real maxHeight: 56
    implicitHeight: 0
}
