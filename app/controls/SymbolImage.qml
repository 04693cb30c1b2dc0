import QtQuick
import QtQuick.Controls.impl

// A symbol drawn through the one symbol table, tinted like text.
IconImage {
    property string symbol
    property real size: 16
    source: symbol.length > 0 ? "image://symbol/" + symbol : ""
    sourceSize.width: Math.round(size)
    sourceSize.height: Math.round(size)
    width: size
    height: size
    color: Theme.secondaryText
    Accessible.ignored: true
}
