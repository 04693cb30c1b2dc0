import QtQuick
import QtQuick.Dialogs
import Daybrook.Model
import Daybrook.Editors

// The file dialog through which the user picks one calendar file to import. It is open
// while `isActive` and the model's `showsImporter` are both set; closing it either way
// clears the flag, and a chosen file is read and staged for the import page.
Item {
    id: importer
    objectName: "calendarImporter"

    property AppModel model: AppModel
    property bool isActive: true
    readonly property alias dialog: dialog
    readonly property bool presented: isActive && model.panel.showsImporter

    CalendarFileImport {
        id: fileImport
        events: importer.model ? importer.model.events : null
        panel: importer.model ? importer.model.panel : null
    }

    FileDialog {
        id: dialog
        objectName: "calendarFileDialog"
        title: qsTr("Import Calendar")
        fileMode: FileDialog.OpenFile
        nameFilters: fileImport.nameFilters
        currentFolder: fileImport.startFolder
        onAccepted: {
            fileImport.dialogClosed()
            fileImport.fileChosen(selectedFile)
        }
        onRejected: fileImport.dialogClosed()
    }

    onPresentedChanged: {
        if (presented && !dialog.visible)
            dialog.open()
        else if (!presented && dialog.visible)
            dialog.close()
    }
    Component.onCompleted: if (presented) dialog.open()
}
