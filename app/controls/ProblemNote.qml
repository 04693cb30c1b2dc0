import QtQuick
import Daybrook.Controls

// A warning of an editor page: an orange note with an exclamation mark, wrapping over as many
// lines as it needs across the full width. The text may come from a file or an error message,
// so it is always plain.
Item {
    id: note

    property string text

    width: parent ? parent.width : implicitWidth
    implicitWidth: symbol.width + 6 + label.implicitWidth
    implicitHeight: Math.max(symbol.height, label.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: note.text

    SymbolImage {
        id: symbol
        y: Math.max(0, (label.fontInfo.pixelSize * 1.3 - height) / 2)
        symbol: "exclamationmark.circle"
        size: Theme.captionSize + 2
        color: Theme.orange
    }

    Text {
        id: label
        objectName: "problemText"
        anchors.left: symbol.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        text: note.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font.pixelSize: Theme.captionSize
        color: Theme.orange
        Accessible.ignored: true
    }
}
