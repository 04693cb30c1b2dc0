import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Shell

// The settings window's page: the calendar settings, 440 wide, as tall as they are.
Pane {
    id: view
    objectName: "settingsView"
    property AppModel model
    signal pageOpened()

    implicitWidth: 440
    implicitHeight: controls.implicitHeight + topPadding + bottomPadding
    padding: 20

    CalendarSettingsControls {
        id: controls
        width: view.availableWidth
        model: view.model
        onPageOpened: view.pageOpened()
    }
}
