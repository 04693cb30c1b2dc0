import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// The saved calendar sets: a click shows a set's calendars at once and the page stays; each
// set has its "Edit", and "New Calendar Set…" starts one from the calendars hidden now.
Item {
    id: page
    objectName: "CalendarSetsPage"

    property AppModel model: AppModel
    readonly property alias list: list

    CalendarSetListModel {
        id: list
        events: page.model ? page.model.events : null
        panel: page.model ? page.model.panel : null
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: scroller.availableWidth - 32
            x: 16
            spacing: 14

            Item { implicitHeight: 2 }

            EditorNote {
                text: qsTr("A calendar set remembers which calendars are shown. Switch sets with Calendar Display in the menu.")
                Layout.fillWidth: true
            }

            Repeater {
                // By position, so that applying a set keeps the row and its keyboard focus.
                model: list.sets.length
                delegate: RowLayout {
                    id: setRow
                    required property int index
                    readonly property var modelData: list.sets[index]
                        ?? ({ id: "", name: "", countText: "", isActive: false })
                    spacing: 10
                    Layout.fillWidth: true
                    Layout.topMargin: 2
                    Layout.bottomMargin: 2

                    AbstractButton {
                        id: setButton
                        objectName: "setButton"
                        Layout.fillWidth: true
                        text: setRow.modelData.name
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: text + ", " + setRow.modelData.countText
                        Accessible.selected: setRow.modelData.isActive
                        onClicked: list.apply(setRow.modelData.id)
                        background: Rectangle {
                            color: "transparent"
                            radius: 6
                            border.width: setButton.visualFocus ? 2 : 0
                            border.color: Theme.accent
                        }
                        contentItem: RowLayout {
                            spacing: 10
                            opacity: setButton.down ? 0.6 : 1
                            SymbolImage {
                                symbol: setRow.modelData.isActive ? "checkmark.circle.fill" : "circle"
                                size: 20
                                color: setRow.modelData.isActive ? Theme.accent : Theme.tertiaryText
                            }
                            ColumnLayout {
                                spacing: 1
                                Layout.fillWidth: true
                                Text {
                                    text: setRow.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.pixelSize: Theme.bodySize
                                    color: Theme.primaryText
                                    Layout.fillWidth: true
                                }
                                Text {
                                    objectName: "shownCount"
                                    text: setRow.modelData.countText
                                    font.pixelSize: Theme.captionSize
                                    color: Theme.secondaryText
                                }
                            }
                        }
                    }

                    AbstractButton {
                        id: editButton
                        objectName: "editSet"
                        text: qsTr("Edit")
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: text + " " + setRow.modelData.name
                        onClicked: list.edit(setRow.modelData.id)
                        contentItem: Text {
                            text: editButton.text
                            font.pixelSize: Theme.bodySize
                            font.underline: editButton.visualFocus
                            color: Theme.accent
                            opacity: editButton.down ? 0.6 : 1
                        }
                    }
                }
            }

            EditorNote {
                objectName: "noCalendars"
                visible: !list.hasCalendars
                text: qsTr("There are no calendars yet.")
                Layout.fillWidth: true
            }

            AddButton {
                objectName: "newSetButton"
                visible: list.hasCalendars
                title: qsTr("New Calendar Set…")
                onClicked: list.addSet()
            }

            Item { implicitHeight: 2 }
        }
    }
}
