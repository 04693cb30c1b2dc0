import QtQuick
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Shell

// The main window: one, never below 760 × 520, with its menus, its toolbar and the root view
// over the one model. Escape and dropped text work anywhere in it. Its first frame is the bare
// window, drawn at once; the model, the menus, the toolbar and the views are made right after
// that frame, so the window does not wait for them to appear. The settings window comes with them.
// It is a plain window, not the controls' application window: loading the controls' style costs
// the first frame more than the rest of the bare window; the content places the menus and the
// toolbar itself.
Window {
    id: window
    objectName: "main"
    title: qsTr("Daybrook")
    width: 1120
    height: 760
    minimumWidth: 760
    minimumHeight: 520
    visible: true
    color: Theme.contentBackground

    // The model, once the window is filled; null before.
    readonly property AppModel model: filled ? filled.model : null
    readonly property var settingsWindow: filled ? filled.settingsWindow : null
    readonly property var commands: filled ? filled.commands : null
    readonly property var rootView: filled ? filled.rootView : null
    readonly property bool isFilled: content.status === Loader.Ready
    // Whether the window shows its content in full: its views with the calendars' events.
    readonly property bool isComplete: filled ? filled.rootView.isComplete : false
    // Untyped on purpose: naming the content's type here makes the engine load the whole content
    // tree before the bare window can draw its first frame.
    readonly property var filled: content.item

    readonly property var menuBar: filled ? filled.menuBar : null
    readonly property var header: filled ? filled.toolBar : null

    // Closing the window quits the program: it asks first, as Quit does.
    onClosing: (close) => {
        if (window.filled && window.filled.askBeforeQuitting())
            close.accepted = false
    }

    FirstFrame {
        window: window
        // The controls' palette is bound here, not by the window: the bare first frame holds no
        // control, and a palette bound after the controls are made would reach each of them.
        onPassedChanged: {
            Theme.followLook(window.palette)
            content.setSource("MainWindowContent.qml", { hostWindow: window })
        }
    }

    Loader {
        id: content
        objectName: "mainContent"
        anchors.fill: parent
        focus: true
    }
}
