import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// The user's days off: the holidays switch, warnings about the days-off file, the upcoming
// days off with "Add Day Off…", and the past ones dimmed. Each row opens its editor.
Item {
    id: page
    objectName: "DaysOffListPage"

    property AppModel model: AppModel
    readonly property alias list: list

    DaysOffListModel {
        id: list
        days: page.model ? page.model.days : null
        daysOff: page.model ? page.model.daysOff : null
        texts: page.model ? page.model.texts : null
        panel: page.model ? page.model.panel : null
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: scroller.availableWidth - 32
            x: 16
            spacing: 18

            Item { implicitHeight: 0 }

            RowLayout {
                spacing: 10
                Layout.fillWidth: true

                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Text {
                        text: qsTr("Show holidays in Japan")
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.bodySize
                        color: Theme.primaryText
                        Layout.fillWidth: true
                    }
                    Text {
                        text: qsTr("Holidays are also left out when counting weekdays.")
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.captionSize
                        color: Theme.secondaryText
                        Layout.fillWidth: true
                    }
                }

                Switch {
                    objectName: "holidaysSwitch"
                    checked: page.model.preferences.showsHolidays
                    Accessible.name: qsTr("Show holidays in Japan")
                    onToggled: {
                        page.model.preferences.showsHolidays = checked
                        checked = Qt.binding(() => page.model.preferences.showsHolidays)
                    }
                }
            }

            ColumnLayout {
                objectName: "notes"
                visible: list.notes.length > 0
                spacing: 6
                Layout.fillWidth: true

                Repeater {
                    model: list.notes
                    delegate: ProblemNote {
                        required property string modelData
                        text: modelData
                        Layout.fillWidth: true
                    }
                }
            }

            ColumnLayout {
                objectName: "upcomingSection"
                visible: list.showsUpcoming
                spacing: 4
                Layout.fillWidth: true

                SectionTitle {
                    title: qsTr("Upcoming")
                    Layout.fillWidth: true
                }

                Repeater {
                    model: list.upcoming
                    delegate: DayOffRow {
                        required property var modelData
                        entry: modelData
                        enabled: list.rowsEnabled
                        onOpened: (entryID) => list.open(entryID)
                    }
                }

                AddButton {
                    objectName: "addDayOffButton"
                    visible: list.canAdd
                    title: qsTr("Add Day Off…")
                    onClicked: list.add()
                }

                EditorNote {
                    text: qsTr("Days off show on the calendar like holidays and are left out when counting weekdays. They are saved only on this device.")
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                }
            }

            ColumnLayout {
                objectName: "pastSection"
                visible: list.past.length > 0
                spacing: 4
                Layout.fillWidth: true

                SectionTitle {
                    title: qsTr("Past")
                    Layout.fillWidth: true
                }

                Repeater {
                    model: list.past
                    delegate: DayOffRow {
                        required property var modelData
                        entry: modelData
                        enabled: list.rowsEnabled
                        opacity: 0.5
                        onOpened: (entryID) => list.open(entryID)
                    }
                }
            }

            Item { implicitHeight: 0 }
        }
    }
}
