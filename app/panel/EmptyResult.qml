import QtQuick
import Daybrook.Controls
import Daybrook.Panel

// What the panel shows when the typed text holds no date.
Column {
    id: result
    objectName: "emptyResult"

    spacing: 6

    Text {
        text: qsTr("No date found")
        font.pixelSize: Theme.calloutSize
        font.weight: Font.Medium
        color: Theme.primaryText
    }

    Text {
        width: result.width
        text: qsTr("Try a date (11/26), words (next Thursday), a shorthand (+1w, -3d, +1m), or paste a message that contains dates.")
        wrapMode: Text.Wrap
        font.pixelSize: Theme.calloutSize
        color: Theme.secondaryText
    }
}
