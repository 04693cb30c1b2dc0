import QtQuick
import QtQuick.Controls

// The settings page.
Page {
    objectName: "settingsView"
    property var model
}
