import QtQuick
import QtQuick.Controls
import Daybrook.Controls

// Asked before every flag is removed: "Remove All" confirms, Cancel keeps them.
Dialog {
    id: confirmation
    objectName: "removeAllFlagsDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    title: qsTr("Remove all flags?")
    padding: 16

    signal confirmed()

    // The buttons' roles belong to the platform's dialog helper, which qmllint 6.4 does
    // not see on the box.
    footer: DialogButtonBox {
        Button {
            objectName: "cancelRemoveAll"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
        }
        Button {
            objectName: "confirmRemoveAll"
            text: qsTr("Remove All")
            palette.buttonText: Theme.red
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole // qmllint disable type
            onClicked: {
                confirmation.confirmed()
                confirmation.close()
            }
        }
    }
}
