import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Shell

// The main window's toolbar: previous, today and next; the view mode; the current view's
// options, search and a new event; and at the trailing end the scheduling column's switch.
ToolBar {
    id: toolbar
    required property AppModel model
    required property Commands commands

    background: Rectangle {
        implicitHeight: 40
        color: Theme.background
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: Theme.separator
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 6

        Row {
            objectName: "navigationGroup"
            spacing: 0
            ToolbarButton { objectName: "previousButton"; text: qsTr("Previous"); symbol: "chevron.left"; iconOnly: true; onClicked: toolbar.commands.previous() }
            ToolbarButton { objectName: "todayButton"; text: qsTr("Today"); onClicked: toolbar.commands.today() }
            ToolbarButton { objectName: "nextButton"; text: qsTr("Next"); symbol: "chevron.right"; iconOnly: true; onClicked: toolbar.commands.next() }
        }

        Item { Layout.fillWidth: true }

        Row {
            id: modePicker
            objectName: "modePicker"
            Accessible.role: Accessible.PageTabList
            Accessible.name: qsTr("View")
            spacing: 0
            Repeater {
                model: toolbar.commands.modes
                delegate: ToolbarButton {
                    required property var modelData
                    objectName: "mode-" + modelData.value
                    text: modelData.title
                    checkable: true
                    checked: toolbar.model.preferences.mode === modelData.value
                    segmented: true
                    onClicked: {
                        checked = Qt.binding(() => toolbar.model.preferences.mode === modelData.value)
                        toolbar.commands.chooseMode(modelData.value)
                    }
                }
            }
        }

        Item { Layout.fillWidth: true }

        ToolbarButton {
            id: viewOptionsButton
            objectName: "viewOptionsButton"
            text: qsTr("View Options")
            symbol: "rectangle.split.3x1"
            iconOnly: true
            help: qsTr("Choose how this view looks")
            enabled: toolbar.commands.viewOptionsEnabled
            onClicked: viewOptions.popup(viewOptionsButton)
        }
        ToolbarButton {
            objectName: "searchButton"
            text: qsTr("Search")
            symbol: "magnifyingglass"
            iconOnly: true
            help: qsTr("Search events and dates")
            onClicked: toolbar.commands.find()
        }
        ToolbarButton {
            objectName: "newEventButton"
            text: qsTr("New Event")
            symbol: "plus"
            iconOnly: true
            help: qsTr("Add an event on the selected day")
            onClicked: toolbar.commands.newEvent()
        }
        ToolSeparator {}
        ToolbarButton {
            objectName: "schedulingToggle"
            text: qsTr("Scheduling")
            symbol: "sidebar.trailing"
            iconOnly: true
            help: qsTr("Show or hide the scheduling tools")
            checkable: true
            checked: toolbar.model.preferences.showsInspector
            onClicked: {
                const wanted = checked
                checked = Qt.binding(() => toolbar.model.preferences.showsInspector)
                toolbar.model.preferences.showsInspector = wanted
            }
        }
    }

    ViewOptions {
        id: viewOptions
        model: toolbar.model
        commands: toolbar.commands
    }
}
