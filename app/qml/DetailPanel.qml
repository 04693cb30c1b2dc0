import QtQuick
import QtQuick.Controls
import Daybrook

// The scheduling column. Until its own view comes, it shows the two pages the shell owns:
// the search and the settings page.
Item {
    id: panel
    objectName: "detailPanel"

    property var model: AppModel
    property bool isCollapsed: false
    property bool focusesOnAppear: false

    Loader {
        anchors.fill: parent
        anchors.margins: 16
        active: panel.model.panelKind === "search"
        sourceComponent: SearchPanel {
            model: panel.model
            onCloseRequested: {
                panel.model.searchText = ""
                panel.model.showDay()
            }
        }
    }

    Loader {
        objectName: "editorRoute"
        anchors.fill: parent
        active: panel.model.panelKind === "editor"
        focus: active
        sourceComponent: EditorPanel {
            model: panel.model
            topInset: 12
            focus: true
        }
    }
}
