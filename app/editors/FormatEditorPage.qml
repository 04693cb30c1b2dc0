import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// "New Format" / "Edit Format": a date pattern of the user's own with symbol buttons that
// insert at the caret, the reason a pattern is refused, a live sample in every copy language
// that is on, Save (also Return in the field) and, for a stored pattern, its deletion.
Item {
    id: page
    objectName: "FormatEditorPage"

    property AppModel model: AppModel
    property string formatID: ""
    readonly property alias editor: editor
    readonly property alias field: field

    FormatEditorModel {
        id: editor
        copyTexts: page.model ? page.model.copyTexts : null
        days: page.model ? page.model.days : null
        places: page.model ? page.model.places : null
        panel: page.model ? page.model.panel : null
        formatID: page.formatID
    }

    Component.onCompleted: {
        if (editor.loadDraft())
            field.forceActiveFocus()
    }

    function insert(symbol) {
        const start = field.caretPlaced ? field.selectionStart : -1
        const end = field.caretPlaced ? field.selectionEnd : -1
        const caret = editor.insert(symbol, start, end)
        field.caretPlaced = true
        field.cursorPosition = caret
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: scroll.availableWidth - 32
            spacing: 16

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                Text {
                    text: qsTr("Pattern")
                    font.pixelSize: Theme.bodySize
                    color: Theme.primaryText
                }

                TextField {
                    id: field
                    objectName: "patternField"
                    // No selection is taken until the user puts the caret somewhere: the
                    // symbol buttons append until then.
                    property bool caretPlaced: false

                    Layout.fillWidth: true
                    text: editor.draft
                    onTextEdited: editor.draft = text
                    onPressed: caretPlaced = true
                    Keys.onPressed: (event) => {
                        caretPlaced = true
                        event.accepted = false
                    }
                    onAccepted: editor.save()
                    persistentSelection: true
                    placeholderText: "yyyy/MM/dd (EEE)"
                    placeholderTextColor: Theme.tertiaryText
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    font.family: "monospace"
                    font.pixelSize: Theme.bodySize
                    color: Theme.primaryText
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 9
                    bottomPadding: 9
                    Accessible.name: qsTr("Pattern")
                    background: Rectangle {
                        radius: 11
                        color: Theme.quaternaryFill
                        border.width: field.activeFocus ? 2 : 0
                        border.color: Theme.accent
                    }
                }

                Row {
                    objectName: "problemNote"
                    visible: editor.problemText.length > 0
                    spacing: 4

                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "exclamationmark.circle"
                        size: 12
                        color: Theme.orange
                    }

                    Text {
                        objectName: "problemText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: editor.problemText
                        font.pixelSize: Theme.captionSize
                        color: Theme.orange
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                Text {
                    text: qsTr("Insert a symbol")
                    font.pixelSize: Theme.bodySize
                    color: Theme.primaryText
                }

                GridLayout {
                    id: tokens
                    objectName: "symbolButtons"
                    Layout.fillWidth: true
                    columns: Math.max(1, Math.floor((column.width + 6) / (76 + 6)))
                    columnSpacing: 6
                    rowSpacing: 6

                    Repeater {
                        model: editor.tokens
                        delegate: AbstractButton {
                            id: token
                            required property var modelData
                            objectName: "symbol_" + modelData.symbol
                            Layout.fillWidth: true
                            Layout.preferredWidth: 76
                            // The field keeps its focus and selection while a symbol goes in.
                            focusPolicy: Qt.TabFocus
                            text: modelData.symbol
                            implicitHeight: implicitContentHeight + 10
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData.label + " " + modelData.symbol
                            onClicked: page.insert(modelData.symbol)

                            background: Rectangle {
                                radius: 8
                                color: token.down ? Theme.tertiaryFill : Theme.quaternaryFill
                                border.width: token.visualFocus ? 2 : 0
                                border.color: Theme.accent
                            }

                            contentItem: Column {
                                spacing: 1

                                Text {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    text: token.modelData.label
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: Math.round(Theme.captionSize * 0.7)
                                    font.pixelSize: Theme.captionSize
                                    color: Theme.secondaryText
                                }

                                Text {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    text: token.modelData.symbol
                                    font.family: "monospace"
                                    font.pixelSize: Theme.calloutSize
                                    font.weight: Font.Medium
                                    color: Theme.primaryText
                                }
                            }
                        }
                    }
                }

                Text {
                    Layout.fillWidth: true
                    text: qsTr("Letters are read as symbols. To write letters as they are, wrap them in single quotes, like 'at'.")
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondaryText
                }
            }

            ColumnLayout {
                objectName: "sampleBlock"
                Layout.fillWidth: true
                visible: editor.isValid
                spacing: 6

                RowLayout {
                    Layout.fillWidth: true

                    Text {
                        text: qsTr("Sample")
                        font.pixelSize: Theme.bodySize
                        color: Theme.primaryText
                    }

                    Item { Layout.fillWidth: true }

                    Text {
                        objectName: "formatKindLabel"
                        text: editor.kindText
                        font.pixelSize: Theme.captionSize
                        color: Theme.secondaryText
                    }
                }

                Repeater {
                    model: editor.samples
                    delegate: RowLayout {
                        id: sampleRow
                        required property var modelData
                        objectName: "sample_" + modelData.id
                        Layout.fillWidth: true
                        spacing: 8

                        Text {
                            Layout.alignment: Qt.AlignTop
                            text: sampleRow.modelData.name
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.captionSize
                            color: Theme.secondaryText
                        }

                        TextEdit {
                            objectName: "sampleText"
                            Layout.fillWidth: true
                            text: sampleRow.modelData.sample
                            textFormat: TextEdit.PlainText
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.Wrap
                            horizontalAlignment: TextEdit.AlignRight
                            font.pixelSize: Theme.calloutSize
                            color: Theme.primaryText
                            selectionColor: Theme.accent
                            Accessible.name: text
                        }
                    }
                }
            }

            Row {
                spacing: 8

                Button {
                    id: saveButton
                    objectName: "saveFormat"
                    text: qsTr("Save")
                    enabled: editor.canSave
                    highlighted: true
                    focusPolicy: Qt.TabFocus
                    palette.button: Theme.blue
                    palette.buttonText: Theme.textOnAccent
                    Accessible.name: text
                    onClicked: editor.save()
                }

                Button {
                    objectName: "deleteFormat"
                    visible: editor.isExisting
                    text: qsTr("Delete This Format")
                    icon.source: "image://symbol/trash"
                    icon.color: Theme.red
                    palette.buttonText: Theme.red
                    focusPolicy: Qt.TabFocus
                    Accessible.name: text
                    onClicked: confirmation.open()
                }
            }
        }
    }

    Dialog {
        id: confirmation
        objectName: "deleteConfirmation"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(300, page.width - 32)
        modal: true
        padding: 16
        closePolicy: Popup.CloseOnEscape

        background: Rectangle {
            radius: 10
            color: Theme.background
            border.color: Theme.separator
        }

        header: Label {
            topPadding: 18
            leftPadding: 16
            rightPadding: 16
            text: qsTr("Delete this format?")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.headlineSize
            font.weight: Font.DemiBold
            color: Theme.primaryText
        }

        contentItem: ColumnLayout {
            spacing: 8

            Button {
                objectName: "confirmDelete"
                Layout.fillWidth: true
                text: qsTr("Delete This Format")
                palette.buttonText: Theme.red
                Accessible.name: text
                onClicked: {
                    confirmation.close()
                    editor.remove()
                }
            }

            Button {
                objectName: "cancelDelete"
                Layout.fillWidth: true
                text: qsTr("Cancel")
                Accessible.name: text
                onClicked: confirmation.close()
            }
        }
    }
}
