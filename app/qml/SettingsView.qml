import QtQuick
import QtQuick.Controls

// The settings page. Its window takes the size it asks for, so the empty page asks for room.
Page {
    objectName: "settingsView"
    implicitWidth: 480
    implicitHeight: 360

    property var model
}
