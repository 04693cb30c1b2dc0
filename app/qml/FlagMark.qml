import QtQuick
import Daybrook

// The orange flag of a flagged day, a symbol of `size` points.
SymbolImage {
    symbol: "flag.fill"
    color: "#ff9500"
    Accessible.ignored: true
}
