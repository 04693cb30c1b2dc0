import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// The scheduling field: a date, words, a shorthand or a whole message. It mirrors the model's
// input text, writing only on a difference so that text being composed through an input
// method is never cut. A checked message of several lines shows as its first line.
Rectangle {
    id: field
    objectName: "inputField"

    property AppModel model: AppModel
    property var helpers: null
    readonly property alias textField: input
    readonly property bool inputFocused: input.activeFocus
    readonly property bool showsMessageLine: helpers ? helpers.showsMessageLine : false
    signal focusGained()

    function focusInput() {
        if (showsMessageLine)
            return
        input.forceActiveFocus()
    }

    implicitHeight: Math.max(input.implicitHeight, 22) + 18
    radius: 11
    color: Qt.rgba(Theme.quaternaryFill.r, Theme.quaternaryFill.g, Theme.quaternaryFill.b,
                   Theme.quaternaryFill.a * 0.6)

    SymbolImage {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        symbol: "calendar.badge.clock"
    }

    Text {
        objectName: "messageLine"
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: clear.visible ? clear.left : parent.right
        anchors.rightMargin: clear.visible ? 8 : 10
        anchors.verticalCenter: parent.verticalCenter
        visible: field.showsMessageLine
        text: field.helpers ? field.helpers.messageFirstLine : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: Theme.bodySize
        color: Theme.primaryText
    }

    TextField {
        id: input
        objectName: "inputText"
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: clear.visible ? clear.left : parent.right
        anchors.rightMargin: clear.visible ? 8 : 10
        anchors.verticalCenter: parent.verticalCenter
        visible: !field.showsMessageLine
        placeholderText: qsTr("Date, words, +1w, or text to check")
        Accessible.name: qsTr("Go to Date")
        inputMethodHints: Qt.ImhNoPredictiveText
        background: Item {}
        leftPadding: 0
        rightPadding: 0
        topPadding: 0
        bottomPadding: 0
        font.pixelSize: Theme.bodySize
        color: Theme.primaryText
        placeholderTextColor: Theme.tertiaryText
        selectByMouse: true
        // A paste past it is cut here, before the model reads it; the panel says so.
        maximumLength: field.helpers ? field.helpers.fieldLengthLimit : 32767

        onTextChanged: {
            if (field.model.panel.inputText !== text)
                field.model.panel.inputText = text
            if (text === "")
                TypingHistory.forgetWhenEmpty(input)
        }
        onAccepted: field.model.panel.acceptFirstCandidate()
        onActiveFocusChanged: if (activeFocus) field.focusGained()
        Component.onCompleted: text = field.model.panel.inputText
    }

    Connections {
        target: field.model ? field.model.panel : null
        function onInputTextChanged() {
            if (input.text !== field.model.panel.inputText)
                input.text = field.model.panel.inputText
        }
    }

    AbstractButton {
        id: clear
        objectName: "clearInput"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        visible: field.helpers ? field.helpers.showsClearButton : false
        text: qsTr("Clear")
        implicitWidth: 18
        implicitHeight: 18
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: text
        HoverTip {
            shown: clear.hovered
            text: clear.text
        }
        onClicked: field.helpers.clearInput()
        contentItem: SymbolImage {
            symbol: "xmark.circle.fill"
            size: 16
            color: Theme.secondaryText
            opacity: clear.down ? 0.6 : 1
        }
    }
}
