import QtQuick
import QtQuick.Controls

// The settings window, over the same model as the main window; it sets no size of its own.
ApplicationWindow {
    id: settingsWindow
    objectName: "settings"
    title: qsTr("Settings")
    visible: false

    property var model

    SettingsView {
        anchors.fill: parent
        model: settingsWindow.model
    }
}
