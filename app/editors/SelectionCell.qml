import QtQuick
import QtQuick.Controls
import Daybrook.Controls
import Daybrook.Editors

// One cell of the repeat editor's weekday, month and month-day grids: a rounded key that is
// filled with the accent colour while selected.
Item {
    id: cell

    property string text
    property string label
    property bool selected: false
    signal toggled()

    implicitWidth: 34
    implicitHeight: 26
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: cell.label
    Accessible.checkable: true
    Accessible.checked: cell.selected
    Accessible.onPressAction: cell.toggled()
    Keys.onSpacePressed: cell.toggled()
    Keys.onReturnPressed: cell.toggled()

    Rectangle {
        anchors.fill: parent
        radius: 7
        color: cell.selected ? Theme.accent : Theme.quaternaryFill
        border.width: cell.activeFocus ? 2 : 0
        border.color: Theme.accent
    }
    Text {
        anchors.fill: parent
        anchors.margins: 2
        text: cell.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: Theme.captionSize
        font.weight: Font.Medium
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Theme.captionSize * 0.7
        elide: Text.ElideRight
        color: cell.selected ? Theme.textOnAccent : Theme.primaryText
    }
    TapHandler {
        onTapped: {
            cell.forceActiveFocus()
            cell.toggled()
        }
    }
}
