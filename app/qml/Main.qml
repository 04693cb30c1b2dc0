import QtQuick
import QtQuick.Controls
import Daybrook

ApplicationWindow {
    id: window
    objectName: "main"
    title: qsTr("Daybrook")
    width: 1120
    height: 760
    minimumWidth: 760
    minimumHeight: 520
    visible: true

    property var model: AppModel

    RootView {
        anchors.fill: parent
    }
}
