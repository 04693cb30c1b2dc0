import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls

// A labelled date and time field over a day key and a minute of the day in the model's
// calendar: the date opens a month grid, the hour and minute are steppers in the locale's
// hour cycle. It reports a pick; the owner decides what it means and enforces the limits.
// The label stands beside the pickers while they fit, above them otherwise (a date with its
// year in a narrow column), so that neither is cut.
GridLayout {
    id: field

    property AppModel model: AppModel
    property string label
    property string day
    property int minute: 0
    property bool showsDate: true
    property bool showsTime: true
    // No day before this one is offered (a day key; empty for no limit).
    property string earliestDay: ""
    signal picked(string day, int minute)

    readonly property real pickersWidth: (showsDate ? dateButton.implicitWidth + columnSpacing : 0)
        + (showsTime ? hourBox.Layout.preferredWidth + minuteBox.Layout.preferredWidth
                       + 2 * columnSpacing : 0)
    readonly property bool labelBeside: width >= labelText.implicitWidth + pickersWidth

    columns: 4
    columnSpacing: 6
    rowSpacing: 4

    MonthPickerModel {
        id: picker
        days: field.model ? field.model.days : null
        texts: field.model ? field.model.texts : null
    }

    Label {
        id: labelText
        text: field.label
        Layout.fillWidth: true
        Layout.columnSpan: field.labelBeside ? 1 : 4
        elide: Text.ElideRight
    }
    // Under a label above them, the pickers keep to the right.
    Item {
        visible: !field.labelBeside
        Layout.fillWidth: true
    }
    Button {
        id: dateButton
        objectName: "dateButton"
        visible: field.showsDate
        text: picker.dateText(field.day)
        flat: false
        Accessible.name: field.label + ", " + text
        onClicked: {
            picker.month = field.day
            popup.open()
        }
    }
    // The hour and the minute step with the arrows and take typed digits (the hour with or
    // without the day period); Return, Tab or leaving the field commits what was typed, and
    // what is not a time gives way to the field's value again.
    SpinBox {
        id: hourBox
        objectName: "hourBox"
        visible: field.showsTime
        from: 0
        to: 23
        editable: true
        value: Math.floor(field.minute / 60)
        wrap: true
        inputMethodHints: Qt.ImhPreferNumbers
        validator: RegularExpressionValidator { regularExpression: /.{0,16}/ }
        textFromValue: function(value) { return picker.hourText(value) }
        valueFromText: function(text) {
            const hour = picker.hourFromText(text, hourBox.value)
            return hour >= 0 ? hour : hourBox.value
        }
        Accessible.name: field.label + " " + qsTr("Hour")
        onValueModified: field.pickTime(value, field.minute % 60)
        Layout.preferredWidth: 84

        Connections {
            target: hourBox.contentItem
            function onEditingFinished() {
                const typed = (hourBox.contentItem as TextInput).text
                field.pickTime(picker.hourFromText(typed, hourBox.value), field.minute % 60)
                field.showValue(hourBox)
            }
        }
    }
    SpinBox {
        id: minuteBox
        objectName: "minuteBox"
        visible: field.showsTime
        from: 0
        to: 59
        wrap: true
        editable: true
        value: field.minute % 60
        inputMethodHints: Qt.ImhDigitsOnly
        validator: RegularExpressionValidator { regularExpression: /.{0,8}/ }
        textFromValue: function(value) { return (value < 10 ? "0" : "") + value }
        valueFromText: function(text) {
            const minute = picker.minuteFromText(text)
            return minute >= 0 ? minute : minuteBox.value
        }
        Accessible.name: field.label + " " + qsTr("Minute")
        onValueModified: field.pickTime(Math.floor(field.minute / 60), value)
        Layout.preferredWidth: 64

        Connections {
            target: minuteBox.contentItem
            function onEditingFinished() {
                field.pickTime(Math.floor(field.minute / 60),
                               picker.minuteFromText((minuteBox.contentItem as TextInput).text))
                field.showValue(minuteBox)
            }
        }
    }

    // A refused part (-1) or an unchanged time picks nothing.
    function pickTime(hour, minute) {
        if (hour < 0 || minute < 0)
            return
        const picked = hour * 60 + minute
        if (picked !== field.minute)
            field.picked(field.day, picked)
    }

    // The box shows its value again, bound to it, in place of what was typed.
    function showValue(box) {
        box.contentItem.text = Qt.binding(() => box.displayText)
    }

    Popup {
        id: popup
        parent: dateButton
        y: dateButton.height + 4
        // Its right edge at the button's, by the size its content asks: a popup pushed into the
        // window at its edge is resized, and following that width would move it again.
        x: dateButton.width - implicitWidth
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
                        // A day that stops being offered while it has the keyboard keeps it
                        // until the keyboard moves on.
                        activeFocusOnTab: allowed || activeFocus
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
