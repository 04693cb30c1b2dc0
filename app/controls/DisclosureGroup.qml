import QtQuick
import QtQuick.Controls
import Daybrook.Controls

// A header with a chevron over content that shows only while the group is open. It starts
// closed each time it is created; Space or Return on the header opens and closes it.
Column {
    id: group

    property string title
    property bool expanded: false
    default property alias content: body.data
    property real contentTopInset: 6

    spacing: 0

    AbstractButton {
        id: header
        objectName: "disclosureHeader"
        width: group.width
        padding: 0
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: group.title
        Accessible.description: group.expanded ? qsTr("Expanded") : qsTr("Collapsed")
        onClicked: group.expanded = !group.expanded
        Keys.onReturnPressed: group.expanded = !group.expanded
        Keys.onEnterPressed: group.expanded = !group.expanded
        contentItem: Row {
            spacing: 4
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "chevron.right"
                size: 10
                rotation: group.expanded ? 90 : 0
                Behavior on rotation {
                    enabled: !Theme.reduceMotion
                    NumberAnimation { duration: 120 }
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: group.title
                font.pixelSize: Theme.calloutSize
                color: Theme.secondaryText
            }
        }
        background: Rectangle {
            color: "transparent"
            border.width: header.visualFocus ? 1 : 0
            border.color: Theme.accent
            radius: 4
        }
    }

    Item {
        width: 1
        height: group.expanded ? group.contentTopInset : 0
    }

    Column {
        id: body
        objectName: "disclosureContent"
        width: group.width
        visible: group.expanded
        spacing: 6
    }
}
