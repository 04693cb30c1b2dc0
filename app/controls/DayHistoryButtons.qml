import QtQuick
import Daybrook.Model
import Daybrook.Controls

// Back and forward through the days visited.
Row {
    id: buttons
    objectName: "dayHistoryButtons"

    property AppModel model: AppModel

    spacing: 6

    CircleButton {
        objectName: "historyBack"
        text: qsTr("Back")
        symbol: "arrow.uturn.backward"
        help: qsTr("Back to the day you were looking at before")
        enabled: buttons.model.navigation.canGoBack
        onClicked: buttons.model.navigation.goBack()
    }

    CircleButton {
        objectName: "historyForward"
        text: qsTr("Forward")
        symbol: "arrow.uturn.forward"
        help: qsTr("Forward to the day you came back from")
        enabled: buttons.model.navigation.canGoForward
        onClicked: buttons.model.navigation.goForward()
    }
}
