import QtQuick
import QtQuick.Controls
import Daybrook

// Whose events the calendar shows: the standard calendars, none, or a saved set.
Menu {
    id: menu
    required property var model
    title: qsTr("Calendar Display")
}
