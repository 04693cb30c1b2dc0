import QtQuick
import QtQuick.Controls
import Daybrook

// The settings window, over the same model as the main window. It takes the size of its page.
// Its buttons open pages in the main window, so they also bring that window forward: a page
// changed behind another window, or in a closed one, would be a page nobody sees.
ApplicationWindow {
    id: settingsWindow
    objectName: "settings"
    title: qsTr("Settings")
    visible: false
    width: page.implicitWidth
    height: page.implicitHeight
    minimumWidth: page.implicitWidth
    maximumWidth: page.implicitWidth
    minimumHeight: page.implicitHeight
    maximumHeight: page.implicitHeight

    property var model
    property Window mainWindow

    function present() {
        show()
        raise()
        requestActivate()
    }

    SettingsView {
        id: page
        anchors.fill: parent
        model: settingsWindow.model
        onPageOpened: {
            if (!settingsWindow.mainWindow)
                return
            settingsWindow.mainWindow.show()
            settingsWindow.mainWindow.raise()
            settingsWindow.mainWindow.requestActivate()
        }
    }
}
