import QtQuick
import Daybrook.Controls
import Daybrook.Day

// The edges of the two pages below the card, showing under its bottom edge.
Item {
    id: edges
    Accessible.ignored: true

    Repeater {
        model: [2, 1]
        Rectangle {
            required property int modelData
            x: modelData * 5
            y: modelData * 5
            width: edges.width - modelData * 10
            height: edges.height
            radius: 28
            color: Theme.contentBackground
            border.width: 0.5
            border.color: Qt.rgba(Theme.primaryText.r, Theme.primaryText.g, Theme.primaryText.b, 0.08)
        }
    }

    // A soft shadow under the pad; Qt 6.4 has no blur effect, so a few faint offsets stand in.
    Repeater {
        model: 3
        Rectangle {
            required property int index
            z: -1
            x: -index
            y: 4 + edges.height - 20 + index * 2
            width: edges.width + 2 * index
            height: 30
            radius: 28
            color: Qt.rgba(0, 0, 0, 0.035)
        }
    }
}
