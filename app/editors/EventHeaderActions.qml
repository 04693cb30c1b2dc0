import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// The right-hand part of the event page's header: "Edit" while the event may be edited here.
Row {
    id: actions
    objectName: "eventHeaderActions"

    property AppModel model: AppModel
    property string occurrenceID

    spacing: 8

    EventEditRule {
        id: rule
        events: actions.model ? actions.model.events : null
        panel: actions.model ? actions.model.panel : null
        occurrenceID: actions.occurrenceID
    }

    GlassButton {
        objectName: "editEvent"
        visible: rule.canEdit
        text: qsTr("Edit")
        onClicked: rule.edit()
    }
}
