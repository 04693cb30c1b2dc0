import QtQuick
import QtQuick.Controls

// The tip of the item it fills, shown a moment after `shown` turns true. An item taken out of
// its window (or destroyed) while the pointer rests on it stays hovered, and a tip opened then
// would have no window to open in: the tip opens only in a window and closes as the item goes.
Item {
    property bool shown: false
    property string text
    property int delay: 600

    anchors.fill: parent
    ToolTip.visible: shown && text.length > 0 && Window.window !== null
    ToolTip.text: text
    ToolTip.delay: delay
    Component.onDestruction: ToolTip.hide()
}
