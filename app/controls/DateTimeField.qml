import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook

// A labelled date and time field over a day key and a minute of the day in the model's
// calendar: the date opens a month grid, the hour and minute are steppers in the locale's
// hour cycle. It reports a pick; the owner decides what it means and enforces the limits.
RowLayout {
    id: field

    property var model: AppModel
    property string label
    property string day
    property int minute: 0
    property bool showsDate: true
    property bool showsTime: true
    // No day before this one is offered (a day key; empty for no limit).
    property string earliestDay: ""
    signal picked(string day, int minute)

    spacing: 6

    MonthPickerModel {
        id: picker
        model: field.model
    }

    Label {
        text: field.label
        Layout.fillWidth: true
        Layout.minimumWidth: 30
        elide: Text.ElideRight
    }
    Button {
        id: dateButton
        visible: field.showsDate
        text: picker.dateText(field.day)
        flat: false
        Accessible.name: field.label + ", " + text
        onClicked: {
            picker.month = field.day
            popup.open()
        }
    }
    SpinBox {
        id: hourBox
        visible: field.showsTime
        from: 0
        to: 23
        editable: false
        value: Math.floor(field.minute / 60)
        wrap: true
        textFromValue: function(value) { return picker.hourText(value) }
        Accessible.name: field.label + " " + qsTr("Hour")
        onValueModified: field.picked(field.day, value * 60 + field.minute % 60)
        Layout.preferredWidth: 84
    }
    SpinBox {
        id: minuteBox
        visible: field.showsTime
        from: 0
        to: 59
        wrap: true
        editable: false
        value: field.minute % 60
        textFromValue: function(value) { return (value < 10 ? "0" : "") + value }
        Accessible.name: field.label + " " + qsTr("Minute")
        onValueModified: field.picked(field.day, Math.floor(field.minute / 60) * 60 + value)
        Layout.preferredWidth: 64
    }

    Popup {
        id: popup
        parent: dateButton
        y: dateButton.height + 4
        x: dateButton.width - width
        modal: true
        focus: true
        padding: 10

        ColumnLayout {
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                ToolButton {
                    text: "\u2039"
                    Accessible.name: qsTr("Previous Month")
                    onClicked: picker.step(-1)
                }
                Label {
                    text: picker.title
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    Layout.fillWidth: true
                }
                ToolButton {
                    text: "\u203A"
                    Accessible.name: qsTr("Next Month")
                    onClicked: picker.step(1)
                }
            }
            GridLayout {
                columns: 7
                rowSpacing: 2
                columnSpacing: 2
                Repeater {
                    model: picker.weekdayHeaders
                    Label {
                        required property string modelData
                        text: modelData
                        color: Theme.secondaryText
                        font.pixelSize: Theme.captionSize
                        horizontalAlignment: Text.AlignHCenter
                        Layout.preferredWidth: 30
                    }
                }
                Repeater {
                    model: picker.cells
                    Item {
                        id: dayCell
                        required property var modelData
                        readonly property bool isDay: modelData.key !== ""
                        readonly property bool allowed: isDay
                            && (field.earliestDay === "" || modelData.key >= field.earliestDay)
                        readonly property bool chosen: modelData.key === field.day
                        Layout.preferredWidth: 30
                        Layout.preferredHeight: 26
                        activeFocusOnTab: allowed
                        focus: chosen
                        Accessible.role: Accessible.Button
                        Accessible.name: isDay ? picker.dateText(modelData.key) : ""
                        Accessible.onPressAction: pick()
                        Keys.onSpacePressed: pick()
                        Keys.onReturnPressed: pick()
                        function pick() {
                            if (allowed) {
                                field.picked(modelData.key, field.minute)
                                popup.close()
                            }
                        }
                        Rectangle {
                            anchors.fill: parent
                            visible: dayCell.isDay
                            radius: 6
                            color: dayCell.chosen ? Theme.accent : "transparent"
                            border.width: dayCell.activeFocus ? 2 : 0
                            border.color: Theme.accent
                        }
                        Text {
                            anchors.centerIn: parent
                            text: dayCell.modelData.text
                            color: dayCell.chosen ? Theme.textOnAccent
                                 : dayCell.allowed ? Theme.primaryText : Theme.tertiaryText
                            font.pixelSize: Theme.calloutSize
                        }
                        TapHandler { onTapped: dayCell.pick() }
                    }
                }
            }
        }
    }
}
