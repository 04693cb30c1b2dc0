import QtQuick
import Daybrook.Controls
import Daybrook.Day

// One timed event in the hour grid, in the frame the grid worked out, drawn by its face: a
// click opens it on its day, the right button asks for its menu.
TimedEventBoxFace {
    id: eventBox
    objectName: "box-" + (eventBox.box.id || "")

    property var grid
    signal menuRequested()

    fallbackColor: Theme.blue
    primaryText: Theme.primaryText
    untitledText: qsTr("New Event")

    TapHandler {
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onTapped: (eventPoint, button) => {
            if (button === Qt.RightButton)
                eventBox.menuRequested()
            else
                eventBox.grid.openEvent(eventBox.box.id, eventBox.box.day)
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: eventBox.box.accessibleName || ""
    Accessible.onPressAction: eventBox.grid.openEvent(eventBox.box.id, eventBox.box.day)
}
