import QtQuick
import QtQuick.Controls
import Daybrook.Controls
import Daybrook.Shell

// A toolbar button: its title is its accessible name, its help text a tooltip; icon-only
// buttons show the title as a tooltip when they have no help text.
ToolButton {
    id: button
    property string symbol
    property bool iconOnly: false
    property string help
    property bool segmented: false

    display: iconOnly ? AbstractButton.IconOnly : AbstractButton.TextOnly
    icon.source: symbol.length > 0 ? "image://symbol/" + symbol : ""
    icon.width: 16
    icon.height: 16
    icon.color: enabled ? (checked && segmented ? Theme.accent : Theme.primaryText) : Theme.tertiaryText
    focusPolicy: Qt.NoFocus
    font.pixelSize: Theme.bodySize
    Accessible.name: text
    Accessible.description: help
    HoverTip {
        shown: button.hovered && (button.help.length > 0 || button.iconOnly)
        text: button.help.length > 0 ? button.help : button.text
    }
}
