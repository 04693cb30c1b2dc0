import QtQuick
import QtQuick.Controls
import Daybrook.Controls

// A menu item whose title comes from the user (a set's name): drawn as plain text, so markup
// in it shows as typed.
AppMenuItem {
    id: item
    contentItem: Text {
        leftPadding: item.checkable && item.indicator ? item.indicator.width + item.spacing : 0
        text: item.text
        textFormat: Text.PlainText
        font: item.font
        color: item.textColor
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
