import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook

// Confirms the requested deletion of an occurrence: a repeating event offers this occurrence
// alone or all future ones. Closing it without a choice drops the request. Only an active
// attachment presents it.
Dialog {
    id: dialog
    objectName: "eventDeletionDialog"
    property var model: AppModel
    property bool isActive: true
    readonly property alias logic: logic

    modal: true
    anchors.centerIn: parent
    width: Math.min(320, parent ? parent.width - 32 : 320)
    padding: 16
    closePolicy: Popup.CloseOnEscape

    EventDeletionModel {
        id: logic
        model: dialog.model
        isActive: dialog.isActive
        onChanged: Qt.callLater(dialog.follow)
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

        Repeater {
            model: logic.choices
            delegate: Button {
                required property var modelData
                required property int index
                objectName: "deletionChoice" + index
                Layout.fillWidth: true
                text: modelData.title
                palette.buttonText: Theme.red
                Accessible.name: text
                onClicked: logic.choose(index)
            }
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
