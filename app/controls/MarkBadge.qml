import QtQuick
import Daybrook.Controls

// The mark the scheduling panel put on a day: a filled symbol by verdict, or the outline
// ring of a candidate.
SymbolImage {
    id: badge

    property string mark

    symbol: mark === "match" ? "checkmark.circle.fill"
          : mark === "mismatch" ? "exclamationmark.circle.fill"
          : mark === "info" ? "info.circle.fill"
          : mark === "relative" ? "questionmark.circle.fill"
          : mark === "candidate" ? "circle" : ""
    color: mark === "match" ? "#34c759"
         : mark === "mismatch" ? "#ff3b30"
         : mark === "candidate" ? Theme.accent
         : Theme.secondaryText
    Accessible.ignored: true
}
