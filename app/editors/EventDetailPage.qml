import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// One occurrence read-only: its title and calendar, days and time, repetition, weather,
// times in the other places, location and notes, with the changes that need no editor.
Item {
    id: page
    objectName: "EventDetailPage"

    property AppModel model: AppModel
    property string occurrenceID
    readonly property alias detail: detail

    EventDetailModel {
        id: detail
        events: page.model ? page.model.events : null
        days: page.model ? page.model.days : null
        texts: page.model ? page.model.texts : null
        selection: page.model ? page.model.selection : null
        places: page.model ? page.model.places : null
        preferences: page.model ? page.model.preferences : null
        panel: page.model ? page.model.panel : null
        copyTexts: page.model ? page.model.copyTexts : null
        occurrenceID: page.occurrenceID
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        Pane {
            width: scroller.availableWidth
            padding: 16
            background: null

        Label {
            objectName: "missingText"
            visible: !detail.found
            width: parent.width
            text: detail.missingText
            wrapMode: Text.Wrap
        }

        ColumnLayout {
            visible: detail.found
            width: parent.width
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
                    font.pixelSize: Theme.titleSize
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
                        font.pixelSize: Theme.subheadlineSize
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
                        font.pixelSize: Theme.calloutSize
                        font.weight: Font.Medium
                    }
                    Label {
                        objectName: "timeText"
                        visible: detail.timeText.length > 0
                        text: detail.timeText
                        color: Theme.secondaryText
                        font.pixelSize: Theme.calloutSize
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
                            font.pixelSize: Theme.captionSize
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                    }
                    Loader {
                        readonly property var forecast: page.model.weather.forecasts[detail.firstDay]
                        active: forecast !== undefined
                        Layout.topMargin: 2
                        // The badge's parent is this loader, which holds the day's forecast;
                        // Qt 6.4's qmllint knows only that it is an item.
                        sourceComponent: WeatherBadge {
                            forecast: parent ? parent.forecast : undefined // qmllint disable type
                            size: 15
                        }
                    }
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
                RoundButton {
                    id: flagButton
                    objectName: "flagButton"
                    visible: detail.showsFlag
                    flat: true
                    icon.source: "image://symbol/" + (detail.isFlagged ? "flag.fill" : "flag")
                    icon.color: detail.isFlagged ? Theme.orange : Theme.primaryText
                    Accessible.name: detail.isFlagged ? qsTr("Remove Flag") : qsTr("Flag")
                    HoverTip {
                        shown: flagButton.hovered
                        text: qsTr("Flag this day")
                    }
                    Layout.alignment: Qt.AlignTop
                    onClicked: detail.toggleFlag()
                }
            }

            ColumnLayout {
                objectName: "zoneTimes"
                visible: detail.zoneRows.length > 0
                spacing: 6
                Layout.fillWidth: true
                SectionTitle { title: qsTr("Time Zones") }
                Repeater {
                    model: detail.zoneRows
                    RowLayout {
                        id: zoneRow
                        required property var modelData
                        spacing: 8
                        Layout.fillWidth: true
                        Accessible.role: Accessible.StaticText
                        Accessible.name: [modelData.name, modelData.date, modelData.time]
                                         .filter(t => t.length > 0).join(", ")
                        Label {
                            text: zoneRow.modelData.name
                            textFormat: Text.PlainText
                            color: Theme.secondaryText
                            font.pixelSize: Theme.calloutSize
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                            Layout.minimumWidth: 40
                        }
                        Label {
                            visible: zoneRow.modelData.date.length > 0
                            text: zoneRow.modelData.date
                            color: Theme.secondaryText
                            font.pixelSize: Theme.calloutSize
                        }
                        Label {
                            text: zoneRow.modelData.time
                            font.pixelSize: Theme.calloutSize
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Theme.calloutSize * 0.8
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
                    font.pixelSize: Theme.calloutSize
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
                font.pixelSize: Theme.calloutSize
                Layout.fillWidth: true
            }

            ColumnLayout {
                visible: detail.isChangeable
                spacing: 6
                SectionTitle { title: qsTr("Color") }
                ColorPaletteRow {
                    objectName: "detailPalette"
                    swatches: detail.swatches
                    onChosen: function(choice) { detail.chooseColor(choice) }
                }
            }

            EditorNote {
                objectName: "detailNote"
                visible: detail.noteText.length > 0
                text: detail.noteText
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
                    icon.color: Theme.primaryText
                    onClicked: detail.duplicate()
                }
                Button {
                    objectName: "copyButton"
                    text: qsTr("Copy")
                    icon.source: "image://symbol/doc.on.doc"
                    icon.color: Theme.primaryText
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
}
