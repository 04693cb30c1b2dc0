import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Agenda

// Confirms the requested deletion of an occurrence: a repeating event offers this occurrence
// alone or all future ones. Closing it without a choice drops the request. Only an active
// attachment presents it.
Dialog {
    id: dialog
    objectName: "eventDeletionDialog"
    property AppModel model: AppModel
    property bool isActive: true
    readonly property alias logic: logic

    modal: true
    anchors.centerIn: parent
    width: Math.min(320, parent ? parent.width - 32 : 320)
    padding: 16
    closePolicy: Popup.CloseOnEscape

    EventDeletionModel {
        id: logic
        events: dialog.model ? dialog.model.events : null
        panel: dialog.model ? dialog.model.panel : null
        isActive: dialog.isActive
        // Qt 6.4's qmllint takes Qt.callLater for a property that may not be a function.
        onChanged: Qt.callLater(dialog.follow) // qmllint disable type
    }

    Component.onCompleted: follow()
    onClosed: {
        if (logic.presented)
            logic.dismiss()
    }

    function follow() {
        if (logic.presented)
            open()
        else
            close()
    }

    background: Rectangle {
        radius: 10
        color: Theme.background
        border.color: Theme.separator
    }

    header: Label {
        objectName: "deletionTitle"
        topPadding: 18
        leftPadding: 16
        rightPadding: 16
        text: logic.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: Theme.headlineSize
        font.weight: Font.DemiBold
        color: Theme.primaryText
    }

    contentItem: ColumnLayout {
        spacing: 8

        Label {
            objectName: "deletionMessage"
            Layout.fillWidth: true
            visible: text.length > 0
            text: logic.message
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.subheadlineSize
            color: Theme.secondaryText
        }

        Label {
            objectName: "deletionFailure"
            Layout.fillWidth: true
            visible: text.length > 0
            text: logic.failure
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.subheadlineSize
            color: Theme.red
        }

        // The content is made once, with the dialog: a hidden layout does not forget items
        // destroyed under it, so a choice button made for each request and destroyed when the
        // request ends left the layout a freed item to arrange at the next opening.
        Button {
            readonly property var choice: logic.choices.length > 0 ? logic.choices[0] : null
            objectName: "deletionChoice0"
            visible: choice !== null
            Layout.fillWidth: true
            text: choice ? choice.title : ""
            palette.buttonText: Theme.red
            Accessible.name: text
            onClicked: logic.choose(0)
        }

        Button {
            readonly property var choice: logic.choices.length > 1 ? logic.choices[1] : null
            objectName: "deletionChoice1"
            visible: choice !== null
            Layout.fillWidth: true
            text: choice ? choice.title : ""
            palette.buttonText: Theme.red
            Accessible.name: text
            onClicked: logic.choose(1)
        }

        Button {
            objectName: "deletionCancel"
            Layout.fillWidth: true
            text: qsTr("Cancel")
            Accessible.name: text
            onClicked: dialog.close()
        }
    }
}
