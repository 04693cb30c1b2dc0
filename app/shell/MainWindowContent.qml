import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Shell

// What fills the main window after its first frame: the root view over the one model, the
// drop area and the window's shortcuts, the menus and the toolbar above the views, and the
// settings window over the same model.
Item {
    id: content
    focus: true

    required property Window hostWindow
    readonly property AppModel model: AppModel
    readonly property alias commands: commands
    readonly property alias rootView: rootView
    readonly property alias settingsWindow: settings
    readonly property alias menuBar: menuBar
    readonly property alias toolBar: toolBar
    // Made the first time quitting asks: most sessions never see it. Named by its file, so
    // that a start does not load the dialogs' types.
    property var quitConfirmation: null

    AppMenuBar {
        id: menuBar
        objectName: "menuBar"
        width: parent.width
        commands: commands
        model: content.model
        hostWindow: content.hostWindow
        onSettingsRequested: settings.present()
        onQuitRequested: content.quit()
    }

    MainToolBar {
        id: toolBar
        objectName: "toolBar"
        anchors.top: menuBar.bottom
        width: parent.width
        model: content.model
        commands: commands
    }

    Commands {
        id: commands
        days: content.model ? content.model.days : null
        preferences: content.model ? content.model.preferences : null
        navigation: content.model ? content.model.navigation : null
        selection: content.model ? content.model.selection : null
        panel: content.model ? content.model.panel : null
        daysOff: content.model ? content.model.daysOff : null
        copyTexts: content.model ? content.model.copyTexts : null
        texts: content.model ? content.model.texts : null
        events: content.model ? content.model.events : null
    }

    RootView {
        id: rootView
        anchors.top: toolBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        model: content.model
    }

    DropArea {
        objectName: "dropArea"
        anchors.fill: rootView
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
        events: content.model ? content.model.events : null
        panel: content.model ? content.model.panel : null
    }

    // Quits at once, unless an event being written would be lost: then asks first.
    function quit() {
        if (!askBeforeQuitting())
            Qt.quit()
    }

    // Opens the question when quitting would lose an event being written; gives whether it did.
    function askBeforeQuitting() {
        if (!commands.quitAsks())
            return false
        if (!quitConfirmation) {
            quitConfirmation = Qt.createComponent(Qt.resolvedUrl("QuitConfirmation.qml"))
                .createObject(content)
            quitConfirmation.quitConfirmed.connect(() => Qt.quit())
        }
        quitConfirmation.open()
        return true
    }

    SettingsWindow {
        id: settings
        model: content.model
        mainWindow: content.hostWindow
    }
}
