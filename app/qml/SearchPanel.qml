import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Daybrook

// The search of the scheduling column: one field read as a date and searched in the events.
ColumnLayout {
    id: panel
    objectName: "searchPanel"
    property var model: AppModel
    signal closeRequested()

    spacing: 16
}
