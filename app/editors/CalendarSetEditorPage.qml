import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// Names a calendar set and chooses the calendars it shows; nothing is kept before Save.
// Delete, for a saved set, removes it at once.
Item {
    id: page
    objectName: "CalendarSetEditorPage"

    property AppModel model: AppModel
    property string setID
    readonly property alias editor: editor

    CalendarSetEditorModel {
        id: editor
        events: page.model ? page.model.events : null
        panel: page.model ? page.model.panel : null
        setID: page.setID
    }

    Component.onCompleted: editor.load()

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: scroller.availableWidth - 32
            x: 16
            spacing: 16

            Item { implicitHeight: 0 }

            ColumnLayout {
                spacing: 6
                Layout.fillWidth: true

                SectionTitle { title: qsTr("Name") }

                TextField {
                    id: nameField
                    objectName: "nameField"
                    Layout.fillWidth: true
                    text: editor.name
                    placeholderText: qsTr("Calendar Set")
                    Accessible.name: qsTr("Name")
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 9
                    bottomPadding: 9
                    background: Rectangle {
                        radius: 11
                        color: Theme.quaternaryFill
                        border.width: nameField.activeFocus ? 1 : 0
                        border.color: Theme.accent
                    }
                    onTextEdited: editor.name = text
                    onAccepted: editor.save()
                }
            }

            ColumnLayout {
                spacing: 4
                Layout.fillWidth: true

                SectionTitle { title: qsTr("Calendars to Show") }

                Repeater {
                    // By position, so that a toggle keeps the row and its keyboard focus.
                    model: editor.calendars.length
                    delegate: AbstractButton {
                        id: calendarRow
                        required property int index
                        readonly property var modelData: editor.calendars[index]
                            ?? ({ id: "", name: "", color: "transparent", shown: false })
                        objectName: "calendarRow"
                        Layout.fillWidth: true
                        topPadding: 4
                        bottomPadding: 4
                        text: modelData.name
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.CheckBox
                        Accessible.name: text
                        Accessible.description: modelData.shown ? qsTr("Shown") : qsTr("Hidden")
                        Accessible.checked: modelData.shown
                        onClicked: editor.toggle(modelData.id)
                        background: Rectangle {
                            color: "transparent"
                            radius: 6
                            border.width: calendarRow.visualFocus ? 2 : 0
                            border.color: Theme.accent
                        }
                        contentItem: RowLayout {
                            spacing: 10
                            opacity: calendarRow.down ? 0.6 : 1
                            SymbolImage {
                                symbol: calendarRow.modelData.shown ? "checkmark.circle.fill" : "circle"
                                size: 20
                                color: calendarRow.modelData.color
                            }
                            Text {
                                text: calendarRow.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: Theme.bodySize
                                color: Theme.primaryText
                                Layout.fillWidth: true
                            }
                        }
                    }
                }
            }

            RowLayout {
                spacing: 10

                GlassButton {
                    objectName: "saveButton"
                    text: qsTr("Save")
                    prominent: true
                    enabled: editor.canSave
                    onClicked: editor.save()
                }
                GlassButton {
                    objectName: "cancelButton"
                    text: qsTr("Cancel")
                    onClicked: editor.cancel()
                }
                GlassButton {
                    id: deleteButton
                    objectName: "deleteButton"
                    visible: editor.showsDelete
                    text: qsTr("Delete")
                    leftPadding: 12
                    rightPadding: 12
                    contentItem: Row {
                        spacing: 6
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "trash"
                            size: 14
                            color: Theme.red
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: deleteButton.text
                            font.pixelSize: Theme.bodySize
                            font.weight: Font.DemiBold
                            color: Theme.red
                        }
                    }
                    onClicked: editor.remove()
                }
            }

            Item { implicitHeight: 0 }
        }
    }
}
