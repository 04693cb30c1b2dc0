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
    // The controls' palette from the desktop's, so every control, menu and popup follows the
    // light or dark look the views draw in.
    palette.window: Theme.palette.window
    palette.windowText: Theme.palette.windowText
    palette.base: Theme.palette.base
    palette.alternateBase: Theme.palette.alternateBase
    palette.text: Theme.palette.text
    palette.button: Theme.palette.button
    palette.buttonText: Theme.palette.buttonText
    palette.light: Theme.palette.light
    palette.midlight: Theme.palette.midlight
    palette.mid: Theme.palette.mid
    palette.dark: Theme.palette.dark
    palette.shadow: Theme.palette.shadow
    palette.highlight: Theme.accent
    palette.highlightedText: Theme.textOnAccent
    palette.placeholderText: Theme.tertiaryText
    palette.toolTipBase: Theme.palette.base
    palette.toolTipText: Theme.palette.text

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
        hostWindow: window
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

    // The calendar display submenu's "Don’t Show": a submenu's own shortcuts wait for it to open.
    Shortcut {
        objectName: "concealShortcut"
        sequence: "Ctrl+Alt+K"
        enabled: commands.calendarDisplayEnabled
        onActivated: conceal.toggleConcealed()
    }

    CalendarDisplayItems {
        id: conceal
        model: window.model
    }

    SettingsWindow {
        id: settings
        model: window.model
        mainWindow: window
    }
}
