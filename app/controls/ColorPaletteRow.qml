import QtQuick
import Daybrook.Controls

// The chooser of an event's colour: the calendar's own colour, a divider, and the palette's
// eight colours. It stores nothing: a tap reports the choice ("" for the calendar's colour),
// and the owner draws the row again with the new selection.
Row {
    id: row

    // {choice, color, label, selected, isCalendar}, the calendar swatch first.
    property var swatches: []
    signal chosen(string choice)

    spacing: 6

    Repeater {
        model: row.swatches

        Row {
            id: entry
            required property var modelData
            required property int index
            spacing: 6

            Item {
                id: swatch
                width: 26
                height: 26
                activeFocusOnTab: true
                anchors.verticalCenter: parent.verticalCenter

                Accessible.role: Accessible.Button
                Accessible.name: entry.modelData.label
                Accessible.checkable: true
                Accessible.checked: entry.modelData.selected
                Accessible.onPressAction: row.chosen(entry.modelData.choice)
                Keys.onSpacePressed: row.chosen(entry.modelData.choice)
                Keys.onReturnPressed: row.chosen(entry.modelData.choice)
                HoverTip {
                    shown: hover.hovered
                    text: entry.modelData.label
                }

                Rectangle {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    radius: 10
                    color: entry.modelData.color
                }
                Rectangle {
                    visible: entry.modelData.isCalendar
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    radius: 10
                    color: "transparent"
                    border.width: 3
                    border.color: Theme.background
                }
                Rectangle {
                    visible: entry.modelData.selected || swatch.activeFocus
                    anchors.fill: parent
                    radius: 13
                    color: "transparent"
                    border.width: 2
                    border.color: swatch.activeFocus && !entry.modelData.selected
                                  ? Theme.accent
                                  : Qt.rgba(Theme.primaryText.r, Theme.primaryText.g,
                                            Theme.primaryText.b, 0.7)
                }
                HoverHandler { id: hover }
                // Reported once the tap has reached every handler that holds the point: the
                // owner draws the row again, and a swatch that met the release out of the
                // window would look for a window that is gone.
                TapHandler { onTapped: Qt.callLater(row.chosen, entry.modelData.choice) }
            }
            Rectangle {
                // After the calendar's own colour; a row of the palette alone has none.
                visible: entry.modelData.isCalendar
                width: 1
                height: 18
                color: Theme.separator
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
