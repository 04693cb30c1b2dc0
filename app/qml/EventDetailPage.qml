import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook

// One occurrence read-only: its title and calendar, days and time, repetition, weather,
// times in the other places, location and notes, with the changes that need no editor.
Item {
    id: page
    objectName: "EventDetailPage"

    property var model: AppModel
    property string occurrenceID
    readonly property alias detail: detail

    EventDetailModel {
        id: detail
        model: page.model
        occurrenceID: page.occurrenceID
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        Label {
            objectName: "missingText"
            visible: !detail.found
            x: 16
            y: 16
            width: scroller.availableWidth - 32
            text: detail.missingText
            wrapMode: Text.Wrap
        }

        ColumnLayout {
            visible: detail.found
            x: 16
            y: 16
            width: scroller.availableWidth - 32
            spacing: 16

            ColumnLayout {
                spacing: 6
                Layout.fillWidth: true
                TextEdit {
                    objectName: "detailTitle"
                    text: detail.title
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: Theme.primaryText
                    selectionColor: Theme.accent
                    font.pointSize: Theme.titleSize
                    font.bold: true
                    Layout.fillWidth: true
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                RowLayout {
                    visible: detail.hasCalendar
                    spacing: 6
                    Rectangle {
                        width: 9
                        height: 9
                        radius: 4.5
                        color: detail.calendarColor
                    }
                    Label {
                        text: detail.calendarName
                        textFormat: Text.PlainText
                        color: Theme.secondaryText
                        font.pointSize: Theme.subheadlineSize
                    }
                }
            }

            RowLayout {
                spacing: 8
                Layout.fillWidth: true
                ColumnLayout {
                    spacing: 4
                    Layout.alignment: Qt.AlignTop
                    Label {
                        objectName: "dateText"
                        text: detail.dateText
                        font.pointSize: Theme.calloutSize
                        font.weight: Font.Medium
                        font.features: { "tnum": 1 }
                    }
                    Label {
                        objectName: "timeText"
                        visible: detail.timeText.length > 0
                        text: detail.timeText
                        color: Theme.secondaryText
                        font.pointSize: Theme.calloutSize
                        font.features: { "tnum": 1 }
                    }
                    RowLayout {
                        visible: detail.repeatText.length > 0
                        spacing: 4
                        SymbolImage {
                            symbol: "repeat"
                            size: 12
                        }
                        Label {
                            objectName: "repeatText"
                            text: detail.repeatText
                            textFormat: Text.PlainText
                            color: Theme.secondaryText
                            font.pointSize: Theme.captionSize
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                    }
                    Loader {
                        readonly property var forecast: page.model.weather.forecasts[detail.firstDay]
                        active: forecast !== undefined
                        Layout.topMargin: 2
                        sourceComponent: WeatherBadge {
                            forecast: parent ? parent.forecast : undefined
                            size: 15
                        }
                    }
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
                RoundButton {
                    objectName: "flagButton"
                    visible: detail.showsFlag
                    flat: true
                    icon.source: "image://symbol/" + (detail.isFlagged ? "flag.fill" : "flag")
                    icon.color: detail.isFlagged ? Theme.orange : Theme.primaryText
                    Accessible.name: detail.isFlagged ? qsTr("Remove Flag") : qsTr("Flag")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Flag this day")
                    ToolTip.delay: 600
                    Layout.alignment: Qt.AlignTop
                    onClicked: detail.toggleFlag()
                }
            }

            ColumnLayout {
                objectName: "zoneTimes"
                visible: detail.zoneRows.length > 0
                spacing: 6
                Layout.fillWidth: true
                Label {
                    text: qsTr("Time Zones")
                    color: Theme.secondaryText
                    font.pointSize: Theme.subheadlineSize
                    font.weight: Font.DemiBold
                }
                Repeater {
                    model: detail.zoneRows
                    RowLayout {
                        required property var modelData
                        spacing: 8
                        Layout.fillWidth: true
                        Accessible.role: Accessible.StaticText
                        Accessible.name: [modelData.name, modelData.date, modelData.time]
                                         .filter(t => t.length > 0).join(", ")
                        Label {
                            text: modelData.name
                            textFormat: Text.PlainText
                            color: Theme.secondaryText
                            font.pointSize: Theme.calloutSize
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                            Layout.minimumWidth: 40
                        }
                        Label {
                            visible: modelData.date.length > 0
                            text: modelData.date
                            color: Theme.secondaryText
                            font.pointSize: Theme.calloutSize
                        }
                        Label {
                            text: modelData.time
                            font.pointSize: Theme.calloutSize
                            font.features: { "tnum": 1 }
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: Theme.calloutSize * 0.8
                        }
                    }
                }
            }

            RowLayout {
                visible: detail.location.length > 0
                spacing: 6
                Layout.fillWidth: true
                SymbolImage {
                    symbol: "mappin.and.ellipse"
                    size: 14
                    Layout.alignment: Qt.AlignTop
                }
                TextEdit {
                    objectName: "locationText"
                    text: detail.location
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: Theme.primaryText
                    selectionColor: Theme.accent
                    font.pointSize: Theme.calloutSize
                    Layout.fillWidth: true
                }
            }

            TextEdit {
                objectName: "notesText"
                visible: detail.notes.length > 0
                text: detail.notes
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: Theme.secondaryText
                selectionColor: Theme.accent
                font.pointSize: Theme.calloutSize
                Layout.fillWidth: true
            }

            ColumnLayout {
                visible: detail.isChangeable
                spacing: 6
                Label {
                    text: qsTr("Color")
                    color: Theme.secondaryText
                    font.pointSize: Theme.subheadlineSize
                    font.weight: Font.DemiBold
                }
                ColorPaletteRow {
                    objectName: "detailPalette"
                    swatches: detail.swatches
                    onChosen: function(choice) { detail.chooseColor(choice) }
                }
            }

            Label {
                objectName: "detailNote"
                visible: detail.noteText.length > 0
                text: detail.noteText
                color: Theme.secondaryText
                font.pointSize: Theme.captionSize
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            RowLayout {
                spacing: 10
                Layout.topMargin: 4
                Layout.alignment: Qt.AlignHCenter
                Button {
                    objectName: "duplicateButton"
                    text: qsTr("Duplicate")
                    icon.source: "image://symbol/plus.square.on.square"
                    onClicked: detail.duplicate()
                }
                Button {
                    objectName: "copyButton"
                    text: qsTr("Copy")
                    icon.source: "image://symbol/doc.on.doc"
                    onClicked: detail.copy()
                }
                Button {
                    objectName: "deleteButton"
                    visible: detail.isChangeable
                    text: qsTr("Delete")
                    icon.source: "image://symbol/trash"
                    icon.color: Theme.red
                    palette.buttonText: Theme.red
                    onClicked: detail.requestDelete()
                }
            }
        }
    }
}
