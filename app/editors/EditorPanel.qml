import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// Takes the scheduling column's place while an editor page is open: a header with the page's
// title and its buttons, a divider, and the one page view the open page names. Every opening
// of a page starts its view afresh. Return in a one-line field of the event editor saves while
// Save is enabled; a multi-line field keeps its Return.
FocusScope {
    id: panel
    objectName: "editorPanel"

    property AppModel model: AppModel
    property real topInset: 12
    // Whether the panel is complete: its first page waits for it.
    property bool isMade: false
    readonly property alias pageItem: pageLoader.item
    readonly property alias pageTitle: panelModel.pageTitle
    readonly property alias saveTitle: panelModel.saveTitle
    // The event editor page says whether its draft can be saved; pages without the say leave
    // Save enabled.
    readonly property bool canSaveEvent: eventPage ? eventPage.canSave : true
    readonly property EventEditorPage eventPage: pageLoader.item as EventEditorPage

    EditorPanelModel {
        id: panelModel
        panel: panel.model ? panel.model.panel : null
        // The first page is loaded once the panel is complete, not also while its bindings
        // are first set: that would make it twice.
        onOpenedChanged: {
            if (panel.isMade)
                panel.loadPage()
        }
    }

    // Save goes to the event page the panel holds; it alone saves.
    function save() {
        if (panel.eventPage)
            panel.eventPage.save()
    }

    function cancel() {
        panelModel.cancel()
    }

    function loadPage() {
        pageLoader.source = ""
        if (panelModel.pageView === "")
            return
        const properties = Object.assign({ model: panel.model }, panelModel.pageArguments)
        pageLoader.setSource(Qt.resolvedUrl(panelModel.pageView + ".qml"), properties)
    }

    Component.onCompleted: {
        isMade = true
        loadPage()
    }

    Keys.onReturnPressed: (event) => panel.returnPressed(event)
    Keys.onEnterPressed: (event) => panel.returnPressed(event)

    function returnPressed(event) {
        if (panelModel.isEventEditor && panel.canSaveEvent)
            panel.save()
        else
            event.accepted = false
    }

    Item {
        id: header
        objectName: "editorHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: panel.topInset + 30 + 10

        Item {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: panel.topInset
            anchors.bottomMargin: 10

            Text {
                id: title
                objectName: "pageTitle"
                anchors.centerIn: parent
                width: Math.max(0, parent.width - 2 * Math.max(leading.width, trailing.width) - 16)
                horizontalAlignment: Text.AlignHCenter
                text: panelModel.pageTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: Theme.headlineSize
                font.weight: Font.DemiBold
                color: Theme.primaryText
                Accessible.role: Accessible.Heading
            }

            Row {
                id: leading
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                GlassButton {
                    objectName: "cancelButton"
                    visible: panelModel.isEventEditor
                    enabled: !(panel.eventPage && panel.eventPage.editor.isSaving)
                    text: qsTr("Cancel")
                    symbol: "xmark"
                    help: qsTr("Close without saving")
                    onClicked: panel.cancel()
                }

                AbstractButton {
                    id: back
                    objectName: "backButton"
                    visible: !panelModel.isEventEditor
                    text: qsTr("Back")
                    focusPolicy: Qt.TabFocus
                    implicitWidth: implicitContentWidth + 8
                    implicitHeight: 30
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    onClicked: panel.cancel()

                    contentItem: Row {
                        spacing: 2
                        opacity: back.down ? 0.6 : 1

                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "chevron.left"
                            size: 16
                            color: Theme.accent
                        }

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: back.text
                            font.pixelSize: Theme.bodySize
                            font.underline: back.visualFocus
                            color: Theme.accent
                        }
                    }
                }
            }

            Row {
                id: trailing
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                GlassButton {
                    id: saveButton
                    objectName: "saveButton"
                    visible: panelModel.isEventEditor
                    enabled: panel.canSaveEvent
                    prominent: true
                    text: panelModel.saveTitle
                    symbol: "checkmark"
                    help: panelModel.saveTitle
                    onClicked: panel.save()
                }

                Loader {
                    active: panelModel.occurrenceID !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: EventHeaderActions {
                        model: panel.model
                        occurrenceID: panelModel.occurrenceID
                    }
                }
            }
        }
    }

    Rectangle {
        id: divider
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        color: Theme.separator
    }

    Loader {
        id: pageLoader
        objectName: "editorPage"
        anchors.top: divider.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        focus: true
    }
}
