import QtQuick
import Daybrook.Controls

// A place by its city, an optional note such as "This device", and its zone's name and
// offset at the zone clock's moment.
Column {
    id: label

    property string city
    property string note
    property string detail

    spacing: 2

    Row {
        spacing: 6
        width: label.width

        Text {
            objectName: "placeCity"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, label.width - (noteText.visible ? noteText.width + 6 : 0))
            text: label.city
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: Theme.bodySize
            color: Theme.primaryText
        }

        Text {
            id: noteText
            objectName: "placeNote"
            anchors.verticalCenter: parent.verticalCenter
            visible: label.note.length > 0
            text: label.note
            textFormat: Text.PlainText
            font.pixelSize: Theme.captionSize
            color: Theme.secondaryText
        }
    }

    Text {
        objectName: "placeDetail"
        width: label.width
        text: label.detail
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: Theme.captionSize
        color: Theme.secondaryText
    }
}
