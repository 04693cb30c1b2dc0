import QtQuick
import QtQuick.Controls

// The settings window, over the same model as the main window. It sets no size of its own:
// it takes the size its page asks for.
ApplicationWindow {
    id: settingsWindow
    objectName: "settings"
    title: qsTr("Settings")
    visible: false
    width: page.implicitWidth
    height: page.implicitHeight

    property var model

    SettingsView {
        id: page
        anchors.fill: parent
        model: settingsWindow.model
    }
}
