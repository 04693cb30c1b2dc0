import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// The repeat section of the event editor over a RepeatEditorModel: the unit, the interval,
// the weekdays, months, month days or nth weekday the unit calls for, the end and a preview
// of the next days. Every control writes straight back through the model.
ColumnLayout {
    id: section

    property AppModel model: AppModel
    property var repeat

    spacing: 10

    function rowIndex(rows, value) {
        for (let i = 0; i < rows.length; ++i) {
            if (rows[i].value === value)
                return i
        }
        return -1
    }

    RowLayout {
        Layout.fillWidth: true
        Label {
            text: qsTr("Repeat")
            Layout.fillWidth: true
        }
        ComboBox {
            id: choiceBox
            objectName: "repeatChoice"
            model: section.repeat.choiceRows
            textRole: "text"
            valueRole: "value"
            currentIndex: section.rowIndex(section.repeat.choiceRows, section.repeat.choice)
            Accessible.name: qsTr("Repeat")
            onActivated: function(index) {
                section.repeat.setChoice(valueAt(index))
                currentIndex = Qt.binding(() => section.rowIndex(section.repeat.choiceRows,
                                                                 section.repeat.choice))
            }
        }
    }

    Label {
        visible: section.repeat.choice === "unsupported"
        text: qsTr("This repeat was set in another app. It stays as it is unless you choose another one here.")
        wrapMode: Text.Wrap
        color: Theme.secondaryText
        font.pixelSize: Theme.captionSize
        Layout.fillWidth: true
    }

    ColumnLayout {
        visible: section.repeat.hasRule
        spacing: 10
        Layout.fillWidth: true

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: section.repeat.intervalText
                textFormat: Text.PlainText
                Layout.fillWidth: true
            }
            NumberField {
                objectName: "intervalStepper"
                from: 1
                to: 100
                number: section.repeat.interval
                Accessible.name: section.repeat.intervalText
                onChosen: number => section.repeat.setInterval(number)
            }
        }

        RowLayout {
            visible: section.repeat.unit === "week"
            spacing: 4
            Layout.fillWidth: true
            Repeater {
                model: section.repeat.weekdayCells
                SelectionCell {
                    required property var modelData
                    text: modelData.text
                    label: modelData.label
                    selected: modelData.selected
                    Layout.fillWidth: true
                    onToggled: section.repeat.toggleWeekday(modelData.value)
                }
            }
        }
        Hint {
            visible: section.repeat.unit === "week"
            text: qsTr("If none are selected, it repeats on the start date’s weekday.")
        }

        GridLayout {
            visible: section.repeat.unit === "year"
            columns: 6
            rowSpacing: 4
            columnSpacing: 4
            Layout.fillWidth: true
            Repeater {
                model: section.repeat.monthCells
                SelectionCell {
                    required property var modelData
                    text: modelData.text
                    label: modelData.label
                    selected: modelData.selected
                    Layout.fillWidth: true
                    onToggled: section.repeat.toggleMonth(modelData.value)
                }
            }
        }
        Hint {
            visible: section.repeat.unit === "year"
            text: qsTr("If none are selected, it repeats in the start date’s month.")
        }

        ColumnLayout {
            visible: section.repeat.unit === "month" || section.repeat.unit === "year"
            spacing: 10
            Layout.fillWidth: true

            // Side by side while both titles fit, else one above the other.
            GridLayout {
                columns: width >= byDays.implicitWidth + byWeekday.implicitWidth ? 2 : 1
                columnSpacing: 0
                rowSpacing: 4
                Layout.fillWidth: true
                Accessible.role: Accessible.PageTabList
                Accessible.name: qsTr("Repeat By")
                Button {
                    id: byDays
                    text: qsTr("On Days of the Month")
                    checkable: true
                    checked: !section.repeat.byWeekday
                    Layout.fillWidth: true
                    onClicked: {
                        section.repeat.setByWeekday(false)
                        checked = Qt.binding(() => !section.repeat.byWeekday)
                    }
                }
                Button {
                    id: byWeekday
                    text: qsTr("On a Weekday of the Month")
                    checkable: true
                    checked: section.repeat.byWeekday
                    Layout.fillWidth: true
                    onClicked: {
                        section.repeat.setByWeekday(true)
                        checked = Qt.binding(() => section.repeat.byWeekday)
                    }
                }
            }

            GridLayout {
                visible: !section.repeat.byWeekday
                columns: 7
                rowSpacing: 4
                columnSpacing: 4
                Layout.fillWidth: true
                Repeater {
                    model: section.repeat.monthDayCells
                    SelectionCell {
                        required property var modelData
                        text: modelData.text
                        label: modelData.label
                        selected: modelData.selected
                        Layout.fillWidth: true
                        onToggled: section.repeat.toggleMonthDay(modelData.value)
                    }
                }
            }
            Hint {
                visible: !section.repeat.byWeekday
                text: qsTr("If none are selected, it repeats on the start date’s day. Months without that day are skipped; choose Last for the end of every month.")
            }

            RowLayout {
                visible: section.repeat.byWeekday
                spacing: 8
                ComboBox {
                    model: section.repeat.ordinalRows
                    textRole: "text"
                    valueRole: "value"
                    currentIndex: section.rowIndex(section.repeat.ordinalRows, section.repeat.nthOrdinal)
                    Accessible.name: qsTr("Week")
                    onActivated: function(index) {
                        section.repeat.setNthOrdinal(valueAt(index))
                        currentIndex = Qt.binding(() => section.rowIndex(section.repeat.ordinalRows,
                                                                         section.repeat.nthOrdinal))
                    }
                }
                ComboBox {
                    model: section.repeat.weekdayRows
                    textRole: "text"
                    valueRole: "value"
                    currentIndex: section.rowIndex(section.repeat.weekdayRows, section.repeat.nthWeekday)
                    Accessible.name: qsTr("Weekday")
                    onActivated: function(index) {
                        section.repeat.setNthWeekday(valueAt(index))
                        currentIndex = Qt.binding(() => section.rowIndex(section.repeat.weekdayRows,
                                                                         section.repeat.nthWeekday))
                    }
                }
                Item { Layout.fillWidth: true }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: qsTr("End Repeat")
                Layout.fillWidth: true
            }
            ComboBox {
                id: endBox
                objectName: "endRepeat"
                readonly property var rows: [
                    { value: "never", text: qsTr("Never") },
                    { value: "onDay", text: qsTr("On Date") },
                    { value: "afterCount", text: qsTr("After") }
                ]
                model: rows
                textRole: "text"
                valueRole: "value"
                currentIndex: section.rowIndex(rows, section.repeat.endKind)
                Accessible.name: qsTr("End Repeat")
                onActivated: function(index) {
                    section.repeat.setEndKind(valueAt(index))
                    currentIndex = Qt.binding(() => section.rowIndex(rows, section.repeat.endKind))
                }
            }
        }
        RowLayout {
            visible: section.repeat.endKind === "afterCount"
            Layout.fillWidth: true
            Label {
                text: section.repeat.countText
                Layout.fillWidth: true
            }
            // Writes only when changed, so a stored count above the limit stays until then.
            NumberField {
                objectName: "countStepper"
                from: 1
                to: 999
                number: section.repeat.count
                Accessible.name: section.repeat.countText
                onChosen: number => section.repeat.setCount(number)
            }
        }
        DateTimeField {
            visible: section.repeat.endKind === "onDay"
            model: section.model
            label: qsTr("End Date")
            day: section.repeat.endDay
            showsTime: false
            earliestDay: section.repeat.startDay
            Layout.fillWidth: true
            onPicked: function(day) { section.repeat.setEndDay(day) }
        }

        Label {
            objectName: "repeatPreview"
            visible: !section.repeat.doesNotRepeat
            text: section.repeat.previewText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.secondaryText
            font.pixelSize: Theme.captionSize
            Layout.fillWidth: true
        }
        Label {
            objectName: "repeatWarning"
            visible: section.repeat.doesNotRepeat
            text: "\u26A0 " + qsTr("It doesn’t repeat with these settings.")
            wrapMode: Text.Wrap
            color: Theme.orange
            font.pixelSize: Theme.captionSize
            Layout.fillWidth: true
        }
    }

    component Hint: Label {
        wrapMode: Text.Wrap
        color: Theme.secondaryText
        font.pixelSize: Theme.captionSize
        Layout.fillWidth: true
    }
}
