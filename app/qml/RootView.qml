import QtQuick
import QtQuick.Controls

// The frame of the main window: the calendar content column and the inspector column.
SplitView {
    id: root
    objectName: "rootView"
    orientation: Qt.Horizontal

    property var model

    Item {
        objectName: "contentColumn"
        SplitView.fillWidth: true
        SplitView.minimumWidth: 200
    }

    Item {
        objectName: "inspectorColumn"
        visible: root.model ? root.model.showsInspector : true
        SplitView.minimumWidth: 280
        SplitView.preferredWidth: 320
        SplitView.maximumWidth: 420
    }
}
