import QtQuick
import QtQuick.Controls
import Daybrook

// The main window: one, never below 760 × 520, with the root view over the one model.
ApplicationWindow {
    id: window
    objectName: "main"
    title: qsTr("Daybrook")
    width: 1120
    height: 760
    minimumWidth: 760
    minimumHeight: 520
    visible: true

    readonly property var model: AppModel
    readonly property alias settingsWindow: settings

    RootView {
        anchors.fill: parent
        model: window.model
    }

    SettingsWindow {
        id: settings
        model: window.model
    }

    Shortcut {
        sequence: "Ctrl+,"
        onActivated: settings.show()
    }
}
