import QtQuick
import Daybrook.Controls

// The orange flag of a flagged day, a symbol of `size` points; the views that show it say
// "Flagged" in their own spoken labels.
SymbolImage {
    objectName: "flagMark"
    symbol: "flag.fill"
    color: Theme.orange
    Accessible.ignored: true
}
