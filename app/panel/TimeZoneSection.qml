import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// One moment of the focused day in every place: the clock in the base place, a row per place,
// the notes of a skipped or repeated time, and the moment copied for all places at once.
Column {
    id: section
    objectName: "TimeZoneSection"

    // Whether "What gets copied" is open; closed whenever the section is made anew.
    property alias showsCopyPreview: preview.expanded
    readonly property alias texts: texts
    readonly property alias rows: rowList

    spacing: 10

    ZoneSectionModel {
        id: texts
        places: AppModel.places
        days: AppModel.days
        texts: AppModel.texts
        navigation: AppModel.navigation
        copyTexts: AppModel.copyTexts
    }
    ZoneRowList {
        id: rowList
        places: AppModel.places
        texts: AppModel.texts
    }

    Item {
        width: section.width
        height: Math.max(title.implicitHeight, nowButton.implicitHeight)

        SectionTitle {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            title: qsTr("Time Zones")
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            AbstractButton {
                id: nowButton
                objectName: "now"
                anchors.verticalCenter: parent.verticalCenter
                padding: 0
                hoverEnabled: true
                text: qsTr("Now")
                Accessible.name: text
                HoverTip {
                    shown: nowButton.hovered
                    text: qsTr("Set the slider to the current time")
                }
                contentItem: Text {
                    text: nowButton.text
                    font.pixelSize: Theme.subheadlineSize
                    color: Theme.accent
                    opacity: nowButton.down ? 0.6 : 1
                }
                background: null
                onClicked: AppModel.places.resetZoneClock()
            }
            EditLink {
                objectName: "editPlaces"
                anchors.verticalCenter: parent.verticalCenter
                page: "zones"
            }
        }
    }

    TimeControl {
        width: section.width
        section: texts
    }

    Text {
        objectName: "interpretationNote"
        width: section.width
        visible: texts.showsInterpretationNote
        text: texts.interpretationNote
        wrapMode: Text.Wrap
        font.pixelSize: Theme.captionSize
        color: Theme.secondaryText
    }

    MissingTimeNote {
        objectName: "missingNote"
        width: section.width
        visible: texts.clockState === "missing"
        explanation: texts.missingExplanation
    }

    RepeatedTimePicker {
        objectName: "repeatedPicker"
        width: section.width
        visible: texts.clockState === "repeated"
        firstText: texts.firstChoiceText
        secondText: texts.secondChoiceText
    }

    ZoneRows {
        objectName: "zoneRows"
        width: section.width
        visible: texts.clockState !== "missing"
        model: rowList
    }

    Button {
        objectName: "addPlace"
        visible: texts.showsAddPlace
        text: qsTr("Add Place…")
        icon.source: "image://symbol/plus"
        icon.width: 12
        icon.height: 12
        font.pixelSize: Theme.subheadlineSize
        onClicked: AppModel.panel.openEditorPage("zoneSearch", "", false)
    }

    Column {
        objectName: "copyBlock"
        width: section.width
        visible: texts.showsCopyBlock
        spacing: 6

        Item {
            width: parent.width
            height: Math.max(formatPicker.implicitHeight, copyButton.implicitHeight)

            ComboBox {
                id: formatPicker
                objectName: "formatPicker"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - copyButton.width - 8)
                model: texts.formats
                textRole: "title"
                valueRole: "id"
                currentIndex: texts.formatIndex
                implicitContentWidthPolicy: ComboBox.WidestText
                font.pixelSize: Theme.subheadlineSize
                Accessible.name: qsTr("Format")
                onActivated: (index) => {
                    texts.chooseFormat(index)
                    currentIndex = Qt.binding(() => texts.formatIndex)
                }
            }
            CopyButton {
                id: copyButton
                objectName: "copyAll"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                title: qsTr("Copy")
                text: texts.copyText
                enabled: texts.copyText !== ""
            }
        }

        DisclosureGroup {
            id: preview
            objectName: "copyPreview"
            width: parent.width
            visible: texts.copyText !== ""
            title: qsTr("What gets copied")

            Rectangle {
                width: preview.width
                height: previewText.implicitHeight + 16
                radius: 8
                color: Qt.rgba(Theme.quaternaryFill.r, Theme.quaternaryFill.g,
                               Theme.quaternaryFill.b, Theme.quaternaryFill.a * 0.5 + 0.04)

                TextEdit {
                    id: previewText
                    objectName: "previewText"
                    x: 8
                    y: 8
                    width: parent.width - 16
                    text: texts.copyText
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    selectByKeyboard: true
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: Theme.captionSize
                    color: Theme.primaryText
                    selectionColor: Theme.selectionFill
                    selectedTextColor: Theme.primaryText
                }
            }
        }
    }
}
