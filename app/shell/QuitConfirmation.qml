import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Controls
import Daybrook.Shell

// Asked before the program quits while an event is being written and not yet saved: quitting
// drops it, keeping it leaves everything as it was.
Dialog {
    id: dialog
    objectName: "quitConfirmation"

    signal quitConfirmed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(320, parent ? parent.width - 32 : 320)
    modal: true
    padding: 16
    closePolicy: Popup.CloseOnEscape
    onOpened: keepEditing.forceActiveFocus()

    background: Rectangle {
        radius: 10
        color: Theme.background
        border.color: Theme.separator
    }

    header: Label {
        objectName: "quitTitle"
        topPadding: 18
        leftPadding: 16
        rightPadding: 16
        text: qsTr("Quit without saving the event?")
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: Theme.headlineSize
        font.weight: Font.DemiBold
        color: Theme.primaryText
    }

    // Made at once, not deferred: the dialog gives its Keep Editing button the focus.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 8

        Label {
            Layout.fillWidth: true
            text: qsTr("The event you are writing has not been saved.")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.subheadlineSize
            color: Theme.secondaryText
        }

        Button {
            objectName: "quitWithoutSaving"
            Layout.fillWidth: true
            text: qsTr("Quit Without Saving")
            palette.buttonText: Theme.red
            Accessible.name: text
            onClicked: {
                dialog.close()
                dialog.quitConfirmed()
            }
        }

        Button {
            id: keepEditing
            objectName: "keepEditing"
            Layout.fillWidth: true
            text: qsTr("Keep Editing")
            Accessible.name: text
            onClicked: dialog.close()
        }
    }
}
