import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// One of the application's calendars, or a new one: its name and colour, saved with Save or
// Return in the name field; an existing calendar can also be exported as an .ics file and
// deleted after a confirmation.
Item {
    id: page
    objectName: "CalendarEditorPage"

    property AppModel model: AppModel
    property string calendarID
    readonly property alias editor: editor
    readonly property alias exportDialog: exportDialog
    readonly property alias deleteDialog: deleteDialog
    readonly property alias replaceDialog: replaceDialog
    // Where the export dialog opens.
    property url exportFolder: editor.exportFolder

    CalendarEditorModel {
        id: editor
        events: page.model ? page.model.events : null
        panel: page.model ? page.model.panel : null
        calendarID: page.calendarID
    }

    function startExport() {
        // The folder first: choosing a folder clears the file name.
        exportDialog.currentFolder = page.exportFolder
        exportDialog.selectedFile = editor.exportFileUrl(page.exportFolder)
        exportDialog.open()
    }

    function exportChosen(chosen) {
        const file = editor.withExtension(chosen)
        if (editor.isTaken(file)) {
            replaceDialog.file = file
            replaceDialog.open()
        } else {
            editor.exportTo(file)
        }
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        Column {
            x: 16
            y: 16
            width: scroller.availableWidth - 32
            spacing: 16

            Column {
                width: parent.width
                spacing: 6

                SectionTitle { title: qsTr("Name") }
                TextField {
                    id: nameField
                    objectName: "nameField"
                    width: parent.width
                    text: editor.name
                    placeholderText: qsTr("Calendar")
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 9
                    bottomPadding: 9
                    focus: true
                    selectByMouse: true
                    Accessible.name: qsTr("Name")
                    background: Rectangle {
                        radius: 11
                        color: Qt.rgba(Theme.primaryText.r, Theme.primaryText.g,
                                       Theme.primaryText.b, 0.08 * 0.6)
                        border.width: nameField.activeFocus ? 1 : 0
                        border.color: Theme.accent
                    }
                    onTextEdited: editor.name = text
                    onAccepted: editor.save()
                }
            }

            Column {
                width: parent.width
                spacing: 6

                SectionTitle { title: qsTr("Color") }
                ColorPaletteRow {
                    objectName: "colorRow"
                    swatches: editor.swatches
                    onChosen: (choice) => editor.chooseColor(choice)
                }
                EditorNote {
                    text: qsTr("Events without their own color use this color.")
                }
            }

            Row {
                spacing: 8

                GlassButton {
                    objectName: "saveButton"
                    prominent: true
                    implicitHeight: 26
                    text: qsTr("Save")
                    enabled: editor.canSave
                    font.pixelSize: Theme.footnoteSize
                    Accessible.name: text
                    onClicked: editor.save()
                }
                Button {
                    objectName: "exportButton"
                    visible: editor.isExisting
                    enabled: editor.isHeld
                    text: qsTr("Export…")
                    icon.source: "image://symbol/square.and.arrow.up"
                    icon.color: enabled ? Theme.primaryText : Theme.tertiaryText
                    icon.width: 14
                    icon.height: 14
                    font.pixelSize: Theme.footnoteSize
                    Accessible.name: text
                    onClicked: page.startExport()
                }
                Button {
                    id: deleteButton
                    objectName: "deleteButton"
                    visible: editor.isExisting
                    enabled: editor.isHeld
                    text: qsTr("Delete")
                    display: AbstractButton.IconOnly
                    implicitWidth: implicitHeight + 10
                    icon.source: "image://symbol/trash"
                    icon.color: enabled ? Theme.red : Theme.tertiaryText
                    icon.width: 14
                    icon.height: 14
                    Accessible.name: text
                    HoverTip {
                        shown: deleteButton.hovered
                        text: deleteButton.text
                    }
                    onClicked: deleteDialog.open()
                }
            }

            ProblemNote {
                objectName: "exportProblem"
                visible: text.length > 0
                text: editor.exportProblem
            }

            Text {
                objectName: "exportNote"
                width: parent.width
                visible: text.length > 0
                text: editor.exportNote
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.footnoteSize
                color: Theme.secondaryText
            }
        }
    }

    FileDialog {
        id: exportDialog
        objectName: "exportDialog"
        title: qsTr("Export Calendar")
        fileMode: FileDialog.SaveFile
        // The dialog's own button would read "Open" here.
        acceptLabel: qsTr("Export")
        nameFilters: editor.nameFilters
        defaultSuffix: "ics"
        // The page asks itself, so that replacing a file is confirmed the same way with every
        // kind of dialog. (The option belongs to the platform's dialog helper, which qmllint 6.4
        // does not see on the dialog.)
        options: FileDialog.DontConfirmOverwrite // qmllint disable type
        onAccepted: page.exportChosen(selectedFile)
    }

    Dialog {
        id: deleteDialog
        objectName: "deleteDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(320, parent ? parent.width - 32 : 320)
        modal: true
        padding: 16
        closePolicy: Popup.CloseOnEscape
        title: qsTr("Delete this calendar?")

        contentItem: Column {
            spacing: 8

            Label {
                objectName: "deleteMessage"
                width: parent.width
                text: editor.deletionMessage
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.subheadlineSize
                color: Theme.secondaryText
            }
            Button {
                objectName: "confirmDelete"
                width: parent.width
                text: qsTr("Delete Calendar")
                palette.buttonText: Theme.red
                Accessible.name: text
                onClicked: {
                    deleteDialog.close()
                    editor.deleteCalendar()
                }
            }
            Button {
                objectName: "cancelDelete"
                width: parent.width
                text: qsTr("Cancel")
                Accessible.name: text
                onClicked: deleteDialog.close()
            }
        }
    }

    Dialog {
        id: replaceDialog
        objectName: "replaceDialog"
        property url file
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(340, parent ? parent.width - 32 : 340)
        modal: true
        padding: 16
        closePolicy: Popup.CloseOnEscape
        title: editor.replaceTitle(file)

        contentItem: Column {
            spacing: 8

            Label {
                width: parent.width
                text: qsTr("A file with this name already exists there. Replacing it writes over its contents.")
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.subheadlineSize
                color: Theme.secondaryText
            }
            Button {
                objectName: "confirmReplace"
                width: parent.width
                text: qsTr("Replace")
                palette.buttonText: Theme.red
                Accessible.name: text
                onClicked: {
                    replaceDialog.close()
                    editor.exportTo(replaceDialog.file)
                }
            }
            Button {
                objectName: "cancelReplace"
                width: parent.width
                text: qsTr("Cancel")
                Accessible.name: text
                onClicked: replaceDialog.close()
            }
        }
    }
}
