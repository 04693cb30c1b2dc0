import QtQuick
import Daybrook.Model
import Daybrook.Editors

// "Add Language": every language with a region, found by its name in the interface's
// language, its own language or English, or by its identifier. A pick adds it to the copy
// languages and returns to the copy settings.
Item {
    id: page
    objectName: "LanguageSearchPage"

    property AppModel model: AppModel
    readonly property alias search: languages
    readonly property alias list: list

    LanguageSearchModel {
        id: languages
        copyTexts: page.model ? page.model.copyTexts : null
        days: page.model ? page.model.days : null
        panel: page.model ? page.model.panel : null
    }

    // The list is built after the page's first frame, so that the page opens at once.
    Connections {
        target: page.Window.window
        enabled: !languages.isBuilt
        function onFrameSwapped() { languages.build() }
    }
    Timer {
        interval: 100
        running: !languages.isBuilt
        onTriggered: languages.build()
    }

    SearchList {
        id: list
        anchors.fill: parent
        source: languages
        prompt: qsTr("Language or region")
    }
}
