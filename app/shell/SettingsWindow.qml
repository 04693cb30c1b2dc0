import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Shell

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

    property AppModel model
    property Window mainWindow

    Component.onCompleted: Theme.followLook(palette)

    // The page is made when the window is presented, before it shows, so the window opens
    // at the page's size, and dropped when it is hidden: a hidden page follows no change.
    property bool pageWanted: false
    onVisibleChanged: pageWanted = visible

    // Centred over the main window, wholly on its screen, also when the page settles on its
    // size just after the window shows.
    function present() {
        pageWanted = true
        if (!visible) {
            place()
            placing.restart()
        }
        show()
        raise()
        requestActivate()
    }

    function place() {
        WindowPlacement.placeOver(settingsWindow, settingsWindow.mainWindow)
    }
    Timer {
        id: placing
        interval: 500
    }
    onWidthChanged: if (placing.running) place()
    onHeightChanged: if (placing.running) place()

    // Named by its file, so that a start does not load the settings' types.
    Loader {
        id: page
        anchors.fill: parent
        readonly property bool isWanted: settingsWindow.pageWanted && !!settingsWindow.model
        onIsWantedChanged: {
            if (isWanted)
                setSource("SettingsView.qml", { model: settingsWindow.model })
            else
                source = ""
        }

        Connections {
            target: page.item
            ignoreUnknownSignals: true
            function onPageOpened() { settingsWindow.bringMainWindowForward() }
        }
    }

    function bringMainWindowForward() {
        if (!settingsWindow.mainWindow)
            return
        settingsWindow.mainWindow.show()
        settingsWindow.mainWindow.raise()
        settingsWindow.mainWindow.requestActivate()
    }
}
