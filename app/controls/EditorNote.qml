import QtQuick
import Daybrook.Controls

// A footnote under a group of an editor page's settings; it wraps and is never cut.
Text {
    width: parent ? parent.width : implicitWidth
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignLeft
    font.pixelSize: Theme.captionSize
    color: Theme.secondaryText
}
