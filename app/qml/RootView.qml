import QtQuick
import QtQuick.Controls

SplitView {
    orientation: Qt.Horizontal
    Item {
        SplitView.fillWidth: true
    }
    Item {
        SplitView.minimumWidth: 280
        SplitView.preferredWidth: 320
        SplitView.maximumWidth: 420
    }
}
