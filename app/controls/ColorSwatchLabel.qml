import QtQuick
import QtQuick.Controls
import Daybrook.Controls

// A colour's round swatch followed by its name. An empty colour draws in the standard blue.
Row {
    id: label
    property string color
    property string title
    spacing: 6

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        radius: 6
        color: label.color.length > 0 ? label.color : Theme.blue
    }
    Label {
        anchors.verticalCenter: parent.verticalCenter
        text: label.title
        textFormat: Text.PlainText
        color: Theme.primaryText
    }
}
