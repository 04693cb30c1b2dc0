import QtQuick
import QtQuick.Controls
import Daybrook

// The main window: one, never below 760 × 520, with its menus, its toolbar and the root view
// over the one model. Escape and dropped text work anywhere in it.
ApplicationWindow {
    id: window
    objectName: "main"
    title: qsTr("Daybrook")
    width: 1120
    height: 760
    minimumWidth: 760
    minimumHeight: 520
    visible: true
    color: Theme.contentBackground

    readonly property var model: AppModel
    readonly property alias settingsWindow: settings
    readonly property alias commands: commands
    readonly property alias rootView: rootView

    Commands {
        id: commands
        model: window.model
    }

    menuBar: AppMenuBar {
        objectName: "menuBar"
        commands: commands
        model: window.model
        window: window
        onSettingsRequested: settings.present()
    }

    header: MainToolBar {
        objectName: "toolBar"
        model: window.model
        commands: commands
    }

    RootView {
        id: rootView
        anchors.fill: parent
        model: window.model
    }

    DropArea {
        objectName: "dropArea"
        anchors.fill: parent
        keys: ["text/plain"]
        onDropped: drop => {
            if (drop.hasText && rootView.controller.drop([drop.text]))
                drop.accept(Qt.CopyAction)
        }
    }

    Shortcut {
        objectName: "escape"
        sequence: StandardKey.Cancel
        onActivated: rootView.controller.escape()
    }

    SettingsWindow {
        id: settings
        model: window.model
        mainWindow: window
    }
}
