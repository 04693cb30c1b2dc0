import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// The candidate days: every flagged day with its distance from today, going to it, removing
// its flag, copying them all, and removing them all after a confirmation.
Column {
    id: section
    objectName: "flagSection"

    property AppModel model: AppModel
    readonly property alias flags: flags
    // The question before removing every flag, once asked.
    property var confirmation: null

    spacing: 6

    FlagSectionModel {
        id: flags
        days: section.model ? section.model.days : null
        texts: section.model ? section.model.texts : null
        copyTexts: section.model ? section.model.copyTexts : null
        navigation: section.model ? section.model.navigation : null
        selection: section.model ? section.model.selection : null
    }

    Row {
        spacing: 8

        SectionTitle {
            anchors.verticalCenter: parent.verticalCenter
            title: qsTr("Candidate Days")
        }

        Text {
            objectName: "flagCount"
            anchors.verticalCenter: parent.verticalCenter
            visible: flags.count > 0
            text: flags.countText
            textFormat: Text.PlainText
            font.pixelSize: Theme.subheadlineSize
            color: Theme.tertiaryText
        }
    }

    Text {
        objectName: "flagsExplanation"
        width: section.width
        visible: flags.count === 0
        text: qsTr("Flag the days you are considering. They are listed here and can be copied together.")
        wrapMode: Text.Wrap
        font.pixelSize: Theme.captionSize
        color: Theme.secondaryText
    }

    Repeater {
        model: flags

        delegate: Item {
            id: row
            objectName: "flagRow" + index

            required property int index
            required property string dateText
            required property string relativeText
            required property bool isPast

            width: section.width
            implicitHeight: Math.max(dayButton.implicitHeight, remove.implicitHeight) + 6

            AbstractButton {
                id: dayButton
                objectName: "flagDay"
                anchors.left: parent.left
                anchors.right: remove.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                opacity: row.isPast ? 0.5 : 1
                focusPolicy: Qt.TabFocus
                implicitHeight: dayRow.implicitHeight
                Accessible.role: Accessible.Button
                Accessible.name: row.dateText + ", " + row.relativeText
                onClicked: flags.select(row.index)

                // Made at once, not deferred: its parts name one another to lay out.
                contentItem: Item { // qmllint disable deferred-property-id
                    implicitHeight: Math.max(date.implicitHeight, distance.implicitHeight)

                    Row {
                        id: dayRow
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6

                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "flag.fill"
                            size: Theme.captionSize
                            color: Theme.orange
                        }

                        Text {
                            id: date
                            text: row.dateText
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.calloutSize
                            font.underline: dayButton.visualFocus
                            color: Theme.primaryText
                        }
                    }

                    Text {
                        id: distance
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.relativeText
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.calloutSize
                        color: Theme.secondaryText
                    }
                }
            }

            AbstractButton {
                id: remove
                objectName: "removeFlag"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Remove Flag")
                implicitWidth: 18
                implicitHeight: 18
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.Button
                Accessible.name: text
                HoverTip {
                    shown: remove.hovered
                    text: remove.text
                }
                onClicked: flags.removeFlag(row.index)
                contentItem: SymbolImage {
                    symbol: "xmark"
                    size: Theme.captionSize
                    color: Theme.tertiaryText
                    opacity: remove.down ? 0.6 : 1
                }
            }
        }
    }

    Row {
        visible: flags.count > 0
        topPadding: 4
        spacing: 8

        CopyButton {
            objectName: "copyAllFlags"
            model: section.model
            title: qsTr("Copy All")
            text: flags.copyText
        }

        Button {
            objectName: "removeAllFlags"
            text: qsTr("Remove All")
            icon.source: "image://symbol/flag.slash"
            icon.width: 13
            icon.height: 13
            icon.color: Theme.red
            palette.buttonText: Theme.red
            font.pixelSize: Theme.footnoteSize
            topPadding: 4
            bottomPadding: 4
            focusPolicy: Qt.TabFocus
            Accessible.name: text
            onClicked: section.askToRemoveAll()
        }
    }

    // Made the first time it is asked, named by its file: a start does not load the dialogs'
    // types for a question most sessions never see.
    function askToRemoveAll() {
        if (!confirmation) {
            confirmation = Qt.createComponent(Qt.resolvedUrl("FlagRemovalQuestion.qml"))
                .createObject(section)
            confirmation.confirmed.connect(() => flags.removeAll())
        }
        confirmation.open()
    }
}
