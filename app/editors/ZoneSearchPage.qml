import QtQuick
import Daybrook.Model
import Daybrook.Editors

// "Add Place": every time zone, found by its city and zone name in the interface's language
// or in English, or by its identifier. A pick adds the place and goes to the places page,
// also when the list is full.
Item {
    id: page
    objectName: "ZoneSearchPage"

    property AppModel model: AppModel
    readonly property alias search: zones
    readonly property alias list: list

    ZoneSearchModel {
        id: zones
        places: page.model ? page.model.places : null
        days: page.model ? page.model.days : null
        navigation: page.model ? page.model.navigation : null
        panel: page.model ? page.model.panel : null
    }

    // The list is built after the page's first frame, so that the page opens at once.
    Connections {
        target: page.Window.window
        enabled: !zones.isBuilt
        function onFrameSwapped() { zones.build() }
    }
    Timer {
        interval: 100
        running: !zones.isBuilt
        onTriggered: zones.build()
    }

    SearchList {
        id: list
        anchors.fill: parent
        source: zones
        prompt: qsTr("City or region")
    }
}
