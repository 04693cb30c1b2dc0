import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// The event editor page: a new event, an edited occurrence or copies onto chosen days. The
// editor panel hosts it, reads canSave and calls save() on Save.
Item {
    id: page
    objectName: "EventEditorPage"

    property AppModel model: AppModel
    property var target
    readonly property bool canSave: editor.canSave
    readonly property alias editor: editor

    EventEditorModel {
        id: editor
        events: page.model ? page.model.events : null
        days: page.model ? page.model.days : null
        texts: page.model ? page.model.texts : null
        panel: page.model ? page.model.panel : null
        navigation: page.model ? page.model.navigation : null
        preferences: page.model ? page.model.preferences : null
        selection: page.model ? page.model.selection : null
    }

    Component.onCompleted: editor.prepare()

    // A number or time still being typed counts, however the save was started.
    function save() {
        PendingTyping.finish(page)
        if (!editor.canSave)
            return
        // A save that waits takes the editor's controls away, and the focus with them; it
        // comes back where it was when the editor stays open.
        const focused = page.Window.activeFocusItem
        editor.requestSave()
        // A question the save asks (the span, a change or a deletion elsewhere) keeps it.
        const asks = editor.asksSpan || editor.asksChangedElsewhere || editor.asksDeletedElsewhere
        if (focused !== null && page.visible && !editor.isSaving && !asks)
            focused.forceActiveFocus()
    }

    Connections {
        target: editor
        function onChanged() {
            if (editor.asksSpan && !spanDialog.visible)
                spanDialog.open()
            if (editor.asksChangedElsewhere && !changedDialog.visible)
                changedDialog.open()
            if (editor.asksDeletedElsewhere && !deletedDialog.visible)
                deletedDialog.open()
            if (editor.wantsTitleFocus && editor.isPrepared) {
                titleField.forceActiveFocus()
                editor.takeTitleFocus()
            }
        }
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        // A save that waits holds the editor's input, and only the editor's.
        enabled: !editor.isSaving
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        Pane {
            width: scroller.availableWidth
            padding: 16
            background: null

        Label {
            visible: editor.isMissing
            width: parent.width
            text: editor.missingText
            wrapMode: Text.Wrap
        }

        ColumnLayout {
            id: form
            visible: editor.isPrepared && !editor.isMissing
            width: parent.width
            spacing: 14

            ColumnLayout {
                spacing: 6
                Layout.fillWidth: true

                FormField {
                    id: titleField
                    objectName: "titleField"
                    placeholderText: qsTr("New Event")
                    Accessible.name: qsTr("Title")
                    text: editor.title
                    onTextEdited: editor.title = text
                    onAccepted: page.save()
                    Layout.fillWidth: true
                }

                ColumnLayout {
                    objectName: "recentSection"
                    visible: editor.recentRows.length > 0
                    spacing: 0
                    Layout.fillWidth: true
                    SectionTitle {
                        title: qsTr("Recent")
                        bottomPadding: 2
                    }
                    Repeater {
                        model: editor.recentRows
                        ItemDelegate {
                            id: templateRow
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            topPadding: 5
                            bottomPadding: 5
                            leftPadding: 0
                            rightPadding: 0
                            Accessible.name: modelData.title + ", " + modelData.detail
                            onClicked: editor.applyTemplate(index)
                            contentItem: RowLayout {
                                spacing: 8
                                Rectangle {
                                    width: 8
                                    height: 8
                                    radius: 4
                                    color: templateRow.modelData.color
                                }
                                Label {
                                    text: templateRow.modelData.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    Layout.fillWidth: true
                                }
                                Label {
                                    text: templateRow.modelData.detail
                                    color: Theme.secondaryText
                                    font.pixelSize: Theme.captionSize
                                    Layout.leftMargin: 6
                                }
                            }
                            TapHandler {
                                acceptedButtons: Qt.RightButton
                                onTapped: templateMenu.popup()
                            }
                            Menu {
                                id: templateMenu
                                MenuItem {
                                    text: qsTr("Remove from Recent")
                                    icon.source: "image://symbol/minus.circle"
                                    onTriggered: editor.removeTemplate(templateRow.index)
                                }
                            }
                        }
                    }
                }

                FormField {
                    objectName: "locationField"
                    placeholderText: qsTr("Location")
                    Accessible.name: qsTr("Location")
                    text: editor.location
                    onTextEdited: editor.location = text
                    onAccepted: page.save()
                    Layout.fillWidth: true
                }
            }

            ColumnLayout {
                spacing: 8
                Layout.fillWidth: true

                Switch {
                    objectName: "allDaySwitch"
                    text: qsTr("All Day")
                    checked: editor.isAllDay
                    onToggled: {
                        editor.isAllDay = checked
                        checked = Qt.binding(() => editor.isAllDay)
                    }
                }

                ItemDelegate {
                    objectName: "datesRow"
                    visible: editor.isDuplicating
                    Layout.fillWidth: true
                    leftPadding: 0
                    rightPadding: 0
                    Accessible.name: qsTr("Dates") + ", " + editor.datesText
                    onClicked: editor.showDuplicateDates()
                    contentItem: RowLayout {
                        spacing: 4
                        Label {
                            text: qsTr("Dates")
                            Layout.alignment: Qt.AlignTop
                        }
                        Label {
                            text: editor.datesText
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignRight
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                        SymbolImage {
                            symbol: "chevron.right"
                            size: 12
                            color: Theme.tertiaryText
                        }
                    }
                }

                DateTimeField {
                    objectName: "startsField"
                    visible: editor.showsPickers
                    model: page.model
                    label: qsTr("Starts")
                    day: editor.startDay
                    minute: editor.startMinute
                    showsDate: editor.pickerComponents !== "time"
                    showsTime: editor.pickerComponents !== "date"
                    Layout.fillWidth: true
                    onPicked: function(day, minute) { editor.setStart(day, minute) }
                }
                DateTimeField {
                    objectName: "endsField"
                    visible: editor.showsPickers
                    model: page.model
                    label: qsTr("Ends")
                    day: editor.endDay
                    minute: editor.endMinute
                    earliestDay: editor.startDay
                    showsDate: editor.pickerComponents !== "time"
                    showsTime: editor.pickerComponents !== "date"
                    Layout.fillWidth: true
                    onPicked: function(day, minute) { editor.setEnd(day, minute) }
                }

                EditorNote {
                    objectName: "copiesNote"
                    visible: editor.showsCopiesNote
                    text: qsTr("The copies don’t repeat.")
                    Layout.fillWidth: true
                }
                RepeatEditor {
                    visible: !editor.isDuplicating
                    model: page.model
                    repeat: editor.repeat
                    Layout.fillWidth: true
                }

                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        text: qsTr("Calendar")
                        Layout.fillWidth: true
                    }
                    ComboBox {
                        id: calendarBox
                        objectName: "calendarPicker"
                        model: editor.calendarRows
                        textRole: "text"
                        valueRole: "value"
                        currentIndex: editor.calendarIndex
                        Accessible.name: qsTr("Calendar")
                        implicitContentWidthPolicy: ComboBox.WidestText
                        // The list opens under the box, not over it: a row left under the
                        // resting pointer would take the highlight from the chosen calendar.
                        popup.y: height
                        // A new list puts the box on its first row: back to the chosen one.
                        onModelChanged: currentIndex = Qt.binding(() => editor.calendarIndex)
                        onActivated: function(index) {
                            editor.calendarID = valueAt(index)
                            currentIndex = Qt.binding(() => editor.calendarIndex)
                        }
                        delegate: ItemDelegate {
                            id: calendarItem
                            required property var modelData
                            required property int index
                            width: calendarBox.popup.width
                            highlighted: calendarBox.highlightedIndex === index
                            font.weight: calendarBox.currentIndex === index ? Font.DemiBold
                                                                            : Font.Normal
                            contentItem: RowLayout {
                                spacing: 6
                                Rectangle {
                                    width: 10
                                    height: 10
                                    radius: 5
                                    color: calendarItem.modelData.color
                                }
                                Label {
                                    text: calendarItem.modelData.text
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                }
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                spacing: 6
                Layout.fillWidth: true
                SectionTitle { title: qsTr("Color") }
                ColorPaletteRow {
                    objectName: "editorPalette"
                    swatches: editor.swatches
                    onChosen: function(choice) { editor.chooseColor(choice) }
                }
            }

            ColumnLayout {
                spacing: 6
                Layout.fillWidth: true
                SectionTitle { title: qsTr("Notes") }
                TextArea {
                    id: notesArea
                    objectName: "notesField"
                    placeholderText: qsTr("Notes")
                    Accessible.name: qsTr("Notes")
                    text: editor.notes
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 9
                    bottomPadding: 9
                    readonly property real lineHeight: fontMetrics.lineSpacing
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(Math.max(contentHeight, 3 * lineHeight),
                                                     8 * lineHeight) + topPadding + bottomPadding
                    onTextChanged: if (text !== editor.notes) editor.notes = text
                    background: Rectangle {
                        radius: 11
                        color: Theme.quaternaryFill
                    }
                    FontMetrics {
                        id: fontMetrics
                        font: notesArea.font
                    }
                }
            }

            WarningNote {
                objectName: "errorNote"
                text: editor.errorText
            }
            WarningNote {
                objectName: "skippedNote"
                text: editor.skippedText
            }
        }
        }
    }

    Rectangle {
        objectName: "savingNote"
        visible: editor.showsSaving
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: savingRow.implicitHeight + 20
        color: Theme.background
        // Clicks and the wheel on the note reach nothing behind it.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onWheel: (wheel) => wheel.accepted = true
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.separator
        }
        RowLayout {
            id: savingRow
            anchors.centerIn: parent
            spacing: 8
            BusyIndicator {
                running: editor.showsSaving
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
            }
            Label {
                id: savingLabel
                text: qsTr("Saving…")
                color: Theme.secondaryText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    Dialog {
        id: spanDialog
        objectName: "spanDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: qsTr("This is a repeating event.")
        closePolicy: Popup.CloseOnEscape
        onRejected: editor.dismissSpan()
        onClosed: if (editor.asksSpan) editor.dismissSpan()
        // The buttons' roles belong to the platform's dialog helper, which qmllint 6.4 does
        // not see on the box.
        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            Button {
                objectName: "thisEventOnly"
                visible: editor.offersThisEventOnly
                text: qsTr("Save for This Event Only")
                DialogButtonBox.buttonRole: DialogButtonBox.ApplyRole // qmllint disable type
                // Answer before closing: a dialog that closes without a choice drops the question.
                onClicked: {
                    editor.answerSpan(false)
                    spanDialog.close()
                }
            }
            Button {
                objectName: "futureEvents"
                text: qsTr("Save for Future Events")
                highlighted: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable type
                // Answer before closing: a dialog that closes without a choice drops the question.
                onClicked: {
                    editor.answerSpan(true)
                    spanDialog.close()
                }
            }
            Button {
                text: qsTr("Cancel")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
                onClicked: spanDialog.reject()
            }
        }
    }

    ChoiceDialog {
        id: changedDialog
        objectName: "changedDialog"
        question: qsTr("This event was changed in another program since you opened it.")
        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            Button {
                objectName: "keepTheirs"
                text: qsTr("Keep Theirs")
                Accessible.name: text
                DialogButtonBox.buttonRole: DialogButtonBox.ApplyRole // qmllint disable type
                // Answer before closing: a dialog that closes without a choice drops the question.
                onClicked: {
                    editor.keepTheirs()
                    changedDialog.close()
                }
            }
            Button {
                objectName: "keepMine"
                text: qsTr("Keep Mine")
                Accessible.name: text
                highlighted: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable type
                onClicked: {
                    editor.keepMine()
                    changedDialog.close()
                }
            }
        }
    }

    ChoiceDialog {
        id: deletedDialog
        objectName: "deletedDialog"
        question: qsTr("This event was deleted in another program.")
        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            Button {
                objectName: "discardEdit"
                text: qsTr("Discard")
                Accessible.name: text
                DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole // qmllint disable type
                onClicked: {
                    editor.discardEdit()
                    deletedDialog.close()
                }
            }
            Button {
                objectName: "saveAsNew"
                text: qsTr("Save as New")
                Accessible.name: text
                highlighted: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable type
                onClicked: {
                    editor.saveAsNew()
                    deletedDialog.close()
                }
            }
        }
    }

    // A question about another program's change of the event; Escape goes back to the editor
    // with nothing saved.
    component ChoiceDialog: Dialog {
        id: choice
        property string question
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(360, parent ? parent.width - 32 : 360)
        modal: true
        padding: 16
        closePolicy: Popup.CloseOnEscape
        contentItem: Label {
            text: choice.question
            wrapMode: Text.Wrap
            Accessible.name: text
        }
        onRejected: editor.dismissElsewhere()
        onClosed: editor.dismissElsewhere()
    }

    component FormField: TextField {
        leftPadding: 10
        rightPadding: 10
        topPadding: 9
        bottomPadding: 9
        background: Rectangle {
            radius: 11
            color: Theme.quaternaryFill
        }
    }
    component WarningNote: RowLayout {
        property alias text: noteText.text
        visible: noteText.text.length > 0
        spacing: 6
        Layout.fillWidth: true
        SymbolImage {
            symbol: "exclamationmark.circle"
            size: 14
            color: Theme.orange
            Layout.alignment: Qt.AlignTop
        }
        Label {
            id: noteText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.orange
            font.pixelSize: Theme.captionSize
            Layout.fillWidth: true
        }
    }
}
