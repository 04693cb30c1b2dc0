import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// The focused day in the scheduling column, in one of three parts placed apart by the panel:
// "summary" (weekday, date, label lines and the day's buttons), "labels" (the holiday and
// day-off lines alone) and "tools" (steps, facts, range, flags, copy texts, places and the
// message check).
Column {
    id: section
    objectName: "daySection"

    property AppModel model: AppModel
    property string part: "tools"
    property bool showsBand: false
    // Whether the part has anything to show, from the model: the labels part is empty on a
    // day without holiday or day-off lines.
    readonly property bool hasContent: part !== "labels" || day.labelLines.length > 0

    spacing: 16

    DaySectionModel {
        id: day
        days: section.model ? section.model.days : null
        daysOff: section.model ? section.model.daysOff : null
        texts: section.model ? section.model.texts : null
        navigation: section.model ? section.model.navigation : null
        selection: section.model ? section.model.selection : null
        panel: section.model ? section.model.panel : null
    }

    Component {
        id: labelLines

        Column {
            width: section.width

            Repeater {
                model: day.labelLines

                delegate: DayLabelRow {
                    required property var modelData
                    objectName: "labelLine"
                    text: modelData.text
                    canEdit: modelData.canEdit
                    onEditRequested: day.editDayOff(modelData.entryID)
                }
            }
        }
    }

    Item {
        objectName: "daySummary"
        visible: section.part === "summary"
        width: section.width
        implicitHeight: Math.max(summaryText.implicitHeight, dayButtons.implicitHeight)

        Column {
            id: summaryText
            anchors.left: parent.left
            anchors.right: dayButtons.left
            anchors.rightMargin: 4

            Column {
                width: parent.width
                Accessible.role: Accessible.StaticText
                Accessible.name: day.weekdayText + ", " + day.dateText

                Text {
                    objectName: "weekdayText"
                    text: day.weekdayText
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                    color: day.isToday ? Theme.accent : Theme.secondaryText
                }

                Text {
                    objectName: "dateText"
                    width: parent.width
                    text: day.dateText
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 17
                    font.pixelSize: 28
                    font.weight: Font.Bold
                    maximumLineCount: 1
                    color: Theme.primaryText
                }
            }

            Loader {
                width: parent.width
                active: section.part === "summary"
                sourceComponent: labelLines
            }
        }

        Row {
            id: dayButtons
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 6

            DayHistoryButtons { model: section.model }

            CircleButton {
                objectName: "flagDay"
                text: day.isFlagged ? qsTr("Remove Flag") : qsTr("Flag")
                symbol: day.isFlagged ? "flag.fill" : "flag"
                tint: day.isFlagged ? Theme.orange : Theme.primaryText
                help: qsTr("Flag this day")
                onClicked: day.toggleFlag()
            }
        }
    }

    Loader {
        objectName: "dayLabels"
        width: section.width
        active: section.part === "labels" && day.labelLines.length > 0
        visible: active
        sourceComponent: labelLines
    }

    // The tools are made only for the tools part, so a summary or label block holds no second
    // set of sections.
    Loader {
        width: section.width
        active: section.part === "tools"
        visible: active
        sourceComponent: Component {
            Column {
                objectName: "dayTools"
                visible: section.part === "tools"
                width: section.width
                spacing: 16

                QuickSteps {
                    width: parent.width
                    model: section.model
                    items: day.quickSteps
                    onStepTaken: (index) => day.takeStep(index)
                }

                Column {
                    objectName: "dayFacts"
                    width: parent.width
                    spacing: 8

                    Repeater {
                        model: day.facts

                        delegate: Column {
                            id: fact
                            required property var modelData
                            width: parent.width
                            spacing: 8

                            FactRow {
                                label: fact.modelData.label
                                value: fact.modelData.value
                            }

                            HolidayNote {
                                visible: fact.modelData.carriesHolidayNote
                                         && (excludedText !== "" || incompleteText !== "")
                                excludedText: day.holidayExcludedText
                                incompleteText: day.holidayIncompleteText
                            }
                        }
                    }

                    Text {
                        objectName: "coverageNote"
                        width: parent.width
                        visible: day.coverageNote !== ""
                        text: day.coverageNote
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.captionSize
                        color: Theme.secondaryText
                    }
                }

                // Made only while a range is selected, as the time-zone section below.
                Loader {
                    active: section.model.selection.hasSelectedRange
                    visible: active
                    width: parent.width
                    sourceComponent: RangeSection {
                        model: section.model
                        showsBand: section.showsBand
                    }
                }

                Rectangle { width: parent.width; height: 1; color: Theme.separator }

                FlagSection {
                    width: parent.width
                    model: section.model
                }

                Rectangle { width: parent.width; height: 1; color: Theme.separator }

                // The copy and time-zone sections take the model and, the copy section, the day.
                Loader {
                    id: copySection
                    width: parent.width
                    source: "CopySection.qml"
                }

                Binding {
                    target: copySection.item
                    property: "date"
                    value: section.model.navigation.focusDate
                    when: copySection.item !== null
                }

                Rectangle {
                    visible: section.model.preferences.showsTimeZones
                    width: parent.width
                    height: 1
                    color: Theme.separator
                }

                // Made only while the places are shown: most days never show them. Named by its
                // file, so that a start does not load its slider and pickers.
                Loader {
                    active: section.model.preferences.showsTimeZones
                    visible: active
                    width: parent.width
                    source: "TimeZoneSection.qml"
                }

                Rectangle { width: parent.width; height: 1; color: Theme.separator }

                CheckMessageSection {
                    width: parent.width
                    model: section.model
                }
            }
        }
    }
}
