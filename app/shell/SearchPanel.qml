import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Shell

// The search of the scheduling column: one field read as a date ("Go to Date") and searched in
// the events around today ("Upcoming Events", "Past Events").
ColumnLayout {
    id: panel
    objectName: "searchPanel"
    property AppModel model: AppModel
    readonly property alias search: search
    readonly property alias field: field
    signal closeRequested()

    spacing: 16

    SearchPanelModel {
        id: search
        panel: panel.model ? panel.model.panel : null
        days: panel.model ? panel.model.days : null
        navigation: panel.model ? panel.model.navigation : null
        texts: panel.model ? panel.model.texts : null
        events: panel.model ? panel.model.events : null
        onFocusRequested: field.forceActiveFocus()
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: fieldRow.implicitHeight + 18
            radius: 11
            color: Theme.quaternaryFill

            RowLayout {
                id: fieldRow
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 8
                SymbolImage { symbol: "magnifyingglass" }
                TextField {
                    id: field
                    objectName: "searchField"
                    Layout.fillWidth: true
                    placeholderText: qsTr("Events or a date")
                    Accessible.name: qsTr("Search")
                    inputMethodHints: Qt.ImhNoPredictiveText
                    background: Item {}
                    leftPadding: 0
                    rightPadding: 0
                    font.pixelSize: Theme.bodySize
                    color: Theme.primaryText
                    maximumLength: search.fieldLengthLimit
                    text: panel.model.panel.searchText
                    onTextEdited: {
                        if (panel.model.panel.searchText !== text)
                            panel.model.panel.searchText = text
                        if (text === "")
                            TypingHistory.forgetWhenEmpty(field)
                    }
                    onAccepted: search.submit()
                }
                ToolButton {
                    objectName: "clearButton"
                    visible: field.text.length > 0
                    display: AbstractButton.IconOnly
                    text: qsTr("Clear")
                    Accessible.name: text
                    icon.source: "image://symbol/xmark.circle.fill"
                    icon.color: Theme.secondaryText
                    icon.width: 14
                    icon.height: 14
                    focusPolicy: Qt.NoFocus
                    padding: 0
                    background: Item {}
                    onClicked: panel.model.panel.searchText = ""
                }
            }
        }

        RoundButton {
            objectName: "closeButton"
            text: qsTr("Close")
            display: AbstractButton.IconOnly
            Accessible.name: text
            icon.source: "image://symbol/xmark"
            icon.color: Theme.secondaryText
            icon.width: 14
            icon.height: 14
            implicitWidth: 36
            implicitHeight: 36
            focusPolicy: Qt.NoFocus
            background: Rectangle { radius: 18; color: Theme.quaternaryFill }
            onClicked: panel.closeRequested()
        }
    }

    Label {
        objectName: "readLimitNote"
        visible: text !== ""
        Layout.fillWidth: true
        text: search.readLimitNote
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.secondaryText
        font.pixelSize: Theme.captionSize
    }

    Label {
        objectName: "prompt"
        visible: search.query.length === 0
        Layout.fillWidth: true
        text: qsTr("Search events by title, place or notes, or type a date (12/3, next Thursday).")
        wrapMode: Text.WordWrap
        color: Theme.secondaryText
        font.pixelSize: Theme.calloutSize
    }

    ScrollView {
        objectName: "results"
        visible: search.query.length > 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentWidth: availableWidth

        ColumnLayout {
            width: parent.width
            spacing: 16

            ColumnLayout {
                objectName: "goToDate"
                visible: search.readings.length > 0
                Layout.fillWidth: true
                spacing: 8
                SectionHeading { text: qsTr("Go to Date") }
                Repeater {
                    model: search.readings
                    delegate: ItemDelegate {
                        id: reading
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        padding: 6
                        onClicked: search.acceptReading(index)
                        contentItem: Column {
                            spacing: 2
                            Text {
                                text: reading.modelData.dateText
                                textFormat: Text.PlainText
                                font.pixelSize: Theme.bodySize
                                font.weight: Font.Medium
                                color: Theme.primaryText
                            }
                            Text {
                                text: reading.modelData.relativeText
                                textFormat: Text.PlainText
                                font.pixelSize: Theme.subheadlineSize
                                color: Theme.secondaryText
                            }
                        }
                    }
                }
            }

            ResultSection {
                objectName: "upcomingSection"
                title: qsTr("Upcoming Events")
                rows: search.upcoming
                onOpened: index => search.openUpcoming(index)
            }

            ResultSection {
                objectName: "pastSection"
                title: qsTr("Past Events")
                rows: search.past
                rowOpacity: 0.6
                onOpened: index => search.openPast(index)
            }

            Label {
                objectName: "emptyResult"
                visible: text.length > 0
                text: search.emptyText
                color: Theme.secondaryText
                font.pixelSize: Theme.calloutSize
            }
        }
    }

    component SectionHeading: Label {
        font.pixelSize: Theme.footnoteSize
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        color: Theme.secondaryText
    }

    component ResultSection: ColumnLayout {
        id: section
        property string title
        property var rows: []
        property real rowOpacity: 1
        signal opened(int index)
        visible: rows.length > 0
        Layout.fillWidth: true
        spacing: 0

        SectionHeading { text: section.title; Layout.bottomMargin: 4 }

        Repeater {
            model: section.rows
            delegate: SearchResultRow {
                required property var modelData
                required property int index
                Layout.fillWidth: true
                row: modelData
                opacity: section.rowOpacity
                showsDivider: index < section.rows.length - 1
                onClicked: section.opened(index)
            }
        }
    }
}
