import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook.Model
import Daybrook.Controls

// The calendar settings, seven rows, each bound to the model's preference (stored at once).
// The three buttons open their page in the main window's scheduling column.
ColumnLayout {
    id: controls
    objectName: "calendarSettingsControls"
    required property AppModel model
    signal pageOpened()

    spacing: 14

    RowLayout {
        objectName: "weekStartRow"
        Layout.fillWidth: true
        Label {
            text: qsTr("Start week on")
            color: Theme.primaryText
            font.pixelSize: Theme.bodySize
            Layout.fillWidth: true
        }
        ComboBox {
            objectName: "weekStartPicker"
            model: SettingOptions.weekStarts
            textRole: "title"
            valueRole: "value"
            // A list from C++ is a JavaScript array here; qmllint 6.4 looks its methods up on
            // the list type.
            // qmllint disable type
            readonly property int storedIndex: SettingOptions.weekStarts.findIndex(option => option.value === controls.model.preferences.weekStart)
            // qmllint enable type
            currentIndex: storedIndex
            onActivated: index => {
                controls.model.preferences.weekStart = SettingOptions.weekStarts[index].value
                currentIndex = Qt.binding(() => storedIndex)
            }
            Accessible.name: qsTr("Start week on")
        }
    }

    SettingToggle {
        objectName: "weekNumbersToggle"
        title: qsTr("Show week numbers")
        description: qsTr("Applies to the Month view.")
        on: controls.model.preferences.showsWeekNumbers
        onToggled: value => controls.model.preferences.showsWeekNumbers = value
    }
    SettingToggle {
        objectName: "weatherToggle"
        title: qsTr("Show weather forecast")
        description: qsTr("Uses your location to show the next 10 days. Nothing is saved.")
        on: controls.model.preferences.showsWeather
        onToggled: value => controls.model.preferences.showsWeather = value
    }
    SettingToggle {
        objectName: "timeZonesToggle"
        title: qsTr("Show time zones")
        description: qsTr("Adds the times in other places to Scheduling and to event details.")
        on: controls.model.preferences.showsTimeZones
        onToggled: value => controls.model.preferences.showsTimeZones = value
    }

    SettingButton {
        objectName: "calendarsButton"
        text: qsTr("Calendars…")
        symbol: "calendar"
        onClicked: { controls.model.panel.openEditorPage("calendars"); controls.pageOpened() }
    }
    SettingButton {
        objectName: "calendarSetsButton"
        text: qsTr("Calendar Sets…")
        symbol: "square.stack"
        onClicked: { controls.model.panel.openEditorPage("calendarSets"); controls.pageOpened() }
    }
    SettingButton {
        objectName: "daysOffButton"
        text: qsTr("Days Off…")
        symbol: "calendar.badge.minus"
        onClicked: { controls.model.panel.openEditorPage("daysOff"); controls.pageOpened() }
    }

    // Placed by anchors, not by a row layout: a layout placed the switch for the wrapped
    // texts' earlier heights and left it there, over the next row.
    component SettingToggle: Item {
        id: toggle
        property string title
        property string description
        property bool on
        signal toggled(bool value)
        Layout.fillWidth: true
        implicitHeight: Math.max(texts.implicitHeight, toggleSwitch.implicitHeight)
        Column {
            id: texts
            anchors.left: parent.left
            anchors.right: toggleSwitch.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Label {
                width: parent.width
                text: toggle.title
                color: Theme.primaryText
                font.pixelSize: Theme.bodySize
                wrapMode: Text.WordWrap
            }
            Label {
                width: parent.width
                text: toggle.description
                color: Theme.secondaryText
                font.pixelSize: Theme.footnoteSize
                wrapMode: Text.WordWrap
            }
        }
        Switch {
            id: toggleSwitch
            objectName: toggle.objectName + "Switch"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            checked: toggle.on
            Accessible.name: toggle.title
            Accessible.description: toggle.description
            onClicked: {
                const wanted = checked
                checked = Qt.binding(() => toggle.on)
                toggle.toggled(wanted)
            }
        }
    }

    component SettingButton: Button {
        property string symbol
        icon.source: "image://symbol/" + symbol
        icon.color: Theme.primaryText
        icon.width: 16
        icon.height: 16
        font.pixelSize: Theme.bodySize
        Layout.alignment: Qt.AlignLeft
        Accessible.name: text
    }
}
