import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// Where the events come from: notes about calendar files left untouched and the last error,
// the application's own calendars with a way into each one's editor, a new calendar and an
// import, and the device's calendars by account or what it takes to use them. Each row's
// toggle shows or hides its calendar.
Item {
    id: page
    objectName: "CalendarsPage"

    property AppModel model: AppModel
    readonly property alias logic: logic

    CalendarsPageModel {
        id: logic
        events: page.model ? page.model.events : null
        panel: page.model ? page.model.panel : null
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        Column {
            x: 16
            y: 16
            width: scroller.availableWidth - 32
            spacing: 20

            Column {
                objectName: "notesSection"
                visible: logic.notes.length > 0
                width: parent.width
                spacing: 6

                Repeater {
                    model: logic.notes
                    ProblemNote {
                        required property string modelData
                        objectName: "calendarNote"
                        text: modelData
                    }
                }
            }

            Column {
                objectName: "appSection"
                width: parent.width
                spacing: 4

                SectionTitle {
                    title: qsTr("In Daybrook")
                    bottomPadding: 2
                }
                Repeater {
                    objectName: "appRows"
                    model: logic.appRows
                    delegate: rowDelegate
                }
                AddButton {
                    objectName: "newCalendarButton"
                    title: qsTr("New Calendar…")
                    onClicked: logic.newCalendar()
                }
                AddButton {
                    objectName: "importButton"
                    title: qsTr("Import .ics File…")
                    onClicked: logic.importFile()
                }
                EditorNote {
                    topPadding: 4
                    text: qsTr("Each calendar is saved on this device as an iCalendar (.ics) file, the format most calendar programs use.")
                }
            }

            Column {
                objectName: "deviceSection"
                width: parent.width
                spacing: 4

                SectionTitle {
                    title: qsTr("On This Device")
                    bottomPadding: 2
                }
                Repeater {
                    objectName: "deviceRows"
                    model: logic.showsDeviceCalendars ? logic.deviceRows : null
                    delegate: rowDelegate
                }
                PlainLinkButton {
                    objectName: "stopUsingButton"
                    visible: logic.showsDeviceCalendars
                    text: qsTr("Stop Using Calendars on This Device")
                    textColor: Theme.red
                    onClicked: logic.stopUsingDeviceCalendars()
                }
                EditorNote {
                    objectName: "deviceNote"
                    visible: !logic.showsDeviceCalendars
                    text: logic.deviceNote
                }
                ProblemNote {
                    objectName: "accessNote"
                    visible: logic.accessNote.length > 0
                    text: logic.accessNote
                }
                PlainLinkButton {
                    objectName: "useDeviceButton"
                    visible: logic.offersAccess
                    text: qsTr("Use Calendars on This Device…")
                    textColor: Theme.accent
                    onClicked: logic.requestAccess()
                }
            }
        }
    }

    Component {
        id: rowDelegate

        Item {
            id: line
            required property string calendarID
            required property string name
            required property string rowColor
            required property string detail
            required property bool isShown
            required property bool opens
            required property string heading

            width: parent ? parent.width : 0
            height: heading.length > 0 ? headingText.implicitHeight + 8 : calendarRow.implicitHeight

            Text {
                id: headingText
                objectName: "accountHeading"
                visible: line.heading.length > 0
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 2
                width: parent.width
                text: line.heading
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.captionSize
                font.weight: Font.DemiBold
                color: Theme.secondaryText
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            CalendarRow {
                id: calendarRow
                visible: line.heading.length === 0
                width: parent.width
                calendarID: line.calendarID
                name: line.name
                rowColor: line.rowColor
                detail: line.detail
                isShown: line.isShown
                opens: line.opens
                onToggled: logic.toggle(line.calendarID)
                onOpened: logic.openCalendar(line.calendarID)
            }
        }
    }

    component PlainLinkButton: AbstractButton {
        id: link
        property color textColor: Theme.accent
        focusPolicy: Qt.TabFocus
        topPadding: 4
        bottomPadding: 4
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        Accessible.role: Accessible.Button
        Accessible.name: text
        contentItem: Text {
            text: link.text
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodySize
            font.underline: link.visualFocus
            color: link.textColor
            opacity: link.down ? 0.6 : 1
        }
    }
}
