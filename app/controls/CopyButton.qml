import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls

// Puts its prepared text on the clipboard as plain text; its icon turns into a check mark for
// a moment to confirm the copy.
Item {
    id: root

    property string title: qsTr("Copy")
    property string text: ""
    property AppModel model: AppModel
    property alias font: button.font
    readonly property bool copied: feedback.copied
    signal clicked()

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight
    Accessible.ignored: true

    function copy() {
        feedback.copy(root.text)
    }

    CopyFeedback {
        id: feedback
        copyTexts: root.model ? root.model.copyTexts : null
    }

    Button {
        id: button
        objectName: "copyButton"
        anchors.fill: parent
        text: root.title
        enabled: root.enabled
        font.pixelSize: Theme.footnoteSize
        topPadding: 4
        bottomPadding: 4
        leftPadding: 10
        rightPadding: 10
        focusPolicy: Qt.TabFocus
        Accessible.name: root.title
        Accessible.description: root.copied ? qsTr("Copied") : ""
        onClicked: {
            root.copy()
            root.clicked()
        }

        contentItem: Row {
            spacing: 5

            SymbolImage {
                objectName: "copyIcon"
                anchors.verticalCenter: parent.verticalCenter
                symbol: root.copied ? "checkmark" : "doc.on.doc"
                size: 13
                color: button.enabled ? Theme.primaryText : Theme.tertiaryText
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                textFormat: Text.PlainText
                font: button.font
                color: button.enabled ? Theme.primaryText : Theme.tertiaryText
            }
        }
    }
}
