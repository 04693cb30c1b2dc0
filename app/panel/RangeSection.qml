import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// The selected range counted: its ends, its days, both ends counted and its weekdays, the
// holidays left out, flagging its days and copying it. Shown only while there is a range.
Column {
    id: section
    objectName: "rangeSection"

    property AppModel model: AppModel
    property bool showsBand: false
    readonly property alias counts: range

    visible: range.hasRange
    spacing: 8

    RangeSectionModel {
        id: range
        days: section.model ? section.model.days : null
        daysOff: section.model ? section.model.daysOff : null
        texts: section.model ? section.model.texts : null
        copyTexts: section.model ? section.model.copyTexts : null
        navigation: section.model ? section.model.navigation : null
        selection: section.model ? section.model.selection : null
    }

    Rectangle { width: section.width; height: 1; color: Theme.separator }

    Item {
        width: section.width
        implicitHeight: Math.max(title.implicitHeight, clear.implicitHeight)

        SectionTitle {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            title: qsTr("Range")
        }

        AbstractButton {
            id: clear
            objectName: "clearRange"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Clear Range")
            implicitWidth: 20
            implicitHeight: 20
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: text
            HoverTip {
                shown: clear.hovered
                text: clear.text
            }
            onClicked: range.clearRange()
            contentItem: SymbolImage {
                symbol: "xmark.circle.fill"
                size: 16
                color: Theme.secondaryText
                opacity: clear.down ? 0.6 : 1
            }
        }
    }

    Text {
        objectName: "rangeEnds"
        width: section.width
        text: range.endsText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.calloutSize
        font.weight: Font.Medium
        color: Theme.primaryText
    }

    Loader {
        width: section.width
        active: section.showsBand && range.hasRange
        visible: active
        sourceComponent: RangeBand {
            first: range.startKey
            last: range.endKey
            showsSummary: false
        }
    }

    Repeater {
        model: range.facts

        delegate: FactRow {
            required property var modelData
            width: section.width
            label: modelData.label
            value: modelData.value
        }
    }

    HolidayNote {
        width: section.width
        excludedText: range.holidayExcludedText
        incompleteText: range.holidayIncompleteText
    }

    Row {
        topPadding: 2
        spacing: 8

        Button {
            id: flagMenuButton
            objectName: "flagRange"
            text: qsTr("Flag the Range")
            icon.source: "image://symbol/flag"
            icon.width: 13
            icon.height: 13
            icon.color: enabled ? Theme.primaryText : Theme.tertiaryText
            enabled: range.canFlag
            font.pixelSize: Theme.footnoteSize
            topPadding: 4
            bottomPadding: 4
            focusPolicy: Qt.TabFocus
            Accessible.name: text
            onClicked: flagMenu.popup(flagMenuButton, 0, flagMenuButton.height)

            Menu {
                id: flagMenu
                objectName: "flagRangeMenu"

                MenuItem {
                    objectName: "flagAllDays"
                    text: qsTr("Flag All Days")
                    icon.source: "image://symbol/flag"
                    onTriggered: range.flagAllDays()
                }
                MenuItem {
                    objectName: "flagWeekdaysOnly"
                    text: qsTr("Flag Weekdays Only")
                    icon.source: "image://symbol/flag"
                    onTriggered: range.flagWeekdaysOnly()
                }
                MenuSeparator {}
                MenuItem {
                    objectName: "removeRangeFlags"
                    text: qsTr("Remove Flags in the Range")
                    icon.source: "image://symbol/flag.slash"
                    icon.color: Theme.red
                    palette.windowText: Theme.red
                    onTriggered: range.removeFlags()
                }
            }
        }

        CopyButton {
            objectName: "copyRange"
            model: section.model
            title: qsTr("Copy")
            text: range.copyText
        }
    }
}
