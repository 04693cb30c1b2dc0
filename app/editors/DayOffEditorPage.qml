import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// Adds a day off over the calendar's selection, or renames or deletes one. A new day off
// follows the selection while the page is open; an existing one keeps its days.
Item {
    id: page
    objectName: "DayOffEditorPage"

    property AppModel model: AppModel
    property string entryID
    readonly property alias editor: editor

    DayOffEditorModel {
        id: editor
        days: page.model ? page.model.days : null
        daysOff: page.model ? page.model.daysOff : null
        texts: page.model ? page.model.texts : null
        navigation: page.model ? page.model.navigation : null
        selection: page.model ? page.model.selection : null
        panel: page.model ? page.model.panel : null
        entryID: page.entryID
    }

    Component.onCompleted: {
        editor.begin()
        if (editor.focusesName)
            nameField.forceActiveFocus()
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: scroller.availableWidth - 32
            x: 16
            spacing: 16

            Item { implicitHeight: 0 }

            ColumnLayout {
                spacing: 6
                Layout.fillWidth: true

                Text {
                    text: qsTr("Name (optional)")
                    font.pixelSize: Theme.bodySize
                    color: Theme.primaryText
                }

                TextField {
                    id: nameField
                    objectName: "nameField"
                    Layout.fillWidth: true
                    text: editor.draft
                    placeholderText: qsTr("Day Off")
                    Accessible.name: qsTr("Name")
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 9
                    bottomPadding: 9
                    background: Rectangle {
                        radius: 11
                        color: Theme.quaternaryFill
                        border.width: nameField.activeFocus ? 1 : 0
                        border.color: Theme.accent
                    }
                    onTextEdited: editor.draft = text
                    onAccepted: editor.save()
                }
            }

            ColumnLayout {
                spacing: 6
                Layout.fillWidth: true

                Text {
                    text: qsTr("Day or range")
                    font.pixelSize: Theme.bodySize
                    color: Theme.primaryText
                }

                Rectangle {
                    objectName: "daysBox"
                    Layout.fillWidth: true
                    implicitHeight: daysColumn.implicitHeight + 16
                    radius: 8
                    color: Theme.quaternaryFill
                    Accessible.role: Accessible.StaticText
                    Accessible.name: editor.rangeText + ", " + editor.countText

                    ColumnLayout {
                        id: daysColumn
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        anchors.topMargin: 8
                        anchors.bottomMargin: 8
                        spacing: 2

                        Text {
                            objectName: "rangeText"
                            text: editor.rangeText
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Math.round(Theme.calloutSize * 0.7)
                            font.pixelSize: Theme.calloutSize
                            font.weight: Font.Medium
                            color: Theme.primaryText
                            Layout.fillWidth: true
                            Accessible.ignored: true
                        }
                        Text {
                            objectName: "countText"
                            text: editor.countText
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.captionSize
                            color: Theme.secondaryText
                            Accessible.ignored: true
                        }
                    }
                }

                ProblemNote {
                    objectName: "spanWarning"
                    visible: editor.daysNoteIsWarning
                    text: editor.daysNote
                    Layout.fillWidth: true
                }

                Text {
                    objectName: "daysNote"
                    visible: !editor.daysNoteIsWarning
                    text: editor.daysNote
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondaryText
                    Layout.fillWidth: true
                }
            }

            Text {
                text: qsTr("Days off show on the calendar like holidays and are left out when counting weekdays.")
                wrapMode: Text.Wrap
                font.pixelSize: Theme.captionSize
                color: Theme.secondaryText
                Layout.fillWidth: true
            }

            RowLayout {
                spacing: 8

                GlassButton {
                    objectName: "saveButton"
                    text: qsTr("Save")
                    prominent: true
                    enabled: editor.canSave
                    onClicked: editor.save()
                }

                GlassButton {
                    objectName: "deleteButton"
                    visible: editor.hasEntry
                    text: qsTr("Delete This Day Off")
                    leftPadding: 12
                    rightPadding: 12
                    contentItem: Row {
                        spacing: 6
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "trash"
                            size: 14
                            color: Theme.red
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Delete This Day Off")
                            font.pixelSize: Theme.bodySize
                            font.weight: Font.DemiBold
                            color: Theme.red
                        }
                    }
                    onClicked: confirmation.open()
                }
            }

            Item { implicitHeight: 0 }
        }
    }

    Dialog {
        id: confirmation
        objectName: "deleteConfirmation"
        modal: true
        anchors.centerIn: parent
        width: Math.min(300, page.width - 32)
        padding: 16
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        background: Rectangle {
            radius: 10
            color: Theme.background
            border.color: Theme.separator
        }

        header: Label {
            topPadding: 18
            leftPadding: 16
            rightPadding: 16
            text: qsTr("Delete this day off?")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.headlineSize
            font.weight: Font.DemiBold
            color: Theme.primaryText
        }

        contentItem: ColumnLayout {
            spacing: 8

            Button {
                objectName: "confirmDelete"
                Layout.fillWidth: true
                text: qsTr("Delete This Day Off")
                palette.buttonText: Theme.red
                Accessible.name: text
                onClicked: {
                    confirmation.close()
                    editor.remove()
                }
            }

            Button {
                objectName: "cancelDelete"
                Layout.fillWidth: true
                text: qsTr("Cancel")
                Accessible.name: text
                onClicked: confirmation.close()
            }
        }
    }
}
