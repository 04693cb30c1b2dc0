import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// Takes a chosen calendar file to its destination: while the file is read or imported the
// progress and Cancel; after an import the number of events it brought in; with a file staged
// its summary, the destination picker and Import; with nothing staged the way to choose a file.
Item {
    id: page
    objectName: "ImportPage"

    property AppModel model: AppModel
    readonly property alias logic: logic

    ImportPageModel {
        id: logic
        events: page.model ? page.model.events : null
        days: page.model ? page.model.days : null
        texts: page.model ? page.model.texts : null
        panel: page.model ? page.model.panel : null
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        Column {
            x: 16
            y: 16
            width: scroller.availableWidth - 32

            Column {
                id: working
                objectName: "workingState"
                visible: logic.state === "reading" || logic.state === "importing"
                width: parent.width
                spacing: 12

                Text {
                    objectName: "workText"
                    width: parent.width
                    text: logic.workText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.calloutSize
                    color: Theme.primaryText
                }
                ProgressBar {
                    objectName: "importProgress"
                    width: Math.min(parent.width, 320)
                    from: 0
                    to: 1
                    value: logic.progress
                    Accessible.name: logic.workText
                }
                Button {
                    objectName: "stopButton"
                    text: qsTr("Cancel")
                    font.pixelSize: Theme.footnoteSize
                    Accessible.name: text
                    onClicked: logic.stopWork()
                }
            }

            Column {
                id: imported
                objectName: "importedState"
                visible: logic.state === "imported"
                width: parent.width
                spacing: 16

                Row {
                    spacing: 6
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "checkmark.circle.fill"
                        size: Theme.bodySize + 3
                        color: Theme.green
                    }
                    Text {
                        objectName: "resultText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: logic.resultText
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.bodySize
                        color: Theme.primaryText
                    }
                }
                GlassButton {
                    objectName: "doneButton"
                    prominent: true
                    implicitHeight: 26
                    text: qsTr("Done")
                    font.pixelSize: Theme.footnoteSize
                    Accessible.name: text
                    onClicked: logic.done()
                }
            }

            Column {
                id: staged
                objectName: "stagedState"
                visible: logic.state === "staged"
                width: parent.width
                spacing: 16

                Column {
                    width: parent.width
                    spacing: 4

                    Text {
                        objectName: "importTitle"
                        width: parent.width
                        text: logic.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.headlineSize
                        font.weight: Font.DemiBold
                        color: Theme.primaryText
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        objectName: "countText"
                        text: logic.countText
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.calloutSize
                        color: Theme.primaryText
                    }
                    Text {
                        objectName: "spanText"
                        visible: text.length > 0
                        text: logic.spanText
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.calloutSize
                        color: Theme.secondaryText
                    }
                    Text {
                        objectName: "repeatText"
                        visible: text.length > 0
                        text: logic.repeatText
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.captionSize
                        color: Theme.secondaryText
                    }
                    ProblemNote {
                        objectName: "unsupportedNote"
                        visible: text.length > 0
                        text: logic.unsupportedText
                    }
                    Text {
                        objectName: "notUtf8Text"
                        visible: text.length > 0
                        width: parent.width
                        text: logic.notUtf8Text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.captionSize
                        color: Theme.secondaryText
                    }
                }

                Column {
                    width: parent.width
                    spacing: 6

                    SectionTitle { title: qsTr("Import to") }
                    ComboBox {
                        id: destinationPicker
                        objectName: "destinationPicker"
                        width: Math.min(parent.width, 320)
                        model: logic.destinationTitles
                        currentIndex: logic.destinationIndex
                        Accessible.name: qsTr("Import to")
                        onActivated: (index) => {
                            logic.destinationIndex = index
                            currentIndex = Qt.binding(() => logic.destinationIndex)
                        }
                    }
                    Text {
                        objectName: "destinationNote"
                        width: parent.width
                        text: logic.destinationNote
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.captionSize
                        color: Theme.secondaryText
                    }
                }

                ProblemNote {
                    objectName: "importError"
                    visible: text.length > 0
                    text: logic.errorText
                }

                Row {
                    spacing: 8
                    GlassButton {
                        objectName: "importButton"
                        prominent: true
                        implicitHeight: 26
                        text: qsTr("Import")
                        enabled: logic.canImport
                        font.pixelSize: Theme.footnoteSize
                        Accessible.name: text
                        onClicked: logic.importEvents()
                    }
                    Button {
                        objectName: "cancelButton"
                        text: qsTr("Cancel")
                        font.pixelSize: Theme.footnoteSize
                        Accessible.name: text
                        onClicked: logic.cancel()
                    }
                }
            }

            Column {
                id: empty
                objectName: "emptyState"
                visible: logic.state === "empty"
                width: parent.width
                spacing: 16

                EditorNote {
                    text: qsTr("Choose an iCalendar (.ics) file exported from another calendar program.")
                }
                Button {
                    objectName: "chooseFileButton"
                    text: qsTr("Choose File…")
                    font.pixelSize: Theme.footnoteSize
                    Accessible.name: text
                    onClicked: logic.chooseFile()
                }
            }
        }
    }
}
