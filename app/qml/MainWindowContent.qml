import QtQuick
import QtQuick.Controls
import Daybrook

// What fills the main window after its first frame: the root view over the one model, the
// drop area and the window's shortcuts, the menus and the toolbar the window places, and the
// settings window over the same model.
Item {
    id: content
    focus: true

    required property ApplicationWindow hostWindow
    readonly property var model: AppModel
    readonly property alias commands: commands
    readonly property alias rootView: rootView
    readonly property alias settingsWindow: settings

    readonly property AppMenuBar menuBar: AppMenuBar {
        objectName: "menuBar"
        commands: commands
        model: content.model
        hostWindow: content.hostWindow
        onSettingsRequested: settings.present()
    }

    readonly property MainToolBar toolBar: MainToolBar {
        objectName: "toolBar"
        model: content.model
        commands: commands
    }

    Commands {
        id: commands
        model: content.model
    }

    RootView {
        id: rootView
        anchors.fill: parent
        model: content.model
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

    // The calendar display submenu's "Don’t Show": a submenu's own shortcuts wait for it to open.
    Shortcut {
        objectName: "concealShortcut"
        sequence: "Ctrl+Alt+K"
        enabled: commands.calendarDisplayEnabled
        onActivated: conceal.toggleConcealed()
    }

    CalendarDisplayItems {
        id: conceal
        model: content.model
    }

    SettingsWindow {
        id: settings
        model: content.model
        mainWindow: content.hostWindow
    }
}
