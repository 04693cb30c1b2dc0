import QtQuick
import Daybrook.Controls

// A label and its value on one line, read out as one.
Item {
    id: row

    property string label
    property string value

    width: parent ? parent.width : implicitWidth
    implicitWidth: labelText.implicitWidth + 12 + valueText.implicitWidth
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ", " + value

    Text {
        id: labelText
        anchors.left: parent.left
        text: row.label
        textFormat: Text.PlainText
        font.pixelSize: Theme.calloutSize
        color: Theme.secondaryText
    }

    Text {
        id: valueText
        objectName: "factValue"
        anchors.right: parent.right
        anchors.baseline: labelText.baseline
        width: Math.min(implicitWidth, row.width - labelText.implicitWidth - 12)
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        text: row.value
        textFormat: Text.PlainText
        font.pixelSize: Theme.calloutSize
        color: Theme.primaryText
    }
}
