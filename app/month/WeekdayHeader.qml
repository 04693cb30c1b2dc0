import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Month

// The weekday names over a grid of days, from the calendar's first weekday, in the calendar's
// language. Each name opens (or closes) the list of upcoming dates on that weekday.
RowLayout {
    id: header
    objectName: "weekdayHeader"
    property AppModel model: AppModel
    // An empty gap before the first name, over a leading column of the grid.
    property real leadingInset: 0

    spacing: 0

    WeekdayNames {
        id: names
        days: header.model ? header.model.days : null
    }

    Item {
        Layout.preferredWidth: header.leadingInset
        Layout.preferredHeight: 1
    }

    Repeater {
        model: names.names
        delegate: AbstractButton {
            id: button
            required property var modelData
            readonly property int weekday: modelData.weekday
            readonly property bool selected: header.model.panel.panelKind === "weekday"
                                             && header.model.panel.panelWeekday === weekday
            readonly property bool weekend: weekday === 1 || weekday === 7

            objectName: "weekday-" + weekday
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumHeight: 24
            Layout.bottomMargin: 2
            focusPolicy: Qt.NoFocus
            text: modelData.shortName
            Accessible.name: modelData.fullName
            Accessible.checkable: true
            Accessible.checked: selected
            HoverTip {
                shown: button.hovered
                text: qsTr("Show the upcoming dates on this weekday")
            }
            onClicked: header.model.panel.toggleWeekdayPanel(weekday)

            contentItem: Text {
                text: button.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.subheadlineSize
                font.weight: button.selected ? Font.DemiBold : Font.Medium
                color: button.selected ? Theme.accent
                     : button.weekend ? Theme.tertiaryText : Theme.secondaryText
            }
            background: Item {}
        }
    }
}
